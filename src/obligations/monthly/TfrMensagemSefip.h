#pragma once
#include "platform/vekcontrols/TfrSimples_VEK.h"

namespace pm {

class TCheckBox;
class TLabel;
class TSpeedButton;

// "Atenção": the notice of the SEFIP export about the maternity pay without employer INSS from
// 11/2015, shown once a screen opens until the person ticks that it is not to be shown again.
class TfrMensagemSefip : public TfrSimples_VEK {
public:
    explicit TfrMensagemSefip(TComponent* owner);

    TLabel* lbTitulo;
    TLabel* lbLinha1;
    TLabel* lbLinha2;
    TLabel* lbLinha3;
    TCheckBox* ckNaoExibir;
    TSpeedButton* spOK;

    void spOKClick(TObject* sender);

    // Shows the notice over `tela` unless its user asked not to see it again.
    static void MessageDlgVEKNaoExibir(TfrSimples_VEK& tela);
};

}  // namespace pm
