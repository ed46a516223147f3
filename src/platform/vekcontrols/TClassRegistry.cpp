/*
 * Keeps component classes in a map and builds instances through their factories. RegisterUnit
 * stores a copy of a checked entry, and GetClass serves the lookups, including that of
 * CreateInstance. The pointers handed out lead into the map and hold until that class is
 * unregistered.
 */
#include "platform/vekcontrols/TClassRegistry.h"

#include "platform/core/Error.h"
#include "platform/core/Texts.h"

namespace pm {

namespace {

// Checking here makes a missing factory show at registration, not at the first CreateInstance.
void CheckEntry(const TRegisteredClass& entry) {
    if (Trim(entry.name).empty()) throw Error("Classe registrada sem nome");
    if (!entry.factory) throw Error("A classe " + entry.name + " foi registrada sem fábrica");
}

}  // namespace

void TClassRegistry::RegisterUnit(const TPackageUnit& unit) {
    if (!unit.unitClass) return;
    const TRegisteredClass& entry = *unit.unitClass;
    CheckEntry(entry);
    const std::string key = ToUpper(entry.name);
    // The upper-case key makes names differing only in case collide: "TEdit" after "TEDIT" is
    // refused.
    if (classes_.count(key) != 0) throw Error("A classe " + entry.name + " já está registrada");
    classes_.emplace(key, entry);
}

void TClassRegistry::UnRegisterClass(std::string_view name) { classes_.erase(ToUpper(name)); }

const TRegisteredClass* TClassRegistry::GetClass(std::string_view name) const {
    const auto it = classes_.find(ToUpper(Trim(name)));
    return it == classes_.end() ? nullptr : &it->second;
}

std::vector<const TRegisteredClass*> TClassRegistry::Classes() const {
    std::vector<const TRegisteredClass*> all;
    for (const auto& [key, entry] : classes_) all.push_back(&entry);
    return all;
}

std::vector<const TRegisteredClass*> TClassRegistry::Classes(TClassKind kind) const {
    std::vector<const TRegisteredClass*> some;
    for (const auto& [key, entry] : classes_) {
        if (entry.kind == kind) some.push_back(&entry);
    }
    return some;
}

TComponent* TClassRegistry::CreateInstance(std::string_view name, TComponent* owner) const {
    const TRegisteredClass* entry = GetClass(name);
    if (entry == nullptr) return nullptr;
    TOwnedPtr<TComponent> made = entry->factory(owner);
    // The comparison ignores case. A null result skips it and goes on to CreateFrom as it is; on a
    // mismatch the instance is still held by `made` when the error leaves.
    if (made && ToUpper(made->ClassName()) != ToUpper(entry->name)) {
        throw Error("A classe registrada como " + entry->name + " criou um " + made->ClassName());
    }
    return CreateFrom(owner, std::move(made));
}

}  // namespace pm
