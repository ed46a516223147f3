#pragma once
#include <string>
#include <vector>

namespace pm {

// The kinds of CAGED export, by position: the month's movements, or the correction of movements
// declared before (which has no "without movement" declaration).
enum class TTipoExportacaoCaged { tecMovimentacao = 0, tecAcerto = 1 };
// How often the movements are declared: monthly (a competence) or daily (the admissions of a day).
enum class TFrequenciaExpCAGED { fecMensal = 0, fecDiaria = 1 };

const std::vector<std::string>& TextosTipoExportacaoCaged();
const std::vector<std::string>& TextosFrequenciaExpCAGED();
// The description of a stored kind code; the code itself when unknown.
std::string GetDescTipoExportacaoCaged(int tipo);

}  // namespace pm
