#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/DbValue.h"

namespace pm {

class DbContext;

// The first employee (company, employee) of a general run's selection whose stored verbas of the
// period the run recalculates are frozen: a value, reference or auxiliary reference kept by hand.
class TConsultaVerbasCongeladas {
public:
    // Where the kind's stored verbas of the run are and what marks a frozen one.
    struct TRecalculadas {
        std::string juncao;
        std::string condicao;
        DbParams valores;
        // what marks a frozen verba (empty: the kind's three flag columns) and whom it belongs to
        std::string congelada{};
        std::string colaborador = "v.BDCODCOL";
    };
    struct TFiltro {
        const char* tabela = nullptr;  // the kind's table of verbas, aliased v
        const char* sufixo = "";       // of its flag columns (BDIGNVAL<sufixo> ...)
        TRecalculadas recalculadas;
        std::vector<int64_t> empresas, colaboradores;  // empty: every one
    };
    static std::optional<std::pair<int, int>> Primeira(DbContext& db, const TFiltro& filtro);
};

}  // namespace pm
