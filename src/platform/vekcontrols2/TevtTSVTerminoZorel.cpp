#include "platform/vekcontrols2/TevtTSVTerminoZorel.h"

#include "platform/vekcontrols2/TDesligamentoESocial.h"

namespace pm {

int TevtTSVTerminoZorel::Gera(Transaction& t, const Solicitacao& pedido) {
    const auto desligamento = TDesligamentoESocial::Le(t, FCodigoEmpresa, FCodigoColaborador, pedido.referencia);
    if (!desligamento || desligamento->ComVinculo()) return 0;
    return TevtPadraoVEK::Gera(t, pedido);
}

}  // namespace pm
