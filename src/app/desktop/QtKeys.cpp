/*
 * Translates a Qt key press into the model's key and tells which presses count as text editing.
 * ModelKeyOf tries a lone modifier, Shift+Tab, printable text and a key code in that order, and
 * the first match decides the kind. IsTextEditingKey answers from the raw Qt key and modifiers,
 * independently of that translation. No state is kept between calls.
 */
#include "app/desktop/QtKeys.h"

namespace pm {

namespace {

TShiftState ShiftOf(Qt::KeyboardModifiers modifiers) {
    TShiftState shift;
    if (modifiers.testFlag(Qt::ShiftModifier)) shift = shift | ssShift;
    if (modifiers.testFlag(Qt::ControlModifier)) shift = shift | ssCtrl;
    if (modifiers.testFlag(Qt::AltModifier)) shift = shift | ssAlt;
    return shift;
}

// Qt's named keys have codes above 0xFFFF, so the Qt side needs an int while the model's code fits
// 16 bits.
struct KeyCode {
    int qt;
    uint16_t model;
};

constexpr KeyCode kNamedKeys[] = {
    {Qt::Key_Tab, VK_TAB},       {Qt::Key_Return, VK_RETURN}, {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Escape, VK_ESCAPE}, {Qt::Key_Backspace, VK_BACK}, {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},  {Qt::Key_PageDown, VK_NEXT}, {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},     {Qt::Key_Left, VK_LEFT},     {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},   {Qt::Key_Down, VK_DOWN},     {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},
};

// Returns 0 for a key without a model code, which ModelKeyOf turns into Unmapped.
uint16_t ModelCode(int qtKey) {
    for (const KeyCode& code : kNamedKeys) {
        if (code.qt == qtKey) return code.model;
    }
    // Relies on both F-key ranges being consecutive: F5 is VK_F1 + 4. F13 and above end as 0.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return static_cast<uint16_t>(VK_F1 + (qtKey - Qt::Key_F1));
    // Letters and digits: Qt's codes are their upper-case ASCII, as the model's.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) {
        return static_cast<uint16_t>(qtKey);
    }
    return 0;
}

bool IsModifier(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
        case Qt::Key_ScrollLock:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R: return true;
        default: return false;
    }
}

// One control character rejects the whole text, so an Enter that arrives with "\r" is looked up by
// key code instead.
bool Printable(const QString& text) {
    if (text.isEmpty()) return false;
    for (QChar ch : text) {
        if (ch.unicode() < 0x20 || ch.unicode() == 0x7f) return false;
    }
    return true;
}

}  // namespace

TModelKey ModelKeyOf(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text) {
    TModelKey key;
    if (IsModifier(qtKey)) {
        key.kind = TModelKey::Kind::Modifier;
        return key;
    }
    key.shift = ShiftOf(modifiers);
    if (qtKey == Qt::Key_Backtab) {
        // Qt reports Shift+Tab as a key of its own.
        key.kind = TModelKey::Kind::Command;
        key.key = VK_TAB;
        key.shift = key.shift | ssShift;
        return key;
    }
    // Shift is no chord: Shift+A stays a typed "A", while Ctrl+A becomes a command with code 'A'
    // and ssCtrl.
    const bool chord = modifiers.testFlag(Qt::ControlModifier) || modifiers.testFlag(Qt::AltModifier);
    if (!chord && Printable(text)) {
        key.kind = TModelKey::Kind::Char;
        // A surrogate pair becomes a single char32_t here.
        key.text = text.toStdU32String();
        return key;
    }
    key.key = ModelCode(qtKey);
    key.kind = key.key != 0 ? TModelKey::Kind::Command : TModelKey::Kind::Unmapped;
    return key;
}

bool IsTextEditingKey(int qtKey, Qt::KeyboardModifiers modifiers, bool multiLine) {
    if (modifiers.testFlag(Qt::AltModifier)) return false;
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    switch (qtKey) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Delete: return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        // In a single-line edit these have no line to move to, so they are not claimed.
        case Qt::Key_PageDown: return multiLine && !ctrl;
        // Only Ctrl+Backspace is claimed; plain Backspace gives false.
        case Qt::Key_Backspace: return ctrl;
        case Qt::Key_A:
        case Qt::Key_C:
        case Qt::Key_V:
        case Qt::Key_X:
        case Qt::Key_Y:
        case Qt::Key_Z: return ctrl;
        case Qt::Key_Insert: return ctrl || modifiers.testFlag(Qt::ShiftModifier);  // copy, paste
        default: return false;
    }
}

}  // namespace pm
