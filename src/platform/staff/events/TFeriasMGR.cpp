#include "platform/staff/events/TFeriasMGR.h"

#include "platform/core/Error.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"

namespace pm {

void TFeriasMGR::SelectGozoNoPeriodo(const std::vector<int>& companies, const std::vector<int>& employees,
                                     const TDateTime_VEK& first, const TDateTime_VEK& last) {
    if (first.IsEmpty() || last.IsEmpty() || first > last) throw Error("o período das férias precisa de datas válidas");
    Filter filter;
    filter.WhereIn("BDCODEMP", std::vector<DbValue>(companies.begin(), companies.end()));
    if (!employees.empty()) filter.WhereIn("BDCODCOL", std::vector<DbValue>(employees.begin(), employees.end()));
    const Filter::Sql where = filter.Render(Db().Schema().Table(kTable), "F");
    DbParams params = where.params;
    params.push_back(last);
    params.push_back(first);
    CommandText("select F.BDCODEMP, F.BDCODCOL, F.BDINIPERGOZOFE, F.BDFIMPERGOZOFE from KPX_EMP_TFERIAS F where " +
                    where.text +
                    " and F.BDINIPERGOZOFE is not null and F.BDINIPERGOZOFE <= ?"
                    " and (F.BDFIMPERGOZOFE is null or F.BDFIMPERGOZOFE >= ?)"
                    " order by F.BDCODEMP, F.BDCODCOL, F.BDINIPERGOZOFE",
                CommandMode::Open, params);
}

bool TFeriasMGR::TemCalculo(int company, int employee, const TDateTime_VEK& iniPerAquis, int codigo) {
    Transaction t(Db().Connection(), DbContext::ReadOptions());
    return !t.Query("select 1 from KPX_EMP_TFERIAS where BDCODEMP = ? and BDCODCOL = ? and BDINIPERAQUISFE = ? and "
                    "BDCODFE = ?",
                    {company, employee, iniPerAquis, codigo})
                .rows.empty();
}

std::set<int> TFeriasMGR::ColaboradoresComGozoSeparado(int company) {
    std::set<int> colaboradores;
    Transaction t(Db().Connection(), DbContext::ReadOptions());
    const DbRows linhas = t.Query(
        "select distinct BDCODCOL from KPX_EMP_TFERIAS where BDCODEMP = ? and coalesce(BDQTDGOZORECIBOFE, 0) > 0", {company});
    for (const DbRow& l : linhas.rows) colaboradores.insert(l[0].AsInt32());
    return colaboradores;
}

}  // namespace pm
