/*
 * Holds the double-payment test, where the concessive period's last day itself still counts as in
 * time, and the balance of a period.
 */
#include "platform/paycontrols/ferias/TPerAqui.h"

namespace pm {

bool FeriasEmDobro(const TDateTime_VEK& fimConcessivo, const TDateTime_VEK& dia) {
    return !fimConcessivo.IsEmpty() && !dia.IsEmpty() && fimConcessivo < dia;
}

Currency TPerAqui::Saldo() const {
    const Currency saldo = FDiasDireitoFerPeriodo - FDiasFerias_Dado - FDiasAbono_Dado;
    return saldo.Sign() > 0 ? saldo : Currency::Zero();
}

}  // namespace pm
