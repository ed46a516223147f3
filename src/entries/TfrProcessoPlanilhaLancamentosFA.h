#pragma once
#include "entries/TfrPlanilhaLancamentos.h"

namespace pm {

// The verba-entry worksheet of the loose payroll of a chosen loose-payroll type.
class TfrProcessoPlanilhaLancamentosFA : public TfrPlanilhaLancamentos {
public:
    explicit TfrProcessoPlanilhaLancamentosFA(TComponent* owner) : TfrPlanilhaLancamentos(owner, DescritorPlanilhaFA()) {}
};

}  // namespace pm
