#pragma once
#include <string>

#include "platform/core/Currency.h"

namespace pm {

// One request of a DCTFWeb run the robot answered.
struct TDadoRetornoDCTFWeb {
    int FEmpresa = 0;
    int FCategoria = 0;    // fCategoriaToIDx
    int FTipoServico = 0;  // fIdServicoToIDx
    std::string FAnoMes;   // YYYYMM, YYYY when the month is empty
    std::string FDocEmpresa;
    Currency FSaldoAPagar;
    int FCodRetorno = 0;  // 1 obtained, 0 error, 2 period open, 3 nothing of the kind, 4 neither, 5+ see the message
    std::string FMsgRetorno;
    bool FDeveTransmitir = false;
};

}  // namespace pm
