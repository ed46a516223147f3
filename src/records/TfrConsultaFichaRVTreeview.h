#pragma once
#include "records/TfrConsultaFichaVerbaTreeview.h"

namespace pm {

// "Consulta Ficha de Rendimentos Variáveis": the variable-income sheet as a tree.
class TfrConsultaFichaRVTreeview : public TfrConsultaFichaVerbaTreeview {
public:
    explicit TfrConsultaFichaRVTreeview(TComponent* owner);
};

}  // namespace pm
