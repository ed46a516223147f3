#include "platform/vekcontrols/TfrDigitacao_Padrao_Grid_Detalhe_VEK.h"

#include "platform/core/Error.h"

namespace pm {

TfrDigitacao_Padrao_Grid_Detalhe_VEK::TfrDigitacao_Padrao_Grid_Detalhe_VEK(TComponent* owner)
    : TfrDigitacao_Padrao_Grid_VEK(owner) {}

void TfrDigitacao_Padrao_Grid_Detalhe_VEK::SetFieldsContainerDetalhe(TDAOFactory& dao, TFieldsContainer& container) {
    if (FieldsContainer() == nullptr) throw Error(ClassName() + ": o container mestre vem antes do detalhe (SetFieldsContainer)");
    container.SetContainerMestre(FieldsContainer());
    container.SetDAOFactory(&dao);
    container.SetAutoPost(autoPost_);
    detalhe_ = &container;
    Acompanha(container);
}

void TfrDigitacao_Padrao_Grid_Detalhe_VEK::SetAutoPostDetalhe(bool autoPost) {
    autoPost_ = autoPost;
    if (detalhe_ != nullptr) detalhe_->SetAutoPost(autoPost);
}

TFieldsContainer* TfrDigitacao_Padrao_Grid_Detalhe_VEK::ContainerAtivo() const {
    if (detalhe_ == nullptr) return FieldsContainer();
    if (detalhe_->Estado() != TEstadoRegistro::Vazio) return detalhe_;
    if (const TWinControl* focused = ActiveControl()) {
        const TCampoContainer* campo = detalhe_->CampoDoControle(focused);
        const TFieldsContainer* mestre = FieldsContainer();
        if (campo != nullptr && (mestre == nullptr || mestre->CampoDoControle(focused) == nullptr)) return detalhe_;
    }
    return FieldsContainer();
}

}  // namespace pm
