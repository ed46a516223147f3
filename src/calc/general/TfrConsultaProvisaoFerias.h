#pragma once
#include "calc/general/TfrConsultaProvisao_Padrao.h"

namespace pm {

// "Consulta provisões de férias": the stored vacation accruals.
class TfrConsultaProvisaoFerias : public TfrConsultaProvisao_Padrao {
public:
    explicit TfrConsultaProvisaoFerias(TComponent* owner) : TfrConsultaProvisao_Padrao(owner, DescritorProvisaoFerias()) {}
};

}  // namespace pm
