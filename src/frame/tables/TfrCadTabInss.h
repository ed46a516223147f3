#pragma once
#include "platform/paycontrols/tables/TInssMGR.h"
#include "platform/ui/TEdit_Codigo_Padrao.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TfrCadastro_Padrao_VEK.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"

namespace pm {

// "Tabela de cálculo do INSS": the register of the INSS tables. At most one is the principal
// table: marking a second one is refused.
class TfrCadTabInss : public TfrCadastro_Padrao_VEK {
public:
    explicit TfrCadTabInss(TComponent* owner);

    TLabel* lbCODINSS;
    TEdit_Codigo_Padrao* edCODINSS;
    TLabel* lbDESCINSS;
    TEdit* edDESCINSS;
    TCheckBox* ckPRINCIPAL;
    TFieldsContainerFolha* ContainerFolha;

    void ContainerFolhaValidateOK(TObject* sender, bool& inconsistente);
    void ContainerFolhaAfterConfirmation(TObject* sender);

protected:
    void FormCreate() override;

private:
    TInssMGR* inss_ = nullptr;
};

}  // namespace pm
