#pragma once
#include "calc/general/TfrProcessoProvisaoZerado_Padrao.h"

namespace pm {

const TDescritorProvisaoZerada& DescritorProvisaoFeriasZerada();

// "Inclusão de valores zerados - ^Provisão de férias".
class TfrProcessoProvisaoFeriasZerado : public TfrProcessoProvisaoZerado_Padrao {
public:
    explicit TfrProcessoProvisaoFeriasZerado(TComponent* owner)
        : TfrProcessoProvisaoZerado_Padrao(owner, DescritorProvisaoFeriasZerada()) {}
};

}  // namespace pm
