#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/db/DbRows.h"
#include "reports/TFiltrosReciboFolha.h"

namespace pm {

class DbContext;
class Transaction;
class TInconsistencias_VEK;

// The INSS withheld over its base (the ceiling, when the base is above it) as a percentage with
// two decimals ("7,50%"); empty when there is no base or no INSS.
std::string AliquotaEfetivaINSS(Currency inss, Currency base, Currency teto);

// The data of the mirror and summary of one kind of stored payroll (or of the termination
// previews): one row per employee's payroll with its totals and bases, his verbas under it, and
// per company (per service taker and cost centre, by the emission) the verbas' totals, the general
// totals and the month's guides. What the run asks is typed (TCamposEspelho), never SQL text.
class TRelEspelhoResumoFolhaMgr {
public:
    // What the screen hands over before a load.
    struct TCamposEspelho {
        int emissao = 0;           // 0 grouped, 1 by service taker, 2 by service taker and cost centre
        int tipoCalculo = 1;       // TTipoComboCalc
        std::vector<int> empresas; // none: every company
        TFiltrosReciboFolha filtros;  // employees, competence or period, situation, union, class, function, centre
        int refPagamento = 0;      // YYYYMM of the payment competence
        int tipoCol = 1;           // 0 employees and contributors, 1 employees, 2 contributors
        TSelecaoCodigos autonomos; // contributors typed (none: all)
    };

    TRelEspelhoResumoFolhaMgr(DbContext& db, bool previa);
    ~TRelEspelhoResumoFolhaMgr();
    static std::unique_ptr<TRelEspelhoResumoFolhaMgr> CreateMgr(DbContext& db, bool previa) {
        return std::make_unique<TRelEspelhoResumoFolhaMgr>(db, previa);
    }

    bool FSemColaborador = false;  // employees switched off
    bool FSemAutonomo = false;     // contributors switched off
    bool FPuxaFiliais = false;
    std::vector<int> FFiliais;
    bool FFucDetalhada = false;
    bool FResumoContabil = false;
    TInconsistencias_VEK* Finconsistencia = nullptr;

    void pSetaCampos(TCamposEspelho campos);
    const TCamposEspelho& Campos() const { return campos_; }
    // The competence the run reads (the payment one for the eSocial complementary payroll).
    int fRef() const;
    // The kind the stored rows are read as (the slip's code), 0 when the kind has no stored rows here.
    int TipoLeitura() const;

    // Reads the stored payrolls of the run; false when there are none.
    bool CarregaVariosDaos();
    // The mirror's datasets from slip rows (one per stored verba of each payroll, in the order and
    // the columns the pay slip's query gives them). The rows come one at a time, as the query
    // fetches them: IniciaAgrupamento with the query's columns, AgrupaLinha per row (of any
    // number of companies' queries), FinalizaAgrupamento at the end; Agrupa does the three.
    void IniciaAgrupamento(const std::vector<DbColumn>& colunas);
    // The columns of the rows that follow, when another query brings them (the contributors').
    void MudaColunasAgrupamento(const std::vector<DbColumn>& colunas);
    void AgrupaLinha(const DbRow& linha);
    void FinalizaAgrupamento();
    void Agrupa(const DbRows& linhas);
    // Employees typed one by one that have no stored payroll of the kind: a warning each.
    void VerificaColaboradoresSemCalculo();
    // Takes the month's guides (as the calculators return them) into the summary.
    void pDadosGPS(DbRows gps);
    // What each company left without a guide lacks (Codigo_Empresa, Falta), printed where its guide goes.
    void pGPSFaltas(DbRows faltas);
    void pDadosSNDomestica(DbRows domestica);
    // The payroll relief's detail of each relieved company, as the guide calculator gives it.
    void pDadosPBM(DbRows pbm);
    // The guides of each service taker (and, by cost centre, of each centre), the calculator's rows
    // with their Cod_Tomador and Codigo_CC.
    void pDadosGPSTomador(DbRows porTomador, DbRows porCentro);
    // The month's taxes of each company, from its totals and guides: after pDadosGPS and pDadosSNDomestica.
    void pDadosResumoImposto();

    // The datasets of the last load, by the name their report datasets offer them under.
    const DbRows& Dataset(std::string_view nome) const;
    // The employees' verbas, the load's one large dataset, handed over to the report that prints
    // them instead of copied; asking for them again before the next load is a program fault.
    DbRows EntregaVerbasColaborador();
    // The names of every dataset the builder fills (the main "Dados" first).
    static const std::vector<std::string>& NomesDatasets();

    // The lookups of the templates: the value of a column of the company's row (company 0: the sum
    // over the companies of the run), as text with two decimals for amounts.
    std::string GetDadoTotalVerbas(int empresa, std::string_view campo) const;
    std::string GetDadoGps(int empresa, std::string_view campo) const;
    std::string GetDadoTotalGeral(int empresa, std::string_view campo) const;
    std::string GetDadoSimplesDomestica(int empresa, std::string_view campo) const;

private:
    std::string Dado(std::string_view dataset, int empresa, std::string_view campo) const;
    // Every dataset empty, with the columns the templates address.
    void Limpa();
    void ListaFiliais(Transaction& leitura);
    void ListaGPSFunRural();
    void DetalhesDoPeriodo(Transaction& leitura);

    struct TAgrupamento;
    std::unique_ptr<TAgrupamento> agrupamento_;
    bool verbasEntregues_ = false;
    DbContext& db_;
    bool previa_;
    Currency tetoInss_;
    TCamposEspelho campos_;
    std::map<std::string, DbRows, std::less<>> datasets_;
};

}  // namespace pm
