#pragma once
#include <string>

namespace pm {
class Transaction;
}

namespace pm::bench {

// What the self-employed benches work on: a small demo company with contributors of a
// self-employed class, ten services each in the competence (those `servicos` on its own
// database when `gravaServicos`), at values that reach the INSS ceiling within the month.
struct ServicosAutonomo {
    int empresa = 0;
    int terceiros = 0;
};
ServicosAutonomo BaseServicosAutonomo(Transaction& t, int servicos, int competencia, bool gravaServicos);

// The same services as lines of the import's CSV layout.
std::string CsvServicosAutonomo(const ServicosAutonomo& base, int servicos, int competencia);

}  // namespace pm::bench
