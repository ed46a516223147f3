/*
 * Keeps the export folder's path after trimming the text given.
 */
#include "obligations/monthly/TArquivoExportacao.h"

#include "platform/core/Texts.h"

namespace pm {

void TArquivoExportacao::SetCaminho(std::string_view texto) { caminho_ = std::string(Trim(texto)); }

}  // namespace pm
