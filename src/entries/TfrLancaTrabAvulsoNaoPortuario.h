#pragma once
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TfrDigitacao_Padrao_VEK.h"

namespace pm {

class TCheckBox;
class TEdit_Codigo_Search_VEK;
class TEdit_Competencia_VEK;
class TEdit_Numerico_Padrao_VEK;
class TEdit_TomadorNF;
class TGroupBox;
class TInconsistencias_VEK;
class TKPX_EMP_TTRABAVULSOMGR;
class TLabel;

// "Lançamento de trabalhadores avulsos não portuários": per company and competence, the bases and
// contributions of the work of non-port casual workers, for the company itself or for a service
// taker, whose lotação (S-1020) goes to the eSocial when it is new to the event log. A taker
// without a lotação code is refused: the event could not declare it.
class TfrLancaTrabAvulsoNaoPortuario : public TfrDigitacao_Padrao_VEK {
public:
    explicit TfrLancaTrabAvulsoNaoPortuario(TComponent* owner);

    TFieldsContainerFolha* fcTrabAvulso;
    TLabel* lbCODEMP;
    TEdit_Codigo_Search_VEK* edCODEMP;
    TLabel* lbREF;
    TEdit_Competencia_VEK* edREF;
    TLabel* lbChave;
    TEdit_Codigo_Search_VEK* edChave;
    TLabel* lbPropriaEmpresa;
    TCheckBox* ckPropriaEmpresa;
    TLabel* lbCODTPCC;
    TEdit_TomadorNF* edCODTPCC;
    TGroupBox* gbRemuneracao;
    TGroupBox* gbAposentadoria;
    TLabel* lbContrPatronal;
    TEdit_Numerico_Padrao_VEK* edContrPatronal;
    TLabel* lbContrPatronal13;
    TEdit_Numerico_Padrao_VEK* edContrPatronal13;
    TLabel* lbFGTS;
    TEdit_Numerico_Padrao_VEK* edFGTS;
    TLabel* lbApos15Anos;
    TEdit_Numerico_Padrao_VEK* edApos15Anos;
    TLabel* lbApos20Anos;
    TEdit_Numerico_Padrao_VEK* edApos20Anos;
    TLabel* lbApos25Anos;
    TEdit_Numerico_Padrao_VEK* edApos25Anos;
    TLabel* lbTotalContrDesc;
    TEdit_Numerico_Padrao_VEK* edTotalContrDesc;
    TInconsistencias_VEK* Inconsistencias;

protected:
    void FormCreate() override;
    // Starts on the company chosen at login, as the other entries do.
    void FormShow() override;

private:
    void AplicaPropriaEmpresa();
    void fcTrabAvulsoValidateOK(TObject* sender, bool& inconsistente);
    void fcTrabAvulsoBeforeApplyUpdates(TObject* sender);
    void fcTrabAvulsoAfterConfirmation(TObject* sender);

    TKPX_EMP_TTRABAVULSOMGR* avulsos_ = nullptr;
};

}  // namespace pm
