#include "obligations/monthly/TAutoThreadDCTFWeb.h"

#include "esocial/import/TfrFiltroImportacaoDadoseSocial.h"
#include "platform/core/EConvertError.h"
#include "platform/core/Texts.h"
#include "platform/paycontrols/conferencia/ConferenciaTolve.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TGroupBox.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TScreenUserConfig.h"
#include "platform/veklink/TPeriodoDCTFWeb.h"

namespace pm {

void TAutoThreadDCTFWeb::Execute() {
    TAutoThreadPushPadrao::Execute();
    const int empresa = GetParametroInteiro("cod_empresa");
    const int referencia = GetParametroInteiro("referencia");
    const std::string periodoTexto(Trim(GetParametro("cbPeriodoDCTFWeb")));
    const int periodo = GetParametroInteiro("cbPeriodoDCTFWeb", -1);
    if (periodo < 0 || OnlyDigits(periodoTexto) != periodoTexto)
        throw EConvertError("\"cbPeriodoDCTFWeb\": '" + periodoTexto + "' não é um número");
    MesesPeriodoDCTFWeb(periodo);  // an option that does not exist is refused here
    const TContextoTolve contexto = SetVariaveisGlobaisTolve(empresa, 0, referencia, GetParametroInteiro("codthread_processo"),
                                                             GetParametroInteiro("cod_processo"), "Tolve");
    auto* tela = Create<TfrFiltroImportacaoDadoseSocial>(this);
    const TLiberaAoFim libera{*this, tela};
    tela->SetAutomatico(true);
    tela->SetContextoTolve(contexto);
    // what the task ticks is never the person's choice for the next time
    tela->ScreenUserConfig->SetNotSave(true);
    // the screen settles (what it posted while created runs), bounded
    TApplication* app = Application();
    EsperaAte([app] { return app == nullptr || app->PendingMessages() == 0; }, kEsperaTela);
    tela->SetProcessoTolve(referencia, static_cast<TPeriodoDCTFWeb>(periodo));
    tela->edCODEMP->SetText(std::to_string(empresa));
    tela->edCODEMPExit();
    if (tela->FErroAntesExportar) {
        Log("A empresa " + std::to_string(empresa) + " não foi carregada: a tarefa termina sem buscar o status.");
        return;
    }
    tela->gbESocial->SetEnabled(false);
    tela->ckTransmissaoDCTF->SetChecked(true);
    // the import runs as its OK button runs it; what it refused is the task's failure
    const bool concluida = tela->ExecutaProcesso();
    EsperaAte([app] { return app == nullptr || app->PendingMessages() == 0; }, kEsperaTela);
    if (!tela->FErroTolve.empty()) throw Error(tela->FErroTolve);
    if (!concluida) throw Error("A busca de status de transmissão da DCTFWeb não foi concluída.");
}

TParametrosExecucao TAutoThreadDCTFWeb::DeclaraParametros() const {
    TParametrosExecucao p = TAutoThreadPushPadrao::DeclaraParametros();
    p.Adiciona({"cbPeriodoDCTFWeb", TTipoParametro::Inteiro, "Período da busca, em meses (o item do período: 0 nenhum, 1 um mês ...)", "", {}, true});
    return p;
}

}  // namespace pm
