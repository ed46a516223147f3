#pragma once
#include "platform/core/TDateTime_VEK.h"
#include "platform/paycontrols/calculo/TBasesFolha.h"
#include "platform/paycontrols/calculo/TBasesResc.h"
#include "platform/paycontrols/calculo/TVerbasCalc.h"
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
    Currency deducaoFolha, deducaoFolhaAnterior, deducaoDecimo, deducaoDecimoAnterior;
    bool parametroDSColaborador = true;
    bool estrangeiro = false;
};

}  // namespace pm
