#include "entries/AdiantamentoFixoUnits.h"

#include "entries/TfrConsultaLancamentoAdSalFixo.h"
#include "entries/TfrLancamentoAdSalFixo.h"

namespace pm {

std::vector<TPackageUnit> AdiantamentoFixoUnits() {
    return InGroup("Lançamentos/Adiantamento salarial",
                   std::vector<TPackageUnit>{
                       ClassUnit<TfrLancamentoAdSalFixo>("uLancamentoAdSalFixo", TClassKind::Screen,
                                                         "Lançamento de valores de adiantamento salarial"),
                       UnderRightOf<TfrLancamentoAdSalFixo>(ClassUnit<TfrConsultaLancamentoAdSalFixo>(
                           "uConsultaLancamentoAdSalFixo", TClassKind::Consult, "Consulta de lançamentos de adiantamento salarial")),
                   });
}

}  // namespace pm
