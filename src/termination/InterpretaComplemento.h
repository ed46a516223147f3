#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace pm {

class TDadosComplementoRescisao;

// The receipt's line being printed: the company, employee and pay-item code of the current row of
// the earnings ("Dados Proventos"); a group's own line has pay-item code 0.
struct TLinhaComplemento {
    int empresa = 0;
    int colaborador = 0;
    int verba = 0;
};

// What a complement text is interpreted with.
struct TContextoComplemento {
    const TDadosComplementoRescisao& dados;
    TLinhaComplemento linha;
    bool arredondarAvosFerias = false;  // "Arredondar avos de férias"
};

// The names the receipt recognises after an asterisk in a complement text.
const std::vector<std::string>& VariaveisComplementoRescisao();

// The text of the macro `nome` (without its asterisk) for the line; a name without a command
// answers itself. `chave` and `verba` are the group and pay item the report passes.
std::string GetComando(std::string_view nome, const TContextoComplemento& contexto, int chave, int verba);

// The complement with every "*NAME" of `variaveis` replaced by its value, whatever the letter case
// written; a longer name is never cut by a shorter one it begins with (DIASRESCSEMDSR before
// DIASRESC). An employee without figures, or an empty complement, gets the text as it is.
std::string GetInterpretaComplemento(std::string_view complemento, int chave, int verba,
                                     const TContextoComplemento& contexto,
                                     const std::vector<std::string>& variaveis = VariaveisComplementoRescisao());

}  // namespace pm
