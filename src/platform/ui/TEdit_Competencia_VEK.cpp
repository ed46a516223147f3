/*
 * A date edit that starts out holding a month and year.
 */
#include "platform/ui/TEdit_Competencia_VEK.h"

namespace pm {

TEdit_Competencia_VEK::TEdit_Competencia_VEK(TComponent* owner) : TEdit_Date_Padrao_VEK(owner) {
    SetTipo(TTipoData::tdCompetencia);
}

}  // namespace pm
