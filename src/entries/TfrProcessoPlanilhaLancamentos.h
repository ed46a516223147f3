#pragma once
#include "entries/TfrPlanilhaLancamentos.h"

namespace pm {

// The verba-entry worksheet of the normal monthly payroll.
class TfrProcessoPlanilhaLancamentos : public TfrPlanilhaLancamentos {
public:
    explicit TfrProcessoPlanilhaLancamentos(TComponent* owner) : TfrPlanilhaLancamentos(owner, DescritorPlanilhaNormal()) {}
};

}  // namespace pm
