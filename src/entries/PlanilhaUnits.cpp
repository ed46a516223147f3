#include "entries/PlanilhaUnits.h"

#include "entries/TfrProcessoPlanilhaLancamentos.h"
#include "entries/TfrProcessoPlanilhaLancamentosAdSal.h"
#include "entries/TfrProcessoPlanilhaLancamentosFA.h"
#include "entries/TfrRelatorioPlanilhaLancamentos.h"

namespace pm {

std::vector<TPackageUnit> PlanilhaUnits() {
    return InGroup("Lançamentos/Planilhas",
                   std::vector<TPackageUnit>{
                       ClassUnit<TfrProcessoPlanilhaLancamentos>("uProcessoPlanilhaLancamentos", TClassKind::Process,
                                                                 DescritorPlanilhaNormal().caption),
                       ClassUnit<TfrProcessoPlanilhaLancamentosFA>("uProcessoPlanilhaLancamentosFA", TClassKind::Process,
                                                                   DescritorPlanilhaFA().caption),
                       ClassUnit<TfrProcessoPlanilhaLancamentosAdSal>(
                           "uProcessoPlanilhaLancamentosAdSal", TClassKind::Process, DescritorPlanilhaAdSal().caption),
                       ClassUnit<TfrRelatorioPlanilhaLancamentos>("uRelatorioPlanilhaLancamentos", TClassKind::Report,
                                                                  "Relatório de dados da planilha de lançamentos")});
}

}  // namespace pm
