#include "entries/MultiplosVinculosAutUnits.h"

#include "entries/TfrCadMVAut.h"
#include "entries/TfrConsMVAut.h"
#include "entries/TfrFiltroOrganizaMultiplosVinculos.h"
#include "entries/TfrOrganizaMultiplosVinculosTreeView.h"

namespace pm {

std::vector<TPackageUnit> MultiplosVinculosAutUnits() {
    // The organiser, the automation and its consult serve the filter: whoever may organise may use them.
    // The consult's menu title differs from its caption, which the entries' consult already takes.
    return InGroup("Lançamentos/Múltiplos vínculos",
                   std::vector<TPackageUnit>{
                       ClassUnit<TfrFiltroOrganizaMultiplosVinculos>("uFiltroOrganizaMultiplosVinculos", TClassKind::Process,
                                                                     "Múltiplo vínculo automático - (INSS)"),
                       UnderRightOf<TfrFiltroOrganizaMultiplosVinculos>(ClassUnit<TfrOrganizaMultiplosVinculosTreeView>(
                           "uOrganizaMultiplosVinculosTreeView", TClassKind::Screen, "Múltiplo vínculo automático (INSS)")),
                       UnderRightOf<TfrFiltroOrganizaMultiplosVinculos>(ClassUnit<TfrCadMVAut>(
                           "uCadMVAut", TClassKind::Screen, "Cadastro de múltiplo vínculo automático (INSS)")),
                       UnderRightOf<TfrFiltroOrganizaMultiplosVinculos>(ClassUnit<TfrConsMVAut>("uConsMVAut", TClassKind::Consult,
                                                                         "Consulta das automações de múltiplo vínculo (INSS)")),
                   });
}

}  // namespace pm
