#pragma once
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// The codes a multi-selection edit holds, as a person types them: codes and ranges separated by
// ";" ("1;3;5-8"). Kept as ranges, so that a wide range costs nothing; a condition over a column
// binds every code.
struct TSelecaoCodigos {
    struct Faixa {
        int64_t de = 0, ate = 0;
        bool operator==(const Faixa&) const = default;
    };
    std::vector<Faixa> faixas;

    TSelecaoCodigos() = default;
    TSelecaoCodigos(std::initializer_list<int64_t> codigos) : TSelecaoCodigos(De(codigos)) {}

    // Nothing when the text is not such a list (an empty text is an empty selection).
    static std::optional<TSelecaoCodigos> Le(std::string_view texto);
    // The codes, consecutive ones joined into ranges.
    static TSelecaoCodigos De(std::vector<int64_t> codigos);

    bool Vazia() const { return faixas.empty(); }
    // A single code, not a range.
    bool Unica() const { return faixas.size() == 1 && faixas.front().de == faixas.front().ate; }
    bool Contem(int64_t codigo) const;
    // "1;3;5-8".
    std::string Texto() const;
    // "(COL between ? and ? or COL = ?)"; empty when the selection is.
    SqlCommand Condicao(std::string_view coluna) const;

    bool operator==(const TSelecaoCodigos&) const = default;
};

}  // namespace pm
