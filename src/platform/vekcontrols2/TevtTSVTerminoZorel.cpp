#include "platform/vekcontrols2/TevtTSVTerminoZorel.h"

#include "platform/vekcontrols2/TDesligamentoESocial.h"
#include "platform/vekcontrols2/TEventoXml.h"

namespace pm {

int TevtTSVTerminoZorel::Gera(Transaction& t, const Solicitacao& pedido) {
    const auto escreve = [](TEventoXml::No& evento, const TDesligamentoESocial& d) {
        evento.Grupo("ideTrabSemVinculo").Texto("cpfTrab", d.cpf).Texto("matricula", d.matricula).Inteiro("codCateg", d.categoria);
        TEventoXml::No info = evento.Grupo("infoTSVTermino");
        info.Data("dtTerm", d.data);
        return info;
    };
    return GeraTermino(t, pedido, false, "evtTSVTermino", false, escreve);
}

}  // namespace pm
