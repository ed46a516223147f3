#pragma once
#include "platform/vekmodule/TAutoThreadPushPadrao.h"

namespace pm {

// The scheduler's task that fetches a company's FGTS Digital guides unattended: it drives the
// guide download screen unseen, as that screen's owner, so the guides go to the program's "Tolve"
// folder (unless "diretorio_rel" names one) and the run, its messages and its guides to the
// checking centre. Values: "cod_empresa"; "referencia" (YYYYMM: the monthly guide's month, or the
// month whose terminations are fetched); "rescisorio" (true: the month's termination guides);
// "vekreport" and "enviar_email" (publish and mail the guides too). A run the screen refuses, or
// that fails, fails the task with the screen's reasons.
class TAutoThreadDownloadFGTSDigital : public TAutoThreadPushPadrao {
public:
    explicit TAutoThreadDownloadFGTSDigital(TComponent* owner) : TAutoThreadPushPadrao(owner) {}
    bool DeveSincronizarThread() const override { return true; }
    void Execute() override;
    TParametrosExecucao DeclaraParametros() const override;
};

}  // namespace pm
