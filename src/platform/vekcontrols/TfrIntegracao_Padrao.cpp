#include "platform/vekcontrols/TfrIntegracao_Padrao.h"

#include "platform/core/Texts.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TStatusBar.h"

namespace pm {

TfrIntegracao_Padrao::TfrIntegracao_Padrao(TComponent* owner) : TfrProcesso_Padrao_VEK(owner) {
    // The confirm of the process screen, under the name the integration screens know it by.
    spConfirmar = spOK;
    spConfirmar->SetName("spConfirmar");
    spConfirmar->SetHint("Confirmar");
    lbArquivo = Add<TLabel>("lbArquivo");
    lbArquivo->SetCaption("Arquivo:");
    edArquivo = Add<TEdit>("edArquivo");
    spArquivo = Add<TSpeedButton>("spArquivo");
    spArquivo->SetHint("Selecionar o arquivo");
    spArquivo->OnClick = Method(this, &TfrIntegracao_Padrao::spArquivoClick);
    spProtocolar = Add<TSpeedButton>("spProtocolar");
    spProtocolar->SetHint("Protocolar");
    spProtocolar->SetVisible(false);
    spProtocolar->SetEnabled(false);
    spConfigBaixaTarefa = Add<TSpeedButton>("spConfigBaixaTarefa");
    spConfigBaixaTarefa->SetHint("Configurar baixa de tarefa");
    spConfigBaixaTarefa->SetVisible(false);
    spConfigBaixaTarefa->SetEnabled(false);
    sbStatus = Add<TStatusBar>("sbStatus");
    sbStatus->SetSimplePanel(true);
}

void TfrIntegracao_Padrao::spArquivoClick(TObject*) {
    const std::string atual(Trim(edArquivo->Text()));
    const auto escolhido = pasta_ ? DlgEscolhePasta(this, atual) : DlgAbreArquivo(this, filtro_);
    if (escolhido) edArquivo->SetText(*escolhido);
}

void TfrIntegracao_Padrao::CreateDAO() {
    TfrProcesso_Padrao_VEK::CreateDAO();
    SetCriaDao();
}

void TfrIntegracao_Padrao::FimProcesso() {
    TfrProcesso_Padrao_VEK::FimProcesso();
    sbStatus->SetSimpleText(std::string(Trim(edArquivo->Text())));
}

}  // namespace pm
