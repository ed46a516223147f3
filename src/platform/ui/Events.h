#pragma once
#include <cstdint>
#include <functional>

#include "platform/ui/TShiftState.h"

namespace pm {

class TObject;

// Virtual key codes of the keyboard, with the values the screens compare (Enter 13, Tab 9,
// F9 120, 'R' 82 ...). Letters and digits are their upper-case ASCII codes.
enum TVirtualKey : uint16_t {
    VK_BACK = 8, VK_TAB = 9, VK_RETURN = 13, VK_SHIFT = 16, VK_CONTROL = 17, VK_MENU = 18,
    VK_ESCAPE = 27, VK_SPACE = 32, VK_PRIOR = 33, VK_NEXT = 34, VK_END = 35, VK_HOME = 36,
    VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40, VK_INSERT = 45, VK_DELETE = 46,
    VK_F1 = 112, VK_F2, VK_F3, VK_F4, VK_F5, VK_F6, VK_F7, VK_F8, VK_F9, VK_F10, VK_F11, VK_F12,
};

// Modal results of forms, buttons and message boxes (DlgConfSimNao answers 6 or 7).
enum TModalResult : int {
    mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7,
    mrClose = 8, mrHelp = 9, mrTryAgain = 10, mrContinue = 11, mrAll = 12, mrNoToAll = 13, mrYesToAll = 14,
};

enum class TCloseAction { caNone, caHide, caFree, caMinimize };
enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
// Where a control sits in its parent: in creation order (alNone), filling what the others leave
// below them (alClient), or at the bottom (alBottom).
enum class TAlign { alNone, alClient, alBottom };
enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// Event handlers: Sender is the control (or form) that raised the event. A key handler that
// sets Key to 0 consumes the key, as in the suite.
using TNotifyEvent = std::function<void(TObject* Sender)>;
using TKeyEvent = std::function<void(TObject* Sender, uint16_t& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char32_t& Key)>;
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;
using TAllowChangeEvent = std::function<void(TObject* Sender, bool& AllowChange)>;
using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;

}  // namespace pm
