#pragma once
#include <optional>
#include <type_traits>
#include <string>
#include <utility>
#include <vector>

#include "platform/vekcontrols/TExecutavelSemTela.h"
#include "platform/vekcontrols/TRegisteredClass.h"

namespace pm {

// (a screen, consult, process, report, task or data module). A unit of class libraries (table
// managers, readers, record classes, bases that are only derived from) has no class.
struct TPackageUnit {
    std::string name;
    std::optional<TRegisteredClass> unitClass;
};

// A unit that registers `T` with its kind and caption, under T's own C++ name (as ClassName gives
// it): the screens open each other by that text.
template <class T>
TPackageUnit ClassUnit(std::string unit, TClassKind kind, std::string caption) {
    return TPackageUnit{std::move(unit),
                        TRegisteredClass{ClassNameOf<T>(), kind, std::move(caption),
                                         [](TComponent* owner) { return TOwnedPtr<TComponent>(new T(owner)); }, {}, {},
                                         std::is_base_of_v<TExecutavelSemTela, T>}};
}

// A unit that registers nothing.
inline TPackageUnit LibraryUnit(std::string unit) { return TPackageUnit{std::move(unit), std::nullopt}; }

// The unit, or the units, with their classes placed in a menu group (see TRegisteredClass::group).
inline TPackageUnit InGroup(const std::string& group, TPackageUnit unit) {
    if (unit.unitClass) unit.unitClass->group = group;
    return unit;
}
inline std::vector<TPackageUnit> InGroup(const std::string& group, std::vector<TPackageUnit> units) {
    for (TPackageUnit& unit : units) unit = InGroup(group, std::move(unit));
    return units;
}

// The unit with its class governed by another right (see TRegisteredClass::right): a named right,
// or the right of the class `Governing`.
inline TPackageUnit UnderRight(std::string right, TPackageUnit unit) {
    if (unit.unitClass) unit.unitClass->right = std::move(right);
    return unit;
}
template <class Governing>
TPackageUnit UnderRightOf(TPackageUnit unit) {
    return UnderRight(ClassNameOf<Governing>(), std::move(unit));
}


}  // namespace pm
