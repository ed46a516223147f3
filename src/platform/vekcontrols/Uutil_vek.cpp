#include "platform/vekcontrols/Uutil_vek.h"

#include "platform/vekcontrols/TPackages_Padrao_VEK.h"

namespace pm {

void ApresentacaoTelaOrientacoesRRA(TComponent& owner) {
    if (TPackages_Padrao_VEK::Disponivel(kTelaOrientacoesRRA, owner)) TPackages_Padrao_VEK::CarregaForm(kTelaOrientacoesRRA, &owner);
}

}  // namespace pm
