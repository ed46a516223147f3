#pragma once
#include "platform/paycontrols/tables/TIrMGR.h"
#include "platform/ui/TEdit_Codigo_Padrao.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TfrCadastro_Padrao_VEK.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"

namespace pm {

// "Tabela de cálculo do IR": the register of the IR tables; at most one is the principal.
class TfrCadTabIr : public TfrCadastro_Padrao_VEK {
public:
    explicit TfrCadTabIr(TComponent* owner);

    TLabel* lbCODIR;
    TEdit_Codigo_Padrao* edCODIR;
    TLabel* lbDESCIR;
    TEdit* edDESCIR;
    TCheckBox* ckPRINCIPAL;
    TFieldsContainerFolha* ContainerFolha;

    void ContainerFolhaValidateOK(TObject* sender, bool& inconsistente);

protected:
    void FormCreate() override;

private:
    TIrMGR* tabelas_ = nullptr;
};

}  // namespace pm
