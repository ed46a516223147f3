#pragma once
#include "platform/staff/registers/TKPX_EMP_REEMBOLSO_PLANOSAUDEMGR.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TfrConsulta_Padrao_VEK.h"

namespace pm {

class TForm;

// "Consulta de valores de reembolso de plano de saúde": the reimbursement values entered per
// employee. As the search of the reimbursement entry screen it lists the values of what that
// screen has typed and brings the chosen value's origin, operator and provider back to it.
// Deleting a dependant's value deletes its dependant's part with it, in one transaction.
class TfrConsultaValoresReembolsoPlanoSaude : public TfrConsulta_Padrao_VEK {
public:
    // The entry screen this consult serves, and the edits of it that it reads and fills.
    static constexpr const char* kTelaLancamento = "TfrLancamentoValoresReembolsoPlanoSaude";

    explicit TfrConsultaValoresReembolsoPlanoSaude(TComponent* owner);

    TFieldsContainerFolha* fcValores;

    void fcValoresBeforeDelete(TObject* sender);

protected:
    TDAOFactory* SetDAOFactory() override;
    bool ExecuteRetornoConsulta(int registro) override;
    void FormCreate() override;

private:
    // The entry screen when it opened this consult; nullptr otherwise.
    TForm* Lancamento() const;

    TKPX_EMP_REEMBOLSO_PLANOSAUDEMGR* valores_ = nullptr;
};

}  // namespace pm
