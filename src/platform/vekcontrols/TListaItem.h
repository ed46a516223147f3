#pragma once
#include <memory>

#include "platform/ui/TObject.h"

namespace pm {

// One place of an object list: an object of the caller (an edit, a manager, a grid) borrowed
// for the call, a boxed value the list keeps, or nothing.
class TListaItem {
public:
    TListaItem(std::nullptr_t = nullptr) {}
    TListaItem(TObject* borrowed) : object_(std::shared_ptr<TObject>(), borrowed) {}
    template <class T>
    TListaItem(std::shared_ptr<T> owned) : object_(std::move(owned)) {}
    TObject* Get() const { return object_.get(); }

private:
    std::shared_ptr<TObject> object_;
};

}  // namespace pm
