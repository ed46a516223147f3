#include "platform/staff/events/TFaltasItensMGR.h"

namespace pm {

bool TFaltasItensMGR::SelectFaltasPeriodoAquisitivo(int company, int employee, const TDateTime_VEK& inicio,
                                                    const TDateTime_VEK& fim, bool soNaoJustificadas) {
    std::string sql =
        "select F.BDDATAFAL, F.BDTIPOFAL, F.BDTIPOFALTA2, F.BDCODEMPORIG, F.BDCODCOLORIG from KPX_EMP_TFALTAS_ITENS F"
        " where F.BDCODEMP = ? and F.BDCODCOL = ? and F.BDDATAFAL between ? and ?";
    if (soNaoJustificadas) sql += " and F.BDTIPOFAL = 1";
    CommandText(sql + " order by F.BDDATAFAL", CommandMode::Open, {company, employee, inicio, fim});
    return !IsEmpty();
}

}  // namespace pm
