#pragma once
#include <memory>
#include <map>
#include <set>
#include <string>
#include <vector>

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
    // Told when the screen opens.
    static const char* const kInformacao;

    explicit TfrProcessoPlanoSaude(TComponent* owner);

    TLabel* lbCompetenciaInicial;
    TEdit_Competencia_VEK* edCompetenciaInicial;

protected:
    void FormCreate() override;
    // Opening tells what the process needs of the agreements.
    void FormShow() override;
    bool PodeIniciarProcesso() override;
    void InicioProcesso() override;
    void CreateDAO() override {}
    void SelectProcesso() override;
    void Processo() override;

private:
    // A plan row of an employee (TKPXM_EMP_COPAR_DEPMGR::Select_ProcessoPlanoSaude).
    struct TPlano {
        int dependente = 0;  // 0: the holder
        std::string plano, operadora, convenio, razaoSocial;
        int titMens = 0, depMens = 0, titCop = 0, depCop = 0;
        Currency valorCopar, valorPlano;
    };
    using TPlanosPorColaborador = std::map<int, std::vector<TPlano>>;
    struct TCalculo {
        TVerbaDetalheMGR::TChave chave;
        int tipo = 0;
        std::set<int> verbasExcluidas;  // whose earlier lines go
    };
    // Adds the input row's items of each plan row whose verba is the row's.
    void AdicionaItens(const std::vector<TPlano>& planos, int verba, Currency valor, bool tomador);
    // The plan rows of the company's employees in the competence, read once per company and competence.
    const std::vector<TPlano>& Planos(int empresa, int colaborador, int competencia);
    void GravaDetalhado(TCalculo& calculo);

    TKPXM_EMP_COPAR_DEPMGR* planos_ = nullptr;
    TFolhaNormalMGR* entradas_ = nullptr;
    std::unique_ptr<TListaVerbasValOpSaudeCalculo> lista_;
    int empresaPlanos_ = 0;
    std::map<int, TPlanosPorColaborador> planosPorCompetencia_;
    bool gravou_ = false;
};

}  // namespace pm
