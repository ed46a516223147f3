#pragma once
#include <map>
#include <optional>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/paycontrols/statutory/InssTable.h"
#include "platform/paycontrols/statutory/IrrfReductionTable.h"
#include "platform/paycontrols/statutory/IrrfTable.h"

namespace pm {

// Proportionality of the 13th-salary advance paid with the vacation (the index of the screen's combo).
enum class TProporcAd13 { pa13_AteMesAtual = 0, pa13_AteDezembro = 1, pa13_Apos1701 = 2 };

// Values of the vacation's own pay items the person fixed in the grid: they replace what the days
// give, the thirds follow the pay as fixed unless fixed themselves, and INSS and IRRF are
// calculated again on them.
struct TFixadosFerias {
    std::optional<Currency> ferias, medias, terco, dobra, tercoDobra, abono, tercoAbono, adiantamento13;
};

// Everything one vacation is calculated from: no database behind it.
struct TEntradaFerias {
    Currency salarioMensal;
    Currency mediaVariaveis;  // monthly average of the variable pay of the acquisition period (art. 142)
    TDateTime_VEK iniGozo;    // empty: a vacation of abono only
    Currency diasGozo;        // days x 10000
    // The holidays of the employee's union from the start on: no vacation day falls on them, so
    // they carry the end further (the union's agreement).
    std::vector<TDateTime_VEK> feriadosSindicato;
    TDateTime_VEK fimGozo;    // the end as entered; empty: worked out from the days and those holidays
    // The days off by holiday at the employee's place in the month before the start: the payment
    // falls on none of them.
    std::vector<TDateTime_VEK> feriados;
    Currency diasAbono;
    // The last day the period's vacation could be granted (CLT art. 134): the days enjoyed after
    // it are paid in double (art. 137; TST Súmula 81). Empty: none in double.
    TDateTime_VEK fimPeriodoConcessivo;
    int dependentesIR = 0;
    bool aprendiz = false;  // FGTS at 2 % (Lei 8.036, art. 15, § 7)
    bool calculaAdiantamento13 = false;
    TProporcAd13 proporcAd13 = TProporcAd13::pa13_AteMesAtual;
    Currency percAd13 = Currency::FromInteger(50);
    TDateTime_VEK admissao;
    // The month the 13th advance is reckoned to, and the abono's when there is no enjoyment.
    int refPagamento = 0;  // YYYYMM
    TFixadosFerias fixados;
    // The vacations paid with this one earlier in the same run (the periods of one collective
    // vacation): the IRRF is that of them all together, less what they withheld.
    struct TIrAnterior {
        Currency tributavel, inss, ir;
    } irAnterior;
    // What the employee's other vacations took of the INSS of a competence (YYYYMM): the month's
    // contribution is one progressive calculation over all of them, less what they withheld.
    struct TInssAnterior {
        Currency base, inss;
    };
    std::map<int, TInssAnterior> inssAnterior;
};

// The statutory tables of a vacation: INSS of each competence its days fall in, IRRF of the payment.
struct TTabelasFerias {
    std::map<int, InssTable> inssPorCompetencia;  // by YYYYMM
    IrrfTable irrf;
    IrrfReductionTable reducao;
    bool reducaoSeAplica = false;  // the reduction covers the vacation calculation
};

}  // namespace pm
