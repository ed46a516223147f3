#include "platform/ui/TMemo.h"

namespace pm {

TMemo::TMemo(TComponent* owner) : TWinControl(owner) {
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
    normalized.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            normalized += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            normalized += text[i];
        }
    }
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
    if (TypeUtf8(text, ch)) SetText(std::move(text));
}

bool TMemo::HandleKey(uint16_t key, TShiftState shift) {
    if (key != VK_RETURN || !PlainKey(shift) || ReadOnly()) return false;
    SetText(Text() + "\n");
    return true;
}

}  // namespace pm
