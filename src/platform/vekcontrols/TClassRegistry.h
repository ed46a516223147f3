#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vekcontrols/TPackageUnit.h"
#include "platform/vekcontrols/TRegisteredClass.h"

namespace pm {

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
