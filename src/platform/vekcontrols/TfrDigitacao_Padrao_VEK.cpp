#include "platform/vekcontrols/TfrDigitacao_Padrao_VEK.h"

namespace pm {

TfrDigitacao_Padrao_VEK::TfrDigitacao_Padrao_VEK(TComponent* owner) : TfrCadastro_Padrao_VEK(owner) {
    for (TSpeedButton* button : {spPrimeiro, spAnterior, spProximo, spUltimo}) button->SetVisible(false);
}

}  // namespace pm
