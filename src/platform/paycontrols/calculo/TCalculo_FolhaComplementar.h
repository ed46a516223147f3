#pragma once
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/db/DbValue.h"
#include "platform/paycontrols/calculo/FolhasNormaisGravadas.h"
#include "platform/paycontrols/calculo/TCalculo.h"
#include "platform/paycontrols/calculo/TListaVerbasGrid.h"
#include "platform/paycontrols/calculo/TResultadoFolhaMes.h"
#include "platform/paycontrols/calculo/TTabelasFolhaMes.h"
#include "platform/paycontrols/calculo/TValoresMesCalc.h"
#include "platform/paycontrols/model/TContabilizacaoMGR.h"
#include "platform/paycontrols/model/TVerbasCalc.h"

namespace pm {

class TCatalogoVerbas;
class TLeitorFolhaMes;
class TRHCOLAB_CONTR;
struct TEntradaFolhaMes;
struct TOutrasFolhas;
class Transaction;

// What an employee's complementary payroll carries besides its verbas: its kind, agreement, link
// to a normal payroll, GRRF date and, for income of an earlier year, the process data.
struct TDadosFolhaComplementar {
    int tipo = 0;          // BDCODTIPOFC
    int acordo = 0;        // BDCODACCONV, 0: none
    int refVincFN = 0;     // the normal payroll that pays it, YYYYMM, 0: none
    TDateTime_VEK dataGRRF;
    int tipoProcesso = 0;  // 0 none, 1 administrative, 2 judicial
    std::string numeroProcesso;
    std::string descricaoRRA;
    Currency despesasJudiciais;
};

// A complementary payroll calculated, waiting for the commit.
struct TFolhaComplementarCalculada {
    int empresa = 0;
    int colaborador = 0;
    int competencia = 0;  // BDREFFN
    TDateTime_VEK pagamento;
    int mesesRra = 0;
    TDadosFolhaComplementar dados;
    TResultadoFolhaMes resultado;
    // the range of competences the complement was calculated over (BDREFFNINI, BDREFFNFIM)
    int refIni = 0;
    int refFim = 0;
    int contrato = 0;  // the intermittent call complemented; 0: the normal payroll
    bool demitido = false;  // the employee's termination falls in the competence or before it
};

// The complementary payroll of one competence (the complemented normal payroll's, BDREFFN) paid on
// a date of its own (BDREFFC): the competence's month calculated again from the employee's data as
// they stand now (a raise since, entries made after the normal payroll was stored), less what the
// stored normal payroll and the complements paid before this one paid, item by item. The
// differences, those of a termination of the competence's items included, are taxed as the
// competence's and the payment month's (a raise that falls inside the notice projected past a
// termination of an earlier month, FDataAumento, is paid as the termination's items calculated
// again at the raised salary, less what the termination paid):
//  - INSS by the competence's table over the normal payroll's base, the earlier complements', this
//    one's and the other links', up to the ceiling, withholding what was not withheld yet;
//  - the 13th salary's differences apart, by the 13th's table over what the termination's 13th took;
//  - FGTS 8 % of the difference; with a termination whose GRRF carries the fine, the fine on that
//    FGTS and the 13th's;
//  - IRRF by the payment month's table with that month's other payments, unless the competence
//    lies in a year before the payment's: then received in arrears (RRA), taxed alone.
// Stored in KPXF_EMP_TFOLHACOMP / KPXF_EMP_TVERBAFC.
class TCalculo_FolhaComplementar : public TCalculo {
public:
    TCalculo_FolhaComplementar(DbContext& db, TComponent* owner, std::string_view dataModule, std::string_view dataSet,
                               std::string_view tabela, int flag1, int flag2);
    ~TCalculo_FolhaComplementar() override;
    static std::unique_ptr<TCalculo_FolhaComplementar> Create(DbContext& db, TComponent* owner, std::string_view dataModule,
                                                              std::string_view dataSet, std::string_view tabela, int flag1,
                                                              int flag2) {
        return std::make_unique<TCalculo_FolhaComplementar>(db, owner, dataModule, dataSet, tabela, flag1, flag2);
    }

    // The complement of the next runs: the competence it complements and the date it is paid on.
    int FRefFolhaNormal = 0;
    TDateTime_VEK FDataPagFolhaComp;
    TDateTime_VEK FDataPagFolhaCompIni;
    int FRefFolhaComp = 0;  // the payment month
    int FTipoFolhaComp = 0;
    TDateTime_VEK FDataGRRFFC;
    int FCodigoAcConv = 0;
    int FRefVincFN = 0;
    // The raise of a termination whose notice projection falls in the competence: its date of effect.
    TDateTime_VEK FDataAumento;
    bool FSemDiferenca = false;
    bool FAdicVerbasFN = false;
    bool FCalcFolCompFN = false;
    bool FInicioContabilizacao = false;
    // Process data of income received in arrears, written by the additional-data dialog.
    int FTipoProcesso = 0;
    std::string FNumeroProcesso;
    std::string FDescricaoRRA;
    Currency FTotalDespJud;

