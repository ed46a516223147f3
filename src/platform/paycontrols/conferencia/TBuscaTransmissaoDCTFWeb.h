#pragma once
#include <string>

#include "platform/paycontrols/conferencia/TContextoTolve.h"
#include "platform/veklink/TPeriodoDCTFWeb.h"

namespace pm {

// The DCTFWeb transmission-status search an automated task asks of the eSocial import screen,
// which it opens by class name and hands this (borrowed) in its object list: the reference and
// span of the search and the checking-centre context of the run go in; what the screen refused
// comes back, for the task to tell how its run ended.
struct TBuscaTransmissaoDCTFWeb {
    int referencia = 0;  // YYYYMM
    TPeriodoDCTFWeb periodo = TPeriodoDCTFWeb::pdNenhum;
    TContextoTolve contexto;

    // Answered by the screen: the company was refused when its code was left (not registered)
    bool erroAntesExportar = false;
    // and the last error that went to the checking centre (empty: none).
    std::string erroTolve;
};

}  // namespace pm
