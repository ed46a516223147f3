#include "esocial/events/EventosESocialUnits.h"

#include "esocial/events/TfrConsultaEventosESocial.h"

namespace pm {

std::vector<TPackageUnit> EventosESocialUnits() {
    return {InGroup("eSocial", ClassUnit<TfrConsultaEventosESocial>("UfrConsultaEventosESocial", TClassKind::Consult,
                                                                     "Consulta de eventos do eSocial"))};
}

}  // namespace pm
