/*
 * Builds a small modal notice and decides whether a given screen has to show it. The static
 * function creates the notice over the calling screen, reads that user's saved check box value,
 * and opens the dialog unless the value says to skip it. A tick made in the dialog is saved for
 * that user, and the notice is then destroyed whether it was shown or not.
 */
#include "obligations/monthly/TfrMensagemSefip.h"

#include "platform/db/DbContext.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/vekcontrols/TScreenUserConfig.h"

namespace pm {

TfrMensagemSefip::TfrMensagemSefip(TComponent* owner) : TfrSimples_VEK(owner) {
    SetCaption("Atenção");
    lbTitulo = Add<TLabel>("lbTitulo");
    lbTitulo->SetFontBold(true);
    lbLinha1 = Add<TLabel>("lbLinha1");
    lbLinha1->SetFontBold(true);
    lbLinha1->SetCaption("     Conforme NOTA TÉCNICA 20/2020 e PARECER SEI Nº 18361/2020/ME, a partir de 11/2015 os valores de salário maternidade passam a não ter incidência previdenciária patronal (20% + RAT+Terceiros). ");
    lbLinha2 = Add<TLabel>("lbLinha2");
    lbLinha2->SetFontBold(true);
    lbLinha2->SetCaption("     Dessa forma, será considerado o parâmetro “Base GPS” do cadastro de verbas para emissão dos relatórios, emissão de guias e geração da SEFIP. Quando o parâmetro estiver desmarcado não calculará INSS patronal sobre as verbas de maternidade.");
    lbLinha3 = Add<TLabel>("lbLinha3");
    lbLinha3->SetFontBold(true);
    lbLinha3->SetCaption("     Importante: Para que os valores sejam calculados corretamente, certifique-se que as verbas de salário maternidade estão com o parâmetro desmarcado em seu cadastro a partir da competência que deseja aplicar essa não incidência.");
    ckNaoExibir = Add<TCheckBox>("ckNaoExibir");
    ckNaoExibir->SetCaption("Não exibir esta mensagem novamente");
    spOK = Add<TSpeedButton>("spOK");
    spOK->SetCaption("OK");
    spOK->OnClick = Method(this, &TfrMensagemSefip::spOKClick);
}

void TfrMensagemSefip::spOKClick(TObject*) { SetModalResult(mrOk); }

void TfrMensagemSefip::MessageDlgVEKNaoExibir(TfrSimples_VEK& tela) {
    auto* aviso = Create<TfrMensagemSefip>(&tela);
    // The person's choice is kept as his value of the notice's check box.
    auto& config = *Create<TScreenUserConfig>(aviso);
    // Reading and saving both go by this name, so changing it would separate the notice from the
    // choices already kept and show it again to those who had dismissed it.
    config.SetTela("TfrMensagemSefip");
    DbContext& db = tela.Servico<DbContext>();
    const int usuario = tela.Host().Usuario().codigo;
    const auto valores = config.LeUsuario(db, usuario);
    const auto it = valores.find("ckNaoExibir");
    // A user with no saved value, or with a value other than exactly "TRUE", sees the notice.
    if (it == valores.end() || it->second != "TRUE") {
        aviso->ShowModal();
        // The modal result is not looked at, so the tick counts however the dialog was closed.
        // Without a tick nothing is written, and the next call shows the notice again.
        if (aviso->ckNaoExibir->Checked()) config.SalvaUsuario(db, usuario);
    }
    tela.DestroyComponent(aviso);
}

}  // namespace pm
