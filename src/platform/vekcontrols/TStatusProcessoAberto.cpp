/*
 * Shows the progress window and the hourglass cursor on construction and undoes both on
 * destruction, so an early return or an exception ends them too; `tela` owns the window and must
 * outlive this object.
 */
#include "platform/vekcontrols/TStatusProcessoAberto.h"

#include "platform/ui/TApplication.h"
#include "platform/vekcontrols/TfrStatusProcesso.h"

namespace pm {

TStatusProcessoAberto::TStatusProcessoAberto(TComponent& tela, int barras, bool semJanela) : tela_(tela) {
    if (!semJanela) status_ = Create<TfrStatusProcesso>(&tela, barras);
    TApplication::For(tela).SetCursor(TCursor::crHourGlass);
}

TStatusProcessoAberto::~TStatusProcessoAberto() {
    TApplication::For(tela_).SetCursor(TCursor::crDefault);
    if (status_ == nullptr) return;
    status_->Finaliza();
    tela_.DestroyComponent(status_);
}

}  // namespace pm
