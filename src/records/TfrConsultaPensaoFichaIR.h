#pragma once
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TfrConsulta_Padrao_VEK.h"

namespace pm {

class TKPXF_EMP_TFIPENSAO_DEPMGR;

// "Consulta dados pensão alimentícia": the beneficiaries' alimony of one row of the IR record
// sheet, the search list of the alimony entry's beneficiary.
class TfrConsultaPensaoFichaIR : public TfrConsulta_Padrao_VEK {
public:
    explicit TfrConsultaPensaoFichaIR(TComponent* owner);
    TFieldsContainerFolha* fcConsulta;

protected:
    TDAOFactory* SetDAOFactory() override;
    void FormCreate() override;
    int FiltroType(std::string_view coluna) const override;
    std::vector<int64_t> getStrCodigoType(std::string_view coluna, std::string_view texto) const override;

private:
    TKPXF_EMP_TFIPENSAO_DEPMGR* FPensao = nullptr;
};

}  // namespace pm
