/*
 * Keeps weak references to data modules under trimmed, upper-case names, and finds the registry
 * from a component. Storing and reading must normalise the name alike, or a module would not be
 * found.
 */
#include "platform/vekcontrols/TModuloInstance.h"

#include "platform/core/Texts.h"
#include "platform/ui/TDataModule.h"

namespace pm {

void TModuloInstance::SetModulo(std::string_view objectName, TDataModule* module) {
    const std::string key = ToUpper(Trim(objectName));
    if (module == nullptr) {
        modules_.erase(key);
    } else {
        modules_[key] = TWeakRef<TDataModule>(module);
    }
}

TDataModule* TModuloInstance::GetModulo(std::string_view objectName) const {
    const auto it = modules_.find(ToUpper(Trim(objectName)));
    return it == modules_.end() ? nullptr : it->second.Get();
}

TModuloInstance* TModuloInstance::Of(const TComponent& from) {
    // Each level is tested itself, then its direct components, before moving to its owner, so the
    // nearest registry wins.
    for (const TComponent* level = &from; level != nullptr; level = level->Owner()) {
        if (auto* self = dynamic_cast<TModuloInstance*>(const_cast<TComponent*>(level))) return self;
        for (int i = 0; i < level->ComponentCount(); ++i) {
            if (auto* owned = dynamic_cast<TModuloInstance*>(level->Components(i))) return owned;
        }
    }
    return nullptr;
}

}  // namespace pm
