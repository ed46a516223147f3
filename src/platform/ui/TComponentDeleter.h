#pragma once
#include <memory>

namespace pm {

class TComponent;

// Destroys a component the way its owner does: the destroy step first, while the object is
// still whole, then the object.
struct TComponentDeleter {
    void operator()(TComponent* component) const;
};
template <class T>
using TOwnedPtr = std::unique_ptr<T, TComponentDeleter>;

}  // namespace pm
