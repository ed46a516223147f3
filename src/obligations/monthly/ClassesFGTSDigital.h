#pragma once
#include "obligations/monthly/LeituraRetornoRobo.h"

namespace pm {

class TJsonOrdenado;
class TRetornoFGTSDigital;

// Reads the robot's FGTS Digital answer into `retorno`, its pairs in order ("info" once per
// guide): true when at least one guide item came, even with an exception after it.
bool fJsonRetornoOkTratando(const TJsonOrdenado& prJson, TRetornoFGTSDigital& prRetorno,
                            const LeituraRetornoRobo::TMensagem& prMensagem = nullptr);

}  // namespace pm
