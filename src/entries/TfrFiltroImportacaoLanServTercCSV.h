#pragma once
#include <memory>

#include "platform/screens/staff/TfrIntegracao_Padrao_RH.h"

namespace pm {

class TImportacaoLanServTercCSVMgr;

// "Serviços ^RPA": the import of contributors' services from a text or CSV file of the layout
// its consult shows (spConsulta). Every service imported is stored with its calculation; the
// lines refused are listed by number and reason.
class TfrFiltroImportacaoLanServTercCSV : public TfrIntegracao_Padrao_RH {
public:
    explicit TfrFiltroImportacaoLanServTercCSV(TComponent* owner);
    ~TfrFiltroImportacaoLanServTercCSV() override;

    TSpeedButton* spConsulta;

    void spConsultaClick(TObject* sender);

protected:
    void FormShow() override;
    bool PodeIniciarProcesso() override;
    void SetCriaDao() override;
    void Processo() override;

private:
    std::shared_ptr<TImportacaoLanServTercCSVMgr> importacao_;
};

}  // namespace pm
