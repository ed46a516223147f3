#include "platform/vekcontrols2/TevtTSVTerminoZorel.h"

#include <fmt/format.h>

#include "platform/db/Transaction.h"
#include "platform/vekcontrols2/TDesligamentoESocial.h"
#include "platform/vekcontrols2/TEmpregadorESocial.h"
#include "platform/vekcontrols2/TEventoXml.h"
#include "platform/vekcontrols2/TRemuneracaoESocial.h"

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
    // The month's payroll is the end's statement.
    const auto folha = TRemuneracaoESocial::LeFolhaNormal(t, FCodigoEmpresa, FCodigoColaborador, competencia);
    if (folha && !folha->itens.empty()) {
        s.idDemonstrativo = TRemuneracaoESocial::IdDemonstrativo(competencia, true);
        s.tipoCalculo = 1;
        folha->EscreveRescisao(info, false);
        folha->GravaIdDemonstrativo(t, s.idDemonstrativo, kEvtS2399);
    }
    int codigo = 0;
    GravaEvento(t, s, *xml, &codigo);
    return codigo;
}

}  // namespace pm
