#pragma once
#include "platform/core/TDateTime_VEK.h"

namespace pm {

// Which collective vacations of a company: those starting on `inicio`, of `dias` days when above
// 0, of employee `colaborador` when above 0.
struct TFiltroFeriasColetivas {
    int empresa = 0;
    TDateTime_VEK inicio;
    int dias = 0;
    int colaborador = 0;

    // Company and start are known: a filter without them would take every collective vacation.
    bool Completo() const { return empresa > 0 && !inicio.IsEmpty(); }
};

}  // namespace pm
