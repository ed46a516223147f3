#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/TObject.h"

namespace pm {

// A list of texts, each with an optional attached object (a combo item's record, a boxed code).
// The list keeps the attached objects alive; a caller that wants to keep an object of its own
// attaches it through a shared_ptr it still holds. IndexOf ignores case, as the suite's lists do.
class TStrings {
public:
    TStrings() = default;
    // A copy takes the texts and objects, never the listener of the original.
    TStrings(const TStrings& other) : items_(other.items_) {}
    TStrings& operator=(const TStrings& other) {
        if (this != &other) {
            items_ = other.items_;
            Changed();
        }
        return *this;
    }

    int Count() const { return static_cast<int>(items_.size()); }
    bool IsEmpty() const { return items_.empty(); }
    const std::string& operator[](int index) const { return At(index).text; }
    const std::string& Strings(int index) const { return At(index).text; }
    void SetStrings(int index, std::string text) {
        At(index).text = std::move(text);
        Changed();
    }
    TObject* Objects(int index) const { return At(index).object.get(); }
    const std::shared_ptr<TObject>& ObjectPtr(int index) const { return At(index).object; }
    void SetObjects(int index, std::shared_ptr<TObject> object) { At(index).object = std::move(object); }

    int Add(std::string text) { return AddObject(std::move(text), nullptr); }
    int AddObject(std::string text, std::shared_ptr<TObject> object);
    void Insert(int index, std::string text, std::shared_ptr<TObject> object = nullptr);
    void Delete(int index);
    void Clear() {
        items_.clear();
        Changed();
    }
    int IndexOf(std::string_view text) const;
    int IndexOfObject(const TObject* object) const;

    // The lines joined by "\n"; SetText splits at "\r\n", "\n" or "\r".
    std::string Text() const;
    void SetText(std::string_view text);
    std::vector<std::string> ToVector() const;

    // The control that shows the list hears of every change (a memo keeps its text with it).
    void SetOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

private:
    struct Item {
        std::string text;
        std::shared_ptr<TObject> object;
    };
    const Item& At(int index) const;
    Item& At(int index);

    void Changed() {
        if (onChange_) onChange_();
    }

    std::vector<Item> items_;
    std::function<void()> onChange_;
};

}  // namespace pm
