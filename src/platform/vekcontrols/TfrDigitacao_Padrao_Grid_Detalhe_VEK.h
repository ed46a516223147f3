#pragma once
#include "platform/vekcontrols/TfrDigitacao_Padrao_Grid_VEK.h"

namespace pm {

// The master-detail entry screen: the master record (the main container: a table and competence,
// say) and its detail rows (the detail container: the bands), the grid showing the master's
// details. The detail's manager writes in the master's transaction, so a detail saved under a
// new master lands with it. With SetAutoPostDetalhe(true), Enter or Tab on the detail's last
// field saves the detail and starts the next one.
class TfrDigitacao_Padrao_Grid_Detalhe_VEK : public TfrDigitacao_Padrao_Grid_VEK {
public:
    explicit TfrDigitacao_Padrao_Grid_Detalhe_VEK(TComponent* owner);

    void SetFieldsContainerDetalhe(TDAOFactory& dao, TFieldsContainer& container);
    TFieldsContainer* ContainerDetalhe() const { return detalhe_; }
    void SetAutoPostDetalhe(bool autoPost);

    // The detail while it holds a record or the focus is in it; else the master.
    TFieldsContainer* ContainerAtivo() const override;

protected:
    TFieldsContainer* ContainerGrid() const override { return detalhe_ != nullptr ? detalhe_ : FieldsContainer(); }

private:
    TFieldsContainer* detalhe_ = nullptr;
    bool autoPost_ = false;
};

}  // namespace pm
