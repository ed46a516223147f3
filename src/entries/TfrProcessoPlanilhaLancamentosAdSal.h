#pragma once
#include "entries/TfrPlanilhaLancamentos.h"

namespace pm {

// The verba-entry worksheet of the salary advance.
class TfrProcessoPlanilhaLancamentosAdSal : public TfrPlanilhaLancamentos {
public:
    explicit TfrProcessoPlanilhaLancamentosAdSal(TComponent* owner) : TfrPlanilhaLancamentos(owner, DescritorPlanilhaAdSal()) {}
};

}  // namespace pm
