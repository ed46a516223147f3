#pragma once
#include <memory>

namespace pm {

// A pointer that turns null when its component is destroyed (posted messages, callbacks).
template <class T>
class TWeakRef {
public:
    TWeakRef() = default;
    explicit TWeakRef(T* component) : component_(component) {
        if (component != nullptr) alive_ = component->AliveToken();
    }
    T* Get() const { return alive_.expired() ? nullptr : component_; }

private:
    T* component_ = nullptr;
    std::weak_ptr<const void> alive_;
};

}  // namespace pm
