#pragma once
#include <string>

namespace pm {

// How one worksheet table keeps its rows: the normal payroll's, the loose payroll's (per loose
// type, without origin) and the salary advance's differ only in these names.
struct TDescritorPlanLanc {
    std::string tabela;
    std::string colData;        // entry date
    std::string colCompetencia; // competence YYYYMM
    std::string colReferencia;
    std::string colValor;
    bool tipoFolhaAvulsa;       // BDCODTCA, a KPX_BASE_TTIPOCALCAVUL type, in the key
    bool origem;                // BDORIGEMLANC

    static const TDescritorPlanLanc& Normal();
    static const TDescritorPlanLanc& FolhaAvulsa();
    static const TDescritorPlanLanc& AdiantamentoSalarial();
};

}  // namespace pm
