#pragma once
#include "frame/verbas/esocial/TfrListaVerbasESocial.h"

namespace pm {

class TLabel;
class TPanel;

// "Configuração de verbas negativas para o ^eSocial": the pay items that stand for the negative
// counterparts of one pay item. The generation of negative verbas is automatic, as the notice
// says, so the selection, OK and cancel stay disabled until a double click on the notice is
// confirmed by a user who may change this screen (its "alterar" right, granted like any other);
// each release is written to the audit log, and closing the screen locks it again. No eSocial
// event is asked for here.
class TfrCadVerbasNegativasESocial : public TfrListaVerbasESocial {
public:
    static constexpr const char* kAviso =
        "O sistema realiza automaticamente a geração de verbas negativas para o eSocial, \r\nnão sendo necessária "
        "configuração por meio deste campo. \r\nCaso o processo automático apresente alguma inconsistência, \r\nentre "
        "em contato com o atendimento da VEK.";

    explicit TfrCadVerbasNegativasESocial(TComponent* owner);

    TPanel* pnDescricao;
    TLabel* lbDescricao;

    bool Bloqueada() const { return bloqueada_; }
    void lbDescricaoDblClick(TObject* sender);

protected:
    TConfigVerbasMGR* CriaLista() override;
    bool PodeIniciarProcesso() override;
    void FormShow() override;

private:
    void Bloqueia(bool bloqueada);

    bool bloqueada_ = true;
};

}  // namespace pm
