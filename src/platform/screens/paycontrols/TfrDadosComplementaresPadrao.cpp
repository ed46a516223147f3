/*
 * Wires a small confirm-or-cancel dialog so that the toolbar buttons and the keyboard run the same
 * two click handlers. The confirmed flag goes up before the window is closed, so that code running
 * during the close can tell a confirmation from a cancel.
 */
#include "platform/screens/paycontrols/TfrDadosComplementaresPadrao.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/Events.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TToolBar.h"

namespace pm {

TfrDadosComplementaresPadrao::TfrDadosComplementaresPadrao(TComponent* owner) : TfrSimples_VEK(owner) {
    SetKeyPreview(true);
    tbPadrao = Add<TToolBar>("tbPadrao");
    spConfirmar = Add<TSpeedButton>("spConfirmar", tbPadrao);
    spConfirmar->SetCaption("Confirmar");
    spConfirmar->SetHint("Confirmar (Ctrl+Enter)");
    spConfirmar->OnClick = Method(this, &TfrDadosComplementaresPadrao::spConfirmarClick);
    spCancelar = Add<TSpeedButton>("spCancelar", tbPadrao);
    spCancelar->SetCaption("Cancelar");
    spCancelar->SetHint("Cancelar (Esc)");
    spCancelar->OnClick = Method(this, &TfrDadosComplementaresPadrao::spCancelarClick);
}

void TfrDadosComplementaresPadrao::spConfirmarClick(TObject*) {
    if (!Confirma()) return;
    confirmado_ = true;
    // A modal dialog ends through its modal result; the explicit close below is for a dialog shown
    // non-modally.
    if (Modal()) {
        SetModalResult(mrOk);
        return;
    }
    Close();
    // a close its question refused leaves the dialog open, as not confirmed
    if (Visible()) confirmado_ = false;
}

void TfrDadosComplementaresPadrao::spCancelarClick(TObject*) { Close(); }

void TfrDadosComplementaresPadrao::FormKeyDown(uint16_t& key, TShiftState shift) {
    TfrSimples_VEK::FormKeyDown(key, shift);
    if (key == VK_RETURN && shift == TShiftState(ssCtrl)) {
        // A key set to zero counts as handled, so the focused control does not act on it as well.
        key = 0;
        spConfirmar->Click();
    } else if (key == VK_ESCAPE && shift.Empty()) {
        key = 0;
        spCancelar->Click();
    }
}

}  // namespace pm
