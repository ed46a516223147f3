/*
 * Joins the "manuais.url" setting and kGuiaFerias into one address and hands it to the host's
 * opener; either step failing ends in a dialog.
 */
#include "platform/screens/paycontrols/AbreGuiaFerias.h"

#include <string>

#include "platform/core/Texts.h"
#include "platform/ui/Dialogs.h"
#include "platform/veklink/IUrlOpener.h"
#include "platform/veklink/THostContext.h"
#include "platform/vekcontrols/TfrSimples_VEK.h"

namespace pm {

void AbreGuiaFerias(TfrSimples_VEK& tela) {
    std::string endereco(Trim(tela.Host().Setting("manuais.url")));
    if (endereco.empty()) {
        DlgInfOk(&tela,
                 "O guia de férias não pode ser aberto: informe o endereço dos manuais do sistema (\"manuais.url\") nas "
                 "configurações.");
        return;
    }
    // back() relies on the empty check above; "base" and "base/" both end with one slash.
    if (endereco.back() != '/') endereco += '/';
    endereco += kGuiaFerias;
    IUrlOpener* abridor = tela.Host().UrlOpener();
    if (abridor == nullptr || !abridor->Abre(endereco)) DlgWarOk(&tela, "Não foi possível abrir o guia de férias: " + endereco);
}

}  // namespace pm
