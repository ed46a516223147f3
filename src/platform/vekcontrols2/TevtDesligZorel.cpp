#include "platform/vekcontrols2/TevtDesligZorel.h"

#include <fmt/format.h>

#include "platform/db/Transaction.h"
#include "platform/vekcontrols2/TDesligamentoESocial.h"
#include "platform/vekcontrols2/TEmpregadorESocial.h"
#include "platform/vekcontrols2/TEventoXml.h"

namespace pm {

int TevtDesligZorel::Gera(Transaction& t, const Solicitacao& pedido) {
    const int competencia = pedido.referencia;
    const auto desligamento = TDesligamentoESocial::Le(t, FCodigoEmpresa, FCodigoColaborador, competencia);
    if (!desligamento || !desligamento->ComVinculo()) return 0;
    const TDesligamentoESocial& d = *desligamento;
    const TEmpregadorESocial empregador = LeEmpregadorESocial(t, FCodigoEmpresa);
    FDataEvento = d.data;

    Solicitacao s = pedido;
    s.chave = fmt::format("S2299_{}_{}_{:02}{:02}{:04}", FCodigoEmpresa, FCodigoColaborador, d.data.Day(), d.data.Month(),
                          d.data.Year());
    s.descricao = fmt::format("S-2299 do colaborador {}", FCodigoColaborador);
    auto xml = NovoEventoRetificavel(t, empregador, "evtDeslig", ReciboAceito(t, kEvtS2299, s.chave));
    TEventoXml::No evento = xml->Evento();
    evento.Grupo("ideVinculo").Texto("cpfTrab", d.cpf).Texto("matricula", d.matricula);
    TEventoXml::No info = evento.Grupo("infoDeslig");
    info.Codigo("mtvDeslig", d.motivoESocial > 0 ? std::optional<int64_t>(d.motivoESocial) : std::nullopt, 2)
        .Data("dtDeslig", d.data)
        .Data("dtAvPrv", d.aviso)
        .Texto("indPagtoAPI", d.projecaoAviso.IsEmpty() ? "N" : "S")
        .Data("dtProjFimAPI", d.projecaoAviso);

    return GravaTermino(t, s, *xml, info, empregador, true);
}

}  // namespace pm
