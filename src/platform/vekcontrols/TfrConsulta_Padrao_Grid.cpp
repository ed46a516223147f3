/*
 * Keeps a second grid in step with the row selected in the main one, using a second manager that
 * FormCreate obtains after the base has set up the main one.
 */
#include "platform/vekcontrols/TfrConsulta_Padrao_Grid.h"

#include "platform/dao/TDAOFactory.h"

namespace pm {

TfrConsulta_Padrao_Grid::TfrConsulta_Padrao_Grid(TComponent* owner) : TfrConsulta_Padrao_VEK(owner) {
    grGridAggregate = Add<TGrid_Padrao_VEK>("grGridAggregate");
    grGridAggregate->SetTabStop(false);
}

void TfrConsulta_Padrao_Grid::FormCreate() {
    TfrConsulta_Padrao_VEK::FormCreate();
    aggregate_ = SetDAOFactoryAggregate();
}

void TfrConsulta_Padrao_Grid::RegistroSelecionado(int registro) {
    TfrConsulta_Padrao_VEK::RegistroSelecionado(registro);
    if (aggregate_ == nullptr) return;
    if (registro < 0) {
        grGridAggregate->Limpa();
        return;
    }
    // The main manager moves first because RefreshGridAux reads its current row.
    PosicionaDAO(registro);
    RefreshGridAux();
    if (aggregate_->Active())
        grGridAggregate->Carrega(*aggregate_);
    else
        grGridAggregate->Limpa();
}

}  // namespace pm
