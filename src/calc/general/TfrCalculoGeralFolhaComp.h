#pragma once
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/paycontrols/verbas/TKPX_EMP_TACCONVMGR.h"
#include "platform/screens/paycontrols/TfrPadraoCalculo_Geral.h"

namespace pm {

class TCalculo_FolhaComplementarAgrupado;
class TCheckBox;
class TComboBox;
class TEdit_Date_Padrao_VEK;
class TPanel;
class TTimer;
struct TPagamentoFolhaNormal;

// "Cálculo da folha complementar geral": the complement of a range of normal-payroll competences
// for every employee the filters select, each employee over the whole range in one call of the
// grouped engine and stored at once, whole. The reason (KPX_BASE_TTIPOFOLHACOMP) 3 is a collective
// agreement, whose register fixes the range, the payment and the process data; a range in a year
// before the payment's is income received in arrears (RRA, Lei 7.713/1988 art. 12-A), taxed apart
// by the engine over its months. Each company is checked once per run at the payment date. The
// deletion removes every competence of the range and excludes in the eSocial each statement it
// removed, in the company's transaction.
class TfrCalculoGeralFolhaComp : public TfrPadraoCalculo_Geral {
public:
    explicit TfrCalculoGeralFolhaComp(TComponent* owner);
    ~TfrCalculoGeralFolhaComp() override;

    TEdit_Competencia_VEK* edRefFNormal;
    TLabel* lbRefFNAte;
    TEdit_Competencia_VEK* edRefFNAte;
    TLabel* lbDataPagFolhaComp;
    TEdit_Date_Padrao_VEK* edDataPagFolhaComp;
    TLabel* lbTipoFC;
    TComboBox* cbTipoFC;
    TLabel* lbDataGRRFFC;
    TEdit_Date_Padrao_VEK* edDATAGRRFFC;
    TLabel* lbCODACCONV;
    TEdit_Codigo_Search_VEK* edCODACCONV;
    TSpeedButton* sbCODACCONV;
    TPanel* pnCODACCONV;
    TCheckBox* ckVincFN;
    TLabel* lbRefVincFN;
    TEdit_Competencia_VEK* edRefVincFN;
    TCheckBox* ckRecalculaFolhas;
    TSpeedButton* spOutDados;
    TSpeedButton* spManual;
    TLabel* lbInfoFiltros;
    TTimer* Timer1;

    // The RRA process data of the run (from the agreement, or typed in the additional data);
    // they hold for one run.
    int FTipoProcesso = 0;
    std::string FNumeroProcesso;
    std::string FDescRRA;
    Currency FTotalDespJudicial;
    // The additional data were confirmed on the way to a run: the screen runs when active again.
    bool FPreencheuDadosComplementaresADC = false;
    // The person went to the agreement's register from here: its data are checked again on return.
    bool FAbriuCadastroADC = false;
    // The RRA guidance is still to be shown (once per opening).
    bool FApresentaMensagem = true;

    void cbTipoFCSelect(TObject* sender);
    void edCODACCONVExit(TObject* sender);
    void ckVincFNClick(TObject* sender);
    void edDATAGRRFFCExit(TObject* sender);
    void edDataPagFolhaCompValidar(TObject* sender);
    void edRefFNAteValidar(TObject* sender);
    void edRefFNormalValidar(TObject* sender);
    // OK: the agreement read again, its process data taken, or the additional data asked first
    // when an ordinary complement reaches back into an earlier year.
    void spOKClick(TObject* sender);
    void spOutDadosClick(TObject* sender);
    void pAbreTelaInfoAdicionais(int acao);

    int TipoFC() const;
    // The initial competence: what the base's locks and deletion take as the competence.
    int GetReferenciaBloqueio() const override;
    // The agreement typed, read again from its register.
    std::optional<TAcordoColetivo> Acordo() const;

    // The day the locks of the company being checked are tested at: the employee's own payment
    // inside the normal payroll when there is one, else the typed payment date.
    TDateTime_VEK GetDataBloqueio(const TDateTime_VEK& pagamento) const;

protected:
    bool TemVerbasCongeladas() override;
    TVerbasRecalculadas VerbasRecalculadas() const override;
    void FormShow() override;
    void FormActivate() override;
    TListaObj ListaConsulta() override;
    bool PodeIniciarProcesso() override;
    TParCalculo Parametros(bool exclusao) const override;
    void PreparaMotor(TCalculo& motor) override;
    void InicioProcesso() override;
    void SelectProcesso() override;
    void ChamaProcesso() override;
    void FimProcesso() override;
    std::vector<std::string> LinhasParametros(bool fim) const override;
    std::vector<std::string> LinhasLogExclusao() const override;
    std::string BloqueioExclusao(int empresa) override;
    std::vector<int> CompetenciasDaExecucao() const override;

private:
    void pAtivaVincFN();
    void pAtivaRefVincFN();
    void pAtivaDataGRRFFC();
    bool PagoNaFolhaNormal() const;
    bool EhRRA() const;
    void TomaDadosRRADoAcordo();
    void Reativa();
    // Where each employee is paid: the normal payrolls' payment dates when the complement is
    // paid inside them, else the typed date; read again only when what selects it changed.
    void UpdateDAOPagamentos();
    TDateTime_VEK PagamentoDoColaborador(int empresa, int colaborador) const;
    struct TBloqueioEmpresa {
        bool lancamento = false;
        bool calculo = false;
        std::string texto;  // the calculation lock's message
    };
    // The company is locked only when every payment date of its employees is.
    TBloqueioEmpresa BuscaBloqueioEmp(int empresa);
    std::string TextoBloqueioCalculo(int empresa, const TDateTime_VEK& data) const;
    TDateTime_VEK Pagamento() const;
    int RefFim() const;
    // Where the company's checks of an employee paid on `pagamento` are made.
    TPeriodoBloqueio PeriodoDoPagamento(const TDateTime_VEK& pagamento) const;
    void CalculaColaborador(int empresa, int colaborador, const std::string& nome);
    void EscreveLogEmpresa();

    std::vector<int> tipos_;  // the reasons' codes, in the order of cbTipoFC
    std::vector<TPagamentoFolhaNormal> FDAOPagamentos;
    bool pagamentosNaFolha_ = false;
    std::string FChavePagamentos;
    std::unique_ptr<TCalculo_FolhaComplementarAgrupado> calculo_;
    std::vector<std::pair<int, int>> colaboradores_;
    std::vector<std::string> nomes_;
    int empresaLog_ = 0;
    std::vector<int> armazenados_;
};

}  // namespace pm
