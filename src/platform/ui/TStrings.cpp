/*
 * Carries out the edits and lookups of the list. The edits here change items_ first and call
 * Changed() last, so the listener reads the finished list. Indexes start at 0, and one out of
 * range throws before anything is modified.
 */
#include "platform/ui/TStrings.h"

#include "platform/core/Error.h"
#include "platform/core/Texts.h"

namespace pm {

const TStrings::Item& TStrings::At(int index) const {
    if (index < 0 || index >= Count()) {
        throw Error("Índice " + std::to_string(index) + " fora da lista de " + std::to_string(Count()) + " itens");
    }
    return items_[static_cast<size_t>(index)];
}

TStrings::Item& TStrings::At(int index) { return const_cast<Item&>(static_cast<const TStrings&>(*this).At(index)); }

int TStrings::AddObject(std::string text, std::shared_ptr<TObject> object) {
    items_.push_back({std::move(text), std::move(object)});
    Changed();
    return Count() - 1;
}

// An index equal to Count() appends: with 3 items, 0 to 3 are accepted and 4 throws.
void TStrings::Insert(int index, std::string text, std::shared_ptr<TObject> object) {
    if (index < 0 || index > Count()) {
        throw Error("Índice " + std::to_string(index) + " fora da lista de " + std::to_string(Count()) + " itens");
    }
    items_.insert(items_.begin() + index, Item{std::move(text), std::move(object)});
    Changed();
}

void TStrings::Delete(int index) {
    // Called only for its range check, which throws before erase could get an invalid iterator.
    At(index);
    items_.erase(items_.begin() + index);
    Changed();
}

int TStrings::IndexOf(std::string_view text) const {
    const std::string wanted = ToUpper(text);
    for (int i = 0; i < Count(); ++i) {
        if (ToUpper(items_[static_cast<size_t>(i)].text) == wanted) return i;
    }
    return -1;
}

// Compares addresses, not contents; a null object finds the first item that has none attached.
int TStrings::IndexOfObject(const TObject* object) const {
    for (int i = 0; i < Count(); ++i) {
        if (items_[static_cast<size_t>(i)].object.get() == object) return i;
    }
    return -1;
}

std::string TStrings::Text() const {
    std::string text;
    for (size_t i = 0; i < items_.size(); ++i) {
        if (i > 0) text += '\n';
        text += items_[i].text;
    }
    return text;
}

// Replaces the whole list, attached objects included, and notifies once. A break ends a line, so
// "a\r\n\nb\n" gives "a", "" and "b", with no empty item after the last break.
void TStrings::SetText(std::string_view text) {
    items_.clear();
    if (text.empty()) {
        Changed();
        return;
    }
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            items_.push_back({line, nullptr});
            line.clear();
            // Steps over the "\n" of a "\r\n" pair, which would otherwise add an empty line.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            line += c;
        }
    }
    if (!line.empty()) items_.push_back({line, nullptr});
    Changed();
}

std::vector<std::string> TStrings::ToVector() const {
    std::vector<std::string> lines;
    lines.reserve(items_.size());
    for (const auto& item : items_) lines.push_back(item.text);
    return lines;
}

}  // namespace pm
