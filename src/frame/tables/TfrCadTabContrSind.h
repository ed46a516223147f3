#pragma once
#include "platform/paycontrols/tables/TContrSindMGR.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TfrCadastro_Padrao_VEK.h"

namespace pm {

class TEdit;
class TEdit_Codigo_Padrao;
class TLabel;

// "Tabela de contribuições sindicais patronais": the code and description of a contribution
// table; its bands per competence are typed in the bands entry.
class TfrCadTabContrSind : public TfrCadastro_Padrao_VEK {
public:
    explicit TfrCadTabContrSind(TComponent* owner);

    TLabel* lbCODCONTRSIND;
    TEdit_Codigo_Padrao* edCODCONTRSIND;
    TLabel* lbDESCCONTRSIND;
    TEdit* edDESCCONTRSIND;
    TFieldsContainerFolha* ContainerFolha;

protected:
    void FormCreate() override;

private:
    TContrSindMGR* tabelas_ = nullptr;
};

}  // namespace pm
