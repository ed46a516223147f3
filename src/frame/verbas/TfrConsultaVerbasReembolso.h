#pragma once
#include "platform/paycontrols/verbas/TKPXF_EMP_CONFVERBAS_REEMBOLSOMGR.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TfrConsulta_Padrao_VEK.h"

namespace pm {

// "Consulta configuração de verbas para reembolso": every company's reimbursement pay items; a
// setting is deleted in its register, not here.
class TfrConsultaVerbasReembolso : public TfrConsulta_Padrao_VEK {
public:
    explicit TfrConsultaVerbasReembolso(TComponent* owner);

    TFieldsContainerFolha* fcConfiguracoes;

protected:
    TDAOFactory* SetDAOFactory() override;
    void FormCreate() override;

private:
    TKPXF_EMP_CONFVERBAS_REEMBOLSOMGR* configuracoes_ = nullptr;
};

}  // namespace pm
