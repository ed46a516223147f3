#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/TDateTime_VEK.h"
#include "platform/vekcontrols/TfrSimples_VEK.h"
#include "termination/TDadosRescisao.h"

namespace pm {

class DbContext;
class TCheckBox;
class TComboBox;
class TEdit;
class TEdit_Codigo_Padrao;
class TEdit_Date_Padrao_VEK;
class TEdit_Numerico_Padrao_VEK;
class TInconsistencias_VEK;
class TLabel;
class TManutencaoRescisao;
class TPanel;
class TSpeedButton;
class TStringGrid_Calculo;
struct TBasesResc;

// "Rescisão": the termination of the employee of a calculation screen, entered, changed or
// deleted. Opened by class name with seven positions: company edit, employee edit, the calling
// grid, the kind of termination (TInteger_VEK: 0 real, 1 preview), the competence edit, the
// screen's TBasesResc (or nothing) and the contract edit or the automated preview's key (or
// nothing). A preview is kept apart from the real termination and is never sent to eSocial. Every check that fails is shown at
// once in the inconsistency list; a save or delete recalculates the calling grid.
class TfrLancaRescisaoCalculo : public TfrSimples_VEK {
public:
    static constexpr const char* kDireito = "frLancamentoRescisaoColaborador";

    explicit TfrLancaRescisaoCalculo(TComponent* owner);
    ~TfrLancaRescisaoCalculo() override;

    void SetListaObj(const TListaObj& lista) override;

    void edCODPRESExit(TObject* sender);
    void edDATANOTIFExit(TObject* sender);
    void edDATARESCISAOExit(TObject* sender);
    void edDiasExit(TObject* sender);
    void cbINDPENALIMChange(TObject* sender);
    void spConfirmarClick(TObject* sender);
    void spExcluirClick(TObject* sender);
    void spSaldoFGTSClick(TObject* sender);
    void spCalcMultaFGTSClick(TObject* sender);

    TEdit_Codigo_Padrao* edCODPRES;
    TPanel* pnCODPRES;
    TEdit_Date_Padrao_VEK* edDATANOTIF;
    TEdit_Date_Padrao_VEK* edDATARESCISAO;
    TEdit_Date_Padrao_VEK* edDATAPAGRESCISAO;
    TEdit_Date_Padrao_VEK* edDATAAVPREVIO;
    TEdit_Codigo_Padrao* edTIPOAVPREV;
    TPanel* pnDESCAVPREV;
    TEdit_Numerico_Padrao_VEK* edDIASTRABALHADOS;
    TEdit_Numerico_Padrao_VEK* edDIASINDENIZADOS;
    TEdit_Date_Padrao_VEK* edProjecaoAviso;
    TLabel* lbDATAPAGGRFC;
    TEdit_Date_Padrao_VEK* edDATAPAGGRFC;
    TEdit_Numerico_Padrao_VEK* edSALDOFGTS;
    TSpeedButton* spSaldoFGTS;
    TCheckBox* ckCALCFGTSMESANT;
    TCheckBox* ckREPOSICAOVAGA;
    TLabel* lbNRCERTOBITO;
    TEdit* edNRCERTOBITO;
    TComboBox* cbINDPENALIM;
    TLabel* lbPERFGTSRESC;
    TEdit_Numerico_Padrao_VEK* edPERFGTSRESC;
    TLabel* lbVALFGTSRESC;
    TEdit_Numerico_Padrao_VEK* edVALFGTSRESC;
    TLabel* lbCHAVEINDENTIFICACAO;
    TEdit* edCHAVEINDENTIFICACAO;
    TCheckBox* ckCredTrabGuiaMensal;
    TSpeedButton* spConfirmar;
    TSpeedButton* spCancelar;
    TSpeedButton* spExcluir;
    TSpeedButton* spCalcMultaFGTS;
    TInconsistencias_VEK* Inconsistencias;

    // Key of the automated preview's row (KXPF_EMP_CALC_AUTO_PREV_RESC) an unattended run reports
    // its failed checks on; 0 in interactive use.
    int FChaveProcAutoThread = 0;

protected:
    void FormClose(TCloseAction& action) override;

private:
    DbContext& Db() const;
    TDadosRescisao Dados() const;
    void Mostra(const TDadosRescisao& dados);
    // The death certificate's edit follows the eSocial reason (9 and 10: death).
    void MostraCertidao();
    // The GRRF's date is the GFD's from the company's start in FGTS Digital.
    void TrocaDaLabelDataGRRF();
    void DescricaoAviso();
    bool ProcessoConfirma();
    void GravaErrosAutomaticos(const std::vector<std::string>& erros);
    // The calling screen sees the termination as it now is.
    void Recalcula();

    std::unique_ptr<TManutencaoRescisao> FDadosRescisao;
    TStringGrid_Calculo* FGridCalculo = nullptr;
    TBasesResc* FBasesRescisao = nullptr;
    TForm* FDono = nullptr;
    TEdit_Codigo_Padrao* FEditCodEmp = nullptr;
    bool FPrevia = false;
    int FCodEmp = 0;
    int FCodCol = 0;
    int FReferencia = 0;
    TDateTime_VEK FDataFGTSDigital;
};

}  // namespace pm
