/*
 * Modal question that gathers the companies due to receive the configuration of company `origem`.
 * Pergunta creates the dialog under the calling screen, runs it and takes the selection out before
 * destroying it, also when ShowModal throws. btOKClick fills that selection and is the one place
 * that closes with mrOk.
 */
#include "platform/vekcontrols/TfrReplicarConfiguracao.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/TButton.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"

namespace pm {

TfrReplicarConfiguracao::TfrReplicarConfiguracao(TComponent* owner, int origem) : TfrSimples_VEK(owner) {
    SetName("frReplicarConfiguracao");
    SetCaption("Replicar a configuração padrão da empresa " + std::to_string(origem));
    lbEmpresas = Add<TLabel>("lbEmpresas");
    lbEmpresas->SetCaption("Empresas:");
    edEmpresas = Add<TEdit_Codigo_Search_VEK>("edEmpresas");
    edEmpresas->SetPesquisaEmpresas();
    edEmpresas->SetMultiSelecao(true);
    btOK = Add<TButton>("btOK");
    btOK->SetCaption("OK");
    btOK->SetDefault(true);
    btOK->OnClick = Method(this, &TfrReplicarConfiguracao::btOKClick);
    btCancelar = Add<TButton>("btCancelar");
    btCancelar->SetCaption("Cancelar");
    btCancelar->SetCancel(true);
    btCancelar->SetModalResult(mrCancel);
}

std::vector<int> TfrReplicarConfiguracao::Pergunta(TfrSimples_VEK& owner, int origem) {
    auto* dialogo = Create<TfrReplicarConfiguracao>(&owner, origem);
    std::vector<int> empresas;
    try {
        // Empresas() refers to a member of the dialog, so the list is copied here, while the
        // dialog still exists.
        if (dialogo->ShowModal() == mrOk) empresas = dialogo->Empresas();
    } catch (...) {
        owner.DestroyComponent(dialogo);
        throw;
    }
    owner.DestroyComponent(dialogo);
    return empresas;
}

void TfrReplicarConfiguracao::btOKClick(TObject*) {
    empresas_ = edEmpresas->SelecaoCadastrada();
    // An empty selection keeps the dialog open, so an empty result from Pergunta means nobody
    // confirmed.
    if (empresas_.empty()) {
        DlgWarOk(this, "Informe as empresas que recebem a configuração.");
        return;
    }
    SetModalResult(mrOk);
}

}  // namespace pm
