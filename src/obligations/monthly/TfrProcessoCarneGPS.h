#pragma once
#include "obligations/monthly/TfrProcessoGPS.h"

namespace pm {

// "Guia da previdência social - ^Carnê GPS": the GPS screen's guides one per employee chosen.
class TfrProcessoCarneGPS : public TfrProcessoGPS {
public:
    explicit TfrProcessoCarneGPS(TComponent* owner);

    TLabel* lbCODCOLCON;
    TEdit_Codigo_Search_VEK* edCODCOLCON;
    TEdit* edMaskPis;

protected:
    void SetCriaDaoFactory() override;
    void SetFiltroImposto() override;
};

}  // namespace pm
