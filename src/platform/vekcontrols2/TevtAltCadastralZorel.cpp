#include "platform/vekcontrols2/TevtAltCadastralZorel.h"

#include <fmt/format.h>

#include "platform/core/Error.h"
#include "platform/db/Transaction.h"
#include "platform/vekcontrols2/TEmpregadorESocial.h"
#include "platform/vekcontrols2/TEventoXml.h"
#include "platform/vekcontrols2/TTrabalhadorESocial.h"

namespace pm {

int TevtAltCadastralZorel::Gera(Transaction& t, const Solicitacao& pedido) {
    if (FDataEvento.IsEmpty()) throw Error("alteração cadastral do eSocial solicitada sem a data da alteração");
    const TTrabalhadorESocial trabalhador =
        TTrabalhadorESocial::Le(t, FCodigoEmpresa, FCodigoColaborador, FDataEvento.GetAnoMes());
    const TEmpregadorESocial empregador = LeEmpregadorESocial(t, FCodigoEmpresa);
    Solicitacao s = pedido;
    s.descricao = fmt::format("S-2205 do colaborador {} de {}", FCodigoColaborador, FDataEvento.GetParseToStr(FmtDate));
    auto xml = NovoEventoRetificavel(t, empregador, "evtAltCadastral", ReciboAceito(t, kEvtS2205, s.chave));
    TEventoXml::No evento = xml->Evento();
    evento.Grupo("ideTrabalhador").Texto("cpfTrab", trabalhador.cpf);
    TEventoXml::No alteracao = evento.Grupo("alteracao");
    alteracao.Data("dtAlteracao", FDataEvento);
    TEventoXml::No dados = alteracao.Grupo("dadosTrabalhador");
    trabalhador.Escreve(dados, false, false);
    int codigo = 0;
    GravaEvento(t, s, *xml, &codigo);
    return codigo;
}

}  // namespace pm
