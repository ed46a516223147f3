/*
 * Answers which accounts a posting formula uses and which charts and plans a company has, from a
 * period given as YYYYMM. One load reads the configuration into memory as lines indexed by
 * formula, and the later lookups of accounts go to those lines without touching the database. The
 * static methods keep nothing and read afresh at each call. A lookup before a load finds no lines
 * and gives zeros.
 */
#include "platform/dao/TCONF_CONTAS_ONLINEMGR.h"

#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"

namespace pm {

// The lines held are dropped before the read, so a second call replaces the first company's or
// period's lines instead of adding to them. A read that fails leaves none. The unnamed parameters
// have no effect on the result.
void TCONF_CONTAS_ONLINEMGR::SelectPlanoConfigEmp(int empresa, int sistema, int competencia, bool, int, int, bool) {
    linhas_.clear();
    porFormula_.clear();
    Transaction t(db_.Connection(), DbContext::ReadOptions());
    // every row up to the competence, the latest start of each formula first: one read, kept per formula
    const DbRows linhas = t.Query(
        "select C.BDFORMULA, C.BDCODCENTRO, C.BDCTALONCC, C.BDCONTADEB, C.BDCONTACRED, C.BDCODTPHI, C.BDREFINICIAL from "
        "TCONF_CONTAS_ONLINE C where C.BDCODEMP = ? and C.BDSISTEMA = ? and C.BDREFINICIAL <= ? "
        "order by C.BDFORMULA, C.BDREFINICIAL desc, C.BDORDEM",
        {empresa, sistema, competencia});
    t.Commit();
    std::string formulaAtual;
    int inicioAtual = 0;
    for (const DbRow& r : linhas.rows) {
        // the formula's rows of its latest start only
        const std::string formulaLida = r[0].AsString();
        // Relies on the query's order, formula first and latest start next. For a formula with
        // rows starting at 202403, 202403 and 202401, the first row sets the start to 202403, the
        // second passes and the third is skipped.
        if (formulaLida == formulaAtual && r[6].AsInt32() != inicioAtual) continue;
        formulaAtual = formulaLida;
        inicioAtual = r[6].AsInt32();
        Linha l;
        l.formula = ToUpper(Trim(r[0].AsString()));
        // A null centre stays unset, which getConfiguracao takes as valid for any centre; a stored
        // 0 would match centre 0 alone.
        if (!r[1].IsNull()) l.centro = r[1].AsInt32();
        l.ctalon = std::string(Trim(r[2].AsString()));
        l.contas = {r[3].IsNull() ? 0 : r[3].AsInt32(), r[4].IsNull() ? 0 : r[4].AsInt32(), r[5].IsNull() ? 0 : r[5].AsInt32()};
        // The index entry goes in before the line, while the size is still the position the line
        // is about to take. Positions stay right when the vector grows, which pointers to its
        // elements would not.
        porFormula_.emplace(l.formula, linhas_.size());
        linhas_.push_back(std::move(l));
    }
}

// Scores the formula's lines by how closely they fit and returns the accounts of the best one. The
// formula is trimmed and upper-cased just as in the load, or the keys would not meet.
TCONF_CONTAS_ONLINEMGR::TContas TCONF_CONTAS_ONLINEMGR::getConfiguracao(std::string_view formula, const TDateTime_VEK&,
                                                                       int, std::string_view, int centro,
                                                                       std::string_view ctalon, bool) const {
    const std::string f = ToUpper(Trim(formula));
    const std::string codigo(Trim(ctalon));
    const Linha* melhor = nullptr;
    int nivel = -1;
    const auto [de, ate] = porFormula_.equal_range(f);
    for (auto it = de; it != ate; ++it) {
        const Linha& l = linhas_[it->second];
        if (l.centro && *l.centro != centro) continue;
        if (!l.ctalon.empty() && l.ctalon != codigo) continue;
        // General lines score 0, those with a centre 1, those with a code 2 and those with both 3.
        // So a line that names the code alone wins over one that names the centre alone.
        const int n = (l.centro ? 1 : 0) + (l.ctalon.empty() ? 0 : 2);
        // A tie keeps the line found first. Lines of equal key stay in the order they were
        // inserted, so that is the one with the lower BDORDEM.
        if (n > nivel) {
            nivel = n;
            melhor = &l;
        }
    }
    return melhor != nullptr ? melhor->contas : TContas{};
}

namespace {

// The company's data row in force at the competence: the latest up to it, else its first.
constexpr const char* kEmpresaNaCompetencia =
    "EMP.BDCODEMP = ? and EMP.BDREFEMP = coalesce((select max(X.BDREFEMP) from TEMPRESAS_REF X where "
    "X.BDCODEMP = EMP.BDCODEMP and X.BDREFEMP <= ?), (select min(X.BDREFEMP) from TEMPRESAS_REF X where X.BDCODEMP = "
    "EMP.BDCODEMP))";

}  // namespace

std::optional<TCONF_CONTAS_ONLINEMGR::TConta> TCONF_CONTAS_ONLINEMGR::ContaDoPlano(DbContext& db, int empresa, int conta,
                                                                                  int competencia) {
    Transaction t(db.Connection(), DbContext::ReadOptions());
    // The condition's two marks come first, so the company and the period go before the account.
    // With company rows from 202301 and 202406, period 202405 takes the chart of 202301, and so
    // does 202212, which is before both and falls back on the earliest.
    const DbRows linhas = t.Query(std::string("select P.BDCTALON, P.BDNOMCTA from TEMPRESAS_REF EMP join PLANOS_TPLA P on "
                                              "P.BDCODPLAPADRAO = EMP.BDCODPLAPADRAO where ") +
                                      kEmpresaNaCompetencia + " and P.BDCODTPLA = ?",
                                  {empresa, competencia, conta});
    t.Commit();
    if (linhas.rows.empty()) return std::nullopt;
    return TConta{linhas.rows.front()[0].AsString(), linhas.rows.front()[1].AsString()};
}

// The plan is noted once the read has succeeded; it does not narrow the rows read.
void TCONF_CONTAS_ONLINEMGR::SelectPlanoConfig(int empresa, int plano, int sistema, int competencia) {
    SelectPlanoConfigEmp(empresa, sistema, competencia, false, 0, 0, false);
    plano_ = plano;
}

// The first sort key puts links already started ahead of later ones; the second, negated for the
// started ones, brings their latest first and the earliest of the others. With links from 202301
// and 202406, period 202405 sorts them as (0, -202301) and (1, 202406) and takes the first.
int TCONF_CONTAS_ONLINEMGR::PlanoOnLine(DbContext& db, int empresa, int competencia) {
    Transaction t(db.Connection(), DbContext::ReadOptions());
    // the payroll links of the company (KPXF_BASE_TEMPVINC) in force at the competence, else its first
    const DbRows linhas = t.Query(
        "select first 1 V.BDCODPLANOONLINE from KPXF_BASE_TEMPVINC V where V.BDCODEMP = ? order by iif(V.BDREFEMP <= ?, 0, 1), "
        "iif(V.BDREFEMP <= ?, -V.BDREFEMP, V.BDREFEMP)",
        {empresa, competencia, competencia});
    t.Commit();
    return linhas.rows.empty() || linhas.rows.front()[0].IsNull() ? 0 : linhas.rows.front()[0].AsInt32();
}

// A company without any data row gives the same zeros as one whose two columns are null, so the
// caller cannot tell the cases apart.
TCONF_CONTAS_ONLINEMGR::TPlanosEmpresa TCONF_CONTAS_ONLINEMGR::PlanosDaEmpresa(DbContext& db, int empresa, int competencia) {
    Transaction t(db.Connection(), DbContext::ReadOptions());
    const DbRows linhas =
        t.Query(std::string("select EMP.BDCODPLAPADRAO, EMP.BDCODHIST from TEMPRESAS_REF EMP where ") + kEmpresaNaCompetencia,
                {empresa, competencia});
    t.Commit();
    if (linhas.rows.empty()) return {};
    const DbRow& r = linhas.rows.front();
    return {r[0].IsNull() ? 0 : r[0].AsInt32(), r[1].IsNull() ? 0 : r[1].AsInt32()};
}

}  // namespace pm
