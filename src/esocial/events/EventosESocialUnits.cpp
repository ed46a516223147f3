/*
 * Builds the list that presents the eSocial event screens to the program under the "eSocial"
 * group: the consult of the event log and the initial export process, each bound to its form
 * class, unit name and caption.
 */
#include "esocial/events/EventosESocialUnits.h"

#include "esocial/events/TfrConsultaEventosESocial.h"
#include "esocial/events/TfrProcessoExportacaoInicialeSocial.h"

namespace pm {

std::vector<TPackageUnit> EventosESocialUnits() {
    return InGroup("eSocial", {ClassUnit<TfrConsultaEventosESocial>("UfrConsultaEventosESocial", TClassKind::Consult,
                                                                    "Consulta de eventos do eSocial"),
                               ClassUnit<TfrProcessoExportacaoInicialeSocial>("UfrProcessoExportacaoInicialeSocial",
                                                                              TClassKind::Process,
                                                                              "Exportação inicial do eSocial")});
}

}  // namespace pm
