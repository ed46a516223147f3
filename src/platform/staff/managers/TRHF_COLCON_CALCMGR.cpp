/*
 * Finds the calculation data in force for an employee at a competence. Both public selects share
 * one query and leave the row on the manager's cursor, where the getters read it.
 */
#include "platform/staff/managers/TRHF_COLCON_CALCMGR.h"

#include "platform/staff/contract/RowInForce.h"

namespace pm {

bool TRHF_COLCON_CALCMGR::Select_CalculoIndividual(int empresa, int colaborador, int competencia) {
    return SelectEmVigor(empresa, colaborador, competencia);
}

bool TRHF_COLCON_CALCMGR::Select_CalculoAdiantamentoSalarial(int empresa, int colaborador, int competencia) {
    return SelectEmVigor(empresa, colaborador, competencia);
}

bool TRHF_COLCON_CALCMGR::SelectEmVigor(int empresa, int colaborador, int competencia) {
    // The competence goes last because the RowInForce condition, which takes it, closes the text.
    CommandText("select C.* from KPXF_EMP_TCOL_CALC C where C.BDCODEMP = ? and C.BDCODCOL = ? and " +
                    RowInForce("KPXF_EMP_TCOL_CALC", "C", {"BDCODEMP", "BDCODCOL"}, "BDREFCOL"),
                CommandMode::Open, {empresa, colaborador, CompetenciaDeBusca(competencia)});
    return !IsEmpty();
}

}  // namespace pm
