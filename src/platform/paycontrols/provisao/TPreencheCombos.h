#pragma once
#include <string>

namespace pm {

// Texts of the payroll's enumerations for lists and grids.
struct TPreencheCombos {
    // The line kind of a stored 13th-salary accrual (BDLINHAP13); "Não informado" for any other.
    static std::string GetDescTipoDadosProvisao13(int linha);
    // The line kind of a stored vacation accrual (BDLINHAPFER); "Não informado" for any other.
    static std::string GetDescTipoDadosProvisaoFer(int linha);
};

}  // namespace pm
