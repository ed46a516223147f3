#pragma once
#include "records/TfrConsultaFichaVerbaTreeview.h"

namespace pm {

// "Consulta Ficha de Horas Extras": the overtime sheet as a tree.
class TfrConsultaFichaHETreeview : public TfrConsultaFichaVerbaTreeview {
public:
    explicit TfrConsultaFichaHETreeview(TComponent* owner);
};

}  // namespace pm
