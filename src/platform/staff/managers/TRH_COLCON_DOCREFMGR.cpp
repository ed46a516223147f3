/*
 * Opens the document row in force for an employee at a competence; getPis then takes the PIS from
 * the row that Select_Documentos leaves current.
 */
#include "platform/staff/managers/TRH_COLCON_DOCREFMGR.h"

#include "platform/staff/contract/RowInForce.h"

namespace pm {

bool TRH_COLCON_DOCREFMGR::Select_Documentos(int empresa, int colaborador, int competencia) {
    CommandText("select D.* from KPX_EMP_TCOLCON_DOCREF D where D.BDCODEMP = ? and D.BDCODCOL = ? and " +
                    RowInForce("KPX_EMP_TCOLCON_DOCREF", "D", {"BDCODEMP", "BDCODCOL"}, "BDREFCOL"),
                CommandMode::Open, {empresa, colaborador, CompetenciaDeBusca(competencia)});
    return !IsEmpty();
}

std::string TRH_COLCON_DOCREFMGR::getPis(int empresa, int colaborador) {
    // The default competence 0 asks for the latest row, and GetPISCOL is read only once a row is
    // known to be there.
    return Select_Documentos(empresa, colaborador) ? GetPISCOL() : std::string();
}

}  // namespace pm
