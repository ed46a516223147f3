#pragma once
#include <array>

namespace pm {

// The role a pay item plays in the check of the one-third vacation bonus: the vacation pay the
// third is owed on, the third itself, and the same for the sold days (abono) and a difference
// paid later. Stored as the ordinal.
enum class TTipo_1_3_Ferias {
    t13fFerias = 0,
    t13fUmTercoFerias = 1,
    t13fAbono = 2,
    t13fUmTercoAbono = 3,
    t13fDiferencaUmTerco = 4,
};

// The texts of the roles, by ordinal.
constexpr std::array<const char*, 5> kTextosTipo_1_3_Ferias{
    "Férias (base do 1/3)", "1/3 de férias", "Abono pecuniário (base do 1/3)", "1/3 sobre abono pecuniário",
    "Diferença de 1/3 de férias",
};

}  // namespace pm
