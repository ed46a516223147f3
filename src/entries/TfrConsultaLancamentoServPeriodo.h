#pragma once
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TfrConsulta_Padrao_VEK.h"

namespace pm {

class TKPX_BASE_TSERV_PERIODOMGR;

// "Consulta de lançamentos de serviços por periodo": the recurring services of the company and
// contributor typed where it was opened.
class TfrConsultaLancamentoServPeriodo : public TfrConsulta_Padrao_VEK {
public:
    explicit TfrConsultaLancamentoServPeriodo(TComponent* owner);

    TFieldsContainerFolha* fcPeriodos;

protected:
    TDAOFactory* SetDAOFactory() override;
    void FormCreate() override;

private:
    TKPX_BASE_TSERV_PERIODOMGR* periodos_ = nullptr;
};

}  // namespace pm
