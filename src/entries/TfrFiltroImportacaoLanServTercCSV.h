#pragma once
#include <memory>

#include "platform/vekcontrols/TfrProcesso_Padrao_VEK.h"

namespace pm {

class TEdit;
class TImportacaoLanServTercCSVMgr;
class TLabel;

// "Serviços ^RPA": the import of contributors' services from a text or CSV file of the layout
// its consult shows (spConsulta). Every service imported is stored with its calculation; the
// lines refused are listed by number and reason.
class TfrFiltroImportacaoLanServTercCSV : public TfrProcesso_Padrao_VEK {
public:
    explicit TfrFiltroImportacaoLanServTercCSV(TComponent* owner);
    ~TfrFiltroImportacaoLanServTercCSV() override;

    TLabel* lbArquivo;
    TEdit* edArquivo;
    TSpeedButton* spArquivo;
    TSpeedButton* spConsulta;

    void spArquivoClick(TObject* sender);
    void spConsultaClick(TObject* sender);

protected:
    bool PodeIniciarProcesso() override;
    void CreateDAO() override;
    void Processo() override;

private:
    std::shared_ptr<TImportacaoLanServTercCSVMgr> importacao_;
};

}  // namespace pm
