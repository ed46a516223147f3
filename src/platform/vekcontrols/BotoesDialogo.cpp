/*
 * Adds the confirm and cancel buttons to a dialog and ends a screen whichever way it was shown. OK
 * gets no modal result here, so acting on it is left to the calling screen.
 */
#include "platform/vekcontrols/BotoesDialogo.h"

#include "platform/ui/TButton.h"
#include "platform/ui/TForm.h"

namespace pm {

void CriaBotoesOKCancelar(TForm& form, TButton*& ok, TButton*& cancelar) {
    ok = form.Add<TButton>("btOK");
    ok->SetCaption("OK");
    ok->SetDefault(true);
    cancelar = form.Add<TButton>("btCancelar");
    cancelar->SetCaption("Cancelar");
    cancelar->SetCancel(true);
    cancelar->SetModalResult(mrCancel);
}

void Conclui(TForm& form, int resultado) {
    if (form.Modal())
        form.SetModalResult(resultado);
    else
        form.Close();
}

}  // namespace pm
