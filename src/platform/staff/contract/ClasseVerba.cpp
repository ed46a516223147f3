#include "platform/staff/contract/ClasseVerba.h"

#include <string>

#include "platform/core/Texts.h"

namespace pm {

namespace {

struct TClasse {
    int nivel;
    const char* prefixo;  // a classification of the chart; it and every classification under it
    int classe;
};

// The classes the payroll's rules name, on the module's chart of pay items. The chart keeps the
// notice's reflections (13th salary and vacation on the notice) inside their own groups, so it
// names no level-2 class of its own.
constexpr TClasse kClasses[] = {
    {3, "0.001.1", 254},    // normal hours: the salary balance of a termination
    // the employer's first days of a sick leave are salary, but days of a medical certificate,
    // not of the balance worked
    {3, "0.001.1.1", 0},
    {4, "0.001.1.1", 954},
    {3, "0.006.0", 11},     // overtime
    {3, "0.900.0.0", 257},  // indemnified notice (not the indemnity of art. 479 beside it)
    {3, "0.900.2.4", 259},  // proportional vacation
    {3, "0.900.2.0", 270},  // due vacation
    {3, "0.900.2.2", 275},  // doubled due vacation
    {4, "0.002.0.0", 9},    // night premium
    {4, "0.005.0.4", 22},   // weekly rest on normal hours
    {4, "0.007.0.0", 30},   // absences, in days
    {4, "0.007.0.1", 31},   // lateness, in hours
    {4, "0.007.0.2", 34},   // weekly rest lost by absences
    {4, "0.900.1.0", 817},  // proportional 13th salary
};

// The prefix stands for itself and what lies under it: 0.900.2 holds 0.900.2.4.001, not 0.900.24.
bool Sob(std::string_view classificacao, std::string_view prefixo) {
    return classificacao.starts_with(prefixo) &&
           (classificacao.size() == prefixo.size() || classificacao[prefixo.size()] == '.');
}

int Classe(std::string_view classificacao, int nivel) {
    const std::string c(Trim(classificacao));
    int classe = 0;
    size_t tamanho = 0;
    for (const TClasse& k : kClasses) {
        const std::string_view p(k.prefixo);
        if (k.nivel == nivel && p.size() > tamanho && Sob(c, p)) {
            classe = k.classe;
            tamanho = p.size();
        }
    }
    return classe;
}

}  // namespace

int StringToClasseVerbaNivel2(std::string_view classificacao) { return Classe(classificacao, 2); }
int StringToClasseVerbaNivel3(std::string_view classificacao) { return Classe(classificacao, 3); }
int StringToClasseVerbaNivel4(std::string_view classificacao) { return Classe(classificacao, 4); }

}  // namespace pm
