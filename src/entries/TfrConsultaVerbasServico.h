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

protected:
    TDAOFactory* SetDAOFactory() override;
    void FormCreate() override;

private:
    TLancamentoVerbasServicosMGR* verbas_ = nullptr;
};

}  // namespace pm
