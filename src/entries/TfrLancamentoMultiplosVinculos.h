#pragma once
#include <array>
#include <optional>
#include <string>

#include "platform/staff/screens/TEdit_CpfCnpj.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit_Codigo_Padrao.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"
#include "platform/ui/TGroupBox.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TfrDigitacao_Padrao_VEK.h"

namespace pm {

class TKPXF_MVAUTMGR;
class TRHF_COLCON_MVINCMGR;

// "Lançamento mensal para múltiplos vínculos (colaborador/contribuinte)": what an employee's other
// links took in a range of competences (their INSS and IRRF bases and values, and the payer
// responsible), for the normal payroll or the 13th salary, which the calculations read to cap the
// INSS over all links. An entry may instead point to another record of this database (spVincular),
// whose own calculation then gives the figures. While the CPF's links are under automatic control
// the entries are the automation's: saving and deleting are refused and the organiser is offered.
class TfrLancamentoMultiplosVinculos : public TfrDigitacao_Padrao_VEK {
public:
    static constexpr const char* kMsgOcorrencia =
        "Para efetuar o lançamento de múltiplos vínculos o grau de risco do colaborador/contribuinte deve ser igual ou maior que 5!";
    static constexpr const char* kMsgFinalAntes = "A competência final não pode ser menor que a competência inicial";
    static constexpr const char* kMsgCategoria13 = "Categoria e^Social inválida para o tipo de cálculo 13° salário.";
    static constexpr const char* kMsgDuplicado = "Já existe lançamento nesta competência, para este CNPJ e Categoria e^Social.";
    static constexpr const char* kMsgTeto = "Valor inválido! Deve ser informado a base de contribuição.";
    static constexpr const char* kOrganizador = "TfrOrganizaMultiplosVinculosTreeView";
    static constexpr const char* kDialogoVinculo = "TfrDadosLancamentoMultVincCol";
    // The categories a 13th-salary entry accepts: the first nine of the list (101 to 111).
    static constexpr int kCategorias13 = 9;

    explicit TfrLancamentoMultiplosVinculos(TComponent* owner);

    // One TDadosInconsMV: the entry it names opens as if typed.
    void SetListaObj(const TListaObj& lista) override;

    TSpeedButton* spVincular;
    TLabel* lbCODEMP;
    TEdit_Codigo_Search_VEK* edCODEMP;
    TLabel* lbCODCOL;
    TEdit_Codigo_Search_VEK* edCODCOL;
    TLabel* lbCODMV;
    TEdit_Codigo_Padrao* edCODMV;
    TLabel* lbREFCOL;
    TEdit_Competencia_VEK* edREFCOL;
    TLabel* lbREFFIM;
    TEdit_Competencia_VEK* edREFFIM;
    TLabel* lbTIPOCALC;
    TComboBox* cbTIPOCALC;
    TGroupBox* gbResponsavel;
    TLabel* lbCNPJRESP;
    TEdit_CpfCnpj* edCNPJRESP;
    TLabel* lbCATEGORIAESOCIAL;
    TComboBox* cbCATEGORIAESOCIAL;
    TGroupBox* gbBases;
    TLabel* lbBASEINSSNCOL;
    TEdit_Numerico_Padrao_VEK* edBASEINSSNCOL;
    TLabel* lbVALORINSSNCOL;
    TEdit_Numerico_Padrao_VEK* edVALORINSSNCOL;
    TLabel* lbBASEIRRFNCOL;
    TEdit_Numerico_Padrao_VEK* edBASEIRRFNCOL;
    TLabel* lbVALORIRRFNCOL;
    TEdit_Numerico_Padrao_VEK* edVALORIRRFNCOL;
    // The linked record, which only the link dialog changes.
    TLabel* lbCODEMPVINC;
    TEdit_Codigo_Padrao* edCODEMPVINC;
    TLabel* lbCODCOLVINC;
    TEdit_Codigo_Padrao* edCODCOLVINC;
    TLabel* lbCODTERVINC;
    TEdit_Codigo_Padrao* edCODTERVINC;
    TLabel* lbAvisoMVAut;
    TFieldsContainerFolha* fcMultVinc;

    TRHF_COLCON_MVINCMGR* Entradas() const { return entradas_; }
    // The row shows a link to another record of the database.
    bool Vinculado() const;
    // The enabling of the link button, the CNPJ, the category and the INSS after a change of the
    // link (the dialog calls it when it wrote one).
    void UpdateVincularDown();

    void spVincularClick(TObject* sender);
    void spExcluirMVClick(TObject* sender);
    void edREFCOLExit(TObject* sender);
    void edREFFIMExit(TObject* sender);
    void cbCATEGORIAESOCIALExit(TObject* sender);
    void edBASEINSSNCOLExit(TObject* sender);

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormActivate() override;

private:
    void CarregaCategorias();
    void Carregado(TObject* sender);
    void ValidaRegistro(TObject* sender, bool& inconsistente);
    // Each check tells its message and puts the focus on its field; false when it refused.
    bool ValidaOcorrencia();
    bool ValidaFinal();
    // The control the refusal sent the focus to; nullptr when accepted.
    TWinControl* ValidaCategoria();
    bool ValidaBaseInss();
    // The invariants of a stored row: link codes of 0 and a company linked to nothing are empty.
    void AplicaNulos();
    // The automatic control covering the entry's period, read again when the key changed.
    void CarregaMVAut();
    bool TemMVAut() const;
    void HabilitaAvisoMVAut();
    // Asks whether to open the organiser of the CPF; the action that asked is refused either way.
    void RedirecionaMVAut();
    void HabilitaCNPJRESP();
    void HabilitaCATEGORIAESOCIAL();
    void HabilitaINSSNCOL();
    std::string GetCNPJRespVinc();
    int GetCATEGORIAESOCIALVinc();
    int Referencia() const;

    TRHF_COLCON_MVINCMGR* entradas_ = nullptr;
    TRHF_COLCON_MVINCMGR* auxiliar_ = nullptr;
    TKPXF_MVAUTMGR* mvAut_ = nullptr;
    // The entry a calculation's inconsistency asked for (company, employee, code), typed on show.
    std::optional<std::array<int, 3>> entradaPedida_;
    bool temMVAut_ = false;
    std::string chaveMVAut_;
    int empresaCNPJ_ = -1;
    std::string cnpjVinc_;
    std::string chaveCategoria_;
    int categoriaVinc_ = -1;
};

}  // namespace pm
