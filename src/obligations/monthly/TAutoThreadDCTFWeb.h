#pragma once
#include <chrono>

#include "platform/vekmodule/TAutoThreadPushPadrao.h"

namespace pm {

// The scheduler's task that refreshes a company's DCTFWeb transmission status: it drives the
// eSocial import screen, unseen, with only "Busca de status de transmissão" ticked. Values:
// "cod_empresa", "referencia", "cod_processo", "codthread_processo" (0 when not numbers) and
// "cbPeriodoDCTFWeb" (the span, which must be a number).
class TAutoThreadDCTFWeb : public TAutoThreadPushPadrao {
public:
    // How long the task waits for the screen to settle: a bound, not a pause.
    static constexpr std::chrono::milliseconds kEsperaTela{2'000};

    explicit TAutoThreadDCTFWeb(TComponent* owner) : TAutoThreadPushPadrao(owner) {}
    bool DeveSincronizarThread() const override { return true; }
    void Execute() override;
    TParametrosExecucao DeclaraParametros() const override;
};

}  // namespace pm
