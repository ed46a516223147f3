#pragma once

#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TfrConsulta_Padrao_VEK.h"

namespace pm {

class TTerc_MVincMGR;

// "Múltiplos vínculos": the self-employed contributors' multiple-link entries, the search list of
// the entry screen's code; opened from there it lists the company ("0": the entries for every
// company) and the contributor typed, without the columns that would repeat them.
class TfrConsultaMultiplosVinculosTerc : public TfrConsulta_Padrao_VEK {
public:
    explicit TfrConsultaMultiplosVinculosTerc(TComponent* owner);

    TFieldsContainerFolha* fcConsulta;

protected:
    TDAOFactory* SetDAOFactory() override;
    void FormCreate() override;

private:
    TTerc_MVincMGR* entradas_ = nullptr;
};

}  // namespace pm
