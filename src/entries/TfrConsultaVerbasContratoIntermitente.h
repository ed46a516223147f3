#pragma once
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TfrConsulta_Padrao_VEK.h"

namespace pm {

class TKPX_BASE_TPLA_TCONTRATOMGR;

// "Consulta planilha de lançamentos de intermitente": the verbas entered per intermittent
// contract; of the worksheet's company, employee and contract when it opened the consult.
class TfrConsultaVerbasContratoIntermitente : public TfrConsulta_Padrao_VEK {
public:
    explicit TfrConsultaVerbasContratoIntermitente(TComponent* owner);

    TFieldsContainerFolha* fcVerbas;

protected:
    TDAOFactory* SetDAOFactory() override;
    void FormCreate() override;
    int FiltroType(std::string_view coluna) const override;
    std::vector<int64_t> getStrCodigoType(std::string_view coluna, std::string_view texto) const override;

private:
    TKPX_BASE_TPLA_TCONTRATOMGR* lancamentos_ = nullptr;
};

}  // namespace pm
