#include "platform/vekcontrols2/TevtAltContratualZorel.h"

#include <fmt/format.h>

#include "platform/core/Error.h"
#include "platform/db/Transaction.h"
#include "platform/vekcontrols2/TContratoESocial.h"
#include "platform/vekcontrols2/TEmpregadorESocial.h"
#include "platform/vekcontrols2/TEventoXml.h"

namespace pm {

int TevtAltContratualZorel::Gera(Transaction& t, const Solicitacao& pedido) {
    if (FDataEvento.IsEmpty()) throw Error("alteração contratual do eSocial solicitada sem a data da alteração");
    const TContratoESocial contrato = TContratoESocial::Le(t, FCodigoEmpresa, FCodigoColaborador, FDataEvento);
    const TEmpregadorESocial empregador = LeEmpregadorESocial(t, FCodigoEmpresa);
    Solicitacao s = pedido;
    s.descricao = fmt::format("S-2206 do colaborador {} de {}", FCodigoColaborador, FDataEvento.GetParseToStr(FmtDate));
    auto xml = NovoEventoRetificavel(t, empregador, "evtAltContratual", ReciboAceito(t, kEvtS2206, s.chave));
    TEventoXml::No evento = xml->Evento();
    evento.Grupo("ideVinculo").Texto("cpfTrab", contrato.cpf).Texto("matricula", contrato.matricula);
    TEventoXml::No alt = evento.Grupo("altContratual");
    alt.Data("dtAlteracao", FDataEvento);
    TEventoXml::No vinculo = alt.Grupo("vinculo");
    vinculo.Inteiro("tpRegPrev", 1);  // RGPS
    TEventoXml::No celetista = vinculo.Grupo("infoRegimeTrab").Grupo("infoCeletista");
    contrato.EscreveCeletista(celetista);
    contrato.EscreveInfoContrato(vinculo);
    int codigo = 0;
    GravaEvento(t, s, *xml, &codigo);
    return codigo;
}

}  // namespace pm
