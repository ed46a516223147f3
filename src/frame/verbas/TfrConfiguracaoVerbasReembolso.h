#pragma once
#include "platform/paycontrols/verbas/TKPXF_EMP_CONFVERBAS_REEMBOLSOMGR.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TfrCadastro_Padrao_VEK.h"

namespace pm {

class TEdit_Codigo_Search_VEK;
class TLabel;

// "Configuração de verbas para reembolso": per company, the pay items that carry the health-plan
// reimbursements of the holder and of the dependants, of the current year and of previous
// years. Company 0 holds the setting of every company without one of its own.
class TfrConfiguracaoVerbasReembolso : public TfrCadastro_Padrao_VEK {
public:
    explicit TfrConfiguracaoVerbasReembolso(TComponent* owner);

    TLabel* lbCODEMP;
    TEdit_Codigo_Search_VEK* edCODEMP;
    TLabel* lbEmpresaPadrao;
    TLabel* lbVERBAREEMBOLSOTITULAR;
    TEdit_Codigo_Search_VEK* edVERBAREEMBOLSOTITULAR;
    TLabel* lbVERBAREEMBOLSOTITULARRRA;
    TEdit_Codigo_Search_VEK* edVERBAREEMBOLSOTITULARRRA;
    TLabel* lbVERBAREEMBOLSODEPENDENTE;
    TEdit_Codigo_Search_VEK* edVERBAREEMBOLSODEPENDENTE;
    TLabel* lbVERBAREEMBOLSODEPENDENTERRA;
    TEdit_Codigo_Search_VEK* edVERBAREEMBOLSODEPENDENTERRA;
    TFieldsContainerFolha* ContainerFolha;

    void edCODEMPExit(TObject* sender);

protected:
    void FormCreate() override;

private:
    TKPXF_EMP_CONFVERBAS_REEMBOLSOMGR* configuracoes_ = nullptr;
};

}  // namespace pm
