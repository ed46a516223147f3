#include "entries/PlanilhaUnits.h"

#include "entries/TfrProcessoPlanilhaLancamentos.h"
#include "entries/TfrProcessoPlanilhaLancamentosAdSal.h"
#include "entries/TfrProcessoPlanilhaLancamentosFA.h"

namespace pm {

std::vector<TPackageUnit> PlanilhaUnits() {
    return InGroup("Lançamentos/Planilhas",
                   std::vector<TPackageUnit>{
                       ClassUnit<TfrProcessoPlanilhaLancamentos>("uProcessoPlanilhaLancamentos", TClassKind::Process,
                                                                 DescritorPlanilhaNormal().caption),
                       ClassUnit<TfrProcessoPlanilhaLancamentosFA>("uProcessoPlanilhaLancamentosFA", TClassKind::Process,
                                                                   DescritorPlanilhaFA().caption),
                       ClassUnit<TfrProcessoPlanilhaLancamentosAdSal>(
                           "uProcessoPlanilhaLancamentosAdSal", TClassKind::Process, DescritorPlanilhaAdSal().caption)});
}

}  // namespace pm
