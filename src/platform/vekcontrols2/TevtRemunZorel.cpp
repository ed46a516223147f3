#include "platform/vekcontrols2/TevtRemunZorel.h"

#include <fmt/format.h>

#include "platform/db/Transaction.h"
#include "platform/vekcontrols2/TEmpregadorESocial.h"
#include "platform/vekcontrols2/TEventoXml.h"
#include "platform/vekcontrols2/TRemuneracaoESocial.h"
#include "platform/vekcontrols2/TServicosAutonomoESocial.h"

namespace pm {
namespace {

constexpr int kTipoCalculoFolhaNormal = TRemuneracaoESocial::kTipoCalculoFolhaNormal;
constexpr int kTipoCalculoFolhaAvulsa = TRemuneracaoESocial::kTipoCalculoFolhaAvulsa;
constexpr int kTipoCalculoFolhaComplementar = TRemuneracaoESocial::kTipoCalculoFolhaComplementar;
constexpr int kCategoriaTrabalhadorIntermitente = 111;

}  // namespace

std::string TevtRemunZorel::Chave(int empresa, int colaborador, int competencia) {
    return fmt::format("S1200_{}_{}_{}", empresa, colaborador, competencia);
}

int TevtRemunZorel::Gera(Transaction& t, const Solicitacao& pedido) {
    if (pedido.terceiro != 0) return GeraAutonomo(t, pedido);
    const int competencia = pedido.referencia;
    const std::string periodo = fmt::format("{:02}/{:04}", competencia % 100, competencia / 100);
    // The competence's statements: its normal payroll and the loose payrolls dated in it.
    std::vector<TRemuneracaoESocial> folhas = TRemuneracaoESocial::LeFolhasAvulsas(t, FCodigoEmpresa, FCodigoColaborador, competencia);
    for (TRemuneracaoESocial& complemento :
         TRemuneracaoESocial::LeFolhasComplementares(t, FCodigoEmpresa, FCodigoColaborador, competencia))
        folhas.push_back(std::move(complemento));
    for (TRemuneracaoESocial& complemento :
         TRemuneracaoESocial::LeComplementosAcordo(t, FCodigoEmpresa, FCodigoColaborador, competencia))
        folhas.push_back(std::move(complemento));
    // an intermittent worker's calls of the month, each its own statement
    for (TRemuneracaoESocial& chamado :
         TRemuneracaoESocial::LeFolhasIntermitentes(t, FCodigoEmpresa, FCodigoColaborador, competencia))
        folhas.push_back(std::move(chamado));
    const auto normal = TRemuneracaoESocial::LeFolhaNormal(t, FCodigoEmpresa, FCodigoColaborador, competencia);
    if (!normal && folhas.empty()) {
        Inconsistencia(fmt::format("Colaborador {}: não há folha normal gravada em {}; o S-1200 não foi gerado.",
                                   FCodigoColaborador, periodo));
        return 0;
    }
    // The normal payroll of a month with a termination goes with the termination event; the
    // month's other statements (loose payrolls, complements) are declared here all the same.
    if (normal && normal->rescisao.IsEmpty()) folhas.insert(folhas.begin(), *normal);
    if (folhas.empty()) return 0;
    const TEmpregadorESocial empregador = LeEmpregadorESocial(t, FCodigoEmpresa);
    if (!PeriodoAberto(t, empregador, competencia, false, "S-1200")) return 0;

    Solicitacao s = pedido;
    s.chave = Chave(FCodigoEmpresa, FCodigoColaborador, competencia);
    // the event's row names its first statement: the one whose deletion excludes it
    s.idDemonstrativo = folhas.front().IdProprio();
    s.tipoCalculo = !folhas.front().pagamentoComplementar.IsEmpty() ? kTipoCalculoFolhaComplementar
                    : folhas.front().tipoAvulsa != 0                  ? kTipoCalculoFolhaAvulsa
                                                                      : kTipoCalculoFolhaNormal;
    s.descricao = fmt::format("S-1200 do colaborador {} em {}", FCodigoColaborador, periodo);
    auto xml = NovoEventoPeriodico(t, empregador, "evtRemun", {competencia}, ReciboAceito(t, kEvtS1200, s.chave));
    TEventoXml::No evento = xml->Evento();
    TEventoXml::No trabalhador = evento.Grupo("ideTrabalhador");
    trabalhador.Texto("cpfTrab", folhas.front().cpf);
    // an intermittent worker declares the days he worked in the month
    if (folhas.front().categoria == kCategoriaTrabalhadorIntermitente)
        for (int dia : TRemuneracaoESocial::DiasIntermitentes(t, FCodigoEmpresa, FCodigoColaborador, competencia))
            trabalhador.Grupo("infoInterm").Inteiro("dia", dia);
    for (const TRemuneracaoESocial& folha : folhas) {
        TEventoXml::No dmDev = evento.Grupo("dmDev");
        dmDev.Texto("ideDmDev", folha.IdProprio()).Inteiro("codCateg", folha.categoria);
        if (folha.acordo) {
            folha.EscreveAcordo(dmDev);
            continue;
        }
        TEventoXml::No apuracao = dmDev.Grupo("infoPerApur");
        folha.EscreveEstabLot(apuracao, "remunPerApur", "itensRemun");
    }
    int codigo = 0;
    GravaEvento(t, s, *xml, &codigo);
    for (const TRemuneracaoESocial& folha : folhas) folha.GravaIdDemonstrativo(t, folha.IdProprio(), kEvtS1200);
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
    for (const TServicosAutonomoESocial::Servico& s : servicos->servicos) {
        std::string falta;
        if (s.categoria == 0) falta = fmt::format("a categoria do eSocial não está informada no vínculo do autônomo {}", s.terceiro);
        else if (s.codLotacao.empty())
            falta = fmt::format("o serviço {} não tem lotação tributária (nem o centro de custo nem a empresa a informam)", s.codigo);
        // without an accepted start of the contributor his occupation goes with the remuneration
        else if (!servicos->inicioAceito && s.cbo.size() != 6)
            falta = fmt::format("o CBO não está informado no vínculo do autônomo {}", s.terceiro);
        if (falta.empty()) continue;
        Inconsistencia(fmt::format("Autônomo {}: {}; o S-1200 não foi gerado.", FCodigoTerceiro, falta));
        return 0;
    }
    const TEmpregadorESocial empregador = LeEmpregadorESocial(t, FCodigoEmpresa);
    if (!PeriodoAberto(t, empregador, competencia, false, "S-1200")) return 0;

    Solicitacao s = pedido;
    // one event per CPF, kept under its titular code; apart from the employees' keys: a
    // contributor may have an employee's code
    s.terceiro = servicos->terceiro;
    s.chave = fmt::format("S1200_{}_T{}_{}", FCodigoEmpresa, servicos->terceiro, competencia);
    s.tipoCalculo = 0;
    s.descricao = fmt::format("S-1200 do autônomo {} em {}", servicos->terceiro, periodo);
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
