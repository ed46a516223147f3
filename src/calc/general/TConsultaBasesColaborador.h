#pragma once
#include <optional>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"

namespace pm {

class DbContext;

// What the bases consults read of an employee beside the calculation they show: the transfers into
// his contract, his eSocial category and his other links, his termination, the loose payroll's type
// and the IR tables of a competence. Each read runs in a transaction of its own.
class TConsultaBasesColaborador {
public:
    struct TTransferencia {
        Currency baseINSS, inss, baseIR, dependentes, ir;
        TDateTime_VEK data;
        int empresaOrigem = 0;
    };
    // The employee's transfers into this contract in the competence, with the bases the contract he
    // left carried in it, in the order they happened.
    static std::vector<TTransferencia> Transferencias(DbContext& db, int codEmp, int codCol, int competencia);
    // Both companies are of one employer: the first eight digits of their CNPJ agree.
    static bool MesmaRaizCnpj(DbContext& db, int empresaOrigem, int empresaDestino);
    // The employee's own eSocial category: the highest of his FGTS/GPS rows, 0 without one.
    static int CategoriaColaborador(DbContext& db, int codEmp, int codCol);
    // The third party's eSocial category: the highest of his FGTS/GPS rows, 0 without one.
    static int CategoriaTerceiro(DbContext& db, int codTer);

    // One of the employee's other links of `tipoCalc` (0 the month, 1 the 13th salary) in force at
    // the competence: begun by it and not ended before it. A link without category or base keeps none.
    struct TVinculo {
        std::optional<int> categoria;
        std::optional<Currency> baseINSS;
    };
    static std::vector<TVinculo> Vinculos(DbContext& db, int codEmp, int codCol, int tipoCalc, int competencia);

    // The employee has a termination up to the competence.
    static bool TemRescisaoAte(DbContext& db, int codEmp, int codCol, int competencia);
    // The calculation kind (BDCODCTP) of a loose payroll's type; none when the type or its kind is missing.
    static std::optional<int> TipoCalculoAvulsa(DbContext& db, int codTca);

    // The IR table of the company in force at the competence (0 without one) and the code of its
    // monthly bands in force at it (0 without them).
    struct TTabelaIR {
        int tabela = 0;
        int faixas = 0;
    };
    static TTabelaIR TabelaIR(DbContext& db, int codEmp, int competencia);
};

}  // namespace pm
