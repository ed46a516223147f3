/*
 * Opens the cooperative-invoice consult by handing the base's AbreConsulta the cost centre's name
 * and join.
 */
#include "platform/paycontrols/notas/TLancamentoNFCoopMGR.h"

namespace pm {

void TLancamentoNFCoopMGR::getConsultaNFCoop(int empresa) {
    AbreConsulta(empresa, ", C.BDNOMCTA as bdNOMETOM",
                 "left join CENTROS_TPCC C on C.BDCODCENTRO = N.BDCODCENTRO and C.BDCODTPCC = N.BDCODTPCC");
}

}  // namespace pm
