#include "platform/staff/events/TKPXF_MVAUTMGR.h"

namespace pm {

bool TKPXF_MVAUTMGR::Select_ColCon(int codEmp, int codCol, int refIni, int refFim) {
    CommandText(std::string("select M.* from ") + kTable +
                    " M where M.BDCODEMP = ? and M.BDCODCOL = ? and (? = 0 or M.BDREFINI <= ?)"
                    " and (coalesce(M.BDREFFIM, 0) = 0 or M.BDREFFIM >= ?) order by M.BDREFINI desc",
                CommandMode::Open, {codEmp, codCol, refFim, refFim, refIni});
    return !IsEmpty();
}

bool TKPXF_MVAUTMGR::Select_Terc(int codTer, int refIni, int refFim) {
    CommandText(std::string("select M.* from ") + kTable +
                    " M join TTERCEIROS T on T.BDCPFCNPJTER = M.BDCPF where T.BDCODTER = ? and (? = 0 or M.BDREFINI <= ?)"
                    " and (coalesce(M.BDREFFIM, 0) = 0 or M.BDREFFIM >= ?) order by M.BDMODIFICADO desc, M.BDREFINI desc",
                CommandMode::Open, {codTer, refFim, refFim, refIni});
    return !IsEmpty();
}

void TKPXF_MVAUTMGR::Select_Empresa(int codEmp, int referencia) {
    CommandText(std::string("select M.* from ") + kTable +
                    " M where M.BDCODEMP = ? and M.BDREFINI <= ? and (coalesce(M.BDREFFIM, 0) = 0 or M.BDREFFIM >= ?)"
                    " order by M.BDCODCOL, M.BDREFINI desc",
                CommandMode::Open, {codEmp, referencia, referencia});
}

}  // namespace pm
