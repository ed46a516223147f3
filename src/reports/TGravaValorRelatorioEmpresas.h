#pragma once
#include <string>
#include <vector>

namespace pm {

class DbContext;

// One value of a report screen (a component's, by name) kept for each of the companies, replacing
// what each held under that name: every company's row or none.
class TGravaValorRelatorioEmpresas {
public:
    static void Grava(DbContext& db, const std::vector<int>& empresas, const std::string& tela, const std::string& componente,
                      const std::string& valor);
};

}  // namespace pm
