#pragma once
#include <array>
#include <string>

#include "platform/ui/TButton.h"
#include "platform/ui/TProgressBar.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TLabel.h"

namespace pm {

// The progress window of a long process: a caption, one to three bars each with its label,
// maximum and position, and a Cancel button when the process can be cancelled. The desktop draws
// it like any form; Update lets the screen repaint and a person's Cancel arrive. The process asks
// Cancelado() between its items. The window's owner frees it; Finaliza only takes it off screen.
class TfrStatusProcesso : public TForm {
public:
    static constexpr int kMaxBarras = 3;

    explicit TfrStatusProcesso(TComponent* owner, int barras = 1);

    int Barras() const { return barras_; }
    // Shows bars 0 .. count-1 and hides the others.
    void SetBarras(int count);
    void SetTexto(int barra, std::string texto);
    const std::string& Texto(int barra) const;
    void SetMaximo(int barra, int maximo);
    void SetPosicao(int barra, int posicao);
    void Incrementa(int barra, int passo = 1);
    int Maximo(int barra) const;
    int Posicao(int barra) const;

    bool PodeCancelar() const { return btCancelar->Visible(); }
    void SetPodeCancelar(bool can) { btCancelar->SetVisible(can); }
    bool Cancelado() const { return cancelado_; }
    // The Cancel button: marks the run cancelled and tells the process (OnCancel).
    void Cancela();

    // Shows the window (not modal) with the waiting cursor.
    void Inicia();
    // Runs the pending messages so that the window repaints and a Cancel can arrive.
    void Update();
    // Every bar to its maximum, the window off screen, the normal cursor.
    void Finaliza();

    TNotifyEvent OnCancel;

    std::array<TLabel*, kMaxBarras> lbTexto{};
    std::array<TProgressBar*, kMaxBarras> pbBarra{};
    TButton* btCancelar;

private:
    void Check(int barra) const;

    int barras_ = 1;
    bool cancelado_ = false;
};

}  // namespace pm
