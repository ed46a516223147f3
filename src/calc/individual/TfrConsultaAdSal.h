#pragma once
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TfrConsulta_Padrao_VEK.h"

namespace pm {

class TAdSalarioMGR;

// "Consulta de adiantamentos salariais": the stored salary advances of the employee the opener
// names (its list: [company edit, employee edit, ...]; an edit left empty is any), by date and net
// amount. Opened by F9 on the salary-advance screen's date, it brings the chosen advance's date
// back into that edit.
class TfrConsultaAdSal : public TfrConsulta_Padrao_VEK {
public:
    explicit TfrConsultaAdSal(TComponent* owner);

    TFieldsContainerFolha* ContainerAdSal;

    void SetListaObj(const TListaObj& lista) override;

protected:
    TDAOFactory* SetDAOFactory() override;
    bool ExecuteRetornoConsulta(int registro) override;

private:
    TAdSalarioMGR* FDAOAdSal = nullptr;
};

}  // namespace pm
