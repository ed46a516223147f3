#include "platform/paycontrols/notas/TKPXF_EMP_TNOTASFISCAISMGR.h"

namespace pm {

void TKPXF_EMP_TNOTASFISCAISMGR::getUltimaNotaFiscal(int empresa, int competencia) {
    CommandText("select first 1 * from KPXF_EMP_TNOTASFISCAIS where BDCODEMP = ? and BDREFNF = ? order by BDCHAVE desc",
                CommandMode::Open, {empresa, competencia});
}

void TKPXF_EMP_TNOTASFISCAISMGR::getConsultaNotasFiscais(int empresa) {
    AbreConsulta(empresa, ", C.BDNOMCTA as bdNOMETOM",
                 "left join CENTROS_TPCC C on C.BDCODCENTRO = N.BDCODCENTRO and C.BDCODTPCC = N.BDCODTPCC");
}

}  // namespace pm
