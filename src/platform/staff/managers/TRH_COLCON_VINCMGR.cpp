/*
 * Opens the employee's class link in force at a competence and leaves it current for the getters.
 */
#include "platform/staff/managers/TRH_COLCON_VINCMGR.h"

#include "platform/staff/contract/RowInForce.h"

namespace pm {

bool TRH_COLCON_VINCMGR::Select_CadFichaIR(int empresa, int colaborador, int competencia) {
    // The left join keeps a link whose class code has no row in KPX_BASE_TCLASSE; BDDESCCLA and
    // BDGRUPOCLA are then null.
    CommandText("select V.*, CLA.BDDESCCLA, CLA.BDGRUPOCLA from KPX_EMP_TCOLCON_VINC V "
                "left join KPX_BASE_TCLASSE CLA on CLA.BDCODCLA = V.BDCODCLA "
                "where V.BDCODEMP = ? and V.BDCODCOL = ? and " +
                    RowInForce("KPX_EMP_TCOLCON_VINC", "V", {"BDCODEMP", "BDCODCOL"}, "BDREFCOL"),
                CommandMode::Open, {empresa, colaborador, CompetenciaDeBusca(competencia)});
    return !IsEmpty();
}

}  // namespace pm
