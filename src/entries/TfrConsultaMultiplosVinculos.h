#pragma once

#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TfrConsulta_Padrao_VEK.h"

namespace pm {

class TRHF_COLCON_MVINCMGR;

// "Consulta de múltiplo vínculo automático (INSS)": the employees' multiple-link entries, the
// search list of the entry screen's code; opened from there it lists the company and employee
// typed, without the columns that would repeat them.
class TfrConsultaMultiplosVinculos : public TfrConsulta_Padrao_VEK {
public:
    static constexpr const char* kTiposCalculo[] = {"Folha normal", "13º salário"};

    explicit TfrConsultaMultiplosVinculos(TComponent* owner);

    TFieldsContainerFolha* fcConsulta;

protected:
    TDAOFactory* SetDAOFactory() override;
    void FormCreate() override;

private:
    TRHF_COLCON_MVINCMGR* entradas_ = nullptr;
};

}  // namespace pm
