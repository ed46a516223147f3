#pragma once
#include <optional>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/paycontrols/decimo/TResultado13Salario.h"
#include "platform/paycontrols/ferias/TDadosPeriodoAquisitivo.h"
#include "platform/paycontrols/model/TFGTSRescisaoOutros.h"
#include "platform/paycontrols/rescisao/TAvPResc.h"
#include "platform/paycontrols/statutory/InssTable.h"
#include "platform/paycontrols/statutory/IrrfReductionTable.h"
#include "platform/paycontrols/statutory/IrrfTable.h"

namespace pm {

// Everything one termination is calculated from: no database behind it.
struct TEntradaRescisao {
    int codMotESocial = 0;  // eSocial reason of the termination reason (BDCODMOTESRESC)
    TAvPResc tipoAviso = TAvPResc::aprSem_Data;
    TDateTime_VEK dataRescisao;  // the last day of the contract
    // The end a fixed-term contract had (arts. 479, 480); empty for one of no fixed term.
    TDateTime_VEK fimContratoPrazo;
    Currency salarioMensal;
    Currency mediaVariaveis;  // monthly average of the variable pay, for notice, 13th and vacation
    Currency diasAvisoIndenizado;  // as entered ("Dias de aviso indenizado"), half days possible
    int dependentesIR = 0;
    bool aprendiz = false;
    // The contract, its absences and leaves and the vacations already given: the due and the
    // proportional vacation come from its acquisition periods.
    TDadosPeriodoAquisitivo periodos;
    Currency adiantamento13Pago;  // the 13th-salary advance already paid in the year
    // The proportional 13th as the 13th-salary engine calculated it from the stored data (to the
    // projected end of the contract, with the year's averages, leaves and advances); without it
    // the termination calculates it from this entry by the same engine.
    std::optional<TResultado13Salario> decimo13;
    Currency saldoFGTS;           // the FGTS balance for termination purposes
    // The FGTS the GRRF deposits besides the termination's payroll (the month before's ...).
    TFGTSRescisaoOutros fgtsOutros;
    Currency percMultaFGTS;       // the reason's fine (BDPERCMULTAFGTS): 40, 20 or 0
    std::vector<TDateTime_VEK> feriados;  // the company's holidays, for the payment date
};

// The statutory tables of a termination: those of its month and those of its 13th salary.
struct TTabelasRescisao {
    InssTable inss;
    IrrfTable irrf;
    IrrfTable irrf13;
    IrrfReductionTable reducao;
    bool reducaoSeAplica = false;
    bool reducaoSeAplica13 = false;
};

}  // namespace pm
