#pragma once
#include <string>

#include "obligations/monthly/LeituraRetornoRobo.h"

namespace pm {

class TJsonOrdenado;
class TRetornoDCTFWeb;

// Service and category of a DCTFWeb request by their texts, compared in capitals; 0 for any other.
int fIdServicoToIDx(const std::string& idServico);
int fCategoriaToIDx(const std::string& categoria);

// Reads the robot's DCTFWeb answer into `retorno`; with a run text file and no exception, the
// run's message and exit code go to FException.
bool fJsonRetornoOkTratando(const TJsonOrdenado& prJson, TRetornoDCTFWeb& prRetorno, const std::string& prCaminhoArqJson,
                            const LeituraRetornoRobo::TMensagem& prMensagem = nullptr);

}  // namespace pm
