#pragma once
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TfrConsulta_Padrao_VEK.h"

namespace pm {

class TKPXF_EMP_TLANBANCOHORASMGR;

// "Consulta de lançamentos de banco de horas": the bank-of-hours entries, of the companies and
// employees typed in the screen whose field opened it; credits and debits shown as "HH:MM".
class TfrConsultaLancamentosBancoHoras : public TfrConsulta_Padrao_VEK {
public:
    explicit TfrConsultaLancamentosBancoHoras(TComponent* owner);

    TFieldsContainerFolha* fcBancoHoras;

protected:
    TDAOFactory* SetDAOFactory() override;
    void FormCreate() override;

private:
    void MostraDado(const std::string& coluna, const DbValue& valor, std::string& texto) const;

    TKPXF_EMP_TLANBANCOHORASMGR* lancamentos_ = nullptr;
};

}  // namespace pm
