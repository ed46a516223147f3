#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ui/TComponent.h"
#include "platform/ui/TComponentDeleter.h"

namespace pm {

// What a registered class is, so that a host can list them (menus, the task scheduler).
enum class TClassKind { Screen, Consult, Process, Report, Task, DataModule };

// Builds an instance with its owner; the registry then hands it to the owner.
using TClassFactory = std::function<TOwnedPtr<TComponent>(TComponent* owner)>;

struct TRegisteredClass {
    std::string name;
    TClassKind kind = TClassKind::Screen;
    std::string caption;
    TClassFactory factory;
    // Where a person finds it in a host's menu: the subsystem's title, a submenu after each "/"
    // ("Tabelas/INSS"); empty: under its kind.
    std::string group;
    // The class whose right governs it (a consult checks the right of the register it serves);
    // empty: its own. The menu shows it, and it opens, to whoever holds that right.
    std::string right;

    const std::string& Right() const { return right.empty() ? name : right; }
};

// One unit of a package, in the package's unit order: its name and the one class it registers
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
                                         [](TComponent* owner) { return TOwnedPtr<TComponent>(new T(owner)); }, {}, {}}};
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

// The classes of the loaded packages, by name (compared without regard to case). One registry
// per host, handed around through the host context; the units' start-up steps register into it
// and their shut-down steps unregister.
class TClassRegistry {
public:
    // Registers the unit's class, when it has one. A name registered twice is a fault (each unit
    // registers its class once).
    void RegisterUnit(const TPackageUnit& unit);
    // Harmless when the name is not registered.
    void UnRegisterClass(std::string_view name);

    const TRegisteredClass* GetClass(std::string_view name) const;
    bool IsRegistered(std::string_view name) const { return GetClass(name) != nullptr; }
    // Every class, or those of one kind, in name order.
    std::vector<const TRegisteredClass*> Classes() const;
    std::vector<const TRegisteredClass*> Classes(TClassKind kind) const;
    size_t Count() const { return classes_.size(); }

    // An instance owned by `owner`, after its creation step; nullptr when the name is unknown.
    // Throws Error when the factory builds a class of another name.
    TComponent* CreateInstance(std::string_view name, TComponent* owner) const;

private:
    std::map<std::string, TRegisteredClass> classes_;  // by upper-case name
};

}  // namespace pm
