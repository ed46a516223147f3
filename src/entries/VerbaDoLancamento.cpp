/*
 * Decides whether the verba typed in a field may stay there, by looking it up and comparing its
 * classification with short fixed lists. The checks go from refusal to notice: the consigned-loan
 * class first, then the withholding classes if the caller asks for them, then the alimony classes.
 */
#include "entries/VerbaDoLancamento.h"

#include <algorithm>
#include <string>

#include "platform/db/DbContext.h"
#include "platform/paycontrols/verbas/ClassificacaoVerba.h"
#include "platform/paycontrols/verbas/TVerbasMGR.h"
#include "platform/screens/paycontrols/TEdit_Verba_Search.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TForm.h"
#include "platform/vekcontrols/TControleUsuario.h"
#include "platform/veklink/THostContext.h"

namespace pm {

namespace {

constexpr const char* kVerbaConsignado = "0.030.1";
constexpr const char* kVerbasPensao[] = {"0.030.0.1", "1.040.0.1"};
constexpr const char* kRetencoes[] = {"9.010.0", "9.010.1"};
constexpr const char* kMsgPensaoVerba =
    "^Para que os dados de pensão alimentícia sejam enviadas corretamente para a DIRF/eSocial, os valores e as "
    "informações do beneficiários devem ser lançados no menu:\n"
    "^Lançamento da pensão: ^Lançamentos/diversos/pensão alimentícia;\n"
    "^Cadastro beneficiário: ^Cadastros/beneficiários de pensão alimentícia;";

// The array size is deduced, so a class added to one of the lists above is compared without a
// count to update.
template <size_t N>
bool Entre(const std::string& classificacao, const char* const (&classes)[N]) {
    return std::any_of(std::begin(classes), std::end(classes),
                       [&](const char* c) { return ClassificacaoVerba::ComparaClassificacoes(classificacao, c); });
}

}  // namespace

bool AceitaVerbaDoLancamento(TForm& tela, TEdit_Verba_Search& verba, bool recusaRetencoes) {
    // An empty field passes, so a caller that requires a verba has to check for it separately.
    if (!verba.ValorInformado()) return true;
    auto verbas = TVerbasMGR::CreateMgr(HostOf(tela).Servico<DbContext>("ler a verba"), &tela, false);
    if (!verbas->SearchVerba(static_cast<int>(verba.ValorInteger()))) return true;  // the edit refuses it itself
    const std::string classificacao = verbas->GetCLAVER();
    auto volta = [&] {
        if (verba.CanFocus()) verba.SetFocus();
        return false;
    };
    // Cleared without a message, unlike a withholding class below, whose number stays in the field
    // after the dialog.
    if (ClassificacaoVerba::ComparaClassificacoes(classificacao, kVerbaConsignado)) {
        verba.Clear();
        return volta();
    }
    if (recusaRetencoes && Entre(classificacao, kRetencoes)) {
        DlgInfOk(&tela, "A classificação da verba informada não é permitida neste campo.");
        return volta();
    }
    // Only a verba that passed both refusals gets here, and the notice does not change the result.
    if (Entre(classificacao, kVerbasPensao)) DlgInfOk(&tela, kMsgPensaoVerba);
    return true;
}

}  // namespace pm
