#pragma once
#include "platform/staff/registers/TKPX_BASE_TPREPVERBAS_RELMGR.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TfrCadastro_Padrao_Grid_VEK.h"

namespace pm {

class TComboBox;
class TEdit_Codigo_Padrao;
class TEdit_Codigo_Search_VEK;
class TLabel;

// "Configuração das verbas de 1/3 de férias": the pay items the one-third vacation check reads
// and the role each one plays there (relation 17, field 0 of the pay-item relations).
class TfrCadVerbas13Ferias : public TfrCadastro_Padrao_Grid_VEK {
public:
    explicit TfrCadVerbas13Ferias(TComponent* owner);

    TEdit_Codigo_Padrao* edCODREL;
    TEdit_Codigo_Padrao* edCAMPOREL;
    TLabel* lbCODVER;
    TEdit_Codigo_Search_VEK* edCODVER;
    TLabel* lbTIPOCODVERREL;
    TComboBox* cbTIPOCODVERREL;
    TFieldsContainerFolha* fcVerbas;

protected:
    bool PodeFecharForm() override;
    TDAOFactory* SetDAOFactory() override;
    void SetGridConsulta() override;
    void FormCreate() override;

private:
    TKPX_BASE_TPREPVERBAS_RELMGR* relacoes_ = nullptr;
    TKPX_BASE_TPREPVERBAS_RELMGR* grade_ = nullptr;
};

}  // namespace pm
