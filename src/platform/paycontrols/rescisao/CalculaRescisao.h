#pragma once
#include "platform/paycontrols/rescisao/TEntradaRescisao.h"
#include "platform/paycontrols/rescisao/TResultadoRescisao.h"

namespace pm {

// One termination from its inputs alone, by the rules of its eSocial reason:
//  - balance of salary: the days of the commercial month up to the termination;
//  - the indemnified notice: remuneration / 30 x the days entered; the one the employee owes
//    (30 days) deducted when not worked;
//  - half of the remaining remuneration of a fixed term ended early (art. 479 paid, art. 480
//    deducted);
//  - the proportional 13th through the 13th-salary engine, to the projected end of the contract
//    (half of it in a reciprocal fault), taxed apart; the advance paid deducted;
//  - due vacation (in double when its granting period ended, art. 137) and proportional vacation
//    (art. 146), each with its third, through the vacation engine's periods and amounts;
//  - INSS and IRRF of the month on the balance of salary alone, and of the 13th apart; the
//    indemnified notice and vacation are outside both bases;
//  - FGTS of the month, of the notice and of the 13th, and the fine on the balance for
//    termination purposes with those deposits.
// Every amount is rounded once, to cents, half up.
TResultadoRescisao CalculaRescisao(const TEntradaRescisao& entrada, const TTabelasRescisao& tabelas);

}  // namespace pm
