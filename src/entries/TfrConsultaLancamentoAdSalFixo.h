#pragma once
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TfrConsulta_Padrao_VEK.h"

namespace pm {

class TKPXF_EMP_TADSAL_FIXOMGR;

// "Consulta de lançamentos de adiantamento salarial": the fixed amounts of the company and
// employee typed on the entry screen whose competence field opened it, one row per initial
// competence.
class TfrConsultaLancamentoAdSalFixo : public TfrConsulta_Padrao_VEK {
public:
    explicit TfrConsultaLancamentoAdSalFixo(TComponent* owner);

    TFieldsContainerFolha* fcConsulta;

protected:
    TDAOFactory* SetDAOFactory() override;
    void FormCreate() override;

private:
    TKPXF_EMP_TADSAL_FIXOMGR* valores_ = nullptr;
};

}  // namespace pm
