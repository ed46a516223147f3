#include "platform/vekcontrols/TfrRelatorio_Empresa_Padrao_VEK.h"

#include "platform/ui/TSpeedButton.h"
#include "platform/vekcontrols/TSelecionaFiliais_VEK.h"

namespace pm {

TfrRelatorio_Empresa_Padrao_VEK::TfrRelatorio_Empresa_Padrao_VEK(TComponent* owner)
    : TfrRelatorio_Empresa_Padrao(owner), filiais_(std::make_unique<TSelecionaFiliais_VEK>(*edCODEMP)) {
    spFiliais = Add<TSpeedButton>("spFiliais");
    spFiliais->SetCaption("Filiais");
    spFiliais->SetHint("Seleciona filiais");
    spFiliais->SetEnabled(false);
    filiais_->setSPFiliais(*spFiliais);
}

TfrRelatorio_Empresa_Padrao_VEK::~TfrRelatorio_Empresa_Padrao_VEK() = default;

}  // namespace pm
