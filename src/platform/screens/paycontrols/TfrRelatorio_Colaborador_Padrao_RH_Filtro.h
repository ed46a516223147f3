#pragma once
#include "platform/screens/paycontrols/TfrRelatorio_Colaborador_Padrao_Folha_Filtro.h"

namespace pm {

// The HR report of the employees of a company: company, employee, ordering and the filter group
// (situation, union, class, function, cost centre), as the payroll's employee report has them.
class TfrRelatorio_Colaborador_Padrao_RH_Filtro : public TfrRelatorio_Colaborador_Padrao_Folha_Filtro {
public:
    explicit TfrRelatorio_Colaborador_Padrao_RH_Filtro(TComponent* owner)
        : TfrRelatorio_Colaborador_Padrao_Folha_Filtro(owner) {}
};

}  // namespace pm
