#pragma once
#include "calc/general/TfrProcessoProvisaoZerado_Padrao.h"

namespace pm {

const TDescritorProvisaoZerada& DescritorProvisao13Zerada();

// "Inclusão de valores zerados - ^Provisão de 13º ^Salário".
class TfrProcessoProvisao13Zerado : public TfrProcessoProvisaoZerado_Padrao {
public:
    explicit TfrProcessoProvisao13Zerado(TComponent* owner)
        : TfrProcessoProvisaoZerado_Padrao(owner, DescritorProvisao13Zerada()) {}
};

}  // namespace pm
