#pragma once
#include <string>
#include <string_view>

#include "frame/verbas/TPartesData.h"

namespace pm {

class TEdit_Codigo_Padrao;
struct TOrigemFormula;

// The first fault of a validity, with its message and the part edit to correct: a part out of
// range, a day without its month or a month without its year, a day the month lacks, an end
// before the start. nullptr when the validity is sound.
TEdit_Codigo_Padrao* FalhaValidade(const TPartesData& inicio, const TPartesData& fim, std::string& mensagem);

// Whether a formula typed for a verba compiles in the payroll's formula language; when not, the
// compiler's message naming the verba, the formula and the position. `condicao`: the text is the
// condition of a verba não.
bool FormulaValida(std::string_view texto, const TOrigemFormula& origem, bool condicao, std::string& mensagem);

// "DD/MM/YYYY" of the three parts as the audit lines write them: 5/3/2024 is 05/03/2024 and a
// date not typed 00/00/0000.
std::string fFormataData(int dia, int mes, int ano);

}  // namespace pm
