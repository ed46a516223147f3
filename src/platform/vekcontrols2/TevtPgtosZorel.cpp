#include "platform/vekcontrols2/TevtPgtosZorel.h"

#include <fmt/format.h>

#include "platform/core/Currency.h"
#include "platform/db/Transaction.h"
#include "platform/vekcontrols2/TEmpregadorESocial.h"
#include "platform/vekcontrols2/TEventoXml.h"
#include "platform/vekcontrols2/TPagamentosESocial.h"
#include "platform/vekcontrols2/TRemuneracaoESocial.h"

namespace pm {
namespace {

// The income tax withheld on wages and on income received in arrears (tpCR), and the kind of
// income of a dependant's deduction.
constexpr const char* kCodigoReceitaSalarios = "056107";
constexpr const char* kCodigoReceitaRRA = "188901";
constexpr int kRendimentoMensal = 11;

// The deduction `total` taken for the dependants `comCpf`, shared evenly (the last one takes what
// the rounding left), under the tax code `codigo`.
void EscreveDeducao(TEventoXml::No& ir, const char* codigo, const Currency& total,
                    const std::vector<const TDependenteIRESocial*>& comCpf) {
    if (total <= Currency() || comCpf.empty()) return;
    TEventoXml::No cr = ir.Grupo("infoIRCR");
    cr.Texto("tpCR", codigo);
    const int64_t n = static_cast<int64_t>(comCpf.size());
    const Currency parte = total.DividedBy(n, 2, RoundingRule::HalfUp);
    Currency restante = total;
    for (size_t i = 0; i < comCpf.size(); ++i) {
        const Currency valor = i + 1 == comCpf.size() ? restante : parte;
        restante = restante - valor;
        cr.Grupo("dedDepen").Inteiro("tpRend", kRendimentoMensal).Texto("cpfDep", comCpf[i]->cpf).Valor("vlrDedDep", valor);
    }
}

}  // namespace

int TevtPgtosZorel::Gera(Transaction& t, const Solicitacao& pedido) {
    int mes = mesPagamento_;
    if (mes == 0) {
        const int competencia = pedido.referencia;
        const auto folha = TRemuneracaoESocial::LeFolhaNormal(t, FCodigoEmpresa, FCodigoColaborador, competencia);
        if (!folha || folha->pagamento.IsEmpty()) {
            Inconsistencia(fmt::format("Colaborador {}: não há folha normal gravada com data de pagamento em {:02}/{:04}; o "
                                       "S-1210 não foi gerado.",
                                       FCodigoColaborador, competencia % 100, competencia / 100));
            return 0;
        }
        mes = folha->pagamento.GetAnoMes();
    }
    const TPagamentosESocial pagos = TPagamentosESocial::Le(t, FCodigoEmpresa, FCodigoColaborador, mes);
    if (pagos.pagamentos.empty()) {
        Inconsistencia(fmt::format("Colaborador {}: não há pagamento gravado em {:02}/{:04}; o S-1210 não foi gerado.",
                                   FCodigoColaborador, mes % 100, mes / 100));
        return 0;
    }
    const TEmpregadorESocial empregador = LeEmpregadorESocial(t, FCodigoEmpresa);
    if (!PeriodoAberto(t, empregador, mes, false, "S-1210")) return 0;

    // one event per worker and month of payment
    Solicitacao s = pedido;
    s.referencia = mes;
    s.chave = fmt::format("S1210_{}_{}_{}", FCodigoEmpresa, FCodigoColaborador, mes);
    s.idDemonstrativo = pagos.pagamentos.front().idDemonstrativo;
    s.tipoCalculo = pagos.pagamentos.front().tipoCalculo;
    s.descricao = fmt::format("S-1210 do colaborador {} dos pagamentos de {:02}/{:04}", FCodigoColaborador, mes % 100, mes / 100);
    auto xml = NovoEventoPeriodico(t, empregador, "evtPgtos", {mes, false, true, false}, ReciboAceito(t, kEvtS1210, s.chave));
    TEventoXml::No benef = xml->Evento().Grupo("ideBenef");
    benef.Texto("cpfBenef", pagos.cpf);
    Currency deducao, deducaoRRA;
    for (const TPagamentoESocial& p : pagos.pagamentos) {
        benef.Grupo("infoPgto")
            .Data("dtPgto", p.data)
            .Inteiro("tpPgto", p.tipo)
            .Competencia("perRef", p.periodo)
            .Texto("ideDmDev", p.idDemonstrativo)
            .Valor("vrLiq", p.liquido);
        (p.rra ? deducaoRRA : deducao) += p.deducaoDependentes;
    }

    // The dependants the income tax needs to know (only those with a CPF can be named), and the
    // deduction the calculations took for them.
    std::vector<const TDependenteIRESocial*> comCpf;
    for (const TDependenteIRESocial& d : pagos.dependentesIR)
        if (!d.cpf.empty()) comCpf.push_back(&d);
    if (!comCpf.empty()) {
        TEventoXml::No ir = benef.Grupo("infoIRComplem");
        for (const TDependenteIRESocial* d : comCpf) {
            TEventoXml::No dep = ir.Grupo("infoDep");
            dep.Texto("cpfDep", d->cpf).Data("dtNascto", d->nascimento).Texto("nome", d->nome).Texto("depIRRF", "S");
            if (d->tipo > 0) dep.Codigo("tpDep", d->tipo, 2);
        }
        EscreveDeducao(ir, kCodigoReceitaSalarios, deducao, comCpf);
        EscreveDeducao(ir, kCodigoReceitaRRA, deducaoRRA, comCpf);
    }
    int codigo = 0;
    GravaEvento(t, s, *xml, &codigo);
    return codigo;
}

}  // namespace pm
