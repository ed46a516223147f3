#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/paycontrols/statutory/InssTable.h"
#include "platform/paycontrols/statutory/IrrfReductionTable.h"
#include "platform/paycontrols/statutory/IrrfTable.h"
#include "platform/paycontrols/statutory/SalarioFamiliaTable.h"

namespace pm {

class DbContext;

// The statutory tables in force in one competence for the normal payroll, read once per run and
// kept in the run's TTabelasCalculo.
struct TTabelasFolhaMes {
    int competencia = 0;
    InssTable inss;
    IrrfTable irrf;
    IrrfReductionTable reducao;
    bool reducaoSeAplica = false;  // a reduction in force that covers the normal payroll
    std::vector<int> tiposReducao;  // the calculation-checklist kinds it covers (TTipoCalculoRH)
    SalarioFamiliaTable salarioFamilia;
    Currency salarioMinimo;
    // What keeps the tables from being used (a table missing for the competence, one that
    // cannot be right), one Portuguese sentence each; every employee of the run reports them.
    std::vector<std::string> problemas;

    // The reduction in force covers the calculation kind (a TTipoCalculoRH checklist code).
    bool CobreTipo(int tipoCheckList) const {
        return std::find(tiposReducao.begin(), tiposReducao.end(), tipoCheckList) != tiposReducao.end();
    }

    // The principal INSS and IR tables (code 1 when none is marked) of `competencia` (YYYYMM).
    static TTabelasFolhaMes Carrega(DbContext& db, int competencia);
};

}  // namespace pm
