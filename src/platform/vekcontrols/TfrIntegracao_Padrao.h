#pragma once
#include <string>

#include "platform/vekcontrols/TfrProcesso_Padrao_VEK.h"

namespace pm {

class TEdit;
class TLabel;
class TStatusBar;

// The file-integration screen: a file (import) or a folder (export) chosen in edArquivo, through
// its dialog (spArquivo), and the run started by spConfirmar, with the steps of the process screen.
// The managers of the run are made in SetCriaDao, which the base calls when the run creates its
// managers; a screen may call it earlier (a consult that needs the manager) and it must then make
// them only once.
class TfrIntegracao_Padrao : public TfrProcesso_Padrao_VEK {
public:
    explicit TfrIntegracao_Padrao(TComponent* owner);

    TSpeedButton* spConfirmar;
    TLabel* lbArquivo;
    TEdit* edArquivo;
    TSpeedButton* spArquivo;
    // Protocol and task-configuration buttons: offered only by a screen that keeps protocols or
    // task settings of its runs, hidden otherwise.
    TSpeedButton* spProtocolar;
    TSpeedButton* spConfigBaixaTarefa;
    TStatusBar* sbStatus;

    void spConfirmarClick(TObject* sender) { spOKClick(sender); }
    void spArquivoClick(TObject* sender);

    // The open dialog picks a file of `filtro` ("TXT|*.txt|CSV|*.csv"); SetSelecionaPasta(true)
    // makes it a folder picker starting at the folder typed.
    void SetFiltroArquivo(std::string filtro) { filtro_ = std::move(filtro); }
    void SetSelecionaPasta(bool pasta) { pasta_ = pasta; }
    bool SelecionaPasta() const { return pasta_; }

protected:
    void CreateDAO() override;
    virtual void SetCriaDao() {}
    void FimProcesso() override;

private:
    std::string filtro_;
    bool pasta_ = false;
};

}  // namespace pm
