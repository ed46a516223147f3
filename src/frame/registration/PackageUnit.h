#pragma once
#include <optional>
#include <string>
#include <utility>

#include "platform/vekcontrols/ClassRegistry.h"

namespace pm {

// One unit of the package, in the package's unit order: its name and the one class it registers
// (a screen, consult, process, report, task or data module). A unit of class libraries (table
// managers, readers, record classes, bases that are only derived from) has no class.
struct TPackageUnit {
    std::string name;
    std::optional<TRegisteredClass> unitClass;
};

// A unit that registers `T` under `className` with its kind and caption.
template <class T>
TPackageUnit ClassUnit(std::string unit, std::string className, TClassKind kind, std::string caption) {
    return TPackageUnit{std::move(unit),
                        TRegisteredClass{std::move(className), kind, std::move(caption),
                                         [](TComponent* owner) { return TOwnedPtr<TComponent>(new T(owner)); }}};
}

// A unit that registers nothing.
inline TPackageUnit LibraryUnit(std::string unit) { return TPackageUnit{std::move(unit), std::nullopt}; }

}  // namespace pm
