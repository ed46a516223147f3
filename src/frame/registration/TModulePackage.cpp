/*
 * Runs the start-up and shut-down of units against a class registry, with one counter per unit
 * held at the same index as the unit. For two Initialize and two Finalize calls a counter goes 0,
 * -1, -2, -1, 0: the class is registered at the first step and removed at the last.
 */
#include "frame/registration/TModulePackage.h"

#include <limits>
#include <set>
#include <string>

#include "platform/core/EOverflowError.h"
#include "platform/core/Error.h"
#include "platform/core/Texts.h"

namespace pm {

TModulePackage::TModulePackage(std::vector<TPackageUnit> units)
    : units_(std::move(units)), counters_(units_.size(), 0) {
    std::set<std::string> names;
    for (const TPackageUnit& unit : units_) {
        // Compared in upper case, as Counter does, so a name finds one unit at most.
        if (!names.insert(ToUpper(unit.name)).second) {
            throw Error("A unidade " + unit.name + " aparece duas vezes no pacote");
        }
    }
}

void TModulePackage::StartUp(size_t index, TClassRegistry& classes) {
    int32_t& counter = counters_[index];
    // Tested before the decrement, because signed overflow is undefined in C++.
    if (counter == std::numeric_limits<int32_t>::min()) {
        throw EOverflowError("Contador de inicialização esgotado na unidade " + units_[index].name);
    }
    const int32_t before = counter--;
    if (before != 0) return;
    try {
        classes.RegisterUnit(units_[index]);
    } catch (...) {
        // Initialize rolls back only the units before the failing one, so this one must restore
        // its own counter.
        ++counter;  // this unit did not start
        throw;
    }
}

void TModulePackage::ShutDown(size_t index, TClassRegistry& classes) {
    int32_t& counter = counters_[index];
    if (counter == std::numeric_limits<int32_t>::max()) {
        throw EOverflowError("Contador de inicialização esgotado na unidade " + units_[index].name);
    }
    if (++counter == 0 && units_[index].unitClass) classes.UnRegisterClass(units_[index].unitClass->name);
}

void TModulePackage::Initialize(TClassRegistry& classes) {
    size_t started = 0;
    try {
        for (; started < units_.size(); ++started) StartUp(started, classes);
    } catch (...) {
        while (started > 0) ShutDown(--started, classes);
        throw;
    }
}

void TModulePackage::Finalize(TClassRegistry& classes) {
    // The index is unsigned, so the loop stops at 0 and uses index - 1.
    for (size_t index = units_.size(); index > 0; --index) ShutDown(index - 1, classes);
}

int32_t TModulePackage::Counter(std::string_view unit) const {
    for (size_t i = 0; i < units_.size(); ++i) {
        if (ToUpper(units_[i].name) == ToUpper(Trim(unit))) return counters_[i];
    }
    throw Error("Unidade desconhecida no pacote: " + std::string(unit));
}

}  // namespace pm
