#pragma once
#include <string_view>
#include <vector>

#include "platform/ui/TComponent.h"

namespace pm {

// Opens a registered class by name for the controls of this layer (the F9 consult of a code
// edit); the loader provides it.
class IClassOpener {
public:
    virtual ~IClassOpener() = default;
    // The consult `className` owned by `owner`, handed `objects` (the edit first). False when
    // it could not be opened (the opener has told the user why).
    virtual bool OpenConsult(std::string_view className, TComponent* owner, const std::vector<TObject*>& objects) = 0;
};

}  // namespace pm
