/*
 * Answers questions about registered companies by opening queries on the manager's own cursor,
 * which the field getters then read. Each query therefore replaces the row the manager stood on,
 * and a caller that needs values from an earlier one must take them first. The lookups that show
 * company data share one join, which picks the row in force at the manager's competence.
 */
#include "platform/staff/company/TEmpresasMGR.h"

#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"

namespace pm {

namespace {

// The competence that stands for "the latest row" when none is set.
constexpr int kUltimaCompetencia = 999999;

// The row of TEMPRESAS_REF R in force at the competence bound to the first parameter.
constexpr const char* kReferenciaEmVigor =
    "R.BDREFEMP = coalesce("
    "(select max(X.BDREFEMP) from TEMPRESAS_REF X where X.BDCODEMP = R.BDCODEMP and X.BDREFEMP <= ?), "
    "(select min(X.BDREFEMP) from TEMPRESAS_REF X where X.BDCODEMP = R.BDCODEMP))";

}  // namespace

// 999999 compares above any YYYYMM value, so the "not after" test accepts every row and the
// maximum is the latest one.
int TEmpresasMGR::CompetenciaConsulta() const { return GetCompentencia() != 0 ? GetCompentencia() : kUltimaCompetencia; }

// `condicao` is SQL text over the aliases E and R, with its values in `params`; empty lists every
// company. The outer join keeps a company that has no TEMPRESAS_REF row, with nulls in the R
// columns.
void TEmpresasMGR::SelectEmVigor(const std::string& condicao, const DbParams& params) {
    // Parameters bind by position: the competence's placeholder is in the join, ahead of those in
    // the where clause.
    DbParams todos{CompetenciaConsulta()};
    todos.insert(todos.end(), params.begin(), params.end());
    CommandText(std::string("select E.*, R.BDREFEMP, R.BDNOMEMP, R.BDAPEEMP, R.BDCODCID, R.BDSITEMP from TEMPRESAS E "
                            "left join TEMPRESAS_REF R on R.BDCODEMP = E.BDCODEMP and ") +
                    kReferenciaEmVigor + (condicao.empty() ? std::string() : " where " + condicao) +
                    " order by E.BDCODEMP",
                CommandMode::Open, todos);
}

bool TEmpresasMGR::fExisteEmpresa(int codigo) {
    Select(Filter().Where("BDCODEMP", codigo));
    return !IsEmpty();
}

// Leaves the manager positioned on the company. A trade name of blanks only counts as none.
std::string TEmpresasMGR::getApelidoEmpresa(int codigo) {
    if (!SelectConsultaSituacao(codigo)) return {};
    std::string apelido(Trim(GetAPEEMP()));
    return apelido.empty() ? std::string(Trim(GetNOMEMP())) : apelido;
}

bool TEmpresasMGR::SelectConsultaSituacao(int codigo) {
    SelectEmVigor("E.BDCODEMP = ?", {codigo});
    return !IsEmpty();
}

void TEmpresasMGR::getConsultaEmpresas() { SelectEmVigor({}, {}); }

// Uses the competence passed in, not the manager's. With rows of 202401 and 202406, 202403 gives
// 202401, 202312 falls back to the earliest, 202401, and 0 gives 202406.
int TEmpresasMGR::CompetenciaVigente(int codigo, int competencia) {
    CommandText(std::string("select R.BDREFEMP from TEMPRESAS_REF R where R.BDCODEMP = ? and ") + kReferenciaEmVigor,
                CommandMode::Open, {codigo, competencia != 0 ? competencia : kUltimaCompetencia});
    return IsEmpty() ? 0 : FN("BDREFEMP").AsInteger();
}

int TEmpresasMGR::QuantidadeCompetencias(int codigo) {
    CommandText("select count(*) as QUANTIDADE from TEMPRESAS_REF where BDCODEMP = ?", CommandMode::Open, {codigo});
    return FN("QUANTIDADE").AsInteger();
}

// Gaps are not reused: codes 1, 2 and 7 give 8. With no company the coalesce makes it 1.
int TEmpresasMGR::ProximoCodigo() {
    CommandText("select coalesce(max(BDCODEMP), 0) + 1 as CODIGO from TEMPRESAS", CommandMode::Open);
    return FN("CODIGO").AsInteger();
}

bool TEmpresasMGR::TemColaboradores(int codigo) {
    CommandText("select first 1 BDCODCOL from KPX_EMP_TCOLCON where BDCODEMP = ?", CommandMode::Open, {codigo});
    return !IsEmpty();
}

std::vector<int> TEmpresasMGR::Codigos(const std::vector<int64_t>& escolhidas) {
    std::string sql = "select E.BDCODEMP from TEMPRESAS E";
    DbParams params;
    // An empty choice adds no filter and so means every company, not none.
    if (!escolhidas.empty()) {
        const Filter::Sql filtro = Filter().WhereIn("BDCODEMP", {escolhidas.begin(), escolhidas.end()})
                                       .Render(Db().Schema().Table(kTable), "E");
        sql += " where " + filtro.text;
        params = filtro.params;
    }
    CommandText(sql + " order by E.BDCODEMP", CommandMode::Open, params);
    std::vector<int> codigos;
    for (First(); !Eof(); Next()) codigos.push_back(GetCODEMP());
    return codigos;
}

}  // namespace pm
