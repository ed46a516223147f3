#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/TDateTime_VEK.h"
#include "platform/ui/TObject.h"
#include "platform/vekcontrols/TListaItem.h"
#include "platform/vekcontrols/TString_Padrao_VEK.h"
#include "platform/vekcontrols/TInteger_VEK.h"
#include "platform/vekcontrols/TBoolean_VEK.h"
#include "platform/vekcontrols/TDateTime_Padrao_VEK.h"

namespace pm {

// The list of objects a screen is opened with (SetListaObj). Each screen fixes what it expects at
// each position; As<T>(i) gives the object only when it is of that class.
class TListaObj {
public:
    TListaObj() = default;
    TListaObj(std::initializer_list<TListaItem> items) : items_(items) {}

    int Count() const { return static_cast<int>(items_.size()); }
    bool IsEmpty() const { return items_.empty(); }
    // Throws Error beyond the list.
    TObject* Items(int index) const;
    TObject* operator[](int index) const { return Items(index); }
    // The object at `index` when it is a T; nullptr when it is not, or the list is shorter.
    template <class T>
    T* As(int index) const {
        return index >= 0 && index < Count() ? dynamic_cast<T*>(items_[static_cast<size_t>(index)].Get()) : nullptr;
    }

    void Add(TListaItem item) { items_.push_back(std::move(item)); }
    void AddString(std::string value) { Add(std::make_shared<TString_Padrao_VEK>(std::move(value))); }
    void AddInteger(int64_t value) { Add(std::make_shared<TInteger_VEK>(value)); }
    void AddBoolean(bool value) { Add(std::make_shared<TBoolean_VEK>(value)); }
    void AddDate(TDateTime_VEK value) { Add(std::make_shared<TDateTime_Padrao_VEK>(value)); }
    void Append(const TListaObj& other) { items_.insert(items_.end(), other.items_.begin(), other.items_.end()); }

private:
    std::vector<TListaItem> items_;
};

}  // namespace pm
