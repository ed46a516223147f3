#pragma once
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TfrConsulta_Padrao_VEK.h"

namespace pm {

class TLancamentoVerbasServicosMGR;

// "Consulta de verbas para o serviço": the verbas of the services, of the company, contributor
// and service of the worksheet that opened it; a row chosen fills that worksheet.
class TfrConsultaVerbasServico : public TfrConsulta_Padrao_VEK {
public:
    explicit TfrConsultaVerbasServico(TComponent* owner);

    TFieldsContainerFolha* fcVerbas;
    TSpeedButton* spDestacar;

protected:
    TDAOFactory* SetDAOFactory() override;
    void FormCreate() override;
    int FiltroType(std::string_view coluna) const override;
    std::vector<int64_t> getStrCodigoType(std::string_view coluna, std::string_view texto) const override;

private:
    TLancamentoVerbasServicosMGR* verbas_ = nullptr;
};

}  // namespace pm
