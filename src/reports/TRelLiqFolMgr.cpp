/*
 * Selects the net pay of one payroll kind into dados_, one row per stored payment, with the
 * person's bank account and cost centre. The two public selections check the kind and go through
 * Seleciona, which empties dados_, runs the employees' query and, for the normal payroll, merges
 * in the contributors' services. kFontesLiquido supplies the table, dates and key of each kind, so
 * a single query text serves them all. The merge depends on both queries listing the same columns
 * in the same order and sorting by company first.
 */
#include "reports/TRelLiqFolMgr.h"

#include "platform/core/Error.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbContext.h"
#include "platform/db/Transaction.h"
#include "reports/TextoSql.h"

namespace pm {
namespace {

// Where each kind keeps its stored payrolls and how a run picks them.
struct FonteLiquido {
    int tipo;
    const char* tabela;
    const char* referencia;  // the row's competence
    const char* pagamento;   // the row's payment date
    // Competencia compares the key column with the run's competence, Ano13 with the 13th-salary
    // key derived from it, and Periodo with the run's two dates.
    enum class Chave { Competencia, Ano13, Periodo } chave;
    const char* colunaChave;  // compared with the competence, the 13th's year key or the period
};

// A kind without an entry here is refused by TipoDisponivel and yields no rows. A loose payroll
// stored without a competence shows 0 as its reference, but it is still found, since it is picked
// by its date.
constexpr FonteLiquido kFontesLiquido[] = {
    {TRelLiqFolMgr::tfFolhaNormal, "KPXF_EMP_TFOLHANORMAL", "H.BDREFFN", "H.BDDATAPGTOFN", FonteLiquido::Chave::Competencia,
     "H.BDREFFN"},
    {TRelLiqFolMgr::tfFerias, "KPX_EMP_TFERIAS", "H.BDREFINIFE", "H.BDDATAPAGFE", FonteLiquido::Chave::Periodo,
     "H.BDINIPERGOZOFE"},
    {TRelLiqFolMgr::tfAdiantamento13, "KPXF_EMP_TA13SAL", "H.BDREFA13", "H.BDDATAPGTOA13", FonteLiquido::Chave::Competencia,
     "H.BDREFA13"},
    {TRelLiqFolMgr::tf13Salario, "KPXF_EMP_T13SAL", "H.BDREF13", "H.BDDATAPGTO13", FonteLiquido::Chave::Ano13, "H.BDREF13"},
    {TRelLiqFolMgr::tfComplemento13, "KPXF_EMP_TC13SAL", "H.BDREF13", "H.BDDATAPGTOC13", FonteLiquido::Chave::Ano13,
     "H.BDREF13"},
    {TRelLiqFolMgr::tfAdiantamentoSalarial, "KPXF_EMP_TADSAL", "H.BDREFAD", "H.BDDATAAD", FonteLiquido::Chave::Competencia,
     "H.BDREFAD"},
    {TRelLiqFolMgr::tfComplementar, "KPXF_EMP_TFOLHACOMP", "H.BDREFFN", "H.BDDATAPAGFC", FonteLiquido::Chave::Competencia,
     "H.BDREFFN"},
    {TRelLiqFolMgr::tfAvulsa, "KPXF_EMP_TFOLHAAVULSA", "coalesce(H.BDREF, 0)", "H.BDDATAPGTOFA", FonteLiquido::Chave::Periodo,
     "H.BDDATAFA"},
    {TRelLiqFolMgr::tfIntermitente, "KPXF_EMP_TFOLHAINT", "H.BDREFFN", "H.BDDATAPGTOFN", FonteLiquido::Chave::Competencia,
     "H.BDREFFN"},
};

// Gives a pointer into the constant table, or null for a kind it does not hold.
const FonteLiquido* FonteDoTipo(int tipo) {
    for (const FonteLiquido& f : kFontesLiquido)
        if (f.tipo == tipo) return &f;
    return nullptr;
}

}  // namespace

bool TRelLiqFolMgr::TipoDisponivel(int tipoFolha) { return FonteDoTipo(tipoFolha) != nullptr; }

bool TRelLiqFolMgr::GetSQlLiquidoFolha(const TFiltros& f) {
    // Each public selection rejects the other's kinds with an error, while a kind absent from the
    // table just gives false.
    if (f.tipoFolha == tfFerias) throw Error("TRelLiqFolMgr: a vacation is selected by GetSqlLiquidoFerias");
    return Seleciona(f);
}

bool TRelLiqFolMgr::GetSqlLiquidoFerias(const TFiltros& f) {
    if (f.tipoFolha != tfFerias) throw Error("TRelLiqFolMgr: GetSqlLiquidoFerias selects vacations only");
    return Seleciona(f);
}

bool TRelLiqFolMgr::Seleciona(const TFiltros& f) {
    // Emptied before the first early return, so a false result never leaves the rows of an earlier
    // run behind.
    dados_ = {};
    if (FonteDoTipo(f.tipoFolha) == nullptr) return false;
    // A contributor has no bank account, cost centre or contract: a filter by them leaves him out.
    const bool autonomos = f.tipoFolha == tfFolhaNormal && f.autonomos_on && f.contaEmBranco && f.bancos.Vazia() &&
                           f.sindicatos.Vazia() && f.classes.Vazia() && f.funcoes.Vazia() && f.centrosCusto.Vazia();
    if (!f.colaboradores_on && !autonomos) return false;
    // Runs even when only contributors are wanted: it checks the competence and gives dados_ its
    // columns. The employees' rows are then thrown away before the merge.
    SelecionaColaboradores(f);
    if (!f.colaboradores_on) dados_.rows.clear();
    if (autonomos) JuntaAutonomos(f);
    return !dados_.rows.empty();
}

void TRelLiqFolMgr::SelecionaColaboradores(const TFiltros& f) {
    // Seleciona has already refused a kind without an entry, so the pointer is not tested again
    // here.
    const FonteLiquido* fonte = FonteDoTipo(f.tipoFolha);
    const bool periodo = fonte->chave == FonteLiquido::Chave::Periodo;
    // Vacations and loose payrolls need both dates of the period; the other kinds need a positive
    // competence.
    if (periodo ? (f.dataInicial.IsEmpty() || f.dataFinal.IsEmpty()) : f.competencia <= 0)
        throw Error("TRelLiqFolMgr: the run has no competence or period");
    // The account, the contract data and the allocation are those in force when the payroll is
    // paid: at the competence's end, or at the period's.
    const TReferencia_VEK mes(periodo ? TReferencia_VEK::OfDate(f.dataFinal).GetAnoMesDB() : f.competencia);
    // The month used for data kept by competence, while fimMes is the day used for data kept by
    // date. For a period from 1 to 20 March 2024 these are March 2024 and 20 March, not the 31st;
    // a run by competence uses the month's last day.
    const int vigencia = mes.GetAnoMesDB();
    const TDateTime_VEK fimMes = periodo ? f.dataFinal : mes.GetUltDiaToDate();

    TextoSql t;
    // With branches unified, the first column is the head office's code, or the company's own when
    // it has none, and BDCODEMPCOL still tells where the person works. The column list is matched
    // by position with the one in JuntaAutonomos, so a column added here needs its counterpart
    // there.
    t(std::string("select ") + (f.unificaFiliais ? "coalesce(EMP.BDCODMATRIZ, REL01.BDCODEMP)" : "REL01.BDCODEMP") +
      " BDCODEMP, REL01.BDCODEMP BDCODEMPCOL, EMPREF.BDNOMEMP, REL01.BDCODCOL, CAD.BDNOMCOL, REL01.BDREF, REL01.BDDATAPGTO, "
      "BAN.BDCODFEBRABAN BDCODBAN, TB.BDNOMBAN, BAN.BDCODAGBAN BDCODAG, BAN.BDCTADEPCOL, BAN.BDDIGCTADEPCOL, "
      "CCAGRUPA.BDCODCENTRO, CCAGRUPA.BDCODTPCC, CC.BDNOMCTA, REL01.BDLIQUIDO from (select H.BDCODEMP, H.BDCODCOL, "
      "PAR.BDDATAADMCOL, cast(" + std::string(fonte->referencia) + " as integer) BDREF, " + fonte->pagamento +
      " BDDATAPGTO, coalesce(H.BDLIQUIDO, 0) BDLIQUIDO from " + fonte->tabela +
      " H left join KPX_EMP_TCOLCON_PARTIDA PAR on PAR.BDCODEMP = H.BDCODEMP and PAR.BDCODCOL = H.BDCODCOL where ");
    // Each case writes the first condition of the inner where, which lets the later ones begin
    // with "and".
    switch (fonte->chave) {
        case FonteLiquido::Chave::Competencia:
            t(std::string(fonte->colunaChave) + " = ?", f.competencia);
            break;
        case FonteLiquido::Chave::Ano13:
            t(std::string(fonte->colunaChave) + " = ?", TReferencia_VEK(f.competencia).GetChave13Salario());
            break;
        case FonteLiquido::Chave::Periodo:
            t(std::string(fonte->colunaChave) + " between ?", f.dataInicial)(" and ?", f.dataFinal);
            break;
    }
    // These conditions must be added before the subselect is closed, because the alias H is known
    // only inside it.
    if (f.tipoFolha == tfAvulsa) t.E(f.tiposAvulsa.Condicao("H.BDCODTCA"));
    // A complementary payroll is one payment: its day, when one is asked for.
    if (f.tipoFolha == tfComplementar && !f.pagamento.IsEmpty()) t(" and H.BDDATAPAGFC = ?", f.pagamento);
    t(") REL01 left join TEMPRESAS EMP on EMP.BDCODEMP = REL01.BDCODEMP");
    // The company's row in force, else its first one: probed by the table's key beside the join.
    t(" left join TEMPRESAS_REF EMPREF on EMPREF.BDCODEMP = REL01.BDCODEMP and ((EMPREF.BDREFEMP <= ?", vigencia)(
        " and not exists (select 1 from TEMPRESAS_REF X where X.BDCODEMP = EMPREF.BDCODEMP and X.BDREFEMP > EMPREF.BDREFEMP "
        "and X.BDREFEMP <= ?)",
        vigencia)(") or (EMPREF.BDREFEMP > ?", vigencia)(
        " and not exists (select 1 from TEMPRESAS_REF X where X.BDCODEMP = EMPREF.BDCODEMP and X.BDREFEMP < "
        "EMPREF.BDREFEMP)))");
    // The account's join has to precede the bank's, which finds its name through BAN.
    t.JuntaVigente("KPX_EMP_TCOLCON_CAD", "CAD", "REL01", vigencia);
    t.JuntaVigente("KPXF_EMP_TCOLCON_BANCO", "BAN", "REL01", vigencia);
    t(" left join TBANCOS TB on TB.BDCODBAN = BAN.BDCODFEBRABAN");
    // The links behind the class, union and function filters are joined only when such a filter is
    // typed. The conditions near the end name these aliases, so each join and its condition must
    // stay under the same test.
    if (!f.classes.Vazia()) t.JuntaVigente("KPX_EMP_TCOLCON_VINC", "VINC", "REL01", vigencia);
    if (!f.sindicatos.Vazia()) t.JuntaVigente("KPX_EMP_TCOL_VINC", "COLVINC", "REL01", vigencia);
    if (!f.funcoes.Vazia())
        t(" left join KPX_EMP_TCOL_VINCDIA VINCDIA on VINCDIA.BDCODEMP = REL01.BDCODEMP and VINCDIA.BDCODCOL = REL01.BDCODCOL "
          "and VINCDIA.BDDATACOL <= ?",
          fimMes)(" and not exists (select 1 from KPX_EMP_TCOL_VINCDIA X where X.BDCODEMP = VINCDIA.BDCODEMP and X.BDCODCOL = "
                  "VINCDIA.BDCODCOL and X.BDDATACOL > VINCDIA.BDDATACOL and X.BDDATACOL <= ?)",
                  fimMes);
    // The allocation in force at the month's end: the entry no other up to then follows by day,
    // then time (one without a time after those with one), then order; an index probe beside the
    // join instead of a sorted lookup per row.
    t(" left join KPXF_EMP_TPREPFN CCAGRUPA on CCAGRUPA.BDCODEMP = REL01.BDCODEMP and CCAGRUPA.BDCODCOL = REL01.BDCODCOL "
      "and CCAGRUPA.BDDATAENTRADA <= ?",
      fimMes)(" and not exists (select 1 from KPXF_EMP_TPREPFN X where X.BDCODEMP = CCAGRUPA.BDCODEMP and X.BDCODCOL = "
              "CCAGRUPA.BDCODCOL and X.BDDATAENTRADA <= ? and (X.BDDATAENTRADA > CCAGRUPA.BDDATAENTRADA or "
              "(X.BDDATAENTRADA = CCAGRUPA.BDDATAENTRADA and (X.BDHORAENTRADA > CCAGRUPA.BDHORAENTRADA or "
              "(CCAGRUPA.BDHORAENTRADA is null and X.BDHORAENTRADA is not null) or (X.BDHORAENTRADA is not distinct from "
              "CCAGRUPA.BDHORAENTRADA and X.BDORDEM > CCAGRUPA.BDORDEM)))))",
              fimMes);
    t(" left join CENTROS_TPCC CC on CC.BDCODCENTRO = CCAGRUPA.BDCODCENTRO and CC.BDCODTPCC = CCAGRUPA.BDCODTPCC");
    // Gives the optional conditions that follow a where to attach to, whichever of them comes
    // first.
    t(" where 1 = 1");
    if (!f.empresas.Vazia()) {
        const SqlCommand proprias = f.empresas.Condicao("REL01.BDCODEMP");
        // With branches detailed, a company is taken if it is selected itself or if its head
        // office is: choosing company 1 also brings in company 3 when the head office of 3 is 1.
        // The selection is therefore written twice, and its parameters are added twice in the same
        // order as the text.
        if (f.detalhaFiliais) {
            const SqlCommand matriz = f.empresas.Condicao("EMP.BDCODMATRIZ");
            t.sql += " and (" + proprias.sql + " or " + matriz.sql + ")";
            t.params.insert(t.params.end(), proprias.params.begin(), proprias.params.end());
            t.params.insert(t.params.end(), matriz.params.begin(), matriz.params.end());
        } else {
            t.E(proprias);
        }
    }
    // Most of these test columns of left-joined tables, so once a filter is typed, a person with
    // no matching row there drops out of the result.
    t.E(f.colaboradores.Condicao("REL01.BDCODCOL"));
    t.E(f.bancos.Condicao("BAN.BDCODFEBRABAN"));
    t.E(f.classes.Condicao("VINC.BDCODCLA"));
    t.E(f.sindicatos.Condicao("COLVINC.BDCODSINTRAB"));
    t.E(f.funcoes.Condicao("VINCDIA.BDCODTFUC"));
    t.E(f.centrosCusto.Condicao("CCAGRUPA.BDCODTPCC"));
    if (!f.contaEmBranco) t(" and trim(coalesce(BAN.BDCTADEPCOL, '')) <> ''");
    t.E(CondicaoSituacao(f.situacao, "REL01", vigencia));
    // The company must stay the first sort key, since JuntaAutonomos walks both lists by it.
    t(" order by 1");
    // Blank banks and cost centres sort first within the company, the place where the contributors
    // are inserted.
    if (f.separaBanco) t(", BAN.BDCODFEBRABAN nulls first");
    if (f.agrupaCentroCusto) t(", CCAGRUPA.BDCODCENTRO nulls first, CCAGRUPA.BDCODTPCC nulls first");
    t(f.ordemAlfabetica ? ", upper(CAD.BDNOMCOL), REL01.BDCODCOL, REL01.BDREF" : ", REL01.BDCODCOL, REL01.BDREF");

    Transaction leitura(db_.Connection(), DbContext::ReadOptions());
    dados_ = leitura.Query(t.sql, t.params);
}

void TRelLiqFolMgr::JuntaAutonomos(const TFiltros& f) {
    // The competence is already known to be positive, because the employees' query has run before
    // this and checks it.
    const TReferencia_VEK mes(f.competencia);
    const int vigencia = mes.GetAnoMesDB();
    TextoSql t;
    // The bank, account and cost centre are nulls cast to a type, holding the places these columns
    // have in the employees' select. Each service gives its own row, so a contributor with two
    // services in the month appears twice.
    t(std::string("select ") + (f.unificaFiliais ? "coalesce(EMP.BDCODMATRIZ, S.BDCODEMP)" : "S.BDCODEMP") +
      " BDCODEMP, S.BDCODEMP BDCODEMPCOL, EMPREF.BDNOMEMP, S.BDCODTER BDCODCOL, T.BDNOMTER BDNOMCOL, "
      "cast(S.BDREFINSSSERV as integer) BDREF, S.BDDATAPAGSERV BDDATAPGTO, cast(null as integer) BDCODBAN, "
      "cast(null as varchar(60)) BDNOMBAN, cast(null as integer) BDCODAG, cast(null as varchar(20)) BDCTADEPCOL, "
      "cast(null as varchar(5)) BDDIGCTADEPCOL, cast(null as integer) BDCODCENTRO, cast(null as integer) BDCODTPCC, "
      "cast(null as varchar(60)) BDNOMCTA, coalesce(S.BDLIQUIDO, 0) BDLIQUIDO from KPXF_BASE_CALC_TERC S "
      "join TTERCEIROS T on T.BDCODTER = S.BDCODTER left join TEMPRESAS EMP on EMP.BDCODEMP = S.BDCODEMP");
    // Applies the employees' rule for the company's data: the latest row up to the month, else the
    // earliest one. With rows from 2020 and 2023, a run for 2021 takes that of 2020 and one for
    // 2019 also falls back to it.
    t(" left join TEMPRESAS_REF EMPREF on EMPREF.BDCODEMP = S.BDCODEMP and EMPREF.BDREFEMP = coalesce((select "
      "max(X.BDREFEMP) from TEMPRESAS_REF X where X.BDCODEMP = S.BDCODEMP and X.BDREFEMP <= ?",
      vigencia)("), (select min(X.BDREFEMP) from TEMPRESAS_REF X where X.BDCODEMP = S.BDCODEMP))");
    t(" where S.BDREFINSSSERV = ?", f.competencia);
    if (!f.empresas.Vazia()) {
        const SqlCommand proprias = f.empresas.Condicao("S.BDCODEMP");
        if (f.detalhaFiliais) {
            const SqlCommand matriz = f.empresas.Condicao("EMP.BDCODMATRIZ");
            t.sql += " and (" + proprias.sql + " or " + matriz.sql + ")";
            t.params.insert(t.params.end(), proprias.params.begin(), proprias.params.end());
            t.params.insert(t.params.end(), matriz.params.begin(), matriz.params.end());
        } else {
            t.E(proprias);
        }
    }
    t.E(f.autonomos.Condicao("S.BDCODTER"));
    // Company comes first here as well, by the same expression as in the employees' query, so the
    // two lists can be merged in one pass.
    t(f.ordemAlfabetica ? " order by 1, upper(T.BDNOMTER), S.BDCODTER, S.BDCODSERV" : " order by 1, S.BDCODTER, S.BDCODSERV");
    Transaction leitura(db_.Connection(), DbContext::ReadOptions());
    DbRows autonomos = leitura.Query(t.sql, t.params);
    if (autonomos.rows.empty()) return;
    // Without columns there is nothing to line up with, so the contributors' result is taken
    // whole.
    if (dados_.columns.empty()) {
        dados_ = std::move(autonomos);
        return;
    }
    // The merge copies whole rows by position. This catches a column missing from one select, but
    // not two that have changed places.
    if (autonomos.columns.size() != dados_.columns.size())
        throw Error("TRelLiqFolMgr: the self-employed rows do not match the employees' columns");
    // Both come by company first: each contributor's rows go before the employees of its company,
    // where the blank bank and cost centre sort.
    const int empresa = dados_.IndexOf("BDCODEMP");
    // Reads the first-column code, that is, the head office's when branches are unified, which is
    // the value both queries sort by.
    const auto codigo = [&](const DbRow& r) { return r[empresa].AsInt32(); };
    std::vector<DbRow> juntas;
    juntas.reserve(dados_.rows.size() + autonomos.rows.size());
    size_t a = 0;
    // Before each employee go the waiting contributors whose company is not greater. Employees of
    // companies 1, 1, 3 and contributors of 1, 2 give contributor 1, both employees of 1,
    // contributor 2, employee 3. A company with contributors alone thus keeps its place, and those
    // beyond the last employee are added after the loop.
    for (DbRow& r : dados_.rows) {
        while (a < autonomos.rows.size() && codigo(autonomos.rows[a]) <= codigo(r)) juntas.push_back(std::move(autonomos.rows[a++]));
        juntas.push_back(std::move(r));
    }
    while (a < autonomos.rows.size()) juntas.push_back(std::move(autonomos.rows[a++]));
    // The rows were moved out one by one, so the old list must be replaced as a whole before
    // dados_ is read again.
    dados_.rows = std::move(juntas);
}

}  // namespace pm
