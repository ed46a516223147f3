#pragma once
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TfrDigitacao_Padrao_VEK.h"

namespace pm {

class TCheckBox;
class TEdit;
class TEdit_Codigo_Search_VEK;
class TEdit_Competencia_VEK;
class TEdit_Numerico_Padrao_VEK;
class TEdit_TomadorNF;
class TKPX_BASE_TSERV_PERIODOMGR;
class TLabel;

// "Lançamento de serviços por período": a service a contributor renders every month, with the
// same value, day and type, from an initial to a final competence (open when empty); the services
// of each month are generated from it when the contributor is chosen on the services screen or a
// general calculation runs. Its months may not fall under the calculation lock.
class TfrLancamentoServicoTercPeriodo : public TfrDigitacao_Padrao_VEK {
public:
    explicit TfrLancamentoServicoTercPeriodo(TComponent* owner);

    TFieldsContainerFolha* fcServPeriodo;
    TLabel* lbCODEMP;
    TEdit_Codigo_Search_VEK* edCODEMP;
    TLabel* lbCODTER;
    TEdit_Codigo_Search_VEK* edCODTER;
    TLabel* lbCODSEQ;
    TEdit_Codigo_Search_VEK* edCODSEQ;
    TLabel* lbREFINI;
    TEdit_Competencia_VEK* edREFINI;
    TLabel* lbREFFIM;
    TEdit_Competencia_VEK* edREFFIM;
    TLabel* lbDIASERV;
    TEdit_Numerico_Padrao_VEK* edDIASERV;
    TLabel* lbDIASPAG;
    TEdit_Numerico_Padrao_VEK* edDIASPAG;
    TLabel* lbAPENASUTEIS;
    TCheckBox* ckAPENASUTEIS;
    TLabel* lbANTECIPADOMSABFER;
    TCheckBox* ckANTECIPADOMSABFER;
    TLabel* lbVALORSERV;
    TEdit_Numerico_Padrao_VEK* edVALORSERV;
    TLabel* lbCODTPCC;
    TEdit_TomadorNF* edCODTPCC;
    TLabel* lbCODTIPOSERV;
    TEdit_Numerico_Padrao_VEK* edCODTIPOSERV;
    TLabel* lbOBS;
    TEdit* edOBS;

protected:
    void FormCreate() override;
    void FormShow() override;

private:
    // The first month from `inicio` to `fim` under the calculation lock: told, true.
    bool MesBloqueado(int inicio, int fim);
    TKPX_BASE_TSERV_PERIODOMGR* periodos_ = nullptr;
};

}  // namespace pm
