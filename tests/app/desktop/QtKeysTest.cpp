// Qt's key presses as the screen model takes them.
#include <gtest/gtest.h>

#include "app/desktop/QtKeys.h"

namespace pm {
namespace {

// Feeds tables of Qt key presses to two functions and compares the answers row by row. ModelKeyOf
// turns key, modifiers and text into a model key that is a command with a virtual key code, typed
// text, a lone modifier or unmapped. IsTextEditingKey tells whether a text editor keeps the press
// for itself. The rows share no state, so a new case is just one more row.
TEST(QtKeys, KeysBecomeTheModelsCommandsOrTypedText) {
    using Kind = TModelKey::Kind;
    // One press and its expected translation: vk is 0 when the press is not a command, and typed
    // stays empty unless the kind is Char.
    struct Case {
        const char* what;
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
        Kind kind;
        uint16_t vk;
        TShiftState shift;
        std::u32string typed;
    };
    // Qt's text alone does not decide the kind: Tab, Esc, Ctrl+R and Alt+X all carry text and
    // still must come out as commands with typed empty.
    const Case cases[] = {
        {"Tab", Qt::Key_Tab, Qt::NoModifier, "\t", Kind::Command, VK_TAB, {}, U""},
        {"Shift+Tab, como o Qt a relata", Qt::Key_Backtab, Qt::ShiftModifier, "", Kind::Command, VK_TAB, ssShift, U""},
        {"Enter do teclado numérico", Qt::Key_Enter, Qt::KeypadModifier, "\r", Kind::Command, VK_RETURN, {}, U""},
        {"Esc", Qt::Key_Escape, Qt::NoModifier, "\x1b", Kind::Command, VK_ESCAPE, {}, U""},
        {"seta para cima", Qt::Key_Up, Qt::NoModifier, "", Kind::Command, VK_UP, {}, U""},
        {"F9, a consulta", Qt::Key_F9, Qt::NoModifier, "", Kind::Command, VK_F9, {}, U""},
        {"Ctrl+F5", Qt::Key_F5, Qt::ControlModifier, "", Kind::Command, VK_F5, ssCtrl, U""},
        {"Ctrl+R", Qt::Key_R, Qt::ControlModifier, "\x12", Kind::Command, 'R', ssCtrl, U""},
        {"Alt+X", Qt::Key_X, Qt::AltModifier, "x", Kind::Command, 'X', ssAlt, U""},
        {"apagar", Qt::Key_Backspace, Qt::NoModifier, "\b", Kind::Command, VK_BACK, {}, U""},
        {"Delete", Qt::Key_Delete, Qt::NoModifier, "\x7f", Kind::Command, VK_DELETE, {}, U""},
        {"letra", Qt::Key_A, Qt::NoModifier, "a", Kind::Char, 0, {}, U"a"},
        {"maiúscula", Qt::Key_A, Qt::ShiftModifier, "A", Kind::Char, 0, ssShift, U"A"},
        {"vírgula decimal", Qt::Key_Comma, Qt::NoModifier, ",", Kind::Char, 0, {}, U","},
        {"barra de espaço", Qt::Key_Space, Qt::NoModifier, " ", Kind::Char, 0, {}, U" "},
        {"cedilha", Qt::Key_Ccedilla, Qt::NoModifier, "ç", Kind::Char, 0, {}, U"ç"},
        {"Shift sozinho", Qt::Key_Shift, Qt::ShiftModifier, "", Kind::Modifier, 0, ssShift, U""},
        {"tecla sem código no modelo", Qt::Key_Menu, Qt::NoModifier, "", Kind::Unmapped, 0, {}, U""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The text goes through fromUtf8 because "ç" takes more than one byte in the source string
        // but must arrive as one character.
        const TModelKey key = ModelKeyOf(c.key, c.modifiers, QString::fromUtf8(c.text));
        EXPECT_EQ(key.kind, c.kind);
        // For a lone modifier just the kind is part of the contract, so the vk, shift and typed
        // columns of that row are not compared.
        if (c.kind == Kind::Modifier) continue;
        EXPECT_EQ(key.key, c.vk);
        EXPECT_EQ(key.shift.Bits(), c.shift.Bits());
        EXPECT_TRUE(key.text == c.typed);
    }
}

TEST(QtKeys, TextEditorsKeepTheirEditingKeys) {
    struct Case {
        const char* what;
        int key;
        Qt::KeyboardModifiers modifiers;
        // Decides the vertical arrows: Down leaves a one-line field (editing false) but moves the
        // caret in a memo (editing true), while Tab leaves even a memo.
        bool multiLine;
        bool editing;
    };
    const Case cases[] = {
        {"seta para a esquerda", Qt::Key_Left, Qt::NoModifier, false, true},
        {"selecionar com Shift+End", Qt::Key_End, Qt::ShiftModifier, false, true},
        {"colar", Qt::Key_V, Qt::ControlModifier, false, true},
        {"desfazer", Qt::Key_Z, Qt::ControlModifier, false, true},
        {"Delete", Qt::Key_Delete, Qt::NoModifier, false, true},
        {"seta para baixo numa linha: sai do campo", Qt::Key_Down, Qt::NoModifier, false, false},
        {"seta para baixo num memo: desce uma linha", Qt::Key_Down, Qt::NoModifier, true, true},
        {"Ctrl+R: um atalho da tela", Qt::Key_R, Qt::ControlModifier, false, false},
        {"F2", Qt::Key_F2, Qt::NoModifier, false, false},
        {"Tab", Qt::Key_Tab, Qt::NoModifier, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(IsTextEditingKey(c.key, c.modifiers, c.multiLine), c.editing);
    }
}

}  // namespace
}  // namespace pm
