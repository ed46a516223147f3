#pragma once
#include "platform/dao/TDAOFactory.h"
#include "platform/vekcontrols/TfrProcesso_Padrao_VEK.h"

namespace pm {

class TEdit_Codigo_Search_VEK;
class TLabel;
class TToolButton;

// The process over a selection of companies: edCODEMP takes codes and ranges ("1;3;5-8") or the
// companies ticked with F11; empty, every company. A selection that is no list of codes is
// refused before the run.
class TfrProcesso_Empresa_Padrao_VEK : public TfrProcesso_Padrao_VEK {
public:
    explicit TfrProcesso_Empresa_Padrao_VEK(TComponent* owner);

    TLabel* lbCODEMP;
    TEdit_Codigo_Search_VEK* edCODEMP;
    TSpeedButton* spConsulta;
    TToolButton* tbSeparadorConsulta;

    // The companies chosen as a condition over `coluna`, every code bound; empty for every company.
    SqlCommand CondicaoEmpresas(std::string_view coluna) const;
    // Whether `empresas` holds no selection or a list of codes; else the person is told and the
    // field takes the focus.
    static bool ValidaEmpresas(TForm& tela, TEdit_Codigo_Search_VEK& empresas);

protected:
    bool PodeIniciarProcesso() override;
};

}  // namespace pm
