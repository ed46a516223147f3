/*
 * Passes the owner on to TfrIntegracao_Padrao and adds no behaviour of its own.
 */
#include "platform/screens/staff/TfrIntegracao_Padrao_RH.h"

namespace pm {

TfrIntegracao_Padrao_RH::TfrIntegracao_Padrao_RH(TComponent* owner) : TfrIntegracao_Padrao(owner) {}

}  // namespace pm
