#pragma once
#include "frame/tables/TfrCadFaixasIr_Padrao.h"
#include "platform/paycontrols/tables/TKPXF_TABELAS_TIRREDFAIXASMGR.h"
#include "platform/screens/paycontrols/TEdit_Codigo_Search_Folha.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"

namespace pm {

// "Cadastro de faixas de ^IR (^Redução)": the bands of an IR reduction: up to each income limit,
// the reduction and the index (six decimals) of the income that lowers it.
class TfrCadTabIrReducaoFaixas : public TfrCadFaixasIr_Padrao {
public:
    explicit TfrCadTabIrReducaoFaixas(TComponent* owner);

    TLabel* lbCODIR;
    TEdit_Codigo_Search_VEK* edCODIR;
    TLabel* lbCODIRRED;
    TEdit_Codigo_Search_Folha* edCODIRRED;
    TLabel* lbCODFAIXA;
    TEdit_Codigo_Search_Folha* edCODFAIXA;
    TLabel* lbVALORATE;
    TEdit_Numerico_Padrao_VEK* edVALORATE;
    TLabel* lbLIMITEDED;
    TEdit_Numerico_Padrao_VEK* edLIMITEDED;
    TLabel* lbINDICE;
    // Six decimals, more than the number edit keeps: the index is typed as its exact text.
    TEdit* edINDICE;
    TFieldsContainerFolha* fcFaixasIR;

    void edINDICEExit(TObject* sender);

protected:
    TFieldsContainer& ContainerFaixas() const override { return *fcFaixasIR; }
    TDAOFactory* SetDAOFactory() override;
    void SetGridConsulta() override;
    void FormCreate() override;

private:
    TKPXF_TABELAS_TIRREDFAIXASMGR* faixas_ = nullptr;
    TKPXF_TABELAS_TIRREDFAIXASMGR* grade_ = nullptr;
};

}  // namespace pm
