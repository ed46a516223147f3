#pragma once
#include <optional>
#include <string>
#include <vector>

namespace pm {

class DbContext;

// The verbas of the chart the HR screens offer and name, read in a transaction of their own.
class TConsultaVerbas {
public:
    struct TVerbaAtiva {
        int codigo = 0;
        std::string classificacao;
        std::string descricao;
        // one mark a domestic incidence column (kIncidenciasDomesticas), in their order
        std::vector<bool> incidencias;
    };
    // The active verbas by classification; only the pay items (never a group of the chart) when
    // `soItens`.
    static std::vector<TVerbaAtiva> Ativas(DbContext& db, bool soItens);
    // "<code> - <short description, else description>" of a pay item; none when the code is no pay item.
    static std::optional<std::string> ItemDescrito(DbContext& db, int codigo);
};

}  // namespace pm
