#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/paycontrols/model/TBasesResc.h"
#include "platform/paycontrols/model/TInconsistenciasCalc.h"
#include "platform/paycontrols/model/TInfoParcelamentoCalculo.h"
#include "calc/individual/abas/TAbasRescisaoReintegracao.h"
#include "platform/screens/paycontrols/TfrPadraoCalculo_Individual.h"
#include "platform/ui/TWeakRef.h"

namespace pm {

class TCalculo_FolhaNormal;
class TFichaIRRFMGR;
class TFolhaComplementarMGR;
class TRHF_COLCON_MVINCMGR;
class TFolhaNormalMGR;
class TKPX_EMP_TINTERMITENTEMGR;
class TKQMB_BASE_LINK_CONT_ONLINEMGR;
class TStringGrid;
class T13SalarioMGR;
struct TGradeAba;

// "Cálculo de folha normal individual": the monthly payroll of one employee for one competence on
// the normal-payroll engine. Opening it loads the stored calculation or calculates the month;
// saving writes the engine's calculation with the audit entry in one transaction; deleting removes
// it the same way. A complementary payroll of the month leaves the stored calculation read-only.
class TfrCalculoIndividualFolhaNormal : public TfrPadraoCalculo_Individual {
public:
    explicit TfrCalculoIndividualFolhaNormal(TComponent* owner);
    ~TfrCalculoIndividualFolhaNormal() override;

    void SetListaObj(const TListaObj& lista) override;

    // Entering the employee: the receipt may be printed (other screens call it after setting him).
    void edCODCOLEnter(TObject* sender);

    // The calculation's payment date by the company's rule for the employee's class group.
    void GetDataDePagamento(TDateTime_VEK& data) override;

protected:
    // The engine of the screen's calculations.
    virtual std::unique_ptr<TCalculo_FolhaNormal> CriaMotor();
    std::unique_ptr<TCalculo> NovoMotor() override;
    // The row's engine, of the normal payroll.
    TCalculo_FolhaNormal& Calculo() const;
    virtual void CreateObjetosTela();
    virtual void DestroyObjetosTela();

    void FormCreate() override;
    void FormDestroy() override;

    void pInicioContabilizacao() override;
    void pFimContabilizacao() override;
    std::string GetConsultaBasesFormName() override { return "TfrConsultaBasesFolha"; }
    void BeforeGridVerbasEnter(bool& pode) override;
    void AntesDeLerGravado() override;
    // The stored month's net and, outside an import, the worker-credit instalments it paid.
    void AposLerGravado(const TCalculoGravado& gravado) override;
    void CarregaFolha() override;
    // Runs the engine on the typed employee: `editadas` null calculates the month from its data.
    bool ExecutaMotor(TListaVerbasGrid* editadas) override;
    void AposCalculo() override;
    void AntesDeGravarCalculo() override;
    void AposGravarCalculo() override;
    // Every statement sent for the month is excluded before the month is deleted.
    void AntesDeExcluirCalculo() override;
    bool PodeEntrarGrid() override;
    void SetDadosLogGrava(std::vector<std::string>& linhas) override;
    void SetDadosLogExclui(std::vector<std::string>& linhas) override;
    bool ExisteFolhaAutomatica() override;
    void GetDatasRescisao(TDateTime_VEK& rescisao, TDateTime_VEK& pagamento) override;
    void AfterOnLoadCalculo() override;
    SqlCommand GetSqlHistorico() override;
    void AfterOnLoadOrExecuteCalculo() override;
    void AposGravar() override;
    void AposExcluir() override;

    void CarregaBases() override;
    void ZeraBases() override;
    // The bases consult also gets the employee's other links of the competence, the 13th salary paid
    // and the IR sheet of the payment month.
    void SetListaObjBases(TListaObj& lista) override;
    void DadosConsultaBases(TDadosConsultaBases& dados) override;
    void LimpaOutrasInformacoes() override;

    TBasesResc FBasesResc;
    TInfoParcelamentoCalculo FInfoParcelamento;
    Currency FLiquido;
    bool FTemRescisao = false;
    TFolhaNormalMGR* FFolhaAutomaticaDAO = nullptr;
    T13SalarioMGR* FDAO13Pago = nullptr;
    TFolhaComplementarMGR* FDAOFolComp = nullptr;
    TKPX_EMP_TINTERMITENTEMGR* FDAOContratoIntermitente = nullptr;
    TRHF_COLCON_MVINCMGR* FDAOMultVinc = nullptr;
    TFichaIRRFMGR* FDAOFichaIR = nullptr;

public:
    TSpeedButton* spSituacao;
    TSpeedButton* spRescisaoColaborador;
    TSpeedButton* spImpressora;
    void spSituacaoClick(TObject* sender);
    void spRescisaoColaboradorClick(TObject* sender);
    void spImpressoraClick(TObject* sender);
    // "Rescisão" and "Reintegração".
    TAbasRescisaoReintegracao abasRescisao;
    TTabSheet* tsMV;
    TStringGrid* sgMV;
    TTabSheet* tsContrato;
    TPanel* pnCategoriaCol;
    TPanel* pnCategoriaeSocial;
    TPanel* pnInicioContrato;
    TPanel* pnFinalContrato;
    TLabel* lbTipoContrato;
    TTabSheet* tseConsignado;
    TPanel* pnPARCELAMAXIMA;
    TStringGrid* sgeCT;

private:
    // The keys set as a person types them, each after focusing its edit; an absent one stops there.
    void SetChave(int empresa, std::optional<int> colaborador, std::optional<int> referencia);
    void FocaGrade();
    bool AbreNoControle(const std::string& chave, const std::string& nomeControle);
    void AbreNoLink(TKQMB_BASE_LINK_CONT_ONLINEMGR& link);
    // The termination tab, which also gives the termination bases (FBasesResc, FTemRescisao).
    void pCarregaDadosRescisao();
    void pCarregaDadosReIntegracao();
    // The eSocial side events of a save, in its transaction.
    void EventosESocialGravacao(const std::string& idDemonstrativo);
    // The exclusion of the stored end of a worker without employment bond (S-2399): always when
    // `exclusao` (the calculation is deleted), else only when no termination applies any more.
    void ExcluiEventoseSocial(bool exclusao);
    // The eSocial statement the stored calculation was sent with ("" when none).
    std::string IdDemonstrativo();
    // The worker-credit instalments due in the competence, as the run just left them.
    void ParcelasAposCalculo();

    // The nonconformities tree that opened the screen, disabled by it while it is open.
    TWeakRef<TControl> abridorDesabilitado_;
    // The statement the stored month was sent with, read as its save begins.
    std::string idDemonstrativoGravado_;
    bool demitidoNoMes_ = false;
};

}  // namespace pm
