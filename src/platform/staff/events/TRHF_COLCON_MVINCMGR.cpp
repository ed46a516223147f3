#include "platform/staff/events/TRHF_COLCON_MVINCMGR.h"

#include "platform/core/Error.h"

namespace pm {
namespace {

const std::string kVigente = "MV.BDREFCOL <= ? and (MV.BDREFFIM >= ? or coalesce(MV.BDREFFIM, 0) = 0)";
const std::string kInForce = "MV.BDCODEMP = ? and MV.BDCODCOL = ? and " + kVigente;

}  // namespace

bool TRHF_COLCON_MVINCMGR::Select_Calc(int company, int employee, int competence, int kind) {
    std::string sql = "select MV.* from KPXF_EMP_TCOLCON_MVINC MV where " + kInForce;
    DbParams params{company, employee, competence, competence};
    if (kind != kTodosTipos) {
        sql += " and coalesce(MV.BDTIPOCALC, 0) = ?";
        params.push_back(kind);
    }
    CommandText(sql + " order by MV.BDCODMV", CommandMode::Open, params);
    return !IsEmpty();
}

void TRHF_COLCON_MVINCMGR::Select_CalcEmpresa(int company, int competence, int kind) {
    CommandText("select MV.* from KPXF_EMP_TCOLCON_MVINC MV where MV.BDCODEMP = ? and " + kVigente +
                    " and coalesce(MV.BDTIPOCALC, 0) = ? order by MV.BDCODCOL, MV.BDCODMV",
                CommandMode::Open, {company, competence, competence, kind});
}

bool TRHF_COLCON_MVINCMGR::Select_VincSemCalc(int company, int employee, int kind, int competence, bool complement) {
    std::string stored;
    if (kind == 1 && complement)
        stored = "select 1 from KPXF_EMP_TC13SAL C where C.BDCODEMP = MV.BDCODEMPVINC"
                 " and C.BDCODCOL = MV.BDCODCOLVINC and C.BDREF13 = ? / 100 * 100 + 12";
    else if (kind == 0)
        stored = "select 1 from KPXF_EMP_TFOLHANORMAL C where C.BDCODEMP = MV.BDCODEMPVINC"
                 " and C.BDCODCOL = MV.BDCODCOLVINC and C.BDREFFN = ?";
    else if (kind == 1)
        stored = "select 1 from KPXF_EMP_T13SAL C where C.BDCODEMP = MV.BDCODEMPVINC"
                 " and C.BDCODCOL = MV.BDCODCOLVINC and C.BDANO13 = ? / 100";
    else
        throw Error("tipo de cálculo de múltiplos vínculos inválido: " + std::to_string(kind) +
                    " (0 folha normal, 1 13º salário)");
    CommandText("select distinct MV.BDCODEMPVINC, MV.BDCODCOLVINC, MV.BDCODTERVINC from KPXF_EMP_TCOLCON_MVINC MV where " +
                    kInForce + " and coalesce(MV.BDTIPOCALC, 0) = ? and MV.BDCODEMPVINC > 0 and MV.BDCODCOLVINC > 0" +
                    " and not exists (" + stored + ") order by MV.BDCODEMPVINC, MV.BDCODCOLVINC",
                CommandMode::Open, {company, employee, competence, competence, kind, competence});
    return !IsEmpty();
}

}  // namespace pm
