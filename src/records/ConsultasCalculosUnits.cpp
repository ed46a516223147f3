#include "records/ConsultasCalculosUnits.h"

#include "records/TfrConsultaFolhaNormal.h"

namespace pm {

std::vector<TPackageUnit> ConsultasCalculosUnits() {
    std::vector<TPackageUnit> units;
    units.push_back(ClassUnit<TfrConsultaFolhaNormal>("uConsultaFolhaNormal", TClassKind::Screen,
                                                      "Consulta Cálculos de Folha Normal"));
    return InGroup("Consultas/Cálculos", std::move(units));
}

}  // namespace pm
