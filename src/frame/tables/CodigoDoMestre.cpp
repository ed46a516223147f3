/*
 * Finds the code that limits a consult by walking its opener's master edits in order and returning
 * the first filled one of the wanted kind.
 */
#include "frame/tables/CodigoDoMestre.h"

#include "platform/screens/paycontrols/TEdit_Codigo_Search_Folha.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"

namespace pm {

int CodigoDoMestre(const TComponent* opener, bool folha) {
    const auto* edit = dynamic_cast<const TEdit_Codigo_Padrao*>(opener);
    // Also covers a consult opened with no owner, as a cast of null gives null.
    if (edit == nullptr) return 0;
    for (TEdit_Codigo_Padrao* mestre : edit->MasterEdits()) {
        const bool ehFolha = dynamic_cast<TEdit_Codigo_Search_Folha*>(mestre) != nullptr;
        const bool ehBusca = dynamic_cast<TEdit_Codigo_Search_VEK*>(mestre) != nullptr;
        if (ehBusca && ehFolha == folha && mestre->ValorInformado()) return mestre->ValorInteger();
    }
    return 0;
}

}  // namespace pm
