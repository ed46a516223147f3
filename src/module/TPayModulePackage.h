#pragma once
#include "frame/registration/TModulePackage.h"

namespace pm {

// The package both hosts load: the units of every part of the module in unit order (the
// platform's HR screens, then the subsystems in their order), so that the command line and the
// desktop register the same classes. A part adds its units as one group function of its own
// (std::vector<TPackageUnit> <Part>Units()) listed here, never in a host.
class TPayModulePackage : public TModulePackage {
public:
    TPayModulePackage();
};

}  // namespace pm
