#pragma once
// The compiled form shared by the compiler (Formula.cpp) and the interpreter (IntCalc.cpp); not
// for use outside this folder.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/paycontrols/formula/TFormula.h"
#include "platform/paycontrols/formula/TOrigemFormula.h"

namespace pm::formula {

struct TFuncao;

enum class TOperador : uint8_t { Soma, Subtracao, Multiplicacao, Divisao, Igual, Diferente, Menor, MenorIgual, Maior, MaiorIgual, E, Ou };

struct TOperacao {
    TOperador operador;
    size_t offset;  // byte of the operator in the text, for the messages of its failures
};

enum class TTipoNo : uint8_t {
    Numero,      // valor
    Variavel,    // nome (upper case, no accents) and escrito (as typed)
    Verba,       // codigo and tipoVerba
    Negativo,    // filhos[0]
    Nao,         // filhos[0]
    Aritmetica,  // filhos[0] operacoes[0] filhos[1] operacoes[1] ...: one flat node per chain of one
                 // precedence, so "1 + 1 + ... + 1" costs no depth
    Comparacao,  // filhos[0] operacoes[0] filhos[1]
    Logica,      // filhos joined by operacoes[0] (all E or all OU), evaluated only as far as needed
    Se,          // condition, then, else: only the chosen branch is evaluated
    Funcao,      // funcao over filhos
};

// A node of the tree, which lives in TFormula::TDados::nos; children are indices there, so that
// neither building nor freeing the tree recurses.
struct TNo {
    TTipoNo tipo = TTipoNo::Numero;
    size_t offset = 0;  // byte of the text where the node starts
    Currency valor;
    std::string nome;
    std::string escrito;
    int codigo = 0;
    TTipoFormula tipoVerba = TTipoFormula::Valor;
    const TFuncao* funcao = nullptr;
    std::vector<uint32_t> filhos;
    std::vector<TOperacao> operacoes;
};

// Throws EFormulaError for the formula `texto` of `origem` at byte `offset` of the text.
[[noreturn]] void FalhaNaFormula(const TOrigemFormula& origem, std::string_view texto, size_t offset, std::string detalhe);

}  // namespace pm::formula

namespace pm {

struct TFormula::TDados {
    std::string texto;
    TOrigemFormula origem;
    std::vector<formula::TNo> nos;
    uint32_t raiz = 0;
    std::vector<std::string> variaveis;
    std::vector<TReferenciaVerba> verbas;
};

}  // namespace pm
