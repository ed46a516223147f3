#pragma once
#include "platform/vekcontrols/TfrConsulta_Padrao_VEK.h"

namespace pm {

// The consult with a detail grid: the aggregate manager (SetDAOFactoryAggregate) lists the detail
// rows of the selected row (RefreshGridAux) in grGridAggregate.
class TfrConsulta_Padrao_Grid : public TfrConsulta_Padrao_VEK {
public:
    explicit TfrConsulta_Padrao_Grid(TComponent* owner);

    TDAOFactory* DAOFactoryAggregate() const { return aggregate_; }

    TGrid_Padrao_VEK* grGridAggregate;

protected:
    // The detail rows' manager, kept with Possui.
    virtual TDAOFactory* SetDAOFactoryAggregate() { return nullptr; }
    // Fills the aggregate manager for the main manager's current row.
    virtual void RefreshGridAux() {}

    void FormCreate() override;
    void RegistroSelecionado(int registro) override;

private:
    TDAOFactory* aggregate_ = nullptr;
};

}  // namespace pm
