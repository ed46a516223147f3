#include "platform/vekcontrols2/TevtTSVTerminoZorel.h"

#include <fmt/format.h>

#include "platform/db/Transaction.h"
#include "platform/vekcontrols2/TDesligamentoESocial.h"
#include "platform/vekcontrols2/TEmpregadorESocial.h"
#include "platform/vekcontrols2/TEventoXml.h"

namespace pm {

int TevtTSVTerminoZorel::Gera(Transaction& t, const Solicitacao& pedido) {
    const int competencia = pedido.referencia;
    const auto desligamento = TDesligamentoESocial::Le(t, FCodigoEmpresa, FCodigoColaborador, competencia);
    if (!desligamento || desligamento->ComVinculo()) return 0;
    const TDesligamentoESocial& d = *desligamento;
    const TEmpregadorESocial empregador = LeEmpregadorESocial(t, FCodigoEmpresa);
    FDataEvento = d.data;

    Solicitacao s = pedido;
    s.chave = fmt::format("S2399_{}_{}_{:02}{:02}{:04}", FCodigoEmpresa, FCodigoColaborador, d.data.Day(), d.data.Month(),
                          d.data.Year());
    s.descricao = fmt::format("S-2399 do colaborador {}", FCodigoColaborador);
    auto xml = NovoEventoRetificavel(t, empregador, "evtTSVTermino", ReciboAceito(t, kEvtS2399, s.chave));
    TEventoXml::No evento = xml->Evento();
    evento.Grupo("ideTrabSemVinculo").Texto("cpfTrab", d.cpf).Texto("matricula", d.matricula).Inteiro("codCateg", d.categoria);
    TEventoXml::No info = evento.Grupo("infoTSVTermino");
    info.Data("dtTerm", d.data);
    return GravaTermino(t, s, *xml, info, empregador, false);
}

}  // namespace pm
