#pragma once
#include "entries/TfrConsultaPlanLanc.h"

namespace pm {

// The consult of the salary-advance worksheet's rows.
class TfrConsultaPlanLancAdSal : public TfrConsultaPlanLanc {
public:
    explicit TfrConsultaPlanLancAdSal(TComponent* owner)
        : TfrConsultaPlanLanc(owner, TDescritorConsultaPlanLanc::AdiantamentoSalarial()) {}
};

}  // namespace pm
