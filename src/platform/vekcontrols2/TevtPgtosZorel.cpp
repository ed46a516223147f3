/*
 * Builds and records the S-1210 event, which declares what a worker was paid in one month. Gera
 * settles the month of payment, loads that month's payments, and gives up with 0 when there is
 * nothing to declare or the period is closed. Otherwise it writes one payment group per payment,
 * then an income-tax complement with dependants, their deductions and health-plan costs. The
 * finished XML goes to the base class, which validates it and records it in the event log. Data
 * that cannot be named properly is left out and reported as an inconsistency, without stopping the
 * event.
 */
#include "platform/vekcontrols2/TevtPgtosZorel.h"

#include <algorithm>
#include <string>
#include <vector>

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
    // Without a positive total, or without a dependant to name, no infoIRCR group is opened, so an
    // empty one never reaches the XML.
    if (total <= Currency() || comCpf.empty()) return;
    TEventoXml::No cr = ir.Grupo("infoIRCR");
    cr.Texto("tpCR", codigo);
    const int64_t n = static_cast<int64_t>(comCpf.size());
    const Currency parte = total.DividedBy(n, 2, RoundingRule::HalfUp);
    Currency restante = total;
    for (size_t i = 0; i < comCpf.size(); ++i) {
        // The shares always add up to the total: 200.00 over three dependants gives 66.67, 66.67
        // and, from what is left, 66.66.
        const Currency valor = i + 1 == comCpf.size() ? restante : parte;
        restante = restante - valor;
        cr.Grupo("dedDepen").Inteiro("tpRend", kRendimentoMensal).Texto("cpfDep", comCpf[i]->cpf).Valor("vlrDedDep", valor);
    }
}

}  // namespace

// Returns the log row's code, or 0 when it stops early. Those early stops come before any XML is
// built, so they record nothing.
int TevtPgtosZorel::Gera(Transaction& t, const Solicitacao& pedido) {
    int mes = mesPagamento_;
    // With no month of payment set, the requested competence leads to it through its normal
    // payroll: competence 202403 paid on 5 April 2024 gives 202404.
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
    // The month of payment is tested here, not the competence of the payroll.
    if (!PeriodoAberto(t, empregador, mes, false, "S-1210")) return 0;

    // one event per worker and month of payment
    Solicitacao s = pedido;
    // From here the request is filed under the month of payment. Payrolls of different competences
    // paid in the same month therefore share one key, and ReciboAceito finds the receipt to retify
    // through it.
    s.referencia = mes;
    s.chave = fmt::format("S1210_{}_{}_{}", FCodigoEmpresa, FCodigoColaborador, mes);
    // front() relies on the return above for a month without payments.
    s.idDemonstrativo = pagos.pagamentos.front().idDemonstrativo;
    s.tipoCalculo = pagos.pagamentos.front().tipoCalculo;
    s.descricao = fmt::format("S-1210 do colaborador {} dos pagamentos de {:02}/{:04}", FCodigoColaborador, mes % 100, mes / 100);
    auto xml = NovoEventoPeriodico(t, empregador, "evtPgtos", {mes, false, true, false}, ReciboAceito(t, kEvtS1210, s.chave));
    TEventoXml::No benef = xml->Evento().Grupo("ideBenef");
    benef.Texto("cpfBenef", pagos.cpf);
    Currency deducao, deducaoRRA;
    // Deductions add up over all payments, with arrears kept apart: 100.00 and 50.00 on wages plus
    // 30.00 on arrears end as 150.00 and 30.00.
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
    // The vectors below hold pointers into pagos, which must stay alive and unchanged until the
    // XML is written.
    for (const TDependenteIRESocial& d : pagos.dependentesIR)
        if (!d.cpf.empty()) comCpf.push_back(&d);
    // What he paid to each health-plan operator for himself and his dependants (the income tax
    // deducts it); an operator or a dependant that cannot be named is left out, and told.
    struct PlanoDeclarado {
        const TPlanoSaudeESocial* plano;
        std::vector<const TPlanoSaudeESocial::Dependente*> dependentes;
    };
    std::vector<PlanoDeclarado> planos;
    for (const TPlanoSaudeESocial& p : pagos.planosSaude) {
        const std::string quem = fmt::format("Colaborador {}: plano de saúde da operadora {}{}", FCodigoColaborador, p.operadora,
                                             p.nome.empty() ? std::string() : " - " + p.nome);
        if (p.cnpj.size() != 14) {
            Inconsistencia(quem + " sem CNPJ no cadastro da operadora; os valores pagos a ela não foram informados no S-1210.");
            continue;
        }
        PlanoDeclarado declarado{&p, {}};
        for (const TPlanoSaudeESocial::Dependente& d : p.dependentes) {
            // Tested before the CPF, so a dependant who cost nothing raises no message.
            if (d.valor <= Currency()) continue;
            if (d.cpf.size() != 11)
                Inconsistencia(fmt::format("{}: o dependente {} não tem CPF; o valor pago por ele não foi informado no S-1210.",
                                           quem, d.codigo));
            else
                declarado.dependentes.push_back(&d);
        }
        // An operator stays when either the worker or a dependant who can be named paid something.
        if (p.titular > Currency() || !declarado.dependentes.empty()) planos.push_back(std::move(declarado));
    }
    if (!comCpf.empty() || !planos.empty()) {
        TEventoXml::No ir = benef.Grupo("infoIRComplem");
        // CPFs already given an infoDep; the plans' dependants are checked against it, so one who
        // is also an income-tax dependant, or is in two plans, is not repeated.
        std::vector<std::string> nomeados;
        for (const TDependenteIRESocial* d : comCpf) {
            TEventoXml::No dep = ir.Grupo("infoDep");
            dep.Texto("cpfDep", d->cpf).Data("dtNascto", d->nascimento).Texto("nome", d->nome).Texto("depIRRF", "S");
            if (d->tipo > 0) dep.Codigo("tpDep", d->tipo, 2);
            nomeados.push_back(d->cpf);
        }
        // a plan's dependant the income tax does not deduct is named too, without being its dependant
        for (const PlanoDeclarado& p : planos)
            for (const TPlanoSaudeESocial::Dependente* d : p.dependentes) {
                if (std::find(nomeados.begin(), nomeados.end(), d->cpf) != nomeados.end()) continue;
                ir.Grupo("infoDep").Texto("cpfDep", d->cpf).Data("dtNascto", d->nascimento).Texto("nome", d->nome);
                nomeados.push_back(d->cpf);
            }
        EscreveDeducao(ir, kCodigoReceitaSalarios, deducao, comCpf);
        EscreveDeducao(ir, kCodigoReceitaRRA, deducaoRRA, comCpf);
        for (const PlanoDeclarado& p : planos) {
            TEventoXml::No saude = ir.Grupo("planSaude");
            saude.Texto("cnpjOper", p.plano->cnpj);
            if (p.plano->registroAns.size() == 6) saude.Texto("regANS", p.plano->registroAns);
            // Written even when zero, as happens when only dependants had a cost.
            saude.Valor("vlrSaudeTit", p.plano->titular);
            for (const TPlanoSaudeESocial::Dependente* d : p.dependentes)
                saude.Grupo("infoDepSau").Texto("cpfDep", d->cpf).Valor("vlrSaudeDep", d->valor);
        }
    }
    int codigo = 0;
    // The result is not needed here: an invalid event is recorded too, and its row's code is
    // returned just the same.
    GravaEvento(t, s, *xml, &codigo);
    return codigo;
}

}  // namespace pm
