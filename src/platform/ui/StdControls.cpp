/*
 * Gives the basic form controls their response to keys, typed characters and picks. KeyMove names
 * the keys that leave a control, HandleKey takes those it uses itself, and TypeChar edits the
 * value. Program code changes a choice through the setters, while a person's pick in UserSelect
 * first passes TApplication::UserAction and must win the focus. The memo's lines and the combo's
 * index are kept in step with the text in both directions, and a flag stops one update from
 * setting off the other.
 */
#include "platform/ui/StdControls.h"

#include "platform/core/Texts.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/UiErrors.h"

namespace pm {

namespace {

bool PlainKey(TShiftState shift) { return !shift.Contains(ssCtrl) && !shift.Contains(ssAlt); }

// Takes the focus for a person's action on `control`; false when the control left kept it.
bool TakeFocus(TWinControl& control) {
    TForm* form = control.ParentForm();
    // Also false without a parent form or when the control cannot take the focus; callers then
    // drop the action without an error.
    return form != nullptr && control.CanFocus() && form->MoveFocus(&control, TExitKind::Forward);
}

// -1 stands for no selection and is accepted, so a list of 3 items takes -1 to 2. An index outside
// that is a program error, not a refused person action, hence the plain Error.
void CheckIndex(int index, int count, const TComponent& owner) {
    if (index < -1 || index >= count) {
        throw Error("Item " + std::to_string(index) + " fora da lista de " + std::to_string(count) + " itens de " + owner.Name());
    }
}

}  // namespace

TLabel::TLabel(TComponent* owner) : TControl(owner) {}

TEdit::TEdit(TComponent* owner) : TWinControl(owner) {}

bool TEdit::IsEmpty() const { return Trim(Text()).empty(); }

// Enter and the arrows move only with no modifier at all: Shift+Enter gives None. Shift alone
// still reaches the base class, which needs it to tell Shift+Tab from Tab.
TKeyMove TEdit::KeyMove(uint16_t key, TShiftState shift) const {
    if (!PlainKey(shift)) return TKeyMove::None;
    switch (key) {
        case VK_RETURN:
        case VK_DOWN: return shift.Empty() ? TKeyMove::Next : TKeyMove::None;
        case VK_UP:
        case VK_ESCAPE: return shift.Empty() ? TKeyMove::Previous : TKeyMove::None;
        default: return TWinControl::KeyMove(key, shift);
    }
}

bool TEdit::AcceptChar(char32_t) const { return true; }

void TEdit::TypeChar(char32_t ch) {
    if (ReadOnly()) return;
    std::string text = Text();
    // Backspace is handled before the length test, so a full edit can still be shortened.
    if (ch == 8) {
        PopUtf8(text);
        SetText(std::move(text));
        return;
    }
    if (ch < 32 || !AcceptChar(ch)) return;
    // Counts characters, not bytes: with a limit of 3, "ação" cut to "açã" is full although it
    // takes 5 bytes, and the next character is dropped silently.
    if (maxLength_ > 0 && Utf8Length(text) >= static_cast<size_t>(maxLength_)) return;
    std::string typed;
    AppendUtf8(typed, ch);
    if (charCase_ == TEditCharCase::ecUpperCase) typed = ToUpper(typed);
    if (charCase_ == TEditCharCase::ecLowerCase) typed = ToLower(typed);
    SetText(text + typed);
}

void TEdit::BeginTyping() {
    if (!ReadOnly()) SetText("");
}

void TEdit::TextChanged() {
    if (OnChange) OnChange(this);
}

TMemo::TMemo(TComponent* owner) : TWinControl(owner) {
    // A change made through Lines() is copied to the text. It goes to TControl::SetText because
    // the memo's own SetText would write the lines again while they are reporting their change.
    lines_.SetOnChange([this] {
        if (syncing_) return;
        syncing_ = true;
        TControl::SetText(lines_.Text());
        syncing_ = false;
    });
}

void TMemo::SetText(std::string text) {
    // The text keeps what was typed, a line break at its end too (the next line is being typed);
    // the lines are its pieces.
    std::string normalized;
    // Line breaks become a single '\n': "a\r\nb\rc" is stored as "a\nb\nc". The '\n' after a '\r'
    // is skipped so that the pair does not count as two breaks.
    normalized.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            normalized += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            normalized += text[i];
        }
    }
    // The flag keeps the constructor's callback from replacing the text with the one rebuilt from
    // the lines. The lines are filled first, so code run by the text change finds them up to date.
    syncing_ = true;
    lines_.SetText(normalized);
    syncing_ = false;
    TControl::SetText(std::move(normalized));
}

