#pragma once
#include "platform/core/TDateTime_VEK.h"
#include "platform/paycontrols/model/TBasesFolha.h"
#include "platform/paycontrols/model/TBasesResc.h"
#include "platform/paycontrols/model/TVerbasCalc.h"
#include "platform/screens/paycontrols/TListBases.h"
#include "platform/ui/TObject.h"

namespace pm {

// What a calculation screen hands its bases consult about the calculation shown, beside its key
// edits: its verbas, its bases and taxes, its dates and what its IR took into account.
struct TDadosConsultaBases : TObject {
    // The calculation-type code of the opener (1 normal payroll, 2 salary advance ... 9 termination
    // preview) and whether it is a loose payroll, of the type in its edCODTCA.
    int tipoCalculo = 0;
    bool folhaAvulsa = false;
    TVerbasCalc verbas;
    TBasesFolha bases;
    TDateTime_VEK dataRescisao;
    TDateTime_VEK dataPagamento;
    int refRescisao = 0;  // YYYYMM of a termination the calculation sees, 0 without one
    bool demitidoNoMes = false;
    // The FGTS bases of a termination in the month.
    TBasesResc resc;
    // The IR: the simplified discount of the month, whether the base took it, the legal deductions
    // of this calculation and of the other payments of the IR month, and the employee's settings.
    Currency valorDescSimplificado;
    bool usaDescontoSimplificado = false;
    // The 13th salary taxed apart took the simplified discount.
    bool usaDescontoSimplificadoDecimo = false;
    Currency deducaoFolha, deducaoFolhaAnterior, deducaoDecimo, deducaoDecimoAnterior;
    bool parametroDSColaborador = true;
    bool estrangeiro = false;
    // What the base-detail view shows beside the calculation's own verbas (pMontaBasesTotais): the
    // verbas of the other calculations the bases add up with, the other links' amounts, other IR
    // bases and informative lines; and the base whose tab opens (0: the consult's first).
    TListBases basesComplementares, irOutros, outrasInformacoes, multiplosVinculos;
    int tipoBase = 0;
};

}  // namespace pm
