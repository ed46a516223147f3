/*
 * Maximizes a form by setting its window state; no size is computed here.
 */
#include "platform/ui/TelaCheia.h"

#include "platform/ui/TForm.h"

namespace pm {

void setTamanhoTelaCheia(TForm& form) { form.SetWindowState(TWindowState::wsMaximized); }

}  // namespace pm
