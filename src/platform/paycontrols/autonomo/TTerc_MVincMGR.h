#pragma once
#include <string>
#include <vector>

#include "platform/core/Currency.h"

namespace pm {

class DbContext;

// A contributor's other employment link in a competence, as SP_KPXF_BASE_TTERC_MVINC_CALC gives
// it, with the company's and the employee's names where it is a contract of this database.
struct TTerc_MVinc {
    int categoria = 0;
    std::string descricaoCategoria;
    Currency baseInss;
    Currency valorInss;
    Currency baseIrrf;
    int empresa = 0;
    std::string nomeEmpresa;
    int colaborador = 0;
    std::string nomeColaborador;
    std::string cnpjResponsavel;
};

class TTerc_MVincMGR {
public:
    explicit TTerc_MVincMGR(DbContext& db) : db_(db) {}

    // The links of company and contributor in force in `competencia` (YYYYMM), by category.
    std::vector<TTerc_MVinc> Select_Calc(int empresa, int terceiro, int competencia) const;
    static Currency GetBASEINSSNTER(const std::vector<TTerc_MVinc>& vinculos);
    static Currency GetBASEIRRFNTER(const std::vector<TTerc_MVinc>& vinculos);

private:
    DbContext& db_;
};

}  // namespace pm
