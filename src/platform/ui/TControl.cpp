/*
 * Carries the parent links, text, state and click paths that controls share, plus the UTF-8
 * helpers. The parent chain set by SetParent is separate from the owner chain; ParentForm, Showing
 * and EnabledInTree climb it towards the form. UserClick and UserDblClick pass through the
 * application's UserAction to PersonClick, while Click runs the event directly.
 */
#include "platform/ui/TControl.h"

#include "platform/ui/TApplication.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TWinControl.h"

namespace pm {

TControl::TControl(TComponent* owner) : TComponent(owner) {}

TControl::~TControl() {
    if (TForm* form = ParentForm()) {
        if (auto* self = dynamic_cast<TWinControl*>(this)) form->ControlGone(self);
    }
    if (parent_ != nullptr) parent_->RemoveChild(this);
}

void TControl::SetParent(TWinControl* parent) {
    if (parent == parent_) return;
    // A control placed inside itself would make the upward walks endless. The test comes before
    // any change, so a refusal leaves the old parent in place.
    for (TWinControl* p = parent; p != nullptr; p = p->parent_) {
        if (p == this) throw Error("SetParent: " + DisplayName() + " não pode ficar dentro de si mesmo");
    }
    if (parent_ != nullptr) parent_->RemoveChild(this);
    parent_ = parent;
    if (parent == nullptr) return;
    if (auto* self = dynamic_cast<TWinControl*>(this)) {
        // Counted before the control joins the list: with two tab children already there it gets
        // 2, the last place.
        self->tabOrder_ = static_cast<int>(parent->TabChildren().size());
    }
    parent->controls_.push_back(this);
    parent->ChildAdded(this);
}

TForm* TControl::ParentForm() const {
    for (const TControl* c = this; c != nullptr; c = c->parent_) {
        if (auto* form = dynamic_cast<const TForm*>(c)) return const_cast<TForm*>(form);
    }
    return nullptr;
}

void TControl::SetText(std::string text) {
    // An equal text returns early, so TextChanged runs only for a real change.
    if (text == text_) return;
    text_ = std::move(text);
    TextChanged();
}

void TControl::SetEnabled(bool enabled) { enabled_ = enabled; }
void TControl::SetVisible(bool visible) { visible_ = visible; }

void TControl::SetBounds(int left, int top, int width, int height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
}

bool TControl::Showing() const {
    for (const TControl* c = this; c != nullptr; c = c->parent_) {
        if (!c->visible_) return false;
        // The form's own visibility has been tested by this point; a control that reaches no form
        // is not showing.
        if (dynamic_cast<const TForm*>(c) != nullptr) return true;
    }
    return false;
}

bool TControl::EnabledInTree() const {
    for (const TControl* c = this; c != nullptr; c = c->parent_) {
        if (dynamic_cast<const TForm*>(c) != nullptr) return true;
        if (!c->enabled_) return false;
    }
    return true;
}

void TControl::Click() {
    if (OnClick) OnClick(this);
}

void TControl::DblClick() {
    if (OnDblClick) OnDblClick(this);
}

void TControl::UserClick() {
    TApplication::For(*this).UserAction(*this, [this] { PersonClick(); });
}

void TControl::UserDblClick() {
    TApplication::For(*this).UserAction(*this, [this] {
        // A double click includes the single click's action, which comes first.
        PersonClick();
        DblClick();
    });
}

void AppendUtf8(std::string& text, char32_t ch) {
    if (ch < 0x80) {
        text += static_cast<char>(ch);
    } else if (ch < 0x800) {
        // U+00E9 becomes 0xC3 0xA9: the upper bits 3 go into the lead byte and the low six, 0x29,
        // into the next.
        text += static_cast<char>(0xC0 | (ch >> 6));
        text += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        text += static_cast<char>(0xE0 | (ch >> 12));
        text += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (ch >> 18));
        text += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (ch & 0x3F));
    }
}

void PopUtf8(std::string& text) {
    if (text.empty()) return;
    // Steps back over continuation bytes (10xxxxxx) to the lead byte, so 0xC3 0xA9 is erased as
    // one character.
    size_t end = text.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.erase(end);
}

bool TypeUtf8(std::string& text, char32_t ch) {
    if (ch == 8) {
        PopUtf8(text);
        return true;
    }
    if (ch < 32) return false;
    AppendUtf8(text, ch);
    return true;
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
        if (b >= 0x80 && b < 0xC0) extra = 0;
        // A sequence cut off by the end of the text is not read past it; its bytes pass singly.
        if (extra > 0 && i + static_cast<size_t>(extra) >= text.size()) extra = 0;
        // The mask strips the length bits from the lead byte: 0xC3 0xA9 gives 3, then 3 * 64 +
        // 0x29 = 0xE9.
        char32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((c & 0xC0) != 0x80) valid = false;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (!valid) {
            // Only the lead byte is consumed, so a good character right after a broken sequence is
            // still decoded.
            out += b;
            ++i;
            continue;
        }
        out += cp;
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

}  // namespace pm
