/*
 * Runs the destroy step before delete, while virtual calls still reach the derived class.
 */
#include "platform/ui/TComponentDeleter.h"

#include "platform/ui/TComponent.h"

namespace pm {

void TComponentDeleter::operator()(TComponent* component) const {
    if (component == nullptr) return;
    component->RunBeforeDestruction();
    delete component;
}

}  // namespace pm
