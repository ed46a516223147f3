/*
 * Decides from a company's row whether the reduction applies: a missing row, or a value other than
 * TRUE, does not exclude it.
 */
#include "platform/paycontrols/notas/TKPXF_BASE_TEMPMP932MGR.h"

namespace pm {

void TKPXF_BASE_TEMPMP932MGR::Select_Lancamento(int empresa) { Select(Filter().Where("BDCODEMP", empresa)); }

bool TKPXF_BASE_TEMPMP932MGR::GetNAOAPLICAMP932_Bool() const {
    return !IsEmpty() && FN("BDNAOAPLICAMP932").AsString() == "TRUE";
}

bool TKPXF_BASE_TEMPMP932MGR::ReducaoAplicada(int empresa, int competencia) {
    // Both end months count; outside them no row is selected.
    if (competencia < 202004 || competencia > 202006) return false;
    Select_Lancamento(empresa);
    return !GetNAOAPLICAMP932_Bool();
}

}  // namespace pm
