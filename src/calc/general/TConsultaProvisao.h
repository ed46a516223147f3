#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pm {

class DbContext;
class TProvisaoMGR;

// What the accrual run and report read beside the accruals: the terminations a complementary
// payroll paid, the rates a company lacks and the employees whose category has no accrual.
class TConsultaProvisao {
public:
    using TCodigos = std::vector<int64_t>;

    // The employees of the selection with a complementary payroll paid in the competence of a
    // termination, as the accrual's manager selects them, with the termination's competence.
    struct TRescisaoComplementar {
        int empresa = 0;
        int colaborador = 0;
        int competencia = 0;
    };
    static std::vector<TRescisaoComplementar> RescisoesComplementares(DbContext& db, const TProvisaoMGR& provisao,
                                                                      const TCodigos& empresas, const TCodigos& colaboradores,
                                                                      int competencia);

    // What each company lacks of the rates the accrual needs at the competence, one text a datum.
    static std::vector<std::string> FaltasDeTaxas(DbContext& db, const TCodigos& empresas, int competencia);

    // The employees of the selection (every one when a list is empty) of an eSocial category without
    // accrual up to the competence (107 and 108 the "Verde e Amarelo" contract, 111 intermittent).
    struct TCategoriaSemProvisao {
        int empresa = 0;
        int colaborador = 0;
        int categoria = 0;
        std::string nome;  // trimmed
    };
    static std::vector<TCategoriaSemProvisao> CategoriasSemProvisao(DbContext& db, const TCodigos& empresas,
                                                                   const TCodigos& colaboradores, int competencia);
};

}  // namespace pm
