#include "frame/tables/TableDownloadOffer.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/Events.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "platform/vekcontrols/TListaObj.h"

namespace pm {

bool OfereceBuscaTabelas(const TComponent& tela) {
    return DlgConfSimNao(&tela, "Deseja buscar automaticamente os dados do site da ^VEK?") == mrYes;
}

TForm* AbreImportacaoTabelas(TComponent* tela, TTabelaImportacao tabela, const std::string& codigo) {
    TListaObj lista;
    lista.AddString(std::to_string(static_cast<int>(tabela)));
    lista.AddString(codigo);
    return TPackages_Padrao_VEK::CarregaFormParamsObj("TfrProcessoImportacaoTabelas", tela, lista);
}

}  // namespace pm