    void Execute() override;
    void ExecuteCalc(TListaVerbasGrid& lista);
    void FreeCalc() override;
    void RollbackColaborador(int empresa, int colaborador) override;
    int Pendentes() const override { return static_cast<int>(pendentes_.size()); }
    bool TemPendente(int empresa, int colaborador) const override;
    Currency GetLiquido() const override { return valores_.GetLiquido(); }
    TContabilizacaoMGR* Contabilizacao() override { return &contabilizacao_; }
    TContabilizacaoMGR& GetContabilizacao() { return contabilizacao_; }
    const TContabilizacaoMGR& GetContabilizacao() const { return contabilizacao_; }
    // The complement's bases with what the competence's earlier payrolls took (the 13th's only when
    // the complement carries it: Decimo13NasBases); empty with nothing pending.
    TBasesFolha BasesFolha() const override;
    // Whether the complement of the current employee shows the 13th salary's bases.
    virtual bool Decimo13NasBases() const;
    // The competence of the employee carries the 13th salary: a December, a termination or its
    // projected notice in the competence, or a Verde e Amarelo contract (its 13th paid monthly).
    static bool TemDecimo13NaCompetencia(DbContext& db, int empresa, int colaborador, int competencia);

    const TVerbasCalc& GetVerbasCalc() const { return verbas_; }
    TVerbasCalc& GetVerbasNao() { return verbasNao_; }
    const TValoresMesCalc& GetIntCalc() const { return valores_; }

    // What the competence's earlier payrolls (the normal one, the complements paid before, the
    // loose ones) took for INSS: 0 the base, 1 the INSS withheld, 2 the 13th-salary base, 3 its INSS.
    std::array<Currency, 4> InssMesAnt() const;
    // The complement's own bases of the last run.
    Currency SomaVerbasINSSN() const { return valores_.baseInss; }
    Currency SomaVerbasINSS13() const { return valores_.baseInss13; }
    Currency SomaVerbasIRN(int) const { return valores_.rendimentoIr; }
    Currency SomaVerbasIR13() const { return valores_.baseIr13; }
    Currency GetBaseIrrfNMultVinc() const { return {}; }
    // The RAIS base of the competence's earlier payrolls.
    Currency GetBaseRais() const { return baseRaisAntes_; }
    Currency GetSalBaseDia() const;
    bool ProjecaoAvisoNoMes() const;
    bool GetContratoVerdeAmarelo() const { return !Eof() && GetContrato().GetContratoVerdeAmarelo(); }
    int GetGRRFPResc() const;
    Currency GetPercMulta40() const;
    TDateTime_VEK GetDataRescisao() const;
    // The income of the last run is received in arrears, over this many months (0: it is not).
    int MesesRRA() const { return mesesRra_; }
    // The payment date of the normal payroll of competence `refVincFN` that pays a complement: the
    // stored one's, else the last day of that month.
    static TDateTime_VEK RetornaDataVincFN(DbContext& db, int empresa, int colaborador, int refVincFN, int);

    // The accumulators the screens add to the complement's own bases: the FGTS bases of the
    // competence's normal payroll and earlier complements; the IR and salário-família ones are the
    // complement's own (nothing to add).
    Currency FBaseFGTSN, FBaseFGTSFe, FBaseIRN, FBaseIR13, FBaseFGTS13, FBaseSF;

    // A general run selects each employee in turn: its selections then keep the verba register,
    // and per competence the month's reading and tables, for the whole run (the run writes none of
    // them). Otherwise each selection reads them again.
    void MantemLeiturasEntreSelecoes() { mantemLeituras_ = true; }
    bool MantemLeituras() const { return mantemLeituras_; }
    // Runs `le` in a reading transaction: in a general run the run's one (read committed, so each
    // statement still sees every commit made so far, the run's own among them; a transaction
    // started per read would cost its start and commit for nothing), otherwise one of its own.
    void Le(const std::function<void(Transaction&)>& le);
    // Whether the employee may have rows where `sql` looks (it selects employee codes; `valores`
    // are its parameters, the company's code first). In a general run, for a company its selection
    // read whole, the company is asked once per run and values, and an employee its answer leaves
    // out has none: his own read can be skipped. The run writes an employee's rows only after his
    // reads and calculates each employee once, so the answer is what his own read would give.
    // Otherwise always true: the employee is read alone.
    bool PodeTerRegistros(int empresa, int colaborador, std::string_view sql, const DbParams& valores);
    // Reads the employee's rows of the normal payrolls and vacations (TLeLinhas), which the run
    // does not write: in a general run, for a company read whole, from the company's rows read once
    // per run and values; otherwise by his own query in `leitura`.
    TLeLinhas LinhasNaoGravadas(Transaction& leitura, int empresa, int colaborador);
    // Reads the verbas of the employee's stored normal payrolls (which the run does not write): in
    // a general run, for a company read whole, from the verbas of all the month's payrolls read at
    // once; otherwise by his own query.
    TLeVerbasFolhaNormal VerbasFolhaNormal(Transaction& leitura, int empresa, int colaborador);

protected:
    void Selecionou() override;
    void Grava(Transaction& transacao) override;
    void Descarta() override { pendentes_.clear(); }
    // The selected competence calculated again: `editadas` as the grid left them, none from the data.
    void Calcula(std::optional<std::vector<TLancamentoMes>> editadas);
    // What a new run of the employee replaces: his pending calculation.
    virtual void DescartaCalculoAnterior(int empresa, int colaborador);
    // The months the income of `competencia` is received in arrears over (0: it is not).
    virtual int MesesRraDaCompetencia(int competencia) const;
    // After the earlier payrolls were read: what else the run's taxes count.
    virtual void AjustaOutrasFolhas(TEntradaFolhaMes&) {}
    // What the competence owes beside the month's differences, added to them (a new run only; a
    // recalculation takes the grid's lines).
    virtual void AcrescentaDiferencas(const TRHCOLAB_CONTR&, std::vector<TLancamentoMes>&, std::vector<std::string>&) {}

