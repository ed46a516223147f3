#pragma once
#include "records/TfrConsultaFichaVerbaTreeview.h"

namespace pm {

// "Consulta Ficha outras": the other verbas sheet as a tree.
class TfrConsultaFichaOTTreeview : public TfrConsultaFichaVerbaTreeview {
public:
    explicit TfrConsultaFichaOTTreeview(TComponent* owner);
};

}  // namespace pm
