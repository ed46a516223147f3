#pragma once
#include <string_view>

namespace pm {

// A pay-item classification is read by its prefixes: levels 1 to 4 are the prefixes of 1, 5, 7
// and 9 characters ("9", "9.010", "9.010.0", "9.010.0.1"), level 5 (13 characters) is the pay
// item itself.
class ClassificacaoVerba {
public:
    static constexpr int kNivelItem = 5;
    // The consigned-loan deductions, which their loan contracts' instalments are paid by.
    static constexpr std::string_view kConsignados = "0.030.1";

    // The level of a classification by its length; 0 for a text that is no level.
    static int Nivel(std::string_view classificacao);
    // The classification equals the pattern or lies below it, level by level: "9.050.0.0.001"
    // matches "9.050.0" and "9", never "9.05" nor "9.050.01".
    static bool ComparaClassificacoes(std::string_view classificacao, std::string_view padrao);
};

}  // namespace pm
