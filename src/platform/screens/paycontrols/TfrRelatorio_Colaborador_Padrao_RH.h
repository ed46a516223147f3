#pragma once
#include "platform/screens/paycontrols/TfrRelatorio_Colaborador_Padrao_Folha_Filtro.h"
#include "platform/ui/TGroupBox.h"

namespace pm {

// The HR report of the employees of a company by company, employee and ordering alone: the filter
// group is not offered.
class TfrRelatorio_Colaborador_Padrao_RH : public TfrRelatorio_Colaborador_Padrao_Folha_Filtro {
public:
    explicit TfrRelatorio_Colaborador_Padrao_RH(TComponent* owner) : TfrRelatorio_Colaborador_Padrao_Folha_Filtro(owner) {
        gbcFiltrosRelatorios->SetVisible(false);
    }
};

}  // namespace pm
