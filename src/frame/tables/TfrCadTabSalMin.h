#pragma once
#include "frame/tables/TableDownloadOffer.h"
#include "platform/paycontrols/tables/TSalMinMGR.h"
#include "platform/vekcontrols/TfrCadastro_Padrao_VEK.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"

namespace pm {

class TLabel;
class TEdit_Competencia_VEK;
class TEdit_Numerico_Padrao_VEK;

// "Tabela de salário mínimo": the national minimum wage of each competence in which it changes.
class TfrCadTabSalMin : public TfrCadastro_Padrao_VEK {
public:
    explicit TfrCadTabSalMin(TComponent* owner);

    TLabel* lbREFSM;
    TEdit_Competencia_VEK* edREFSM;
    TLabel* lbSALMIN;
    TEdit_Numerico_Padrao_VEK* edSALMIN;
    TSpeedButton* spAtuTabela;
    TFieldsContainerFolha* ContainerFolha;

    void ContainerFolhaAfterInsert(TObject* sender);
    void spAtuTabelaClick(TObject* sender);

protected:
    void FormCreate() override;

private:
    TSalMinMGR* salMin_ = nullptr;
    TableDownloadOffer oferta_;
};

}  // namespace pm
