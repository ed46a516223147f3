#pragma once
#include "platform/vekcontrols/TfrSimples_VEK.h"

namespace pm {

class TSpeedButton;
class TToolBar;

// The dialogs a calculation screen opens over its calculation (the origin of its verbas, the
// manual adjustment of their values): a toolbar with "Confirmar" (Ctrl+Enter) and "Cancelar"
// (Esc). Confirming runs the dialog's Confirma and closes it when that accepts; cancelling
// closes it, asking the dialog's own close question.
class TfrDadosComplementaresPadrao : public TfrSimples_VEK {
public:
    explicit TfrDadosComplementaresPadrao(TComponent* owner);

    TToolBar* tbPadrao;
    TSpeedButton* spConfirmar;
    TSpeedButton* spCancelar;

    void spConfirmarClick(TObject* sender);
    void spCancelarClick(TObject* sender);

protected:
    // What confirming does; false keeps the dialog open.
    virtual bool Confirma() { return true; }
    // The dialog is closing because it was confirmed.
    bool Confirmado() const { return confirmado_; }

    void FormKeyDown(uint16_t& key, TShiftState shift) override;

private:
    bool confirmado_ = false;
};

}  // namespace pm
