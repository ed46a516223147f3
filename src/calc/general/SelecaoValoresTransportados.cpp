/*
 * Turns the control a consult was opened from into a single selection, trying the employee edit,
 * then the calculation grid, and opening an empty set when neither applies.
 */
#include "calc/general/SelecaoValoresTransportados.h"

#include "platform/paycontrols/calculo/TValoresTransportadosMGR.h"
#include "platform/screens/paycontrols/TStringGrid_Calculo.h"
#include "platform/screens/staff/TEdit_Codigo_Search_RH.h"

namespace pm {

void SelecionaPeloDono(TValoresTransportadosMGR& dao, const TComponent* owner, int competenciaEstacao) {
    if (const auto* edit = dynamic_cast<const TEdit_Codigo_Search_RH*>(owner); edit && edit->CodigoDeColaborador()) {
        // An employee edit without its company edit selects nothing here and goes on to the tests
        // below, since the query takes both filters together.
        if (const TEdit_Codigo_Search_VEK* empresa = edit->EditMaster()) {
            dao.Selec_Consulta(empresa->GetSQLMultiSelectString("BDCODEMP"), edit->GetSQLMultiSelectString("BDCODCOL"),
                               competenciaEstacao, TValoresTransportadosMGR::kTipoCalculoFolhaNormal);
            return;
        }
    }
    if (const auto* grade = dynamic_cast<const TStringGrid_Calculo*>(owner)) {
        dao.Selec_Consulta({"BDCODEMP = ?", {grade->FEmpresa}}, {"BDCODCOL = ?", {grade->FColaborador}},
                           grade->FRefCalculo, grade->FTipoCalculo);
        return;
    }
    dao.OpenEmpty();
}

}  // namespace pm
