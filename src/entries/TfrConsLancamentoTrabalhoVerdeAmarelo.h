#pragma once
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TfrConsulta_Padrao_VEK.h"

namespace pm {

class TKPX_EMP_TVERDE_AMARELOMGR;

// "Consulta lançamentos de contratos de trabalho ^Verde e ^Amarelo": the periods of the employee
// typed in the code edit that opened it (its company and employee masters); periods are deleted in
// their register only.
class TfrConsLancamentoTrabalhoVerdeAmarelo : public TfrConsulta_Padrao_VEK {
public:
    explicit TfrConsLancamentoTrabalhoVerdeAmarelo(TComponent* owner);

    TFieldsContainerFolha* fcContratos;

protected:
    TDAOFactory* SetDAOFactory() override;
    void FormCreate() override;

private:
    TKPX_EMP_TVERDE_AMARELOMGR* contratos_ = nullptr;
};

}  // namespace pm
