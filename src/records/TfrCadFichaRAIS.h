#pragma once
#include "records/TfrCadFichaFolha.h"

namespace pm {

class TEdit_Competencia_VEK;
class TEdit_Numerico_Padrao_VEK;
class TFichaRaisMGR;
class TLabel;

// "Cadastro de RAIS": the RAIS bases and annual items of an employee's competence kept by hand;
// the base of each kind calculated in the competence (month, 13th advance, 13th salary, 13th
// complement) stays at zero and closed, the other items stay open.
class TfrCadFichaRAIS : public TfrCadFichaFolha {
public:
    static constexpr const char* kTodosCalculados =
        "Já existem cálculos de folha normal, adiantamento de 13º salário, 13º salário e complemento de 13º salário "
        "nessa competência";

    explicit TfrCadFichaRAIS(TComponent* owner);

    TLabel* lbREFFRAIS;
    TEdit_Competencia_VEK* edREFFRAIS;
    TLabel* lbBaseRAISMes;
    TEdit_Numerico_Padrao_VEK* edBaseRAISMes;
    TLabel* lbBaseRAISAd13;
    TEdit_Numerico_Padrao_VEK* edBaseRAISAd13;
    TLabel* lbBaseRAIS13;
    TEdit_Numerico_Padrao_VEK* edBaseRAIS13;
    TLabel* lbBaseRAISComp13;
    TEdit_Numerico_Padrao_VEK* edBaseRAISComp13;
    TLabel* lbAvisoPrevio;
    TEdit_Numerico_Padrao_VEK* edAvisoPrevio;
    TLabel* lbFeriasInd;
    TEdit_Numerico_Padrao_VEK* edFeriasInd;
    TLabel* lbGratificacoes;
    TEdit_Numerico_Padrao_VEK* edGratificacoes;
    TLabel* lbMultaFGTS;
    TEdit_Numerico_Padrao_VEK* edMultaFGTS;
    TLabel* lbContrSindical;
    TEdit_Numerico_Padrao_VEK* edContrSindical;
    TLabel* lbContribConfederativa;
    TEdit_Numerico_Padrao_VEK* edContribConfederativa;
    TLabel* lbContrAssistencial;
    TEdit_Numerico_Padrao_VEK* edContrAssistencial;
    TLabel* lbMensalidade;
    TEdit_Numerico_Padrao_VEK* edMensalidade;

    void edREFFRAISExit(TObject* sender);

protected:
    void FormCreate() override;

private:
    TFichaRaisMGR* FFicha = nullptr;
};

}  // namespace pm
