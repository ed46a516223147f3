/*
 * Progress window whose bars are all created at the start and then shown or hidden by SetBarras.
 * Bars are numbered from 0, and every access to one passes Check first. A run goes from Inicia
 * through the setters, with Update called along the way, to Finaliza. Cancelling stops nothing by
 * itself: it sets a mark that the process has to ask for and that the next Inicia clears.
 */
#include "platform/vekcontrols/TfrStatusProcesso.h"

#include "platform/ui/TApplication.h"

namespace pm {

TfrStatusProcesso::TfrStatusProcesso(TComponent* owner, int barras) : TForm(owner) {
    SetCaption("Aguarde...");
    // All the pairs exist whatever `barras` says, so SetBarras can raise the count later. Names
    // count from 1 and indexes from 0: lbTexto[0] is "lbTexto1".
    for (int i = 0; i < kMaxBarras; ++i) {
        lbTexto[static_cast<size_t>(i)] = Add<TLabel>("lbTexto" + std::to_string(i + 1));
        pbBarra[static_cast<size_t>(i)] = Add<TProgressBar>("pbBarra" + std::to_string(i + 1));
    }
    btCancelar = Add<TButton>("btCancelar");
    btCancelar->SetCaption("Cancelar");
    btCancelar->SetCancel(true);
    btCancelar->SetVisible(false);
    btCancelar->OnClick = [this](TObject*) { Cancela(); };
    SetBarras(barras);
}

void TfrStatusProcesso::Check(int barra) const {
    // The limit is the bars in use, not kMaxBarras: with 2 bars, index 2 throws and the message
    // speaks of bar 3.
    if (barra < 0 || barra >= barras_) {
        throw Error("A janela de progresso tem " + std::to_string(barras_) + " barra(s); pediu-se a " + std::to_string(barra + 1));
    }
}

void TfrStatusProcesso::SetBarras(int count) {
    // The message spells out the limit, so it has to change together with kMaxBarras.
    if (count < 1 || count > kMaxBarras) throw Error("A janela de progresso tem de 1 a 3 barras");
    barras_ = count;
    for (int i = 0; i < kMaxBarras; ++i) {
        lbTexto[static_cast<size_t>(i)]->SetVisible(i < count);
        pbBarra[static_cast<size_t>(i)]->SetVisible(i < count);
    }
}

void TfrStatusProcesso::SetTexto(int barra, std::string texto) {
    Check(barra);
    lbTexto[static_cast<size_t>(barra)]->SetCaption(std::move(texto));
}

const std::string& TfrStatusProcesso::Texto(int barra) const {
    Check(barra);
    return lbTexto[static_cast<size_t>(barra)]->Caption();
}

void TfrStatusProcesso::SetMaximo(int barra, int maximo) {
    Check(barra);
    pbBarra[static_cast<size_t>(barra)]->SetMax(maximo);
}

void TfrStatusProcesso::SetPosicao(int barra, int posicao) {
    Check(barra);
    pbBarra[static_cast<size_t>(barra)]->SetPosition(posicao);
}

void TfrStatusProcesso::Incrementa(int barra, int passo) {
    Check(barra);
    pbBarra[static_cast<size_t>(barra)]->StepBy(passo);
}

int TfrStatusProcesso::Maximo(int barra) const {
    Check(barra);
    return pbBarra[static_cast<size_t>(barra)]->Max();
}

int TfrStatusProcesso::Posicao(int barra) const {
    Check(barra);
    return pbBarra[static_cast<size_t>(barra)]->Position();
}

void TfrStatusProcesso::Cancela() {
    if (cancelado_) return;
    // Set before OnCancel, so the handler already sees Cancelado() true and a repeated press does
    // not call it again.
    cancelado_ = true;
    if (OnCancel) OnCancel(this);
}

void TfrStatusProcesso::Inicia() {
    cancelado_ = false;
    // With no application the window is not shown, yet the run can go on and the bars keep their
    // values.
    if (TApplication* app = Application()) {
        app->SetCursor(TCursor::crHourGlass);
        Show();
    }
}

void TfrStatusProcesso::Update() {
    if (TApplication* app = Application()) app->KeepAlive();
}

void TfrStatusProcesso::Finaliza() {
    // cancelado_ is left as it is, so the process can still ask about it after the window is gone.
    for (int i = 0; i < barras_; ++i) SetPosicao(i, Maximo(i));
    Hide();
    if (TApplication* app = Application()) app->SetCursor(TCursor::crDefault);
}

}  // namespace pm
