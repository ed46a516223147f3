#pragma once
#include "platform/core/TDateTime_VEK.h"
#include "platform/dao/TDAOFactory.h"

namespace pm {

class TComponent;

// The suite's task utility: requests that another process do its work again for a company.
class TTarefaUtil {
public:
    // The GPS of participants of the company must be produced again for the month of `data`
    // (written at once).
    static void setGPSParticipante(const TComponent& owner, int empresa, TDateTime_VEK data);
    // The same request as a statement, to land in the transaction of the save that makes it.
    static SqlCommand ComandoGPSParticipante(int empresa, TDateTime_VEK data);
};

}  // namespace pm
