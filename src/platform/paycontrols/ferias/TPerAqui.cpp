#include "platform/paycontrols/ferias/TPerAqui.h"

namespace pm {

Currency TPerAqui::Saldo() const {
    const Currency saldo = FDiasDireitoFerPeriodo - FDiasFerias_Dado - FDiasAbono_Dado;
    return saldo.Sign() > 0 ? saldo : Currency::Zero();
}

}  // namespace pm
