#pragma once
#include <filesystem>

#include "obligations/monthly/ILeitorGuiaFGTS.h"

namespace pm {

// The amount and the due date a DCTFWeb DARF (its PDF) shows: the first date after "Pagar este
// documento até" (else "Data de Vencimento") and the first amount after "Valor Total do
// Documento" (else "Valor Total"). What it does not show stays empty; Error when it cannot be read.
ILeitorGuiaFGTS::TDadosGuia pGetDtValidVlrDCTF(const std::filesystem::path& darf);

}  // namespace pm
