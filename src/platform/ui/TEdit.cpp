/*
 * Handles typing into a one-line edit. A character passes the read-only, AcceptChar and length
 * tests, is cased and then goes at the end of the text, as no caret position is kept here.
 * Subclasses narrow this through AcceptChar or replace TypeChar.
 */
#include "platform/ui/TEdit.h"

#include "platform/core/Texts.h"

namespace pm {

TEdit::TEdit(TComponent* owner) : TWinControl(owner) {}

bool TEdit::IsEmpty() const { return Trim(Text()).empty(); }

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
    // Backspace is taken before the control character test below, which would drop it, and PopUtf8
    // works on the text's UTF-8 end rather than on a typed character.
    if (ch == 8) {
        PopUtf8(text);
        SetText(std::move(text));
        return;
    }
    if (ch < 32 || !AcceptChar(ch)) return;
    // Counted in characters: with a limit of 3, "çã" (4 bytes) still takes one more.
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

}  // namespace pm
