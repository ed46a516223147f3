#include "module/TPayModulePackage.h"

#include <iterator>
#include <vector>

#include "calc/general/CalculoGeralUnits.h"
#include "calc/individual/CalculoIndividualUnits.h"
#include "entries/LancamentosUnits.h"
#include "esocial/events/EventosESocialUnits.h"
#include "esocial/import/ImportacaoESocialUnits.h"
#include "frame/registration/PackageUnits.h"
#include "obligations/monthly/ArquivosMinisterioUnits.h"
#include "obligations/monthly/GuiasFGTSDigitalUnits.h"
#include "obligations/monthly/GuiasMensaisUnits.h"
#include "obligations/monthly/ObrigacoesMensaisUnits.h"
#include "records/ConsultasCalculosUnits.h"
#include "records/FichasFinanceirasUnits.h"
#include "reports/RelatoriosUnits.h"
#include "termination/TerminationUnits.h"
#include "platform/screens/staff/StaffModuleClasses.h"

namespace pm {

namespace {

std::vector<TPackageUnit> ModuleUnits() {
    std::vector<TPackageUnit> units;
    // each subsystem's list made once and its units moved, not copied through a list of lists
    for (auto make : {StaffScreenUnits, FrameUnits, CalculoIndividualUnits, CalculoGeralUnits, LancamentosUnits,
                      EventosESocialUnits, ImportacaoESocialUnits, RelatoriosUnits, TerminationUnits, ConsultasCalculosUnits,
                      FichasFinanceirasUnits, ObrigacoesMensaisUnits, GuiasFGTSDigitalUnits, ArquivosMinisterioUnits,
                      GuiasMensaisUnits}) {
        std::vector<TPackageUnit> group = make();
        units.insert(units.end(), std::make_move_iterator(group.begin()), std::make_move_iterator(group.end()));
    }
    return units;
}

}  // namespace

TPayModulePackage::TPayModulePackage() : TModulePackage(ModuleUnits()) {}

}  // namespace pm
