#pragma once
#include <string_view>

namespace pm {

class TWinControl;

// A person's keystrokes into `control`, as the desktop receives them one by one: the control takes
// the focus (the edit left meanwhile runs its checks), then every character goes through the
// form's key events as typed, a line break as the Enter key. With `replace` the control's text is
// selected first and the first key replaces it, exactly as UserType does; without it the
// characters are added to what the control holds (the person typed on at the end of the text).
// EUserActionRefused when a person could not reach the control.
void TypeAsPerson(TWinControl& control, std::u32string_view text, bool replace);

}  // namespace pm
