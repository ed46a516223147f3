#include "platform/ui/Control.h"

#include <algorithm>

#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/UiErrors.h"

namespace pm {

namespace {

std::string Label(const TComponent& c) { return c.Name().empty() ? c.ClassName() : c.Name(); }

}  // namespace

TControl::TControl(TComponent* owner) : TComponent(owner) {}

TControl::~TControl() {
    if (TForm* form = ParentForm()) {
        if (auto* self = dynamic_cast<TWinControl*>(this)) form->ControlGone(self);
    }
    if (parent_ != nullptr) parent_->RemoveChild(this);
}

void TControl::SetParent(TWinControl* parent) {
    if (parent == parent_) return;
    for (TWinControl* p = parent; p != nullptr; p = p->parent_) {
        if (p == this) throw Error("SetParent: " + Label(*this) + " não pode ficar dentro de si mesmo");
    }
    if (parent_ != nullptr) parent_->RemoveChild(this);
    parent_ = parent;
    if (parent == nullptr) return;
    if (auto* self = dynamic_cast<TWinControl*>(this)) {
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
        PersonClick();
        DblClick();
    });
}

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
    for (TControl* child : controls_) child->parent_ = nullptr;
    controls_.clear();
}

TControl* TWinControl::Controls(int index) const {
    if (index < 0 || index >= ControlCount()) {
        throw Error("Controle " + std::to_string(index) + " fora de " + Label(*this));
    }
    return controls_[static_cast<size_t>(index)];
}

void TWinControl::RemoveChild(TControl* child) {
    controls_.erase(std::remove(controls_.begin(), controls_.end(), child), controls_.end());
}

std::vector<TWinControl*> TWinControl::TabChildren() const {
    std::vector<TWinControl*> children;
    for (TControl* child : controls_) {
        if (auto* win = dynamic_cast<TWinControl*>(child)) children.push_back(win);
    }
    std::stable_sort(children.begin(), children.end(),
                     [](const TWinControl* a, const TWinControl* b) { return a->tabOrder_ < b->tabOrder_; });
    return children;
}

bool TWinControl::CanFocus() const {
    const TForm* form = ParentForm();
    if (form == nullptr) return false;
    for (const TControl* c = this; c != nullptr && c != form; c = c->Parent()) {
        if (!c->Visible() || !c->Enabled()) return false;
    }
    return true;
}

bool TWinControl::Focused() const {
    const TForm* form = ParentForm();
    return form != nullptr && form->Active() && form->FocusedControl() == this;
}

void TWinControl::SetFocus() {
    TForm* form = ParentForm();
    if (form == nullptr) throw Error("SetFocus: " + Label(*this) + " não está em uma tela");
    if (!CanFocus()) throw Error("Não é possível dar o foco a " + Label(*this) + ": desabilitado ou invisível");
    form->RequestFocus(this);
}

bool TWinControl::GetExitAcima() const {
    return lastExit_ == TExitKind::ShiftTab || lastExit_ == TExitKind::Esc || lastExit_ == TExitKind::Up;
}

void TWinControl::UserFocus() {
    TApplication::For(*this).UserAction(*this, [this] {
        if (!CanFocus()) throw EUserActionRefused(Label(*this) + " não pode receber o foco");
        ParentForm()->MoveFocus(this, TExitKind::Forward);
    });
}

void TWinControl::UserType(std::string_view text) {
    const std::u32string chars = DecodeUtf8(text);
    TApplication::For(*this).UserAction(*this, [this, &chars] {
        TForm* form = ParentForm();
        if (!CanFocus()) throw EUserActionRefused(Label(*this) + " não pode receber o foco");
        if (!form->MoveFocus(this, TExitKind::Forward)) return;
        BeginTyping();
        for (char32_t ch : chars) {
            TWinControl* target = form->FocusedControl() != nullptr ? form->FocusedControl() : this;
            form->DispatchChar(*target, ch);
        }
    });
}

void TWinControl::UserKey(uint16_t key, TShiftState shift) {
    TApplication::For(*this).UserAction(*this, [this, key, shift] {
        TForm* form = ParentForm();
        if (!CanFocus()) throw EUserActionRefused(Label(*this) + " não pode receber o foco");
        if (!form->MoveFocus(this, TExitKind::Forward)) return;
        form->DispatchKey(*this, key, shift, true);
    });
}

void TWinControl::DoEnter() {
    if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
    if (OnExit) OnExit(this);
}

TKeyMove TWinControl::KeyMove(uint16_t key, TShiftState shift) const {
    if (key == VK_TAB && !shift.Contains(ssCtrl) && !shift.Contains(ssAlt)) {
        return shift.Contains(ssShift) ? TKeyMove::Previous : TKeyMove::Next;
    }
    return TKeyMove::None;
}

bool TWinControl::HandleKey(uint16_t, TShiftState) { return false; }

void TWinControl::TypeChar(char32_t) {}

void AppendUtf8(std::string& text, char32_t ch) {
    if (ch < 0x80) {
        text += static_cast<char>(ch);
    } else if (ch < 0x800) {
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
    size_t end = text.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.erase(end);
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
        if (b >= 0x80 && b < 0xC0) extra = 0;
        if (extra > 0 && i + static_cast<size_t>(extra) >= text.size()) extra = 0;
        char32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((c & 0xC0) != 0x80) valid = false;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (!valid) {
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
