#include "platform/vekcontrols2/TevtTSVInicioZorel.h"

#include "platform/vekcontrols2/TContratoESocial.h"
#include "platform/vekcontrols2/TEventoXml.h"

namespace pm {

int TevtTSVInicioZorel::Gera(Transaction& t, const Solicitacao& pedido) {
    const auto escreve = [](TEventoXml::No& evento, const TContratoESocial& contrato, const Inicio& inicio) {
        evento.Grupo("infoTSVInicio")
            .Texto("cadIni", inicio.cargaInicial ? "S" : "N")
            .Texto("matricula", contrato.matricula)
            .Inteiro("codCateg", contrato.categoria)
            .Data("dtInicio", inicio.data);
    };
    return GeraInicio(t, pedido, "evtTSVInicio", escreve);
}

}  // namespace pm
