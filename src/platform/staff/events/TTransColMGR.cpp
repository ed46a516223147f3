/*
 * Answers questions about transfers of employees between companies from KPX_EMP_TTRANSCOL. The two
 * selects leave their rows open in the manager itself and report whether any came, so the caller
 * reads them through its getters. The INSS test is static and runs on a query object of its own,
 * leaving an open selection untouched.
 */
#include "platform/staff/events/TTransColMGR.h"

#include "platform/core/CpfCnpj.h"
#include "platform/dao/TSQLMGR.h"

namespace pm {

bool TTransColMGR::Select_Calc_Ind_Novo(int company, int employee) {
    std::string sql = "select T.* from KPX_EMP_TTRANSCOL T where ";
    DbParams params;
    // The select ends in an open "where ", so both branches must supply a condition, with the
    // parameters in the order of its placeholders.
    if (employee > 0) {
        sql += "((T.BDCODEMPORIG = ? and T.BDCODCOLORIG = ?) or (T.BDCODEMPDEST = ? and T.BDCODCOLDEST = ?))";
        params = {company, employee, company, employee};
    } else {
        sql += "(T.BDCODEMPORIG = ? or T.BDCODEMPDEST = ?)";
        params = {company, company};
    }
    CommandText(sql + " order by T.BDDATATRF, T.BDCODEMPORIG, T.BDCODCOLORIG", CommandMode::Open, params);
    return !IsEmpty();
}

bool TTransColMGR::Select_Calc_Ad13_Origem(int company, int employee) {
    CommandText(
        "select T.BDCODEMPORIG, T.BDCODCOLORIG, A.BDREFA13, T.BDDATATRF from KPX_EMP_TTRANSCOL T"
        " join KPXF_EMP_TA13SAL A on A.BDCODEMP = T.BDCODEMPORIG and A.BDCODCOL = T.BDCODCOLORIG"
        " where T.BDCODEMPDEST = ? and T.BDCODCOLDEST = ? order by A.BDREFA13 desc",
        CommandMode::Open, {company, employee});
    return !IsEmpty();
}

bool TTransColMGR::GetPodeCalcularINSSTransf(DbContext& db, int company, const TDateTime_VEK& transferDate,
                                             int employee) {
    // Without a transfer date there is no month to search, and the answer is no.
    if (transferDate.IsEmpty()) return false;
    auto sql = TSQLMGR::getSQLMgr_do_Pool(db);
    sql->CommandText(
        "select ORIG.BDCNPJEMP as CNPJORIG, DEST.BDCNPJEMP as CNPJDEST from KPX_EMP_TTRANSCOL T"
        " join TEMPRESAS ORIG on ORIG.BDCODEMP = T.BDCODEMPORIG"
        " join TEMPRESAS DEST on DEST.BDCODEMP = T.BDCODEMPDEST"
        " where T.BDCODEMPDEST = ? and T.BDCODCOLDEST = ? and T.BDDATATRF between ? and ?",
        CommandMode::Open, {company, employee, transferDate.FirstDayOfMonth(), transferDate.LastDayOfMonth()});
    for (; !sql->Eof(); sql->Next()) {
        const std::string origin = StripDocumentMask(sql->FN("CNPJORIG").AsString());
        const std::string destination = StripDocumentMask(sql->FN("CNPJDEST").AsString());
        // Both documents must have 14 digits, so blank ones never match each other. 12345678000195
        // and 12345678000276 share the root 12345678 and count as one employer.
        if (origin.size() == 14 && destination.size() == 14 && origin.compare(0, 8, destination, 0, 8) == 0) return true;
    }
    return false;
}

}  // namespace pm
