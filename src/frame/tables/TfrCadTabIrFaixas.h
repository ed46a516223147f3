#pragma once
#include "frame/tables/TfrCadFaixasIr_Padrao.h"
#include "platform/paycontrols/tables/TIrDadosMGR.h"
#include "platform/paycontrols/tables/TIrFaixasMGR.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"

namespace pm {

// "Cadastro de faixas de ^IR": the progressive bands of a competence code of an IR table, with
// the competence's value per dependant shown beside them. Opened by the calculations with
// [table code control, competence control, kind (TString_Padrao_VEK), IR table code edit], it
// comes positioned on the competence row the calculation uses.
class TfrCadTabIrFaixas : public TfrCadFaixasIr_Padrao {
public:
    explicit TfrCadTabIrFaixas(TComponent* owner);

    TLabel* lbCODIR;
    TEdit_Codigo_Search_VEK* edCODIR;
    TLabel* lbCODDIR;
    TEdit_Codigo_Search_VEK* edCODDIR;
    TLabel* lbOrdemIR;
    TEdit_Codigo_Search_VEK* edOrdemIR;
    TLabel* lbFAIXAIR;
    TEdit_Numerico_Padrao_VEK* edFAIXAIR;
    TLabel* lbALIQIR;
    TEdit_Numerico_Padrao_VEK* edALIQIR;
    TLabel* lbPARCDEDIR;
    TEdit_Numerico_Padrao_VEK* edPARCDEDIR;
    TLabel* lbValDep;
    TEdit_Numerico_Padrao_VEK* edValDep;
    TFieldsContainerFolha* fcFaixasIR;

    void edCODIREnter(TObject* sender);
    void edCODDIREnter(TObject* sender);
    void edOrdemIREnter(TObject* sender);
    void edFAIXAIREnter(TObject* sender);

    void SetListaObj(const TListaObj& lista) override;

protected:
    TFieldsContainer& ContainerFaixas() const override { return *fcFaixasIR; }
    TDAOFactory* SetDAOFactory() override;
    void SetGridConsulta() override;
    void FormCreate() override;

private:
    TIrFaixasMGR* faixas_ = nullptr;
    TIrFaixasMGR* grade_ = nullptr;
    TIrDadosMGR* dados_ = nullptr;
};

}  // namespace pm
