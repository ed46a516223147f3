#pragma once

namespace pm {

// The kind of an averaging period: what the average is paid for.
enum class TTipoCalculoPeriodo {
    tcpTodos = 0,
    tcpFeriasProp = 1,
    tcpFeriasDobro = 2,
    tcpSituacao = 3,
    tcpDecimoTerc = 4,
    tcpCompDecimoTerc = 5,
    tcpFeriasProp_Resc = 6,
    tcpFeriasVenc_Resc = 7,
    tcpFeriasDobro_Resc = 8,
    tcpAvisoPrevio = 9,
    tcpDecimoTerc_Resc = 10,
    tcpProvisao13 = 11,
    tcpProvisaoFerias = 12,
    tcpProvisaoFerias_Venc = 13,
    tcpProvisaoFerias_Dobro = 14,
};

// The kinds that average over an acquisition period, by the vacation marks (BDMEDIAFERVER).
constexpr bool EhPeriodoDeFerias(TTipoCalculoPeriodo t) {
    switch (t) {
        case TTipoCalculoPeriodo::tcpFeriasProp:
        case TTipoCalculoPeriodo::tcpFeriasDobro:
        case TTipoCalculoPeriodo::tcpFeriasProp_Resc:
        case TTipoCalculoPeriodo::tcpFeriasVenc_Resc:
        case TTipoCalculoPeriodo::tcpFeriasDobro_Resc:
        case TTipoCalculoPeriodo::tcpProvisaoFerias:
        case TTipoCalculoPeriodo::tcpProvisaoFerias_Venc:
        case TTipoCalculoPeriodo::tcpProvisaoFerias_Dobro: return true;
        default: return false;
    }
}

// The kinds of the 13th salary, by the 13th marks (BDMEDIA13VER).
constexpr bool EhPeriodoDe13(TTipoCalculoPeriodo t) {
    return t == TTipoCalculoPeriodo::tcpDecimoTerc || t == TTipoCalculoPeriodo::tcpCompDecimoTerc ||
           t == TTipoCalculoPeriodo::tcpDecimoTerc_Resc || t == TTipoCalculoPeriodo::tcpProvisao13;
}

}  // namespace pm
