/*
 * Runs the eSocial import screen unattended to look up a company's DCTFWeb status. Execute checks
 * the period, fills a search object, creates the screen with it, enters the company and starts the
 * process. The search object is the channel back: the screen's errors are read from it after the
 * company check and again after the import. A company that does not load ends the task quietly,
 * while a refused import throws.
 */
#include "obligations/monthly/TAutoThreadDCTFWeb.h"

#include <memory>
#include <string>

#include "platform/core/EConvertError.h"
#include "platform/core/Error.h"
#include "platform/core/Texts.h"
#include "platform/paycontrols/conferencia/ConferenciaTolve.h"
#include "platform/paycontrols/conferencia/TBuscaTransmissaoDCTFWeb.h"
#include "platform/screens/paycontrols/TObjetoNaLista.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TGroupBox.h"
#include "platform/vekcontrols/TClassRegistry.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TfrProcesso_Empresa_Padrao_VEK.h"
#include "platform/veklink/THostContext.h"
#include "platform/veklink/TPeriodoDCTFWeb.h"

namespace pm {
namespace {

// The control `nome` of the import screen; Error when the screen has none of that class.
template <class T>
T& ControleDaImportacaoDCTFWeb(TComponent& tela, const char* nome) {
    // The cast gives null both for a missing control and for one of another class, so one test
    // covers both.
    auto* controle = dynamic_cast<T*>(tela.FindComponentDeep(nome));
    if (controle == nullptr)
        throw Error("A tela " + std::string(TAutoThreadDCTFWeb::kTelaImportacao) + " não tem o controle " + nome);
    return *controle;
}

}  // namespace

TfrProcesso_Empresa_Padrao_VEK& TAutoThreadDCTFWeb::CriaTelaImportacao(const TListaObj& lista) {
    const TClassRegistry& registry = HostOf(*this).Servico<TClassRegistry>("abrir " + std::string(kTelaImportacao));
    const TRegisteredClass* entry = registry.GetClass(kTelaImportacao);
    if (entry == nullptr) throw Error("A classe \"" + std::string(kTelaImportacao) + "\" não está registrada no módulo");
    TComponent* made = registry.CreateInstance(entry->name, this);
    auto* tela = dynamic_cast<TfrProcesso_Empresa_Padrao_VEK*>(made);
    // Covers no instance and an instance of another class; the latter is destroyed at once instead
    // of staying with the task that owns it.
    if (tela == nullptr) {
        if (made != nullptr) DestroyComponent(made);
        throw Error("A classe " + entry->name + " não é o processo de importação de dados do eSocial");
    }
    tela->SetAutomatico(true);
    // The caller has no reference to the screen yet, so a failure here must destroy it before the
    // exception goes on.
    try {
        tela->SetListaObj(lista);
    } catch (...) {
        DestroyComponent(tela);
        throw;
    }
    return *tela;
}

void TAutoThreadDCTFWeb::Execute() {
    TAutoThreadPushPadrao::Execute();
    const int empresa = GetParametroInteiro("cod_empresa");
    const int referencia = GetParametroInteiro("referencia");
    const std::string periodoTexto(Trim(GetParametro("cbPeriodoDCTFWeb")));
    const int periodo = GetParametroInteiro("cbPeriodoDCTFWeb", -1);
    // The default of -1 marks a value that gave no number; comparing with its own digits also
    // refuses text such as "+1".
    if (periodo < 0 || OnlyDigits(periodoTexto) != periodoTexto)
        throw EConvertError("\"cbPeriodoDCTFWeb\": '" + periodoTexto + "' não é um número");
    MesesPeriodoDCTFWeb(periodo);  // an option that does not exist is refused here
    // the screen answers in it: it outlives the screen, freed first at the end of the step
    TBuscaTransmissaoDCTFWeb busca;
    busca.referencia = referencia;
    // The cast relies on the check above having accepted the option.
    busca.periodo = static_cast<TPeriodoDCTFWeb>(periodo);
    busca.contexto = SetVariaveisGlobaisTolve(empresa, 0, referencia, GetParametroInteiro("codthread_processo"),
                                              GetParametroInteiro("cod_processo"), "Tolve");
    TfrProcesso_Empresa_Padrao_VEK& tela =
        CriaTelaImportacao(TListaObj{std::make_shared<TObjetoNaLista<TBuscaTransmissaoDCTFWeb>>(busca)});
    // Declared after `busca` because locals are destroyed in reverse order; this also covers the
    // early return and the exceptions below.
    const TLiberaAoFim libera{*this, &tela};
    // the screen settles (what it posted while created runs), bounded
    TApplication* app = Application();
    // Without an application there are no messages to wait for, so the condition holds at once.
    EsperaAte([app] { return app == nullptr || app->PendingMessages() == 0; }, kEsperaTela);
    tela.edCODEMP->SetText(std::to_string(empresa));
    // the screen's own check of the company, as leaving the field runs it
    if (tela.edCODEMP->OnExit) tela.edCODEMP->OnExit(tela.edCODEMP);
    // Has to be read after the exit handler, which runs the company check.
    if (busca.erroAntesExportar) {
        Log("A empresa " + std::to_string(empresa) + " não foi carregada: a tarefa termina sem buscar o status.");
        return;
    }
    ControleDaImportacaoDCTFWeb<TGroupBox>(tela, "gbESocial").SetEnabled(false);
    ControleDaImportacaoDCTFWeb<TCheckBox>(tela, "ckTransmissaoDCTF").SetChecked(true);
    // the import runs as its OK button runs it; what it refused is the task's failure
    const bool concluida = tela.ExecutaProcesso();
    EsperaAte([app] { return app == nullptr || app->PendingMessages() == 0; }, kEsperaTela);
    // The search's own message is tested first, as it says more than the general one below.
    if (!busca.erroTolve.empty()) throw Error(busca.erroTolve);
    if (!concluida) throw Error("A busca de status de transmissão da DCTFWeb não foi concluída.");
}

TParametrosExecucao TAutoThreadDCTFWeb::DeclaraParametros() const {
    // Adds to the base task's parameters instead of replacing them.
    TParametrosExecucao p = TAutoThreadPushPadrao::DeclaraParametros();
    p.Adiciona({"cbPeriodoDCTFWeb", TTipoParametro::Inteiro, "Período da busca, em meses (o item do período: 0 nenhum, 1 um mês ...)", "", {}, true});
    return p;
}

}  // namespace pm
