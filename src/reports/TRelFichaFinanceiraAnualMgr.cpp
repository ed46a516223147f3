/*
 * Reads the two row sets of the annual sheet: the verbas, and the bases and amounts summed by
 * month. Both are built from kFontesPagamento, which says where each payroll kind keeps its data
 * and how its month is found, with one union branch per kind. Contributors come from the
 * calculated services instead and take part only when ComAutonomos allows it; their verbas are
 * read by a query of their own, while their bases are further branches of the same union. Text and
 * parameters gather in a TextoSql in placeholder order, and Consulta runs it in a read
 * transaction.
 */
#include "reports/TRelFichaFinanceiraAnualMgr.h"

#include <algorithm>

#include "platform/core/Error.h"
#include "platform/db/DbContext.h"
#include "platform/db/Transaction.h"
#include "reports/TRelEstruturaBases.h"

namespace pm {
namespace {

// The month a loose payroll belongs to: its competence, else the month of its date; its verbas
// follow the payroll they belong to.
constexpr const char* kMesAvulsa =
    "coalesce(%.BDREF, cast(extract(year from %.BDDATAFA) * 100 + extract(month from %.BDDATAFA) as integer))";
// The inner table is named A, so the alias put in place of % must be a different one, or the
// comparison would refer to A itself.
constexpr const char* kMesVerbaAvulsa =
    "(select coalesce(A.BDREF, cast(extract(year from A.BDDATAFA) * 100 + extract(month from A.BDDATAFA) as integer)) from "
    "KPXF_EMP_TFOLHAAVULSA A where A.BDCODEMP = %.BDCODEMP and A.BDCODCOL = %.BDCODCOL and A.BDCODTCA = %.BDCODTCA and "
    "A.BDDATAFA = %.BDDATAFA)";

// Puts the alias in place of each %, so "%.BDREFFN" with "X" becomes "X.BDREFFN". The search
// restarts from the beginning after each replacement, so the alias itself must not contain a %.
std::string ColunaMes(const char* expressao, const std::string& alias) {
    std::string s = expressao;
    for (size_t p; (p = s.find('%')) != std::string::npos;) s.replace(p, 1, alias);
    return s;
}

// Where each payroll kind keeps its verbas and its headers, and the month each row belongs to.
struct FontePagamento {
    const char* verbas;
    const char* valor;
    // Null for a kind that has verbas but adds no branch to the bases query.
    const char* cabecalho;
    const char* mes;       // of the header, over the alias %
    const char* mesVerba;  // of a verba, over the alias %
};

// The loose payroll is the one kind whose month is computed: without a competence, a date of 15
// March 2024 gives 2024 * 100 + 3 = 202403. Its verbas look the month up in their header, so both
// queries put a payroll in the same month.
constexpr FontePagamento kFontesPagamento[] = {
    {"KPXF_EMP_TVERBAFN", "BDVALVFN", "KPXF_EMP_TFOLHANORMAL", "%.BDREFFN", "%.BDREFFN"},
    {"KPXF_EMP_TVERBAFC", "BDVALVFC", nullptr, "%.BDREFFN", "%.BDREFFN"},
    {"KPXF_EMP_TVERBAA13", "BDVALVA13", "KPXF_EMP_TA13SAL", "%.BDREFA13", "%.BDREFA13"},
    {"KPXF_EMP_TVERBA13", "BDVALV13", "KPXF_EMP_T13SAL", "%.BDREF13", "%.BDREF13"},
    {"KPXF_EMP_TVERBAC13", "BDVALVC13", "KPXF_EMP_TC13SAL", "%.BDREFC13", "%.BDREFC13"},
    {"KPXF_EMP_TVERBAFA", "BDVALVFA", "KPXF_EMP_TFOLHAAVULSA", kMesAvulsa, kMesVerbaAvulsa},
};

// The payroll header that holds a column of the bases, by its suffix.
const char* CabecalhoDaColuna(const std::string& coluna) {
    auto termina = [&](const char* s) {
        const std::string f = s;
        return coluna.size() >= f.size() && coluna.compare(coluna.size() - f.size(), f.size(), f) == 0;
    };
    // A name such as BDBINSSFN goes to the normal payroll. The 13th salary itself is the fallback,
    // so a column with a new suffix would land there unless it gets a test of its own.
    if (termina("FN")) return "KPXF_EMP_TFOLHANORMAL";
    if (termina("FA")) return "KPXF_EMP_TFOLHAAVULSA";
    if (termina("A13")) return "KPXF_EMP_TA13SAL";
    if (termina("C13")) return "KPXF_EMP_TC13SAL";
    return "KPXF_EMP_T13SAL";
}

}  // namespace

// The company and employee selections are not looked at here; the contributors' queries narrow by
// company and by their own codes.
bool TRelFichaFinanceiraAnualMgr::ComAutonomos(const TFiltrosColaborador& f, const Pessoas& p) {
    return p.autonomos && f.sindicatos.Vazia() && f.classes.Vazia() && f.funcoes.Vazia() && f.centrosCusto.Vazia();
}

DbRows TRelFichaFinanceiraAnualMgr::Consulta(const TextoSql& t) const {
    Transaction leitura(db_.Connection(), DbContext::ReadOptions());
    DbRows linhas = leitura.Query(t.sql, t.params);
    leitura.Commit();
    return linhas;
}

DbRows TRelFichaFinanceiraAnualMgr::Select_RelatorioFichaFinanceiraAnual_Verbas(const TFiltrosColaborador& f, int inicial,
                                                                               const Pessoas& p) const {
    // With the employees switched off the result has no columns at all, which is what the test
    // further down uses to return the contributors' rows alone.
    DbRows linhas = p.colaboradores ? VerbasColaboradores(f, inicial) : DbRows{};
    if (!ComAutonomos(f, p)) return linhas;
    TextoSql t;
    // The nulls hold the places of data read only for employees. Order and number of columns must
    // follow the select in VerbasColaboradores, because the rows are later joined by position.
    t("select S.BDCODEMP, cast(" + std::to_string(kAutonomo) + " as integer) BDTIPOCOL, S.BDCODTER BDCODCOL, "
      "T.BDNOMTER BDNOMCOL, upper(T.BDNOMTER) BDNOMCOLUPPER, cast(null as date) BDDATAADMCOL, cast(null as varchar(14)) "
      "BDPISCOL, cast(null as numeric(18,4)) BDSALBASECOL, cast(null as varchar(40)) BDDESCTFUC, cast(null as varchar(8)) "
      "BDCTPSCOL, cast(null as varchar(5)) BDSERIECTPSCOL, cast(null as varchar(2)) BDDSERIECTPSCOL, cast(null as "
      "varchar(2)) BDSIGLAUF, cast(S.BDREFINSSSERV as varchar(6)) BDREFFN, V.BDCODVER, B.BDDESCVER, B.BDTIPOCODVER, "
      "V.BDVALOR BDVALVFN from KPXF_BASE_CALC_TERC S join KPXF_BASE_CALC_TERC_VERBAS V on V.BDCODEMP = S.BDCODEMP and "
      "V.BDCODTER = S.BDCODTER and V.BDCODSERV = S.BDCODSERV join KPX_BASE_TVERBAS B on B.BDCODVER = V.BDCODVER join "
      "TTERCEIROS T on T.BDCODTER = S.BDCODTER where S.BDREFINSSSERV between ?",
      inicial)(" and ?", f.competencia);
    t.E(f.empresas.Condicao("S.BDCODEMP"));
    t.E(p.codigosAutonomos.Condicao("S.BDCODTER"));
    DbRows autonomos = Consulta(t);
    if (linhas.columns.empty()) return autonomos;
    // Only the number of columns is compared, so two columns swapped in one of the selects would
    // pass unnoticed.
    if (autonomos.columns.size() != linhas.columns.size())
        throw Error("TRelFichaFinanceiraAnualMgr: the self-employed verbas do not line up with the employees'");
    for (DbRow& r : autonomos.rows) linhas.rows.push_back(std::move(r));
    return linhas;
}

DbRows TRelFichaFinanceiraAnualMgr::VerbasColaboradores(const TFiltrosColaborador& f, int inicial) const {
    TextoSql t;
    // The base salary is the latest raise in effect by the last day of the final competence, the
    // higher code winning on equal dates. Its date is the first parameter, since this subselect
    // stands before the union's placeholders.
    t("select V.BDCODEMP, cast(" + std::to_string(kColaborador) + " as integer) BDTIPOCOL, V.BDCODCOL, CAD.BDNOMCOL, "
      "upper(CAD.BDNOMCOL) BDNOMCOLUPPER, COL.BDDATAADMCOL, DOC.BDPISCOL, (select first 1 H.BDSALBASEHAUM from "
      "KPX_EMP_THIST_AUM H where H.BDCODEMP = V.BDCODEMP and H.BDCODCOL = V.BDCODCOL and coalesce(H.BDDATAEFEITOHAUM, "
      "H.BDDATAHAUM) <= ? order by coalesce(H.BDDATAEFEITOHAUM, H.BDDATAHAUM) desc, H.BDCODHAUM desc) BDSALBASECOL, ",
      TReferencia_VEK(f.competencia).GetUltDiaToDate());
    t("FUC.BDDESCTFUC, DOC.BDCTPSCOL, DOC.BDSERIECTPSCOL, cast(null as varchar(2)) BDDSERIECTPSCOL, UF.BDSIGLAUF, "
      "cast(V.BDREF as varchar(6)) BDREFFN, V.BDCODVER, B.BDDESCVER, B.BDTIPOCODVER, V.BDVALOR BDVALVFN from (");
    bool primeira = true;
    for (const FontePagamento& o : kFontesPagamento) {
        // A plain union would merge equal rows, losing a verba paid twice with the same value in
        // one month.
        if (!primeira) t(" union all ");
        primeira = false;
        // The same expression serves as the month column and as the filter, so a row is filtered
        // by the very month it is shown under.
        const std::string mes = ColunaMes(o.mesVerba, "X");
        t("select X.BDCODEMP, X.BDCODCOL, " + mes + " BDREF, X.BDCODVER, X." + o.valor + " BDVALOR from " + o.verbas +
              " X where " + mes + " between ?",
          inicial)(" and ?", f.competencia);
    }
    t(") V join KPX_BASE_TVERBAS B on B.BDCODVER = V.BDCODVER");
    t.JuntaVigente("KPX_EMP_TCOLCON_CAD", "CAD", "V", f.competencia);
    t.JuntaVigente("KPX_EMP_TCOLCON_DOCREF", "DOC", "V", f.competencia);
    t(" left join TUF UF on UF.BDCODUF = DOC.BDCODUF");
    t(" left join KPX_EMP_TCOLCON COL on COL.BDCODEMP = V.BDCODEMP and COL.BDCODCOL = V.BDCODCOL");
    // Takes the job link with the latest date up to the last day of the final competence, and the
    // function's description is then found through it.
    t(" left join KPX_EMP_TCOL_VINCDIA VD on VD.BDCODEMP = V.BDCODEMP and VD.BDCODCOL = V.BDCODCOL and VD.BDDATACOL = "
      "(select max(X.BDDATACOL) from KPX_EMP_TCOL_VINCDIA X where X.BDCODEMP = V.BDCODEMP and X.BDCODCOL = V.BDCODCOL "
      "and X.BDDATACOL <= ?)",
      TReferencia_VEK(f.competencia).GetUltDiaToDate());
    t(" left join KPX_FUNCOES_TFUC FUC on FUC.BDCODPLAFUC = VD.BDCODPLAFUC and FUC.BDCODTFUC = VD.BDCODTFUC");
    FiltraColaboradores(t, f, "V");
    t(" order by V.BDCODEMP, V.BDCODCOL, V.BDREF, V.BDCODVER");
    return Consulta(t);
}

DbRows TRelFichaFinanceiraAnualMgr::Select_RelatorioFichaFinanceiraAnual_Bases(const TFiltrosColaborador& f, int inicial,
                                                                              bool semBases, const Pessoas& p) const {
    const bool autonomos = ComAutonomos(f, p);
    // The result has no columns either in these cases, so a caller cannot look them up by name.
    if (semBases || (!p.colaboradores && !autonomos)) return {};
    const TRelEstruturaBases estrutura;
    TextoSql t;
    // The month is turned into text here, in the fourth place, which the positional grouping at
    // the end relies on.
    t("select S.BDCODEMP, S.BDTIPOCOL, S.BDCODCOL, cast(S.BDREF as varchar(6)) BDREFFN");
    for (const TItemRelEstruturaBases& item : estrutura.Items()) t(", sum(S." + item.FCampo + ") " + item.FCampo);
    t(" from (");
    // Shared by both loops below: with the employees switched off it is still true when the first
    // service branch is added, which then takes no "union all" before it.
    bool primeira = true;
    for (const FontePagamento& o : kFontesPagamento) {
        if (o.cabecalho == nullptr || !p.colaboradores) continue;
        if (!primeira) t(" union all ");
        primeira = false;
        const std::string mes = ColunaMes(o.mes, "H");
        t("select H.BDCODEMP, cast(" + std::to_string(kColaborador) + " as integer) BDTIPOCOL, H.BDCODCOL, " + mes + " BDREF");
        // Each branch lists the full set of columns in the same order, with 0 where the column
        // belongs to another header. The outer sum then folds the branches into one row: a normal
        // payroll giving 1,000.00 in BDBINSSFN and an advance giving 0 add up to 1,000.00.
        for (const TItemRelEstruturaBases& item : estrutura.Items())
            t(std::string(", ") + (CabecalhoDaColuna(item.FCampo) == std::string(o.cabecalho) ? "coalesce(H." + item.FCampo + ", 0)" : "0") +
              " " + item.FCampo);
        t(std::string(" from ") + o.cabecalho + " H where " + mes + " between ?", inicial)(" and ?", f.competencia);
    }
    // A service's INSS in its INSS competence, its IR in its IR competence.
    const struct {
        const char* competencia;
        const char* coluna;
        const char* base;
        const char* valor;
    } servicos[] = {{"BDREFINSSSERV", "INSS", "BDBASEINSS", "BDVALORINSS"}, {"BDREFIRSERV", "IRRF", "BDBASEIR", "BDVALORIR"}};
    // The services are read twice because their two competences may differ. One with INSS in
    // 202403 and IR in 202404 adds to the INSS columns of March and to the IR columns of April.
    for (const auto& s : servicos) {
        if (!autonomos) break;
        if (!primeira) t(" union all ");
        primeira = false;
        // Builds BDBINSSFN and BDINSSFN in the first pass, BDBIRRFFN and BDIRRFFN in the second.
        // They are matched by name against the sheet's structure, and one missing there is simply
        // not selected.
        const std::string base = std::string("BDB") + s.coluna + "FN", valor = std::string("BD") + s.coluna + "FN";
        t("select C.BDCODEMP, cast(" + std::to_string(kAutonomo) + " as integer) BDTIPOCOL, C.BDCODTER BDCODCOL, C." +
          s.competencia + " BDREF");
        for (const TItemRelEstruturaBases& item : estrutura.Items())
            t(", " + (item.FCampo == base ? std::string("coalesce(C.") + s.base + ", 0)"
                      : item.FCampo == valor ? std::string("coalesce(C.") + s.valor + ", 0)" : std::string("0")) +
              " " + item.FCampo);
        t(std::string(" from KPXF_BASE_CALC_TERC C where C.") + s.competencia + " between ?", inicial)(" and ?", f.competencia);
        t.E(f.empresas.Condicao("C.BDCODEMP"));
        t.E(p.codigosAutonomos.Condicao("C.BDCODTER"));
    }
    t(") S");
    // The employee codes typed narrow the employees only; the contract filters are never typed
    // when contributors' rows are read.
    TFiltrosColaborador filtros = f;
    // Cleared in the copy so that the shared filter does not apply employee codes to contributors,
    // whose codes sit in the same column.
    filtros.colaboradores = {};
    FiltraColaboradores(t, filtros, "S");
    const SqlCommand codigos = f.colaboradores.Condicao("S.BDCODCOL");
    // Puts the codes back for the employees alone: with code 10 typed, employee 25 is dropped but
    // contributor 25 stays.
    if (!codigos.sql.empty())
        t.E({"(S.BDTIPOCOL = " + std::to_string(kAutonomo) + " or " + codigos.sql + ")", codigos.params});
    // The positions are those of company, kind of person, code and month at the head of the
    // select. The kind keeps an employee and a contributor with equal codes apart.
    t(" group by 1, 2, 3, 4 order by 1, 2, 3, 4");
    return Consulta(t);
}

}  // namespace pm
