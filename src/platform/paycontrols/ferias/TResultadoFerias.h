#pragma once
#include <string>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/paycontrols/statutory/IrrfWithholding.h"

namespace pm {

// The share of a vacation that belongs to one competence: INSS is due in the remuneration of the
// month the days are enjoyed in, and that month's payroll deducts what the vacation withheld.
struct TParcelaMesFerias {
    int competencia = 0;  // YYYYMM
    Currency dias;
    Currency ferias;
    Currency medias;
    Currency terco;
    Currency baseInss;  // ferias + medias + terco of the month
    Currency inss;      // withheld on the vacation for the month
};

struct TResultadoFerias {
    TDateTime_VEK fimGozo;
    TDateTime_VEK dataPagamento;  // two days before the start (art. 145)
    Currency remuneracao;         // salary + averages, per month
    Currency ferias, medias, terco;
    // The double of the days enjoyed after the concessive period (art. 137) and its third:
    // outside the INSS and FGTS bases (Lei 8.212, art. 28, § 9, d), taxed as vacation.
    Currency diasDobro, dobra, tercoDobra;
    Currency abono, tercoAbono;   // outside the INSS and IRRF bases (art. 144)
    Currency adiantamento13;
    int avosAdiantamento13 = 0;
    std::vector<TParcelaMesFerias> meses;
    Currency baseInss, inss;
    Currency baseFgts, fgts;
    IrrfWithholding irrf;
    Currency baseIr, ir;
    Currency proventos, descontos, liquido;
    // What keeps the vacation from being calculated (a missing table), in Portuguese.
    std::vector<std::string> erros;

    // The dependants deducted from the IR base (none when the simplified discount replaced them).
    Currency DeducaoDependentes() const {
        return irrf.deduction == IrrfDeduction::Legal ? irrf.legalDeductions - inss : Currency();
    }
};

}  // namespace pm
