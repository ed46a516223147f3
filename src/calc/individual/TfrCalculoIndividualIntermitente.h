#pragma once
#include <memory>
#include <string>
#include <vector>

#include "calc/individual/abas/TAbasRescisaoReintegracao.h"
#include "platform/core/Currency.h"
#include "platform/paycontrols/model/TBasesResc.h"
#include "platform/paycontrols/model/TInconsistenciasCalc.h"
#include "platform/screens/paycontrols/TfrPadraoCalculo_Individual.h"

namespace pm {

class TCalculo_Intermitente;
class TEdit_Codigo_Search_VEK;
class TEdit_Date_Padrao_VEK;
class TFichaIRRFMGR;
class TKPXF_EMP_TFOLHAINTMGR;
class TRHF_COLCON_MVINCMGR;
class TKPXF_EMP_TVERBAINTMGR;
class TKPX_EMP_TINTERMITENTEMGR;
class TLabel;
class TPanel;
class TRescisaoMGR;
class TSitColMGR;
class TSpeedButton;
class TStringGrid;
class TString_Padrao_VEK;
class T13SalarioMGR;
class TColConCalcMGR;

// "Cálculo de folha intermitente individual": the payroll of one call (contract) of an intermittent
// worker in one competence, paid on its own date, on the intermittent engine. Leaving the competence
// proposes the only call of the month; leaving the call proposes its payment date (the stored
// payroll's, else the call's); the date of a call an absence entry generated is kept outside the
// absence's last month. Each call is loaded, saved and deleted apart, each save or deletion in one
// transaction with its eSocial requests: the termination events when the worker is terminated in
// the competence; on deletion, the exclusion of the statements of that call's payroll only.
class TfrCalculoIndividualIntermitente : public TfrPadraoCalculo_Individual {
public:
    explicit TfrCalculoIndividualIntermitente(TComponent* owner);
    ~TfrCalculoIndividualIntermitente() override;

    TLabel* lbCODCONTTI;
    TEdit_Codigo_Search_VEK* edCODCONTTI;
    TPanel* pnCODCONTTI_DESC;
    TSpeedButton* spCODCONTTI;
    TLabel* lbCODCONTTI_DATAPAG;
    TEdit_Date_Padrao_VEK* dtPagto;
    TSpeedButton* spSituacao;
    TSpeedButton* spRescisaoColaborador;
    TSpeedButton* spImpressora;
    // "Rescisão" and "Reintegração" of the call; the other links ("Múltiplos vínculos") only
    // without a termination in the competence.
    TAbasRescisaoReintegracao abasRescisao;
    TTabSheet* tsMV;
    TStringGrid* sgMV;

    void SetListaObj(const TListaObj& lista) override;
    void GetDataDePagamento(TDateTime_VEK& data) override;

    void edCODCOLEnter(TObject* sender);
    void edCODCOLExit(TObject* sender);
    void edREFFNExit(TObject* sender);
    void edCODCONTTIExit(TObject* sender);
    void dtPagtoExit(TObject* sender);
    void spSituacaoClick(TObject* sender);
    void spRescisaoColaboradorClick(TObject* sender);
    void spImpressoraClick(TObject* sender);

protected:
    void FormCreate() override;
    void FormDestroy() override;

    std::string GetConsultaBasesFormName() override { return "TfrConsultaBasesFolhaInt"; }
    // After the frame's objects, the other links' rows, the worker's other calls of the month, the
    // IR lines of the payment month and the call's code.
    void SetListaObjBases(TListaObj& lista) override;
    void DadosConsultaBases(TDadosConsultaBases& dados) override;
    void MontaBasesRescisao(TBasesResc& bases) override;
    // The panels add the other calls' INSS bases of the month, the other links' and the 13th
    // salary paid, as the call's INSS was reached on them; then the call's termination, its
    // reinstatement, the GRRF and the other links.
    void CarregaBases() override;
    void LimpaOutrasInformacoes() override;
    void GetDatasRescisao(TDateTime_VEK& rescisao, TDateTime_VEK& pagamento) override;
    std::string GetConsultaCalculosFormName() const override { return "TfrConsultaCalculosIntermitenteTreeview"; }
    std::string GetFormPlanilha() const override { return "TfrLancamentoVerbasContrato"; }
    bool AbreCalculoGeral(TComponent* owner) override;
    void CarregaPlanilhaLancamentos() override;
    void BeforeGridVerbasEnter(bool& pode) override;
    bool PodeEntrarGrid() override;
    void SaiDoCalculo() override;
    void MontaInterfaceCalculo() override;
    bool ExisteFolha() override;
    void CarregaFolha() override;
    void CalculaFolha(TListaVerbasGrid& lista) override;
    void RecalculaFolha(TListaVerbasGrid& lista) override;
    void GravaFolha(const TListaVerbasGrid& lista) override;
    void RollbackCalculo() override;
    void ExcluiFolha() override;
    int GetTipoCalculo() const override { return 1; }
    void SetDadosLogGrava(std::vector<std::string>& linhas) override;
    void SetDadosLogExclui(std::vector<std::string>& linhas) override;
    bool ExisteFolhaAutomatica() override { return false; }
    std::string GetFormularioBloqueio() const override { return "frCalculoIndividualIntermitente"; }
    std::string GetDescricaoTipoFolha() const override { return "Folha intermitente"; }
    std::string ChaveCalculo() const override;
    TVerbasCalc VerbasDoCalculo() override;
    bool TemCalculoPendente() const override;
    void AposGravar() override;
    void AposExcluir() override;

    std::unique_ptr<TCalculo_Intermitente> FCalculo;
    TKPXF_EMP_TFOLHAINTMGR* FFolhaNormalDAO = nullptr;
    TKPXF_EMP_TVERBAINTMGR* FVerbaFNDAO = nullptr;
    TKPX_EMP_TINTERMITENTEMGR* FDAOContrato = nullptr;
    TRescisaoMGR* FDAORescisao = nullptr;
    TSitColMGR* FDAOSitCol = nullptr;
    std::shared_ptr<TString_Padrao_VEK> FCodContTi;
    Currency FLiquido;

private:
    TRHF_COLCON_MVINCMGR* FDAOMultVinc = nullptr;
    TKPXF_EMP_TFOLHAINTMGR* FDAOOutrosContratos = nullptr;
    TFichaIRRFMGR* FDAOFichaIR = nullptr;
    TColConCalcMGR* FDAOColConCalc = nullptr;
    T13SalarioMGR* FDAO13Pago = nullptr;
    TBasesResc FBasesResc;
    int Contrato() const;
    TDateTime_VEK DataPagamento() const;
    // The date of the call in its register (BDDATAPAGTI); empty without one.
    TDateTime_VEK GetDataPagamentoContratoSituacao();
    // The call was generated by an absence entry (BDLANCSITUACAO).
    bool IsContratoAutomaticoSituacao();
    // The competence is the last month of the absence that generated the worker's calls.
    bool IsUltimoMesSituacao();
    void Executa(TListaVerbasGrid* editadas);
    // The call's termination tab, which also gives its termination bases (FBasesResc).
    void pCarregaDadosRescisao();
    // The keys as a person types them, each after focusing its edit.
    void SetChave(int empresa, int colaborador, int referencia, int contrato);

    TInconsistenciasCalc inconsistenciasMotor_;
    TVerbasCalc armazenadas_;
    bool perguntaExportacao_ = false;
};

}  // namespace pm
