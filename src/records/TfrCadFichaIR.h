#pragma once
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TfrDigitacao_Padrao_VEK.h"

namespace pm {

class TCheckBox;
class TComboBox;
class TEdit_Codigo_Search_Folha;
class TEdit_Codigo_Search_VEK;
class TEdit_Competencia_VEK;
class TEdit_Date_Padrao_VEK;
class TEdit_Numerico_Padrao_VEK;
class TEdit;
class TFichaIRRFMGR;
class TGroupBox;
class TLabel;
class TPanel;

// "Cadastro de ^IR": the rows of an employee's income-tax record sheet typed by hand, each of one of
// twelve kinds (stored as 9000 ... 9500): the payments the module did not calculate and their
// corrections. The screen proposes the payment date by the company's payment rule, takes the tax
// month from the payment date and hands the alimony of the row to its beneficiaries
// (TfrCadPensaoFichaIR, modal). Opened with [company, employee] or [company, employee, sheet code]
// as boxed integers.
class TfrCadFichaIR : public TfrDigitacao_Padrao_VEK {
public:
    static constexpr const char* kSemBeneficiario = "Colaborador não possui beneficiário de pensão alimentícia cadastrado!";
    static constexpr const char* kPerguntaPensao =
        "Deseja cadastrar/alterar os valores dos beneficiário de pensão alimentícia para este colaborador agora?";
    static constexpr const char* kSemCodigo = "Código sequencial da ficha não informado!";
    static constexpr const char* kGraveAntes = "Grave a ficha antes de informar os beneficiários da pensão alimentícia.";
    static constexpr const char* kPeriodoRRAObrigatorio = "Campo Período RRA obrigatório. Preencha o campo, e tente novamente!";
    static const char* const kDicaRRA;

    explicit TfrCadFichaIR(TComponent* owner);

    TFieldsContainerFolha* fcIR;
    TSpeedButton* spColaborador;
    TLabel* lbCODEMP;
    TEdit_Codigo_Search_VEK* edCODEMP;
    TLabel* lbCODCOL;
    TEdit_Codigo_Search_VEK* edCODCOL;
    TLabel* lbCODFIR;
    TEdit_Codigo_Search_Folha* edCODFIR;
    TLabel* lbTIPOCALCFIR2;
    TComboBox* cbTIPOCALCFIR2;
    TCheckBox* ckRRA;
    TLabel* imInfoRRA;
    TLabel* lbCODPERRRA;
    TEdit_Codigo_Search_VEK* edCODPERRRA;
    TLabel* lbCODTCA;
    TEdit_Codigo_Search_VEK* edCODTCA;
    TLabel* lbREFFIR;
    TEdit_Competencia_VEK* edREFFIR;
    TLabel* lbDATAFIR;
    TEdit_Date_Padrao_VEK* edDATAFIR;
    TLabel* lbCODFERFIR;
    TEdit_Numerico_Padrao_VEK* edCODFERFIR;
    TLabel* lbINIPERAQUISFIR;
    TEdit_Date_Padrao_VEK* edINIPERAQUISFIR;
    TLabel* lbBASEIRFIR;
    TEdit_Numerico_Padrao_VEK* edBASEIRFIR;
    TLabel* lbVALDEPFIR;
    TEdit_Numerico_Padrao_VEK* edVALDEPFIR;
    TLabel* lbVALINSSFIR;
    TEdit_Numerico_Padrao_VEK* edVALINSSFIR;
    TLabel* lbVALIRFIR;
    TEdit_Numerico_Padrao_VEK* edVALIRFIR;
    TGroupBox* gbOutrosValores;
    TLabel* lbDESPMEDFIR;
    TEdit_Numerico_Padrao_VEK* edDESPMEDFIR;
    TLabel* lbAJUDACUSTOFIR;
    TEdit_Numerico_Padrao_VEK* edAJUDACUSTOFIR;
    TLabel* lbDESPJUDFIR;
    TEdit_Numerico_Padrao_VEK* edDESPJUDFIR;
    TLabel* lbPENALIMFIR;
    TEdit_Numerico_Padrao_VEK* edPENALIMFIR;
    TLabel* lbDISTRLUCROFIR;
    TEdit_Numerico_Padrao_VEK* edDISTRLUCROFIR;
    TLabel* lbPREVPRIVFIR;
    TEdit_Numerico_Padrao_VEK* edPREVPRIVFIR;
    TLabel* lbVALINDFIR;
    TEdit_Numerico_Padrao_VEK* edVALINDFIR;
    TLabel* lbVALABOFIR;
    TEdit_Numerico_Padrao_VEK* edVALABOFIR;
    TLabel* lbVALORDESCONTOSIMPLIFICADO;
    TEdit_Numerico_Padrao_VEK* edVALORDESCONTOSIMPLIFICADO;
    TLabel* lbAUXILIOMORADIAFIR;
    TEdit_Numerico_Padrao_VEK* edAUXILIOMORADIAFIR;
    TLabel* lbDIARIASFIR;
    TEdit_Numerico_Padrao_VEK* edDIARIASFIR;
    TLabel* lbBOLSAMEDICOFIR;
    TEdit_Numerico_Padrao_VEK* edBOLSAMEDICOFIR;
    TLabel* lbJUROSMORAFIR;
    TEdit_Numerico_Padrao_VEK* edJUROSMORAFIR;
    TLabel* lbDESCRENDISENTOSFIR;
    TEdit* edDESCRENDISENTOSFIR;
    TLabel* lbRENDISENTOSFIR;
    TEdit_Numerico_Padrao_VEK* edRENDISENTOSFIR;
    TLabel* lbDEMDEV;
    TEdit* edDEMDEV;

    void SetListaObj(const TListaObj& lista) override;
    // The stored code of the kind chosen; 0 for none.
    int RetornaTipoCalculo() const;

    void cbTIPOCALCFIR2Change(TObject* sender);
    void ckRRAClick(TObject* sender);
    void edREFFIRExit(TObject* sender);
    void spColaboradorClick(TObject* sender);

protected:
    void FormCreate() override;
    void FormClose(TCloseAction& action) override;

private:
    void fcIRAfterInsert(TObject* sender);
    void fcIRAfterLoadFields(TObject* sender);
    void fcIRAfterCancel(TObject* sender);
    void fcIRAfterDelete(TObject* sender);
    void fcIRValidateOK(TObject* sender, bool& inconsistente);
    void fcIRBeforePostClick(TObject* sender);
    void fcIRAfterPostClick(TObject* sender);
    void HabilitaCampo(TControl* controle, TLabel* label, bool habilita, bool obrigatorio);
    // The proposed date, or none when the company or the employee's link is not found.
    std::optional<TDateTime_VEK> DataProposta() const;

    TFichaIRRFMGR* FFicha = nullptr;
    TForm* FOwnerForm = nullptr;
    bool FInsert = false;
};

}  // namespace pm
