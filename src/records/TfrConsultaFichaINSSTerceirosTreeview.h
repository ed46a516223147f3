#pragma once
#include "records/TfrConsultaFichaTerceirosTreeview.h"

namespace pm {

// "Consulta ficha de INSS autônomos": the INSS bases and contributions of the self-employed by the
// references of their services; it only shows them (its edit button is off).
class TfrConsultaFichaINSSTerceirosTreeview : public TfrConsultaFichaTerceirosTreeview {
public:
    explicit TfrConsultaFichaINSSTerceirosTreeview(TComponent* owner);
};

}  // namespace pm
