#include "platform/vekcontrols2/TevtRemunZorel.h"

#include <fmt/format.h>

#include "platform/db/Transaction.h"
#include "platform/vekcontrols2/TEmpregadorESocial.h"
#include "platform/vekcontrols2/TEventoXml.h"
#include "platform/vekcontrols2/TRemuneracaoESocial.h"
#include "platform/vekcontrols2/TServicosAutonomoESocial.h"

namespace pm {

int TevtRemunZorel::Gera(Transaction& t, const Solicitacao& pedido) {
    if (pedido.terceiro != 0) return GeraAutonomo(t, pedido);
    const int competencia = pedido.referencia;
    const std::string periodo = fmt::format("{:02}/{:04}", competencia % 100, competencia / 100);
    const auto folha = TRemuneracaoESocial::LeFolhaNormal(t, FCodigoEmpresa, FCodigoColaborador, competencia);
    if (!folha) {
        Inconsistencia(fmt::format("Colaborador {}: não há folha normal gravada em {}; o S-1200 não foi gerado.",
                                   FCodigoColaborador, periodo));
        return 0;
    }
    // The month's remuneration of a terminated employee goes with his termination.
    if (!folha->rescisao.IsEmpty()) return 0;
    const TEmpregadorESocial empregador = LeEmpregadorESocial(t, FCodigoEmpresa);
    if (!PeriodoAberto(t, empregador, competencia, false, "S-1200")) return 0;

    Solicitacao s = pedido;
    s.chave = fmt::format("S1200_{}_{}_{}", FCodigoEmpresa, FCodigoColaborador, competencia);
    s.idDemonstrativo = TRemuneracaoESocial::IdDemonstrativo(competencia, false);
    s.tipoCalculo = 1;
    s.descricao = fmt::format("S-1200 do colaborador {} em {}", FCodigoColaborador, periodo);
    auto xml = NovoEventoPeriodico(t, empregador, "evtRemun", {competencia}, ReciboAceito(t, kEvtS1200, s.chave));
    TEventoXml::No evento = xml->Evento();
    evento.Grupo("ideTrabalhador").Texto("cpfTrab", folha->cpf);
    TEventoXml::No dmDev = evento.Grupo("dmDev");
    dmDev.Texto("ideDmDev", s.idDemonstrativo).Inteiro("codCateg", folha->categoria);
    TEventoXml::No apuracao = dmDev.Grupo("infoPerApur");
    folha->EscreveEstabLot(apuracao, "remunPerApur", "itensRemun");
    int codigo = 0;
    GravaEvento(t, s, *xml, &codigo);
    folha->GravaIdDemonstrativo(t, s.idDemonstrativo, kEvtS1200);
    return codigo;
}

int TevtRemunZorel::GeraAutonomo(Transaction& t, const Solicitacao& pedido) {
    const int competencia = pedido.referencia;
    const std::string periodo = fmt::format("{:02}/{:04}", competencia % 100, competencia / 100);
    const auto servicos = TServicosAutonomoESocial::Le(t, FCodigoEmpresa, FCodigoTerceiro, competencia);
    if (!servicos) {
        Inconsistencia(fmt::format("Autônomo {}: não há serviço calculado em {}; o S-1200 não foi gerado.", FCodigoTerceiro,
                                   periodo));
        return 0;
    }
    if (servicos->categoria == 0) {
        Inconsistencia(fmt::format("Autônomo {}: a categoria do eSocial não está informada no vínculo do autônomo; o "
                                   "S-1200 não foi gerado.",
                                   FCodigoTerceiro));
        return 0;
    }
    for (const TServicosAutonomoESocial::Servico& s : servicos->servicos)
        if (s.codLotacao.empty()) {
            Inconsistencia(fmt::format("Autônomo {}: o serviço {} não tem lotação tributária (nem o centro de custo nem a "
                                       "empresa a informam); o S-1200 não foi gerado.",
                                       FCodigoTerceiro, s.codigo));
            return 0;
        }
    const TEmpregadorESocial empregador = LeEmpregadorESocial(t, FCodigoEmpresa);
    if (!PeriodoAberto(t, empregador, competencia, false, "S-1200")) return 0;

    Solicitacao s = pedido;
    // apart from the employees' keys: a contributor may have an employee's code
    s.chave = fmt::format("S1200_{}_T{}_{}", FCodigoEmpresa, FCodigoTerceiro, competencia);
    s.tipoCalculo = 0;
    s.descricao = fmt::format("S-1200 do autônomo {} em {}", FCodigoTerceiro, periodo);
    auto xml = NovoEventoPeriodico(t, empregador, "evtRemun", {competencia}, ReciboAceito(t, kEvtS1200, s.chave));
    TEventoXml::No evento = xml->Evento();
    TEventoXml::No trabalhador = evento.Grupo("ideTrabalhador");
    servicos->EscreveTrabalhador(trabalhador);
    servicos->EscreveDemonstrativos(evento);
    int codigo = 0;
    GravaEvento(t, s, *xml, &codigo);
    servicos->GravaIdDemonstrativos(t);
    return codigo;
}

}  // namespace pm
