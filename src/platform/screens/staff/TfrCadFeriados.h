#pragma once
#include <vector>

#include "platform/screens/staff/TCodigoDescrito.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TEdit_Codigo_Padrao.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPanel.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TfrCadastro_Padrao_VEK.h"

namespace pm {

class TFeriadosMGR;

// "Cadastro de feriados": the holidays the working-day rules read (the DSR's rest days, the
// payment dates). A holiday falls on one date or every year on a day and month, and is the
// union's when a union is given, else the city's, else the state's, else national; a bank holiday
// closes the banks but is a working day for the employees. The national holidays come with the
// module; the states' and the cities' are kept here.
class TfrCadFeriados : public TfrCadastro_Padrao_VEK {
public:
    explicit TfrCadFeriados(TComponent* owner);

    TLabel* lbCODFERI;
    TEdit_Codigo_Padrao* edCODFERI;
    TLabel* lbDESCFERI;
    TEdit* edDESCFERI;
    TLabel* lbDATAFERI;
    TEdit_Date_Padrao_VEK* edDATAFERI;
    TLabel* lbMESDIAFERI;
    TEdit* edMESDIAFERI;
    TLabel* lbCODUF;
    TEdit_Codigo_Padrao* edCODUF;
    TPanel* pnUF;
    TLabel* lbCODCID;
    TEdit_Codigo_Padrao* edCODCID;
    TPanel* pnCIDADE;
    TLabel* lbCODSINTRAB;
    TEdit_Codigo_Padrao* edCODSINTRAB;
    TPanel* pnSINDICATO;
    TLabel* lbFERIBANC;
    TCheckBox* ckFERIBANC;
    TFieldsContainerFolha* fcFeriado;

    // Handlers, in the order a person meets them.
    void edMESDIAFERIExit(TObject* sender);
    void edCodigoDescritoExit(TObject* sender);

protected:
    void FormCreate() override;

private:
    bool ConfereDiaMes();
    void AtualizaDescricoes();
    void ValidaRegistro(TObject* sender, bool& inconsistente);

    std::vector<TCodigoDescrito> codigos_;
    TFeriadosMGR* feriados_ = nullptr;
};

}  // namespace pm