void TMemo::BeginTyping() {
    if (!ReadOnly()) SetText("");
}

void TMemo::TextChanged() {
    if (OnChange) OnChange(this);
}

void TMemo::TypeChar(char32_t ch) {
    if (ReadOnly()) return;
    std::string text = Text();
    if (ch == 8) {
        PopUtf8(text);
    } else if (ch >= 32) {
        // Other control codes are dropped here; a line break comes in through HandleKey.
        AppendUtf8(text, ch);
    } else {
        return;
    }
    SetText(std::move(text));
}

bool TMemo::HandleKey(uint16_t key, TShiftState shift) {
    // Shift+Enter breaks the line too, since only Ctrl and Alt are ruled out. A read-only memo
    // leaves the key unhandled.
    if (key != VK_RETURN || !PlainKey(shift) || ReadOnly()) return false;
    SetText(Text() + "\n");
    return true;
}

TCheckBox::TCheckBox(TComponent* owner) : TWinControl(owner) {}

void TCheckBox::SetChecked(bool checked) {
    if (checked == checked_) return;
    // The new state is stored before Click, so the handler reads the new value, and setting that
    // same value again from the handler ends at the test above.
    checked_ = checked;
    Click();
}

void TCheckBox::PersonClick() {
    // A read-only box still takes the focus; only the tick stays as it was.
    if (!TakeFocus(*this)) return;
    if (!ReadOnly()) SetChecked(!checked_);
}

TKeyMove TCheckBox::KeyMove(uint16_t key, TShiftState shift) const {
    if (key == VK_RETURN && shift.Empty()) return TKeyMove::Next;
    return TWinControl::KeyMove(key, shift);
}

void TCheckBox::TypeChar(char32_t ch) {
    if (ch == U' ' && !ReadOnly()) SetChecked(!checked_);
}

TComboBox::TComboBox(TComponent* owner) : TWinControl(owner) {
    items_.SetOnChange([this] { ItemsChanged(); });
}

void TComboBox::ItemsChanged() {
    // When the list shrinks below the selection, for example index 4 with 4 items left, nothing is
    // selected, which keeps SelectedObject from reading past the end.
    if (itemIndex_ >= items_.Count()) itemIndex_ = -1;
}

void TComboBox::SetItemIndex(int index) {
    CheckIndex(index, items_.Count(), *this);
    itemIndex_ = index;
    // While the flag is set, TextChanged does not look the index up by text; with two items of
    // equal text that lookup could replace the chosen index with the other one.
    settingText_ = true;
    TControl::SetText(index >= 0 ? items_[index] : std::string());
    settingText_ = false;
}

TObject* TComboBox::SelectedObject() const { return itemIndex_ >= 0 ? items_.Objects(itemIndex_) : nullptr; }

void TComboBox::TextChanged() {
    // For text set or typed directly, the index follows the text, so typing an item's full text
    // selects it.
    if (!settingText_) itemIndex_ = items_.IndexOf(Text());
}

void TComboBox::PersonSelect(int index) {
    // Picking the current item again runs no event. Otherwise index and text are both set before
    // the first handler runs.
    if (index == itemIndex_) return;
    SetItemIndex(index);
    Click();
    if (OnSelect) OnSelect(this);
    if (OnChange) OnChange(this);
}

void TComboBox::UserSelect(int index) {
    TApplication::For(*this).UserAction(*this, [this, index] {
        // Tested inside the action, after the screen was activated, so the list is judged as it
        // stands then. The refusal passes through Guarded to the caller instead of being shown.
        if (index < 0 || index >= items_.Count()) {
            throw EUserActionRefused(Name() + " não tem o item " + std::to_string(index));
        }
        if (TakeFocus(*this)) PersonSelect(index);
    });
}

