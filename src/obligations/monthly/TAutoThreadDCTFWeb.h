#pragma once
#include <chrono>

#include "platform/vekmodule/TAutoThreadPushPadrao.h"

namespace pm {

class TListaObj;
class TfrProcesso_Empresa_Padrao_VEK;

// The scheduler's task that refreshes a company's DCTFWeb transmission status: it drives the
// eSocial import screen (opened by its class name, never shown), with only "Busca de status de
// transmissão" ticked. Values:
// "cod_empresa", "referencia", "cod_processo", "codthread_processo" (0 when not numbers) and
// "cbPeriodoDCTFWeb" (the span, which must be a number).
class TAutoThreadDCTFWeb : public TAutoThreadPushPadrao {
public:
    // How long the task waits for the screen to settle: a bound, not a pause.
    static constexpr std::chrono::milliseconds kEsperaTela{2'000};
    // The eSocial import screen, as its subsystem registers it.
    static constexpr const char* kTelaImportacao = "TfrFiltroImportacaoDadoseSocial";

    explicit TAutoThreadDCTFWeb(TComponent* owner) : TAutoThreadPushPadrao(owner) {}
    bool DeveSincronizarThread() const override { return true; }
    void Execute() override;
    TParametrosExecucao DeclaraParametros() const override;

private:
    // The import screen created by name, unattended, handed `lista`; Error when this installation
    // has no such process.
    TfrProcesso_Empresa_Padrao_VEK& CriaTelaImportacao(const TListaObj& lista);
};

}  // namespace pm
