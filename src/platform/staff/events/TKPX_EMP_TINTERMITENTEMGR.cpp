#include "platform/staff/events/TKPX_EMP_TINTERMITENTEMGR.h"

#include "platform/core/Error.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbContext.h"
#include "platform/db/Transaction.h"
#include "platform/staff/events/InForce.h"
#include "platform/staff/events/TerminationSql.h"
#include "platform/dao/TSQLMGR.h"

namespace pm {
namespace {

const std::string kEmployee = "INTER.BDCODEMP = ? and INTER.BDCODCOL = ?";
// Worked in the month [?, ?]: takes its last day, then its first.
const std::string kWorkedIn =
    "INTER.BDDATAINISERVTI <= ? and (INTER.BDDATAFIMSERVTI >= ? or INTER.BDDATAFIMSERVTI is null)";

void AddMonth(DbParams& params, int competence) {
    const TReferencia_VEK month(competence);
    if (month.IsEmpty()) throw Error("a competência dos contratos intermitentes não foi informada");
    params.push_back(month.GetUltDiaToDate());
    params.push_back(month.GetPriDiaToDate());
}

}  // namespace

bool TKPX_EMP_TINTERMITENTEMGR::SelectWhere(const std::string& condition, const DbParams& params) {
    CommandText("select INTER.* from KPX_EMP_TINTERMITENTE INTER where " + condition +
                    " order by INTER.BDCODEMP, INTER.BDCODCOL, INTER.BDDATAINISERVTI, INTER.BDCODCONTTI",
                CommandMode::Open, params);
    return !IsEmpty();
}

bool TKPX_EMP_TINTERMITENTEMGR::IsIntermitente(int company, int employee, int competence) {
    const int at = competence > 0 ? competence : 999999;
    auto sql = TSQLMGR::getSQLMgr_do_Pool(Db());
    sql->CommandText("select first 1 F.BDCATEGORIAESOCIAL from KPXF_EMP_TCOLCON_FGTSGPS F"
                     " where F.BDCODEMP = ? and F.BDCODCOL = ?" +
                         InForceOrder("F.BDREFCOL"),
                     CommandMode::Open, {company, employee, at, at});
    return !sql->IsEmpty() && sql->FN("BDCATEGORIAESOCIAL").AsInteger() == kCategoriaIntermitente;
}

bool TKPX_EMP_TINTERMITENTEMGR::Select_ContratosNaReferencia(int company, int employee, int competence) {
    DbParams params{company, employee};
    AddMonth(params, competence);
    return SelectWhere(kEmployee + " and " + kWorkedIn, params);
}

bool TKPX_EMP_TINTERMITENTEMGR::GetVerificaCalculoIntermitente(int company, int employee, int competence,
                                                               int contract) {
    DbParams params{company, employee};
    AddMonth(params, competence);
    std::string condition = kEmployee + " and " + kWorkedIn +
                            " and exists (select 1 from KPX_EMP_TINTERMITENTE_ACEI A where A.BDCODEMP = INTER.BDCODEMP"
                            " and A.BDCODCOL = INTER.BDCODCOL and A.BDCODCONTTI = INTER.BDCODCONTTI"
                            " and A.BDDATAACEITETI is not null)";
    if (contract > 0) {
        condition += " and INTER.BDCODCONTTI = ?";
        params.push_back(contract);
    }
    return SelectWhere(condition, params);
}

int TKPX_EMP_TINTERMITENTEMGR::GerenciaContratosNaReferencia(const std::vector<int>& companies,
                                                             const std::vector<int>& employees, int competence) {
    Filter filter;
    filter.WhereIn("BDCODEMP", std::vector<DbValue>(companies.begin(), companies.end()));
    if (!employees.empty()) filter.WhereIn("BDCODCOL", std::vector<DbValue>(employees.begin(), employees.end()));
    Filter::Sql people = filter.Render(Db().Schema().Table(kTable), "INTER");
    DbParams params = people.params;
    AddMonth(params, competence);
    SelectWhere(people.text + " and " + kWorkedIn, params);
    return RecordCount() == 1 ? GetCODCONTTI() : 0;
}

bool TKPX_EMP_TINTERMITENTEMGR::Select_Edit(int company, int employee, int contract, int competence) {
    DbParams params{company, employee, contract};
    std::string condition = kEmployee + " and INTER.BDCODCONTTI = ?";
    if (competence > 0) {
        condition += " and " + kWorkedIn;
        AddMonth(params, competence);
    }
    return SelectWhere(condition, params);
}

bool TKPX_EMP_TINTERMITENTEMGR::Select_Calc_Ind_Rescisao(int company, int employee, int competence) {
    return SelectWhere(kEmployee + " and INTER.BDCODCONTTI = (select " + TerminationCallSql("RESC") +
                           " from KPX_EMP_TRESCISAO RESC where RESC.BDCODEMP = INTER.BDCODEMP"
                           " and RESC.BDCODCOL = INTER.BDCODCOL and " + TerminationMonthSql("RESC") + " <= ?)",
                       {company, employee, competence});
}

bool TKPX_EMP_TINTERMITENTEMGR::TemFolhaNoPeriodo(int company, int employee, const TDateTime_VEK& start,
                                                  const TDateTime_VEK& end) {
    if (start.IsEmpty()) throw Error("a data inicial do período não foi informada");
    auto sql = TSQLMGR::getSQLMgr_do_Pool(Db());
    sql->CommandText("select first 1 F.BDREFFN from KPXF_EMP_TFOLHAINT F where F.BDCODEMP = ? and F.BDCODCOL = ?"
                     " and F.BDREFFN >= ? and F.BDREFFN <= ?",
                     CommandMode::Open, {company, employee, start.GetAnoMes(), end.IsEmpty() ? 999999 : end.GetAnoMes()});
    return !sql->IsEmpty();
}

void TKPX_EMP_TINTERMITENTEMGR::ExcluiContratoFolhaSituacao(Transaction& t, int company, int employee,
                                                            const TDateTime_VEK& start, const TDateTime_VEK& end) {
    if (start.IsEmpty()) throw Error("a data inicial do período não foi informada");
    const std::string daSituacao =
        "select I.BDCODCONTTI from KPX_EMP_TINTERMITENTE I where I.BDCODEMP = ? and I.BDCODCOL = ? and "
        "I.BDLANCSITUACAO = 'TRUE' and I.BDDATAINISERVTI >= ? and (cast(? as date) is null or I.BDDATAINISERVTI <= ?)";
    const DbParams params{company, employee, start, end, end};
    DbParams aceites{company, employee};
    aceites.insert(aceites.end(), params.begin(), params.end());
    t.Execute("delete from KPX_EMP_TINTERMITENTE_ACEI A where A.BDCODEMP = ? and A.BDCODCOL = ? and A.BDCODCONTTI in (" +
                  daSituacao + ")",
              aceites);
    t.Execute("delete from KPX_EMP_TINTERMITENTE where BDCODEMP = ? and BDCODCOL = ? and BDLANCSITUACAO = 'TRUE' and "
              "BDDATAINISERVTI >= ? and (cast(? as date) is null or BDDATAINISERVTI <= ?)",
              params);
}

}  // namespace pm
