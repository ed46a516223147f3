#pragma once

namespace pm {

class TForm;

// The form takes the whole screen (maximized: the desktop shows it over the screen's free area,
// which keeps the taskbar in view, and a person may restore it to its own size).
void setTamanhoTelaCheia(TForm& form);

}  // namespace pm
