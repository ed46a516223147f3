/*
 * Checks the user's rights and then opens the import screen by its class name; the rights
 * consulted are those registered for the eSocial download class, not for the import class.
 */
#include "records/ImportacaoFichaIR5002.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/TForm.h"
#include "platform/vekcontrols/TControleUsuario.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"

namespace pm {

namespace {
constexpr const char* kImportacao5002 = "TfrProcessoImportacaoFichaFinanceiraIRRF5002";
constexpr const char* kDireitoDownloadESocial = "TfrOrganizaDadosDownloadESocial";
// clang-format off
constexpr const char* kSemPrivilegio5002 =
    "Para realizar a importação da ficha de IRRF do ^S-5002 é necessário ter os mesmos privilégios para realização do processo do download do e-Social ";
// clang-format on
}  // namespace

void ImportaFichaIR5002(TForm& consulta) {
    const TPermissoes p = TControleUsuario::getPermissoes(consulta, kDireitoDownloadESocial);
    // Either right is enough: a user who may add but not delete goes on, and only one with neither
    // gets the warning.
    if (!p.Has(TPrivilegio::Inclusao) && !p.Has(TPrivilegio::Exclusao)) {
        DlgWarOk(&consulta, kSemPrivilegio5002);
        return;
    }
    TPackages_Padrao_VEK::CarregaForm(kImportacao5002, &consulta);
}

}  // namespace pm
