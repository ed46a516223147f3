#include "platform/vekcontrols2/TevtPgtosZorel.h"

#include <fmt/format.h>

#include "platform/core/Currency.h"
#include "platform/db/Transaction.h"
#include "platform/vekcontrols2/TEmpregadorESocial.h"
#include "platform/vekcontrols2/TEventoXml.h"
#include "platform/vekcontrols2/TRemuneracaoESocial.h"

namespace pm {
namespace {

// tpPgto: what declared the statement paid.
constexpr int kPagamentoRemuneracao = 1;  // S-1200
constexpr int kPagamentoRescisao = 2;     // S-2299
// The income tax withheld on wages (tpCR) and the kind of income of a dependant's deduction.
constexpr const char* kCodigoReceitaSalarios = "056107";
constexpr int kRendimentoMensal = 11;

}  // namespace

int TevtPgtosZorel::Gera(Transaction& t, const Solicitacao& pedido) {
    const int competencia = pedido.referencia;
    const auto folha = TRemuneracaoESocial::LeFolhaNormal(t, FCodigoEmpresa, FCodigoColaborador, competencia);
    if (!folha || folha->pagamento.IsEmpty()) {
        Inconsistencia(fmt::format("Colaborador {}: não há folha normal gravada com data de pagamento em {:02}/{:04}; o "
                                   "S-1210 não foi gerado.",
                                   FCodigoColaborador, competencia % 100, competencia / 100));
        return 0;
    }
    const int mesPagamento = folha->pagamento.GetAnoMes();
    const TEmpregadorESocial empregador = LeEmpregadorESocial(t, FCodigoEmpresa);
    if (!PeriodoAberto(t, empregador, mesPagamento, false, "S-1210")) return 0;

    const bool rescisao = !folha->rescisao.IsEmpty();
    Solicitacao s = pedido;
    s.referencia = mesPagamento;
    s.chave = fmt::format("S1210_{}_{}_{}", FCodigoEmpresa, FCodigoColaborador, competencia);
    s.idDemonstrativo = TRemuneracaoESocial::IdDemonstrativo(competencia, rescisao);
    s.tipoCalculo = 1;
    s.descricao = fmt::format("S-1210 do colaborador {} da folha de {:02}/{:04}", FCodigoColaborador, competencia % 100,
                              competencia / 100);
    auto xml = NovoEventoPeriodico(t, empregador, "evtPgtos", {mesPagamento, false, true, false},
                                   ReciboAceito(t, kEvtS1210, s.chave));
    TEventoXml::No benef = xml->Evento().Grupo("ideBenef");
    benef.Texto("cpfBenef", folha->cpf);
    benef.Grupo("infoPgto")
        .Data("dtPgto", folha->pagamento)
        .Inteiro("tpPgto", rescisao ? kPagamentoRescisao : kPagamentoRemuneracao)
        .Competencia("perRef", competencia)
        .Texto("ideDmDev", s.idDemonstrativo)
        .Valor("vrLiq", folha->liquido);

    // The dependants the income tax needs to know (only those with a CPF can be named), and the
    // deduction the calculation took for them, shared evenly.
    std::vector<const TDependenteIRESocial*> comCpf;
    for (const TDependenteIRESocial& d : folha->dependentesIR)
        if (!d.cpf.empty()) comCpf.push_back(&d);
    if (!comCpf.empty()) {
        TEventoXml::No ir = benef.Grupo("infoIRComplem");
        for (const TDependenteIRESocial* d : comCpf) {
            TEventoXml::No dep = ir.Grupo("infoDep");
            dep.Texto("cpfDep", d->cpf).Data("dtNascto", d->nascimento).Texto("nome", d->nome).Texto("depIRRF", "S");
            if (d->tipo > 0) dep.Codigo("tpDep", d->tipo, 2);
        }
        if (folha->deducaoDependentes > Currency()) {
            TEventoXml::No cr = ir.Grupo("infoIRCR");
            cr.Texto("tpCR", kCodigoReceitaSalarios);
            const int64_t n = static_cast<int64_t>(comCpf.size());
            const Currency parte = folha->deducaoDependentes.DividedBy(n, 2, RoundingRule::HalfUp);
            Currency restante = folha->deducaoDependentes;
            for (size_t i = 0; i < comCpf.size(); ++i) {
                const Currency valor = i + 1 == comCpf.size() ? restante : parte;
                restante = restante - valor;
                cr.Grupo("dedDepen").Inteiro("tpRend", kRendimentoMensal).Texto("cpfDep", comCpf[i]->cpf).Valor("vlrDedDep", valor);
            }
        }
    }
    int codigo = 0;
    GravaEvento(t, s, *xml, &codigo);
    return codigo;
}

}  // namespace pm
