#pragma once
#include "calc/general/TfrProcessoProvisao_Padrao.h"

namespace pm {

// "Processo de apuração das provisões de férias": the accrual run of its row.
class TfrProcessoProvisaoFerias : public TfrProcessoProvisao_Padrao {
public:
    explicit TfrProcessoProvisaoFerias(TComponent* owner) : TfrProcessoProvisao_Padrao(owner, DescritorProvisaoFerias()) {}
};

}  // namespace pm
