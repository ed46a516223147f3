#pragma once

namespace pm {

class TComponent;
class TfrStatusProcesso;

// The progress window of a run and the waiting cursor, for as long as the run lasts: opened with
// `barras` bars unless the run is unattended (no window then), and closed, freed and the cursor
// put back however the run ends.
class TStatusProcessoAberto {
public:
    TStatusProcessoAberto(TComponent& tela, int barras, bool semJanela);
    ~TStatusProcessoAberto();
    TStatusProcessoAberto(const TStatusProcessoAberto&) = delete;
    TStatusProcessoAberto& operator=(const TStatusProcessoAberto&) = delete;

    // The window; nullptr in an unattended run.
    TfrStatusProcesso* Janela() const { return status_; }

private:
    TComponent& tela_;
    TfrStatusProcesso* status_ = nullptr;
};

}  // namespace pm
