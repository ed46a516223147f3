/*
 * Returns one unit entry, in the eSocial group, that ties the import screen's class to its unit
 * name, kind and caption.
 */
#include "esocial/import/ImportacaoESocialUnits.h"

#include "esocial/import/TfrFiltroImportacaoDadoseSocial.h"

namespace pm {

std::vector<TPackageUnit> ImportacaoESocialUnits() {
    return {InGroup("eSocial", ClassUnit<TfrFiltroImportacaoDadoseSocial>("uFiltroImportacaoDadoseSocial", TClassKind::Process,
                                                                          TfrFiltroImportacaoDadoseSocial::kCaption))};
}

}  // namespace pm
