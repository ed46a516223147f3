#pragma once
#include "platform/paycontrols/tables/TKPXF_TABELAS_TIRREDFAIXASMGR.h"
#include "platform/vekcontrols/TfrConsulta_Padrao_VEK.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"

namespace pm {

// The bands of the IR reductions (of the table and reduction typed in the opener's masters).
class TfrConsultaTabIrReducaoFaixas : public TfrConsulta_Padrao_VEK {
public:
    explicit TfrConsultaTabIrReducaoFaixas(TComponent* owner);
    TFieldsContainerFolha* fcFaixasIr;

protected:
    TDAOFactory* SetDAOFactory() override;
    void FormCreate() override;

private:
    TKPXF_TABELAS_TIRREDFAIXASMGR* faixas_ = nullptr;
};

}  // namespace pm
