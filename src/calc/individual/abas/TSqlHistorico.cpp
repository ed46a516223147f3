#include "calc/individual/abas/TSqlHistorico.h"

namespace pm {

SqlCommand TSqlHistorico::GetSqlHistorico(int empresa, int colaborador, int referencia) {
    return {"select h.bdordem, h.bdcodtpcc, h.bddataentrada, h.bdhoraentrada, cc.bdctalon, cc.bdnomcta"
            " from KPXF_SP_TPREPFN_CC_REF(?, ?, ?) h"
            " left outer join centros_tpcc cc on (cc.bdcodcentro = h.bdcodcentro and cc.bdcodtpcc = h.bdcodtpcc)"
            " order by h.bddataentrada, h.bdhoraentrada",
            {referencia, empresa, colaborador}};
}

}  // namespace pm
