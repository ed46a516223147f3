#pragma once
#include <string>

#include "platform/ui/ScreenModel.h"
#include "platform/vekcontrols/TfrCadastro_Padrao_VEK.h"
#include "platform/dao/TDAOFactory.h"
#include "platform/dao/TMensagensMGR.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"

namespace pm::test {

// A manager of any table, for screens that tests build over tables without a manager of their own.
class TTabelaMGR : public TDAOFactory {
public:
    TTabelaMGR(DbContext& db, TComponent* owner, bool cad, std::string table) : TDAOFactory(db, owner, cad, std::move(table)) {}
};

// A register of the pay-slip messages, written as the module writes its registers: the code takes
// the next one for a new message, the description is required, F9 in the code opens the messages
// consult.
class TfrCadMensagemTeste : public TfrCadastro_Padrao_VEK {
public:
    explicit TfrCadMensagemTeste(TComponent* owner);

    TLabel* lbCODMEN;
    TEdit_Codigo_Padrao* edCODMEN;
    TLabel* lbDESCMEN;
    TEdit* edDESCMEN;
    TLabel* lbTXTMEN;
    TMemo* mmTXTMEN;
    TFieldsContainerFolha* ContainerFolha;

protected:
    void FormCreate() override;

private:
    TMensagensMGR* mensagens_ = nullptr;
};

}  // namespace pm::test
