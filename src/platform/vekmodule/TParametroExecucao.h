#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace pm {

// The kinds of value an unattended run takes, as a person would type or pick them.
enum class TTipoParametro {
    Texto,        // any text
    Inteiro,      // digits (a code, a count)
    Decimal,      // a number, "12,5" as typed
    Data,         // "DD/MM/AAAA"
    Competencia,  // AAAAMM (202612) or "MM/AAAA"
    DataOuCompetencia,  // a date, a competence or a year, as another choice of the screen makes the field
    Ano,          // AAAA
    Marcacao,     // true or false
    Escolha,      // one of the offered items, by its text or its position from 0
    Pasta,        // a folder
    Respostas,    // {"question as shown": "button caption"}
    ValoresDeJanela,  // {"control of the dialog": value}: a dialog the work opens, checked when it opens
};

// The kind as the help names it.
std::string_view TextoDoTipo(TTipoParametro tipo);

// One named value of an unattended run: what it means, its kind, what it holds when not given and
// the items it may take.
struct TParametroExecucao {
    std::string nome;
    TTipoParametro tipo = TTipoParametro::Texto;
    std::string significado;
    std::string padrao{};                // as shown; empty: none
    std::vector<std::string> opcoes{};   // Escolha
    bool obrigatorio = false;
    // A field's value: a competence may also be given as the digits typed into it (MMAAAA).
    bool comoDigitado = false;
    // Not shown when the screen opens (another choice shows it): taken, left out of the help.
    bool oculto = false;
};

}  // namespace pm
