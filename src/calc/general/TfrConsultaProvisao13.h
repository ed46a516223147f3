#pragma once
#include "calc/general/TfrConsultaProvisao_Padrao.h"

namespace pm {

// "Consulta provisões de 13º salário": the stored 13th-salary accruals.
class TfrConsultaProvisao13 : public TfrConsultaProvisao_Padrao {
public:
    explicit TfrConsultaProvisao13(TComponent* owner) : TfrConsultaProvisao_Padrao(owner, DescritorProvisao13()) {}
};

}  // namespace pm
