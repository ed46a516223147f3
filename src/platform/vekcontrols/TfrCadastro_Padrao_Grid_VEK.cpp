/*
 * Adds the record grid to the register screen at construction.
 */
#include "platform/vekcontrols/TfrCadastro_Padrao_Grid_VEK.h"

namespace pm {

TfrCadastro_Padrao_Grid_VEK::TfrCadastro_Padrao_Grid_VEK(TComponent* owner) : TfrCadastro_Padrao_VEK(owner) { CriaGrid(); }

}  // namespace pm
