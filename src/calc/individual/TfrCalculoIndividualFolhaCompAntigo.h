#pragma once
#include <memory>
#include <string>
#include <vector>

#include "calc/individual/IDadosFolhaComplementar.h"
#include "platform/core/Currency.h"
#include "platform/paycontrols/model/TBasesResc.h"
#include "platform/paycontrols/model/TInconsistenciasCalc.h"
#include "calc/individual/abas/TAbasRescisaoReintegracao.h"
#include "platform/screens/paycontrols/TfrPadraoCalculo_Individual.h"
#include "platform/vekcontrols/TValoresDialogoSemTela.h"

namespace pm {

class TCalculo_FolhaComplementar;
struct DbRows;
struct TLancamentoContabil;
class TDAOFactory;
class TEdit_Date_Padrao_VEK;
class TColConCalcMGR;
class TFichaFGTSMGR;
class TFichaINSSMGR;
class TFichaIRRFMGR;
class TFichaRaisMGR;
class TFolhaComplementarMGR;
class THist_FolhaDetalheMGR;
class TLabel;
class TRH_EMP_TFOLHACOMPMGR;
class TRHF_COLCON_MVINCMGR;
class TPanel;
class TSpeedButton;
class TStringGrid;
class TTabSheet;
class TVerbaFCompMGR;
class TParCalculo;

// "Cálculo de folha complementar individual": the complementary payroll of one employee over one
// competence of his normal payroll, paid on a date of its own, on the single-competence engine.
// Entering the grid checks the competence and the payment date, loads the stored complement of
// that date or, for a new one, asks the additional-data dialog first and calculates. A competence
// that has other complements is shown read-only. Saving writes the engine's calculation, the
// termination events of an employee terminated in the competence and, in a closed eSocial period,
// its reopening, with the audit entry, in one transaction; deleting removes the rows and asks the
// exclusion of the remuneration statement they declared in one transaction. Run unattended, the
// additional data of a new complement come from the run's "dados_complementar": the dialog's
// control names and values, typed into it and confirmed.
class TfrCalculoIndividualFolhaCompAntigo : public TfrPadraoCalculo_Individual,
                                            public IDadosFolhaComplementar,
                                            public TValoresDialogoSemTela {
public:
    explicit TfrCalculoIndividualFolhaCompAntigo(TComponent* owner);
    ~TfrCalculoIndividualFolhaCompAntigo() override;

    TLabel* lbReferencia;
    TLabel* lbDataPagamento;
    TEdit_Date_Padrao_VEK* edDataPagFolhaComp;
    TLabel* lbDiaSemana;
    TLabel* lbRefVincFN;
    TSpeedButton* spImpressora;
    TSpeedButton* spOutDados;
    TPanel* pnDescContab;
    // "Rescisão" and "Reintegração".
    TAbasRescisaoReintegracao abasRescisao;
    TTabSheet* tsMultiplosVinculos;
    TStringGrid* sgMV;

    virtual void spImpressoraClick(TObject* sender);
    void spOutDadosClick(TObject* sender);
    // Click on the accounting panel: the entries of the stored complement or of the one calculated.
    void pnDescContabClick(TObject* sender);
    void GetDataDePagamento(TDateTime_VEK& data) override;

    // The additional-data dialog's view of the complement.
    int CodEmpFC() const override { return Empresa(); }
    int CodColFC() const override { return Colaborador(); }
    int CompetenciaFC() const override { return Referencia(); }
    TDateTime_VEK PagamentoFC() const override { return Pagamento(); }
    int TipoFolhaComplementar() const override { return FTipoFolhaComplementar; }
    int CodigoAcConv() const override { return FCodigoAcConv; }
    int RefVincFN() const override { return FRefVincFN; }
    TDateTime_VEK DataGRRF() const override { return FDataGRRF; }
    bool Carrego() const override { return FCarrego; }
    bool EhRRA() const override;
    TCalculo_FolhaComplementar& MotorFC() override { return *FCalculo; }
    void SetDeveContinuarFC(bool continua) override { FDeveContinuarFC = continua; }
    bool PossuiCalculo(int codEmp, int codCol, int competencia, int pagamento) override;
    void ConfirmaInfAdicionais(int tipo, int acordo, const TDateTime_VEK& dataGRRF, int refVincFN,
                               const TDateTime_VEK& pagamento) override;

    std::string NomeValoresDialogo() const override { return "dados_complementar"; }

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormDestroy() override;

    void pInicioContabilizacao() override;
    void pFimContabilizacao() override;
    std::string GetConsultaBasesFormName() override { return "TfrConsultaBasesFolhaComp"; }
    // After the frame's objects: the other links, the IR sheets of the complement and of its IR
    // month, the INSS, FGTS and RAIS sheets from the competence to the last one the complement
    // covers, how the employee is paid in the payment month, and the competence edit.
    void SetListaObjBases(TListaObj& lista) override;
    void DadosConsultaBases(TDadosConsultaBases& dados) override;
    // The normal payroll's verbas, a line per base each takes part in, and the other links' bases.
    void MontaBasesTotais_Complementares(TListBases& bases, TListBases& irOutros, TListBases& outrasInformacoes,
                                         TListBases& multVinc) override;
    void MontaBasesRescisao(TBasesResc& bases) override;
    std::string GetConsultaCalculosFormName() const override { return "TfrConsultaFolhaComplementar_Treeview"; }
    void ClickConsulta() override;
    bool AbreCalculoGeral(TComponent* owner) override;
    void CarregaBases() override;
    void LimpaOutrasInformacoes() override;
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
    bool PodeExcluir() override;
    // The reopening of a closed period: dated by the agreement's payment, else by the competence.
    void GeraEvtReabertura() override;
    // The date whose eSocial period the change falls in: the payment's for an agreement, else the competence's.
    TDateTime_VEK GetDataFechamento() const override;
    std::string GetDescricaoTipoFolha() const override { return "Folha complementar"; }
    void ExcluiFolha() override;
    int GetTipoCalculo() const override { return 8; }
    void SetDadosLogGrava(std::vector<std::string>& linhas) override;
    void SetDadosLogExclui(std::vector<std::string>& linhas) override;
    bool ExisteFolhaAutomatica() override { return false; }
    bool GetVerificaPorReferencia() const override { return false; }
    std::string GetFormularioBloqueio() const override { return "frCalculoIndividualFolhaComp"; }
    TDateTime_VEK GetDataBloqueio() const override { return Pagamento(); }
    void AfterOnLoadOrExecuteCalculo() override;
    SqlCommand GetSqlHistorico() override;
    std::string ChaveCalculo() const override;
    TVerbasCalc VerbasDoCalculo() override;
    bool TemCalculoPendente() const override;
    void AposGravar() override;
    void AposExcluir() override;

    std::unique_ptr<TCalculo_FolhaComplementar> FCalculo;
    TFolhaComplementarMGR* FFolhaCompDAO = nullptr;
    TFolhaComplementarMGR* FConsContabilizacaoMGR = nullptr;
    TVerbaFCompMGR* FVerbaFCDAO = nullptr;
    TVerbaFCompMGR* FBaseFCAntesDAO = nullptr;
    TRH_EMP_TFOLHACOMPMGR* FFolCompFN = nullptr;
    TRHF_COLCON_MVINCMGR* FMultVincDAO = nullptr;
    TFichaIRRFMGR* FDAOFichaIR = nullptr;
    TFichaIRRFMGR* FDAOFichaFFIR = nullptr;
    TFichaINSSMGR* FDAOFichaINSS = nullptr;
    TFichaFGTSMGR* FDAOFichaFGTS = nullptr;
    TFichaRaisMGR* FDAOFichaRais = nullptr;
    TColConCalcMGR* FDAOColConCalc = nullptr;
    // The stored complement's detail of each verba, shown by the grid.
    THist_FolhaDetalheMGR* FDAOHist_Detalhe = nullptr;
    TBasesResc FBasesResc;
    int FJaExecutouExisteFolha = 0;
    bool FCarrego = false;
    bool FDeveContinuarFC = false;
    int FTipoFolhaComplementar = 3;
    int FCodigoAcConv = 0;
    int FRefVincFN = 0;
    TDateTime_VEK FDataGRRF;
    TDateTime_VEK FDataAumProjecao;
    Currency FLiquido;

    // The screen that calculates a range of competences shares these steps.
    TDateTime_VEK Pagamento() const;
    // The payment date as its complement is keyed (yyyymmdd); every day's before it when none is typed.
    int PagamentoYmd() const { return Pagamento().IsEmpty() ? 99991231 : Pagamento().ToInt(); }
    // The last competence the complement covers: its own competence here, a range's end on the
    // screen that calculates ranges.
    virtual int UltimaCompetencia() const { return Referencia(); }
    void SetRefVincFN(int refVincFN);
    // The payment date left forwards: refused when it falls in or before the competence's month,
    // unless the company pays complements so or the termination of the competence was paid before it.
    virtual bool ValidaPagamento();
    virtual void Executa(TListaVerbasGrid* editadas);
    // The competence shows the 13th salary's bases: a termination or a notice projection in it, or
    // December; one rule for the load (a run's bases are the engine's, TCalculo::BasesFolha).
    virtual bool Condicao13() const;
    virtual void EventosRescisao();
    // The engine told the payment date, then, for a new complement, the additional-data dialog as a
    // modal step: false when the person gave it up.
    bool PreparaMotorEInfAdicionais();
    // The run's parameters of the screen's calculations.
    static void ParametrosDoCalculo(TParCalculo& par, bool primeiro);
    std::string TipoFolhaTexto() const;

    // What a complement stored elsewhere (an intermittent call's) does in its own way; the rest of
    // the steps are this screen's.
    // The managers of the stored complement: its header, its verbas, the complements before it and
    // the accounting consult's.
    virtual void CriaGerenciadoresDoComplemento(DbContext& db);
    // Positions the stored complement paid on `pagamento` (YYYYMMDD) with its verbas, their detail
    // (FDAOHist_Detalhe) and the complements paid before it; false when none is stored.
    virtual bool SelecionaComplemento(int pagamento, TVerbasCalc& verbas);
    // The stored complement's header and verbas as positioned by SelecionaComplemento.
    virtual const TDAOFactory& CabecalhoArmazenado() const;
    virtual const TDAOFactory& VerbasArmazenadas() const;
    // The bases the competence's normal payroll took (INSS, FGTS, RAIS, INSS and FGTS of the 13th
    // salary, in this order), and whether its FGTS counts with the complement's.
    virtual DbRows BasesDaFolhaNormal();
    virtual bool SomaFGTSDaFolhaNormal() const { return true; }
    // Adds to the stored complement's bases those of the competence's other calculations: the
    // normal payroll's and the complements' paid before it.
    virtual void SomaBasesDosOutrosCalculos(TBasesFolha& bases, bool decimo13);
    // The normal payroll's verbas the complement adds to, in print order, each with its register's
    // incidences: BDCODVER, BDDESCVER, BDTIPOCODVER, BDVALV, BDINSSVER, BDFGTSVER, BDIRVER,
    // BDRAISVER, BDBASESFVER, BDPISVER.
    virtual DbRows VerbasDaFolhaNormal();
    // Those rows of a verbas table of the competence (its value column `valor`; a call's with
    // `contrato` above 0).
    DbRows VerbasComIncidencias(const char* tabela, const char* valor, int contrato);
    // The complements of the competence paid before the one stored, as SelecionaComplemento positioned them.
    virtual TDAOFactory& ComplementosAnteriores();
    // The employee's other complements of the competence, one line each (empty with none); with
    // `todosOsContratos` a kind that pays per contract lists every contract's.
    virtual std::string OutrasComplementares(bool todosOsContratos);
    // The accounting entries of the stored complement shown.
    virtual std::vector<TLancamentoContabil> LancamentosArmazenados();
    // The competence's normal payroll that the complement adds to: false refuses the grid.
    virtual bool ConfereFolhaNormal();
    // The last check before a new complement's additional data is asked.
    virtual bool ConfereAntesDosDadosAdicionais() { return true; }
    virtual std::string GetFormDadosAdicionais() const;
    // The engine told what the run is about.
    virtual void PreparaMotor(TParCalculo& par, bool primeiro);
    virtual std::string ColaboradorNaoEncontrado(int competencia) const;
    // Another complement follows: nothing of this one may change.
    virtual void SomenteLeitura();
    // The audit lines that tell which complement it is.
    virtual void LinhasDaChave(std::vector<std::string>& linhas);

    TInconsistenciasCalc inconsistenciasMotor_;
    TVerbasCalc armazenadas_;

private:
    // The payment date of the agreement `acordo`: its own payment date, else the complement's.
    TDateTime_VEK PagamentoDoAcordo(int acordo) const;

    bool perguntaExportacao_ = false;
};

}  // namespace pm
