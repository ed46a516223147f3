#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/TDateTime_VEK.h"
#include "platform/ui/Component.h"
#include "platform/ui/TObject.h"

namespace pm {

// Boxed values of object lists. A screen copies what it needs from them in SetListaObj; the
// caller's boxes go when the list goes.
class TString_Padrao_VEK : public TObject {
public:
    explicit TString_Padrao_VEK(std::string value = {}) : value_(std::move(value)) {}
    const std::string& GetValor() const { return value_; }
    void SetValor(std::string value) { value_ = std::move(value); }

private:
    std::string value_;
};

class TInteger_VEK : public TObject {
public:
    explicit TInteger_VEK(int64_t value = 0) : value_(value) {}
    int64_t GetValor() const { return value_; }
    void SetValor(int64_t value) { value_ = value; }

private:
    int64_t value_;
};
using TInteger_Padrao_VEK = TInteger_VEK;

class TBoolean_VEK : public TObject {
public:
    explicit TBoolean_VEK(bool value = false) : value_(value) {}
    bool GetValor() const { return value_; }
    void SetValor(bool value) { value_ = value; }

private:
    bool value_;
};

// A date in an object list.
class TDateTime_Padrao_VEK : public TObject {
public:
    explicit TDateTime_Padrao_VEK(TDateTime_VEK value = {}) : value_(value) {}
    // "DD/MM/YYYY"; EConvertError when it is not a date.
    explicit TDateTime_Padrao_VEK(std::string_view text) : value_(TDateTime_VEK::Parse(text)) {}
    const TDateTime_VEK& GetValor() const { return value_; }
    void SetValor(TDateTime_VEK value) { value_ = value; }

private:
    TDateTime_VEK value_;
};

// A flag handed as a component of a screen (it lives as long as its owner).
class TCompParamBoolean : public TComponent {
public:
    TCompParamBoolean(TComponent* owner, bool value = false) : TComponent(owner), value_(value) {}
    bool GetValor() const { return value_; }
    void SetValor(bool value) { value_ = value; }

private:
    bool value_;
};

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
