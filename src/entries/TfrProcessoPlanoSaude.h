#pragma once
#include <memory>
#include <set>

#include "platform/paycontrols/verbas/TVerbaDetalheMGR.h"
#include "platform/staff/managers/TListaVerbasValOpSaudeCalculo.h"
#include "platform/vekcontrols/TfrProcesso_Empresa_Padrao_VEK.h"

namespace pm {

class TEdit_Competencia_VEK;
class TFolhaNormalMGR;
class TKPXM_EMP_COPAR_DEPMGR;
class TLabel;

// "Convênios controlados por fórmulas": the stored calculations of the chosen companies from an
// initial competence on give, for each verba of a health-plan agreement charged by formula, one
// detail line (type 8) per beneficiary in the detail table of the calculation's payroll (normal,
// per service taker, intermittent, intermittent per taker). A calculation's earlier lines of the
// verba are deleted and its new ones written in one transaction, so a run stopped anywhere leaves
// every calculation with its old lines or its new ones; the engine's own lines (without auxiliary
// info) stay.
class TfrProcessoPlanoSaude : public TfrProcesso_Empresa_Padrao_VEK {
public:
    explicit TfrProcessoPlanoSaude(TComponent* owner);

    TLabel* lbCompetenciaInicial;
    TEdit_Competencia_VEK* edCompetenciaInicial;

protected:
    void FormCreate() override;
    bool PodeIniciarProcesso() override;
    void InicioProcesso() override;
    void CreateDAO() override {}
    void SelectProcesso() override;
    void Processo() override;

private:
    struct TCalculo {
        TVerbaDetalheMGR::TChave chave;
        int tipo = 0;
        std::set<int> verbasExcluidas;  // whose earlier lines go
    };
    // Adds the input row's items of each plan row whose verba is the row's.
    void AdicionaItens(int verba, Currency valor, bool tomador);
    void GravaDetalhado(TCalculo& calculo);

    TKPXM_EMP_COPAR_DEPMGR* planos_ = nullptr;
    TFolhaNormalMGR* entradas_ = nullptr;
    std::unique_ptr<TListaVerbasValOpSaudeCalculo> lista_;
    bool gravou_ = false;
};

}  // namespace pm
