#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/TDateTime_VEK.h"

namespace pm {

class DbContext;

// What the entry spreadsheet's process reads besides the entries, each in a read transaction of
// its own.
class TConsultaPlanilhaLancamentos {
public:
    struct Admitido {
        int empresa = 0;
        int colaborador = 0;
        std::string nome;
        TDateTime_VEK admissao;
    };

    // The employees of the companies admitted after `data`, by company and employee.
    static std::vector<Admitido> AdmitidosDepois(DbContext& db, const std::vector<int>& empresas, const TDateTime_VEK& data);
    // The IRRF incidence of the verba in force at the competence; none when it has none.
    static std::optional<int> IncidenciaIrrf(DbContext& db, int verba, int competencia);
    // The description of a register's code (table and columns named by the code); empty when the
    // code is not stored.
    static std::string Descricao(DbContext& db, const char* tabela, const char* colunaCodigo, const char* colunaDescricao,
                                 int64_t codigo);
};

}  // namespace pm
