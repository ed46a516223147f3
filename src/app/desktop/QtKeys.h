#pragma once
#include <Qt>
#include <QString>
#include <cstdint>
#include <string>

#include "platform/ui/Events.h"

namespace pm {

// A Qt key press as the screen model takes it.
struct TModelKey {
    enum class Kind {
        Command,   // a key the model handles: Tab, Enter, Esc, arrows, F-keys, Ctrl combinations ...
        Char,      // typed text (letters, digits, punctuation, accents, the space bar)
        Modifier,  // Shift, Ctrl, Alt on their own: nothing to do
        Unmapped,  // a key the model has no code for: left to Qt
    };
    Kind kind = Kind::Unmapped;
    uint16_t key = 0;  // the virtual key (Command)
    TShiftState shift;
    std::u32string text;  // the characters (Char)
};

TModelKey ModelKeyOf(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text);

// A key that a text editor keeps for itself: moving the cursor inside the text, selecting,
// deleting forward, the clipboard and undo. The text it changes reaches the model as typed.
// A memo also keeps the vertical moves.
bool IsTextEditingKey(int qtKey, Qt::KeyboardModifiers modifiers, bool multiLine);

}  // namespace pm
