#pragma once

namespace pm {

// What a kind of termination pays, by its eSocial reason (table 19, BDCODMOTESRESC of the
// termination reason). The FGTS fine is the reason row's own rate (Lei 8.036 art. 18).
struct TRegrasMotivoRescisao {
    int codMotESocial = 0;
    // The employer gives the notice: proportional to the years of service (Lei 12.506) and, when
    // indemnified, projected into the length of service (CLT art. 487, § 1).
    bool avisoDoEmpregador = false;
    // The employee gives it: 30 days, which the employer may deduct when not worked (art. 487, § 2).
    bool avisoDoEmpregado = false;
    // Only half of the indemnified notice (art. 484-A, I, a; reciprocal fault, TST Súmula 14).
    bool metadeAviso = false;
    bool pagaDecimo13 = false;
    bool pagaFeriasProporcionais = false;
    // Reciprocal fault pays half of the 13th and of the proportional vacation too.
    bool metadeProporcionais = false;
    // Early end of a fixed-term contract: +1 the employer pays half of the remaining remuneration
    // (art. 479), -1 the employee owes it (art. 480), 0 neither.
    int indenizacaoPrazo = 0;
};

// The rules of an eSocial termination reason; nullptr for a reason they do not cover.
const TRegrasMotivoRescisao* RegrasMotivoRescisao(int codMotESocial);

}  // namespace pm
