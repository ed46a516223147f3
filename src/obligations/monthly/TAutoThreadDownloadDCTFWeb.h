#pragma once
#include "platform/vekmodule/TAutoThreadPushPadrao.h"

namespace pm {

// The scheduler's task of the DCTFWeb download: it drives "Download de dados da ^DCTFWeb" unseen.
// Its values are those of an unattended run of the screen (cod_empresa, referencia, the controls by
// name: edCompetencia, ckDARF_Baixar ...) and the scheduler's own: "email_esc_darf",
// "email_esc_recibo", "email_esc_declaracao" (true or false), "email_escritorio",
// "cod_agen_tolve", "cod_status_ic", "integra_contador", "possui_inconsistencia" and the schedule
// of the stored web-service answers "cod_agendamento", "cod_empresa_processo", "cod_plano_tolve",
// "ordem_agendamento". A run that did not end well fails the task with its last error.
class TAutoThreadDownloadDCTFWeb : public TAutoThreadPushPadrao {
public:
    explicit TAutoThreadDownloadDCTFWeb(TComponent* owner) : TAutoThreadPushPadrao(owner) {}
    bool DeveSincronizarThread() const override { return true; }
    void Execute() override;
    TParametrosExecucao DeclaraParametros() const override;
};

}  // namespace pm
