#include "platform/paycontrols/decimo/Calcula13Salario.h"

#include <algorithm>

#include "platform/core/Error.h"
#include "platform/paycontrols/statutory/FgtsDeposit.h"
#include "platform/paycontrols/statutory/InssContribution.h"
#include "platform/paycontrols/statutory/ArredondamentoFolha.h"

namespace pm {
namespace {

constexpr int kDiasQueContamMes = 15;

int DiasEntre(const TDateTime_VEK& de, const TDateTime_VEK& ate) {
    return ate < de ? 0 : TDateTime_VEK::DaysBetween_VEK(de, ate, true);
}

}  // namespace

void Tributa13Salario(TResultado13Salario& r, const TEntrada13Salario& e, const TTabelas13Salario& tabelas) {
    if (tabelas.inss.bands.empty()) {
        r.erros.push_back("Tabela de INSS não cadastrada para a competência do 13º salário.");
        return;
    }
    if (tabelas.irrf.bands.empty()) {
        r.erros.push_back("Tabela de IRRF não cadastrada para a competência do 13º salário.");
        return;
    }
    const InssContribution inss = CalculateInss(tabelas.inss, r.bruto, e.baseInssOutrosVinculos);
    r.baseInss = inss.base;
    if (!e.baseInssOutrosVinculos.IsZero()) r.baseInssMultiplosVinculos = r.bruto + e.baseInssOutrosVinculos;
    r.inss = inss.contribution;
    r.baseFgts = r.bruto;
    r.fgts = FgtsDeposit(r.baseFgts, e.aprendiz);

    // Exclusively at source on the 13th alone, in the month it is paid off, with the deductions of
    // the monthly withholding: its INSS, dependants and alimony (Lei 8.134/1990 art. 16). The
    // simplified monthly discount of Lei 14.663/2023 replaces those deductions in the monthly
    // withholding where it taxes less, and the 13th's withholding follows that calculation with
    // its own income, so it keeps the discount too, measured against the 13th's own deductions.
    r.irrf = CalculateIrrf(tabelas.irrf, tabelas.reducao,
                           {r.bruto, r.inss, e.dependentesIR, r.pensaoAlimenticia, tabelas.reducaoSeAplica});
    r.baseIr = r.irrf.base;
    r.ir = IrrfWithheld(tabelas.irrf, r.irrf.tax);
    r.deducaoDependentes = r.irrf.deduction == IrrfDeduction::Legal
                               ? r.irrf.legalDeductions - r.inss - r.pensaoAlimenticia
                               : Currency();

    const Currency disponivel = std::max(Currency(), r.bruto - r.inss - r.ir);
    const Currency adiantamentos = e.adiantamento + e.adiantamentoFerias;
    r.adiantamento = std::min(adiantamentos, disponivel);
    r.estouro = adiantamentos - r.adiantamento;

    r.proventos = r.bruto;
    r.descontos = r.inss + r.ir + r.adiantamento;
    r.liquido = r.proventos - r.descontos;
}

TDiferenca13 Diferenca13Pago(const TResultado13Salario& total, const T13Pago& pago) {
    const auto positiva = [](Currency valor) { return std::max(Currency(), valor); };
    TDiferenca13 d;
    d.salario = total.salario13 - pago.salario;
    d.medias = total.medias13 - pago.medias;
    if (d.medias.Sign() < 0) std::swap(d.salario, d.medias);
    if (d.salario.Sign() < 0) {
        d.medias += d.salario;
        d.salario = Currency();
    }
    d.salario = positiva(d.salario);
    d.medias = positiva(d.medias);
    d.bruto = d.salario + d.medias;
    d.baseInss = d.bruto;
    d.inss = positiva(total.inss - pago.inss);
    d.baseIr = positiva(total.baseIr - pago.baseIr);
    d.ir = positiva(total.ir - pago.ir);
    return d;
}

int Avos13Salario(int ano, const TDateTime_VEK& admissao, const TDateTime_VEK& fimContrato,
                  const std::vector<TPeriodoSem13>& afastamentos, const std::vector<TDateTime_VEK>& faltas) {
    const auto afastado = [&](const TDateTime_VEK& dia) {
        return std::any_of(afastamentos.begin(), afastamentos.end(), [&](const TPeriodoSem13& a) {
            return a.inicio <= dia && (a.fim.IsEmpty() || dia <= a.fim);
        });
    };
    int avos = 0;
    for (int mes = 1; mes <= 12; ++mes) {
        TDateTime_VEK de = TDateTime_VEK::FromYmd(ano, mes, 1);
        TDateTime_VEK ate = de.LastDayOfMonth();
        if (!admissao.IsEmpty()) de = std::max(de, admissao);
        if (!fimContrato.IsEmpty()) ate = std::min(ate, fimContrato);
        int dias = DiasEntre(de, ate);
        for (const TPeriodoSem13& a : afastamentos) {
            const TDateTime_VEK fim = a.fim.IsEmpty() ? ate : std::min(a.fim, ate);
            dias -= DiasEntre(std::max(a.inicio, de), fim);
        }
        // a day of a leave is out already
        dias -= static_cast<int>(std::count_if(faltas.begin(), faltas.end(), [&](const TDateTime_VEK& dia) {
            return de <= dia && dia <= ate && !afastado(dia);
        }));
        if (dias >= kDiasQueContamMes) ++avos;
    }
    return avos;
}

TResultado13Salario Calcula13Salario(const TEntrada13Salario& e, const TTabelas13Salario& tabelas) {
    if (e.ano <= 0) throw Error("Calcula13Salario: ano não informado");
    TResultado13Salario r;
    r.avos = Avos13Salario(e.ano, e.admissao, e.fimContrato, e.afastamentos, e.faltas) + e.avosAnoSeguinte;
    r.salario13 = e.salarioMensal.Prorated(r.avos, 12, 2, kArredondamento);
    // the average printed, by the twelfths: the one rounding of the 13th's part
    r.mediaVariaveis = e.mediaVariaveis;
    r.medias13 = e.mediaVariaveis.Prorated(r.avos, 12, 2, kArredondamento);
    r.bruto = r.salario13 + r.medias13;
    if (r.bruto.IsZero()) return r;
    if (e.pago.bruto.IsZero()) {
        Tributa13Salario(r, e, tabelas);
        return r;
    }

    // The 13th paid in the year settled its advances: the whole year's 13th taxed on the whole,
    // less what that one paid and withheld.
    TEntrada13Salario semAdiantamentos = e;
    semAdiantamentos.adiantamento = semAdiantamentos.adiantamentoFerias = Currency();
    Tributa13Salario(r, semAdiantamentos, tabelas);
    if (!r.erros.empty()) return r;
    const TDiferenca13 d = Diferenca13Pago(r, e.pago);
    r.avosPagos = e.pago.avos;
    r.brutoPago = e.pago.bruto;
    r.salario13 = d.salario;
    r.medias13 = d.medias;
    r.bruto = d.bruto;
    r.baseInss = d.baseInss;
    r.inss = d.inss;
    r.baseIr = d.baseIr;
    r.ir = d.ir;
    r.baseFgts = r.bruto;
    r.fgts = FgtsDeposit(r.baseFgts, e.aprendiz);
    r.adiantamento = r.estouro = Currency();
    r.proventos = r.bruto;
    r.descontos = r.inss + r.ir;
    r.liquido = r.proventos - r.descontos;
    return r;
}

}  // namespace pm
