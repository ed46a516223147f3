#pragma once
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TfrDigitacao_Padrao_VEK.h"

namespace pm {

class TEdit_Codigo_Search_VEK;
class TEdit_Competencia_VEK;
class TEdit_Numerico_Padrao_VEK;
class TKPXF_EMP_TADSAL_FIXOMGR;
class TLabel;

// "Lançamento de valores de adiantamento salarial": an employee's fixed salary-advance amount from
// an initial competence on, which the salary advance pays instead of its percentage. A competence
// not stored yet starts a new row; one stored loads its amount. The amount is never negative.
class TfrLancamentoAdSalFixo : public TfrDigitacao_Padrao_VEK {
public:
    explicit TfrLancamentoAdSalFixo(TComponent* owner);

    TFieldsContainerFolha* fcAdSal;
    TLabel* lbCODEMP;
    TEdit_Codigo_Search_VEK* edCODEMP;
    TLabel* lbCODCOL;
    TEdit_Codigo_Search_VEK* edCODCOL;
    TLabel* lbREFADSAL;
    TEdit_Competencia_VEK* edREFADSAL;
    TLabel* lbVALORADSAL;
    TEdit_Numerico_Padrao_VEK* edVALORADSAL;

protected:
    void FormCreate() override;
    void FormShow() override;

private:
    TKPXF_EMP_TADSAL_FIXOMGR* valores_ = nullptr;
};

}  // namespace pm
