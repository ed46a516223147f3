#pragma once
#include "platform/core/Currency.h"

namespace pm {

// The detailed IR of the month: the tax by the table on the base used, and the reduction.
struct TDadosIRDetalhado {
    Currency baseBruta;
    Currency valorBruto;
    Currency reducao;
    bool operator==(const TDadosIRDetalhado&) const = default;
};

// The bases and statutory values of one employee's calculated month, which the screens read
// from the engine (GetIntCalc) after a run. The normal payroll pays a 13th salary only with a
// termination of the month, taxed apart; of a vacation it shows the month's share.
class TValoresMesCalc {
public:
    Currency GetLiquido() const { return liquido; }
    Currency GetTotalProventos() const { return proventos; }
    Currency GetTotalDescontos() const { return descontos; }
    Currency GetBaseINSS() const { return baseInss; }
    Currency GetValorINSS() const { return inss; }
    // The remuneration of the employee's other links, contributed on there.
    Currency GetBaseMV() const { return baseInssOutrosVinculos; }
    Currency GetBaseFGTS() const { return baseFgts; }
    Currency GetValorFGTS() const { return fgts; }
    Currency GetBaseIR() const { return baseIr; }
    Currency GetValorIR() const { return ir; }
    Currency GetAliquotaIR() const { return aliquotaIr; }
    Currency GetBaseSalFam() const { return baseSalarioFamilia; }
    Currency GetValorSalFam() const { return salarioFamilia; }
    Currency GetBaseRais() const { return baseRais; }
    Currency GetDepIrCalcN() const { return deducaoDependentes; }
    Currency GetDepIrCalcFe() const { return {}; }
    Currency GetDepIrCalc13() const { return {}; }
    Currency GetBaseINSS13() const { return baseInss13; }
    Currency GetValorINSS13() const { return inss13; }
    Currency GetBaseIR13() const { return baseIr13; }
    Currency GetValorIR13() const { return ir13; }
    Currency GetBaseFGTS13() const { return baseFgts13; }
    Currency GetValorFGTS13() const { return fgts13; }
    // The vacation of the month: its INSS base, and the INSS it withheld (deducted here).
    Currency GetBaseINSSFer() const { return baseInssFerias; }
    Currency GetValorINSSFer() const { return inssFerias; }
    Currency GetBaseIRFer() const { return {}; }
    Currency GetValorIRFer() const { return {}; }
    Currency GetBaseFGTSFer() const { return {}; }
    Currency GetValorFGTSFer() const { return {}; }

    Currency liquido, proventos, descontos;
    // Carried to the next month: what the net pay was rounded up by, and the deductions above
    // the earnings.
    Currency arredondamento, estouro;
    Currency salarioBase;  // the monthly salary of the contract
    Currency baseInss, inss, baseInssOutrosVinculos;
    Currency baseInssFerias, inssFerias;
    Currency baseFgts, fgts;
    Currency baseIr, ir, aliquotaIr, deducaoDependentes, pensaoAlimenticia;
    Currency rendimentoIr;  // the taxable income before the deductions
    Currency rendimentoIr13;  // the same of the 13th salary taxed apart
    Currency baseSalarioFamilia, salarioFamilia;
    Currency baseRais;
    Currency baseInss13, inss13, baseIr13, ir13, baseFgts13, fgts13;
    // The FGTS of a termination of the month: the notice's, what the rescission guide deposits
    // (the base of the fine) and its fine.
    Currency fgtsAvisoIndenizado, baseMultaFGTS, multaFGTS;
    // The IR-exempt indemnities of a termination of the month (notice, indemnified vacations and
    // their third, other indemnities), in the IR sheet apart from the taxable income.
    Currency indenizacoesRescisao;
    int diasTrabalhados = 0;
    int diasAfastado = 0;  // the days of the month the employee was on leave
    bool descontoSimplificado = false;  // the IR base took the simplified discount
    Currency valorDescontoSimplificado;  // the discount the table gives, when taken
    bool descontoSimplificado13 = false;  // the 13th salary taxed apart took it
    // INSS base of this link with the other links' remuneration; zero without other links.
    Currency FBINSSNMVNovo;
    Currency FBINSS13MVNovo;
    TDadosIRDetalhado FRDadosIRDetalhado;
    TDadosIRDetalhado FRDadosIR13Detalhado;
};

}  // namespace pm
