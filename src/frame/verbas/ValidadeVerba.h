#pragma once
#include <string>
#include <string_view>

namespace pm {

class TEdit_Codigo_Padrao;
struct TOrigemFormula;

// A date of a standing verba typed as three part edits (day, month, year; a part left empty is
// 0): 0/05/2026 is May 2026, 0/0/0 no date at all.
struct TPartesData {
    TEdit_Codigo_Padrao* dia;
    TEdit_Codigo_Padrao* mes;
    TEdit_Codigo_Padrao* ano;
    const char* nome;  // "inicial", "final": how the messages name it

    // YYYYMMDD with the parts not typed at the lowest (a start) or the highest (an end) they can
    // be, as the engines read them.
    int Limite(bool fim) const;
};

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
