#pragma once
#include <string>

#include "platform/core/Currency.h"
#include "platform/paycontrols/model/TOrVerba.h"
#include "platform/paycontrols/model/TTipoCodVerba.h"

namespace pm {

// One pay item of a calculated month: what the grid shows and the commit stores.
struct TVerbaCalc {
    int codigo = 0;
    std::string descricao;
    std::string classificacao;
    TTipoCodVerba tipo = TTipoCodVerba::Provento;
    int ordem = 0;  // print order
    Currency referencia;
    Currency referenciaAuxiliar;
    Currency valor;  // in cents
    // How the value came about (the formula, the entry or the statutory rule), for the detail line.
    std::string detalhe;
    // Where it came from, and what tells it apart there (the dates of the month's entries, the
    // absences ...), for the origin consult of the grid; initialised, so that the items written
    // without an origin need not name it.
    TOrVerba FOrVerba = TOrVerba::tovNenhum;
    std::string FDescCompOrVerba{};

    bool operator==(const TVerbaCalc&) const = default;
};

}  // namespace pm
