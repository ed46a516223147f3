#pragma once
#include "calc/general/TfrProcessoProvisao_Padrao.h"

namespace pm {

// "Processo de apuração das provisões de 13º salário": the accrual run of its row.
class TfrProcessoProvisao13Salario : public TfrProcessoProvisao_Padrao {
public:
    explicit TfrProcessoProvisao13Salario(TComponent* owner) : TfrProcessoProvisao_Padrao(owner, DescritorProvisao13()) {}
};

}  // namespace pm
