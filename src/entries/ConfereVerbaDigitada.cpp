#include "entries/ConfereVerbaDigitada.h"

#include <algorithm>
#include <iterator>

#include "platform/db/DbContext.h"
#include "platform/paycontrols/verbas/ClassificacaoVerba.h"
#include "platform/paycontrols/verbas/TVerbasMGR.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EAbort.h"
#include "platform/ui/TEdit_Codigo_Padrao.h"
#include "platform/vekcontrols/TfrSimples_VEK.h"

namespace pm {

namespace {

constexpr const char* kConsignado = "0.030.1";
constexpr const char* kPensoes[] = {"0.030.0.1", "1.040.0.1"};
// clang-format off
constexpr const char* kMsgPensao =
    "^Para que os dados de pensão alimentícia sejam enviadas corretamente para a DIRF/eSocial, os valores e as informações do beneficiários devem ser lançados no menu:"
    "\n"
    "^Lançamento da pensão: ^Lançamentos/diversos/pensão alimentícia;\n"
    "^Cadastro beneficiário: ^Cadastros/beneficiários de pensão alimentícia;";
// clang-format on

}  // namespace

void ConfereVerbaDigitada(TfrSimples_VEK& tela, TEdit_Codigo_Padrao& verba) {
    if (verba.GetExitAcima() || !verba.ValorInformado()) return;
    auto verbas = TVerbasMGR::CreateMgr(tela.Servico<DbContext>(), &tela, false);
    if (!verbas->SearchVerba(verba.ValorInteger())) return;  // the edit refuses an unknown code itself
    const std::string classificacao = verbas->GetCLAVER();
    if (ClassificacaoVerba::ComparaClassificacoes(classificacao, kConsignado)) {
        verba.Clear();
        if (verba.CanFocus()) verba.SetFocus();
        Abort();
    }
    if (std::any_of(std::begin(kPensoes), std::end(kPensoes),
                    [&](const char* p) { return ClassificacaoVerba::ComparaClassificacoes(classificacao, p); }))
        DlgInfOk(&tela, kMsgPensao);
}

}  // namespace pm
