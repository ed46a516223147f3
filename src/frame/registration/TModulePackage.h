#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/vekcontrols/TClassRegistry.h"
#include "platform/vekcontrols/TPackageUnit.h"

namespace pm {

// The loaded package: its units in order, each with a start-up counter that is 0 at load.
// Initialize runs every unit's start-up step in unit order: the counter goes down by one and a
// unit whose counter was 0 registers its class. Finalize runs the shut-down steps in reverse
// order: the counter goes up by one and a unit whose counter is then 0 unregisters its class.
// So a second Initialize registers nothing again, and only the Finalize that matches the first
// Initialize unregisters. Nothing is created at start-up.
class TModulePackage {
public:
    // Error when two units share a name.
    explicit TModulePackage(std::vector<TPackageUnit> units);

    // When a class cannot be registered (its name is taken), the units started by this call are
    // shut down again, the registry is left as it was, and the Error goes on.
    void Initialize(TClassRegistry& classes);
    void Finalize(TClassRegistry& classes);

    const std::vector<TPackageUnit>& Units() const { return units_; }
    // The start-up counter of a unit, by name without regard to case; Error when unknown.
    int32_t Counter(std::string_view unit) const;

private:
    void StartUp(size_t index, TClassRegistry& classes);
    void ShutDown(size_t index, TClassRegistry& classes);

    std::vector<TPackageUnit> units_;
    std::vector<int32_t> counters_;
};

}  // namespace pm
