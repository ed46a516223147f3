#pragma once
#include "entries/TfrConsultaPlanLanc.h"

namespace pm {

// The consult of the loose-payroll worksheet's rows: it also brings back the loose type.
class TfrConsultaPlanLancFA : public TfrConsultaPlanLanc {
public:
    explicit TfrConsultaPlanLancFA(TComponent* owner)
        : TfrConsultaPlanLanc(owner, TDescritorConsultaPlanLanc::FolhaAvulsa()) {}
};

}  // namespace pm
