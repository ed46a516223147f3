#pragma once

#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TfrConsulta_Padrao_VEK.h"

namespace pm {

class TKPXF_MVAUTMGR;
class TLogEvent;

// "Consulta de múltiplo vínculo automático (INSS)": the automations of multiple links, the search
// list of the automation's code; opened from there it lists the CPF typed. Deleting an automation
// here deletes with it, in the same transaction, the entries it wrote: those of the CPF's
// contracts whose period is exactly the automation's (open-ended ones included).
class TfrConsMVAut : public TfrConsulta_Padrao_VEK {
public:
    explicit TfrConsMVAut(TComponent* owner);

    TFieldsContainerFolha* fcConsulta;

protected:
    TDAOFactory* SetDAOFactory() override;
    void FormCreate() override;

private:
    void Delete(TObject* sender);

    TKPXF_MVAUTMGR* automacoes_ = nullptr;
    TLogEvent* log_ = nullptr;
};

}  // namespace pm
