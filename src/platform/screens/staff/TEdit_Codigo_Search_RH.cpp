/*
 * Finds the company edit by casting each master in turn, passing over plain code edits.
 */
#include "platform/screens/staff/TEdit_Codigo_Search_RH.h"

namespace pm {

TEdit_Codigo_Search_VEK* TEdit_Codigo_Search_RH::EditMaster() const {
    for (TEdit_Codigo_Padrao* master : MasterEdits())
        if (auto* busca = dynamic_cast<TEdit_Codigo_Search_VEK*>(master)) return busca;
    return nullptr;
}

}  // namespace pm