void TComboBox::UserSelect(std::string_view itemText) {
    const int index = items_.IndexOf(itemText);
    if (index < 0) throw EUserActionRefused(Name() + " não tem o item \"" + std::string(itemText) + "\"");
    UserSelect(index);
}

TKeyMove TComboBox::KeyMove(uint16_t key, TShiftState shift) const {
    if (key == VK_RETURN && shift.Empty()) return TKeyMove::Next;
    return TWinControl::KeyMove(key, shift);
}

bool TComboBox::HandleKey(uint16_t key, TShiftState shift) {
    if (!shift.Empty() || ReadOnly()) return false;
    if (key == VK_DOWN && itemIndex_ + 1 < items_.Count()) {
        PersonSelect(itemIndex_ + 1);
        return true;
    }
    if (key == VK_UP && itemIndex_ > 0) {
        PersonSelect(itemIndex_ - 1);
        return true;
    }
    // At either end of the list the arrow still counts as handled, though nothing changes.
    return key == VK_UP || key == VK_DOWN;
}

void TComboBox::BeginTyping() {
    // A list-only combo keeps its choice, as its typed letters search the list instead of forming
    // a text.
    if (style_ == TComboBoxStyle::csDropDown && !ReadOnly()) SetText("");
}

void TComboBox::TypeChar(char32_t ch) {
    if (ReadOnly() || ch < 32) return;
    if (style_ == TComboBoxStyle::csDropDown) {
        std::string text = Text();
        AppendUtf8(text, ch);
        SetText(std::move(text));
        if (OnChange) OnChange(this);
        return;
    }
    // A list-only combo jumps to the next item that begins with the letter typed.
    std::string typed;
    AppendUtf8(typed, ch);
    typed = ToUpper(typed);
    const int count = items_.Count();
    for (int step = 1; step <= count; ++step) {
        // Starts after the current item and wraps: with 3 items and index 2, step 1 gives
        // (2+1+3)%3 = 0. Adding count keeps the sum positive for index -1, which starts at item 0.
        // The last step comes back to the current item.
        const int i = (itemIndex_ + step + count) % count;
        if (ToUpper(items_[i]).rfind(typed, 0) == 0) {
            PersonSelect(i);
            return;
        }
    }
}

TRadioGroup::TRadioGroup(TComponent* owner) : TWinControl(owner) {}

void TRadioGroup::SetItemIndex(int index) {
    CheckIndex(index, items_.Count(), *this);
    if (index == itemIndex_) return;
    itemIndex_ = index;
    Click();
}

void TRadioGroup::UserSelect(int index) {
    TApplication::For(*this).UserAction(*this, [this, index] {
        // A person cannot clear the choice, so -1, which SetItemIndex accepts, is refused here.
        if (index < 0 || index >= items_.Count()) {
            throw EUserActionRefused(Name() + " não tem o item " + std::to_string(index));
        }
        if (TakeFocus(*this) && !ReadOnly()) SetItemIndex(index);
    });
}

TKeyMove TRadioGroup::KeyMove(uint16_t key, TShiftState shift) const {
    if (key == VK_RETURN && shift.Empty()) return TKeyMove::Next;
    return TWinControl::KeyMove(key, shift);
}

bool TRadioGroup::HandleKey(uint16_t key, TShiftState shift) {
    if (!shift.Empty() || ReadOnly()) return false;
    const bool down = key == VK_DOWN || key == VK_RIGHT;
    const bool up = key == VK_UP || key == VK_LEFT;
    // From -1, down or right picks item 0, while up or left does nothing. Each real step runs
    // Click through SetItemIndex.
    if (down && itemIndex_ + 1 < items_.Count()) SetItemIndex(itemIndex_ + 1);
    if (up && itemIndex_ > 0) SetItemIndex(itemIndex_ - 1);
    return down || up;
}

// A container is no stop for Tab.
TPanel::TPanel(TComponent* owner) : TWinControl(owner) { SetTabStop(false); }

TGroupBox::TGroupBox(TComponent* owner) : TWinControl(owner) { SetTabStop(false); }

}  // namespace pm
