/*
 * Turns one calculated month into the figures of the bases panel. Bases gain what the earlier
 * payrolls took, while taxes stay as this month withheld them. Fields whose flag in the rule is
 * off keep their defaults. The IR bases must be filled before the dependants' deductions, which
 * test them.
 */
#include "platform/paycontrols/calculo/BasesDoMesCalculado.h"

#include <algorithm>

#include "platform/paycontrols/calculo/TValoresMesCalc.h"
#include "platform/paycontrols/model/TContabilizacaoMGR.h"

namespace pm {

TBasesFolha BasesDoMesCalculado(const TValoresMesCalc& v, Currency salarioBase, const TContabilizacaoMGR& contabilizacao,
                                const TRegraBasesDoMes& regra) {
    const TRegraBasesDoMes::TAnteriores& antes = regra.anteriores;
    // The floor applies to the sum, after the earlier base is added: -50 with 200 before shows
    // 150, not 200.
    const auto ir = [&regra](Currency base) { return regra.irNaoNegativo ? std::max(base, Currency()) : base; };
    TBasesFolha b;
    b.FSalarioBase = salarioBase;
    // The whole base replaces the sum, so the earlier payrolls' base is not added to it; at zero
    // the sum is used.
    b.FBaseINSSN = regra.inssDosVinculos && v.FBINSSNMVNovo > Currency() ? v.FBINSSNMVNovo : v.baseInss + antes.baseInss;
    b.FValorINSSN = v.inss;
    b.FBaseFGTSN = v.baseFgts + antes.baseFgts;
    b.FValorFGTSN = v.fgts;
    b.FBaseIRN = ir(v.baseIr + antes.baseIr);
    b.FValorIRN = v.ir;
    if (regra.salarioFamilia) {
        b.FBaseSalFam = v.baseSalarioFamilia + antes.baseSalarioFamilia;
        b.FValorSalFam = v.salarioFamilia;
    }
    b.FBaseRais = v.baseRais + antes.baseRais;
    // This tests the base already floored, so a negative one shown as zero hides the deduction
    // too.
    if (!regra.dependentesComBase || !b.FBaseIRN.IsZero()) b.FValorDepN = v.deducaoDependentes;
    if (regra.irDetalhado) {
        b.FBaseIRBruta = v.FRDadosIRDetalhado.baseBruta;
        b.FValorIRBruto = v.FRDadosIRDetalhado.valorBruto;
        b.FReducaoIR = v.FRDadosIRDetalhado.reducao;
    }
    if (regra.decimo13) {
        b.FBaseINSS13 = v.baseInss13 + antes.baseInss13;
        b.FValorINSS13 = v.inss13;
        b.FBaseFGTS13 = v.baseFgts13 + antes.baseFgts13;
        b.FValorFGTS13 = v.fgts13;
        b.FBaseIR13 = ir(v.baseIr13 + antes.baseIr13);
        b.FValorIR13 = v.ir13;
        // The amount is the month's own deduction, but the 13th's base decides whether it shows.
        if (regra.dependentes13 && (!regra.dependentesComBase || !b.FBaseIR13.IsZero()))
            b.FValorDep13 = v.deducaoDependentes;
        if (regra.irDetalhado) {
            b.FBaseIR13Bruta = v.FRDadosIR13Detalhado.baseBruta;
            b.FValorIR13Bruto = v.FRDadosIR13Detalhado.valorBruto;
            b.FReducaoIR13 = v.FRDadosIR13Detalhado.reducao;
        }
    }
    b.FDebito = contabilizacao.FValor_Debito;
    b.FCredito = contabilizacao.FValor_Credito;
    return b;
}

}  // namespace pm
