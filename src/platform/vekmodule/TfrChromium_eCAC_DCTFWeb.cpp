/*
 * Construction only keeps the data and the callbacks; nothing is reported until Inicia runs, which
 * writes the message to the log first and then ends with step 18, asking for no retry. Either
 * callback may be empty.
 */
#include "platform/vekmodule/TfrChromium_eCAC_DCTFWeb.h"

namespace pm {

TfrChromium_eCAC_DCTFWeb::TfrChromium_eCAC_DCTFWeb(TComponent*, const TDadosDCTFWeb& dados, TLog log, TFeedBack feedBack,
                                                   std::string documentoCertificado, int perfilAcesso, TLog inconsistencia)
    : dados_(dados),
      log_(std::move(log)),
      feedBack_(std::move(feedBack)),
      documentoCertificado_(std::move(documentoCertificado)),
      perfilAcesso_(perfilAcesso),
      inconsistencia_(std::move(inconsistencia)) {}

void TfrChromium_eCAC_DCTFWeb::Inicia() {
    if (log_) log_(kIndisponivel);
    if (feedBack_) feedBack_(18, kIndisponivel, false);
}

}  // namespace pm
