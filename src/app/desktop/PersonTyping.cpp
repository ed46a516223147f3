#include "app/desktop/PersonTyping.h"

#include "platform/ui/TApplication.h"
#include "platform/ui/TForm.h"
#include "platform/ui/EUserActionRefused.h"

namespace pm {

void TypeAsPerson(TWinControl& control, std::u32string_view text, bool replace) {
    TApplication::For(control).UserAction(control, [&control, text, replace] {
        TForm* form = control.ParentForm();
        if (!control.CanFocus()) throw EUserActionRefused(control.Name() + " não pode receber o foco");
        if (!form->MoveFocus(&control, TExitKind::Forward)) return;
        if (replace) control.BeginTyping();
        for (char32_t ch : text) {
            // A key may move the focus (an edit that jumps on when full): the next goes there.
            TWinControl* target = form->FocusedControl() != nullptr ? form->FocusedControl() : &control;
            if (ch == U'\n') {
                form->DispatchKey(*target, VK_RETURN, {}, true);
            } else {
                form->DispatchChar(*target, ch);
            }
        }
    });
}

}  // namespace pm
