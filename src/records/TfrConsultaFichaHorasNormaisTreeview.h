#pragma once
#include "records/TfrConsultaFichaVerbaTreeview.h"

namespace pm {

// "Consulta ficha de horas normais": the normal hours of hourly employees sheet as a tree.
class TfrConsultaFichaHorasNormaisTreeview : public TfrConsultaFichaVerbaTreeview {
public:
    explicit TfrConsultaFichaHorasNormaisTreeview(TComponent* owner);
};

}  // namespace pm
