#pragma once
#include "platform/core/Currency.h"
#include "platform/paycontrols/model/TBasesFolha.h"

namespace pm {

class TContabilizacaoMGR;
class TValoresMesCalc;

// How a kind of payroll calculated over the month (CalculaFolhaMes: the loose and intermittent
// payrolls, the complements) shows the month's bases on the calculation screens: the kinds differ
// only by these facts.
struct TRegraBasesDoMes {
    // The month carries the 13th salary's bases (a termination in it, the complement's range ...).
    bool decimo13 = false;
    // The month shows its salário-família.
    bool salarioFamilia = true;
    // The IR by the table on the base used and its reduction, of the month and of the 13th.
    bool irDetalhado = false;
    // An IR base below zero (a complement that pays less than the month paid) shows as zero.
    bool irNaoNegativo = false;
    // With the other links' remuneration the INSS base is the whole one (FBINSSNMVNovo).
    bool inssDosVinculos = false;
    // The 13th salary shows the dependants' deduction too.
    bool dependentes13 = false;
    // The deduction shows only beside an IR base.
    bool dependentesComBase = false;
    // What the competence's earlier payrolls took, added to the month's bases.
    struct TAnteriores {
        Currency baseInss, baseFgts, baseIr, baseSalarioFamilia, baseRais, baseInss13, baseFgts13, baseIr13;
    } anteriores{};
};

// The bases and taxes of the month `v` on the bases panels, as `regra` shows them.
TBasesFolha BasesDoMesCalculado(const TValoresMesCalc& v, Currency salarioBase, const TContabilizacaoMGR& contabilizacao,
                                const TRegraBasesDoMes& regra);

}  // namespace pm
