#pragma once

namespace pm {

class TButton;
class TForm;
class TObject;

// The OK (default, Enter) and Cancel (Esc, closes with mrCancel) buttons of a dialog of `form`,
// named btOK and btCancelar.
void CriaBotoesOKCancelar(TForm& form, TButton*& ok, TButton*& cancelar);
// Ends the screen with `resultado` when it runs modal, else closes it.
void Conclui(TForm& form, int resultado);

}  // namespace pm
