#pragma once
#include <string>

#include "platform/core/Currency.h"

namespace pm {

// One guide the robot answered for in an FGTS Digital run.
struct TDadoRetornoFGTSDigital {
    int FCodEmpresa = 0;
    std::string FDocEmpresa;
    int FCodColaborador = 0;
    std::string FCPFColaborador;
    Currency FTotalGuia;
    int FCodRetorno = 0;  // 0: the guide was obtained
    std::string FDescricaoRetorno;
    int FTipoRetorno = 0;  // 0 success, 2 error, any other a warning
    // The folder in which the robot says it left the guide; only a place inside the run's own
    // folder is ever read.
    std::string FCaminhoDonwnload;
};

}  // namespace pm
