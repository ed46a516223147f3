/*
 * Runs the payroll engine for a single employee and month: selects him, lets the caller set up the
 * run, then calculates from stored data or from the grid's rows. An employee outside the selection
 * ends the run before the callback or any calculation.
 */
#include "platform/paycontrols/calculo/TMesIndividualFolhaNormal.h"

#include "platform/core/TReferencia_VEK.h"
#include "platform/paycontrols/calculo/TCalculo_FolhaNormal.h"
#include "platform/paycontrols/model/TInconsistenciasCalc.h"
#include "platform/staff/contract/TParCalculo.h"
#include "platform/staff/contract/TTabelasCalculo.h"

namespace pm {

bool TMesIndividualFolhaNormal::Calcula(TCalculo_FolhaNormal& motor, int empresa, int colaborador,
                                        int referencia, TInconsistenciasCalc& lista,
                                        const std::function<void()>& posicionado, TListaVerbasGrid* editadas,
                                        bool alterado) {
    // The engine reads the tables through the whole run.
    TTabelasCalculo tabelas;
    TParCalculo par;
    par.wFiltraRescisoes = 1;
    par.wRecalcula = true;
    par.wIntermitentes = 1;
    const TReferencia_VEK mes(referencia);
    const std::string competencia = mes.GetParseToStr(FmtMonthYear);
    // Emptied before the selection, so that whatever the selection reports stays in the list ahead
    // of the error added below.
    lista.Clear();
    motor.Select_Calc(TSelecaoCalculo::DoColaborador(mes.GetAnoMesDB(), empresa, colaborador), tabelas, par);
    if (motor.Eof()) {
        lista.Add_Erro(empresa, colaborador,
                       "O colaborador " + std::to_string(colaborador) + " não faz parte do cálculo da competência " +
                           competencia + ".");
        return false;
    }
    if (posicionado) posicionado();
    if (editadas == nullptr) {
        motor.Execute();
    } else {
        // The pending calculation has to go before ExecuteCalc stores its own from the changed
        // rows.
        if (alterado) motor.RollbackCalculo();
        motor.ExecuteCalc(*editadas);
    }
    return true;
}

}  // namespace pm