    std::vector<TFolhaComplementarCalculada> pendentes_;

    // The kinds that complement another payroll than the normal one (an intermittent call):
    // `PreparaMes` makes the month read of the employee that payroll's (a refusal goes to `erros`);
    // `SomaPago` adds, verba by verba, what that payroll of `mesFolhaNormal` and the complements of
    // the competence paid before this one paid; `SomaOutrasFolhas` adds the kind's other stored
    // payrolls to the INSS of the competence and, with `somaIr`, to the IRRF of the payment month
    // (the 13th's INSS and the bases the screens show through AcumulaAntes).
    virtual void PreparaMes(TEntradaFolhaMes&, std::vector<std::string>&) {}
    virtual void SomaPago(Transaction& leitura, int empresa, int colaborador, int mesFolhaNormal, std::map<int, Currency>& pago);
    virtual void SomaOutrasFolhas(Transaction&, const TEntradaFolhaMes&, bool, TOutrasFolhas&) {}
    virtual int ContratoDoCalculo() const { return 0; }
    void AcumulaAntes(Currency baseInss13, Currency inss13, Currency baseFgts, Currency baseFgts13, Currency baseRais);
    const std::vector<TFolhaComplementarCalculada>& Calculadas() const { return pendentes_; }
    const TCatalogoVerbas& Catalogo() const { return *catalogo_; }
    const TTabelasFolhaMes& TabelasMes() const { return *tabelas_mes_; }

private:
    void Limpa();
    // The differences of the month calculated now over what the competence paid, item by item.
    std::vector<TLancamentoMes> Diferencas(const TEntradaFolhaMes& mes, std::vector<std::string>& erros);
    // The competence's earlier payrolls for INSS and the payment month's for IRRF.
    void OutrasFolhas(TEntradaFolhaMes& entrada);
    // The month of a termination before the competence whose projected notice the raise of
    // FDataAumento falls in; none otherwise.
    std::optional<TReferencia_VEK> RescisaoProjetada(const TRHCOLAB_CONTR& contrato) const;
    // The items `mes` gives, calculated by `tabelas`, less what the normal payroll of
    // `mesFolhaNormal` and the complements of the competence paid before this one paid; with
    // `soRescisao` only the termination's items.
    std::vector<TLancamentoMes> MenosPago(const TEntradaFolhaMes& mes, const TTabelasFolhaMes& tabelas, int mesFolhaNormal,
                                          bool soRescisao, std::vector<std::string>& erros);
    std::vector<TLancamentoMes> DiferencasDaRescisao(const TRHCOLAB_CONTR& contrato, const TReferencia_VEK& mesRescisao,
                                                     std::vector<std::string>& erros);

    std::unique_ptr<TCatalogoVerbas> catalogo_;
    // the tables of the competence and payment month calculated, among those read
    const TTabelasFolhaMes* tabelas_mes_ = nullptr;
    std::map<std::pair<int, int>, TTabelasFolhaMes> tabelasLidas_;
    // the reading of the selected competence, among those kept
    TLeitorFolhaMes* leitor_ = nullptr;
    std::map<int, std::unique_ptr<TLeitorFolhaMes>> leitores_;
    bool mantemLeituras_ = false;
    std::unique_ptr<Transaction> leituraDaExecucao_;
    // A company's rows of one query, by employee.
    struct TRegistrosDaEmpresa {
        std::string sql;
        DbParams valores;
        std::map<int, std::vector<DbRow>> porColaborador;
    };
    std::map<int, std::vector<TRegistrosDaEmpresa>> registrosDasEmpresas_;
    const TRegistrosDaEmpresa& RegistrosDaEmpresa(int empresa, std::string_view sql, const DbParams& valores);
    std::set<int> empresasInteiras_;
    std::pair<int, int> calculado_{0, 0};
    TVerbasCalc verbas_;
    TVerbasCalc verbasNao_;
    TValoresMesCalc valores_;
    Currency baseInssAntes_, inssAntes_, baseInss13Antes_, inss13Antes_, baseRaisAntes_;
    int mesesRra_ = 0;
    int competencia13_ = 0;  // whose 13th salary the complement's 13th differences belong to
    TContabilizacaoMGR contabilizacao_;
};

}  // namespace pm
