#pragma once
#include "records/TfrCadFichaFolha.h"

namespace pm {

class TEdit_Competencia_VEK;
class TEdit_Numerico_Padrao_VEK;
class TFichaINSSMGR;
class TLabel;

// "Cadastro de INSS": the INSS bases and contributions of an employee's competence kept by hand;
// the pair of each kind calculated in the competence (month, 13th salary, 13th complement) stays
// at zero and closed.
class TfrCadFichaINSS : public TfrCadFichaFolha {
public:
    static constexpr const char* kTodosCalculados =
        "Já existem cálculos de folha normal, 13º salário e complemento de 13º salário nessa competência";

    explicit TfrCadFichaINSS(TComponent* owner);

    TLabel* lbREF_FINSS;
    TEdit_Competencia_VEK* edREF_FINSS;
    TLabel* lbBaseINSSMes;
    TEdit_Numerico_Padrao_VEK* edBaseINSSMes;
    TLabel* lbINSSMes;
    TEdit_Numerico_Padrao_VEK* edINSSMes;
    TLabel* lbBaseINSS13;
    TEdit_Numerico_Padrao_VEK* edBaseINSS13;
    TLabel* lbINSS13;
    TEdit_Numerico_Padrao_VEK* edINSS13;
    TLabel* lbBaseINSSComp13;
    TEdit_Numerico_Padrao_VEK* edBaseINSSComp13;
    TLabel* lbINSSComp13;
    TEdit_Numerico_Padrao_VEK* edINSSComp13;

    void edCODEMPExit(TObject* sender);
    void edREF_FINSSExit(TObject* sender);

protected:
    void FormCreate() override;

private:
    TFichaINSSMGR* FFicha = nullptr;
};

}  // namespace pm
