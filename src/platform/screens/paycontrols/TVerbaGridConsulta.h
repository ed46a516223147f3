#pragma once
#include <string>

#include "platform/core/Currency.h"
#include "platform/paycontrols/verbas/TVerbasMGR.h"

namespace pm {

// A verba of the calculation as a bases consult reads it: its value and what the register says of
// the bases it takes part in.
struct TVerbaGridConsulta {
    std::string FClassificacaoVerba;
    int FCodVerba = 0;
    std::string FDescVerba;
    Currency FValorVerba;
    // The value before the month's proportion, where the calculation kept it; zero otherwise.
    Currency FValorIntegralVerba;
    TTipoCodVerba FTipo = TTipoCodVerba::Provento;
    bool FBaseVT = false;
    bool FBaseHE = false;
    bool FMaiorRemuneracao = false;
    TVerbaIncidencia FIncidINSS = TVerbaIncidencia::viNao_Incide;
    TVerbaIncidencia FIncidIR = TVerbaIncidencia::viNao_Incide;
    TVerbaIncidencia FIncidFGTS = TVerbaIncidencia::viNao_Incide;
    bool FRais = false;
    bool FPis = false;
    bool FBaseSF = false;

    bool GetProvento() const { return FTipo == TTipoCodVerba::Provento; }
    bool GetDesconto() const { return FTipo == TTipoCodVerba::Desconto; }
};

}  // namespace pm
