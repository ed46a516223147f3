#include "platform/paycontrols/formula/TFormula.h"

#include <algorithm>
#include <climits>
#include <fmt/format.h>
#include <optional>

#include "platform/core/Texts.h"
#include "platform/paycontrols/formula/EFormulaError.h"
#include "platform/paycontrols/formula/TNo.h"
#include "platform/paycontrols/formula/EArgumentoFuncao.h"
#include "platform/paycontrols/formula/Funcoes.h"
#include "platform/core/EOverflowError.h"

namespace pm {

namespace {

using formula::TNo;
using formula::TOperador;
using formula::TTipoNo;

constexpr int kMaximoCasas = 4;
constexpr std::string_view kSeparadorArgumentos = "os argumentos das funções são separados por ';'";

enum class TSimbolo {
    Fim, Numero, Nome, AbreParentese, FechaParentese, PontoEVirgula,
    Mais, Menos, Vezes, Dividido, Igual, Diferente, Menor, MenorIgual, Maior, MaiorIgual,
};

struct TToken {
    TSimbolo simbolo = TSimbolo::Fim;
    size_t inicio = 0;  // bytes of the text
    size_t fim = 0;
    Currency valor;     // Numero
    std::string nome;   // Nome: upper case without accents
};

bool Digito(char c) { return c >= '0' && c <= '9'; }

// Bytes of the letter, digit or '_' of a name at `pos` (Latin-1 letters are two bytes in UTF-8), or 0.
size_t CaractereDeNome(std::string_view t, size_t pos) {
    const char c = t[pos];
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || Digito(c) || c == '_') return 1;
    if (c == '\xC3' && pos + 1 < t.size()) {
        const auto segundo = static_cast<unsigned char>(t[pos + 1]);
        if (segundo >= 0x80 && segundo <= 0xBF && segundo != 0x97 && segundo != 0xB7) return 2;  // not × ÷
    }
    return 0;
}

// The character at `pos` for "caractere 'X' inválido": a whole UTF-8 sequence, or nothing when the
// byte starts none or is a control character.
std::string_view CaractereEm(std::string_view t, size_t pos) {
    const auto lider = static_cast<unsigned char>(t[pos]);
    const size_t tamanho = lider < 0x20 ? 0 : lider < 0x80 ? 1 : lider >= 0xC2 && lider < 0xE0 ? 2 : lider >= 0xE0 && lider < 0xF0 ? 3 : lider >= 0xF0 && lider < 0xF5 ? 4 : 0;
    if (tamanho == 0 || pos + tamanho > t.size()) return {};
    for (size_t i = 1; i < tamanho; ++i)
        if ((static_cast<unsigned char>(t[pos + i]) & 0xC0) != 0x80) return {};
    return t.substr(pos, tamanho);
}

std::optional<TOperador> Relacional(TSimbolo s) {
    switch (s) {
        case TSimbolo::Igual: return TOperador::Igual;
        case TSimbolo::Diferente: return TOperador::Diferente;
        case TSimbolo::Menor: return TOperador::Menor;
        case TSimbolo::MenorIgual: return TOperador::MenorIgual;
        case TSimbolo::Maior: return TOperador::Maior;
        case TSimbolo::MaiorIgual: return TOperador::MaiorIgual;
        default: return std::nullopt;
    }
}

// The binding of the binary operators, loosest first; NAO sits between E and the comparisons.
constexpr int kOu = 1;
constexpr int kE = 2;
constexpr int kNao = 3;
constexpr int kComparacao = 4;
constexpr int kSoma = 5;
constexpr int kProduto = 6;

struct TBinario {
    TOperador operador;
    int precedencia;
};

int Precedencia(TOperador operador) {
    switch (operador) {
        case TOperador::Ou: return kOu;
        case TOperador::E: return kE;
        case TOperador::Soma:
        case TOperador::Subtracao: return kSoma;
        case TOperador::Multiplicacao:
        case TOperador::Divisao: return kProduto;
        default: return kComparacao;
    }
}

std::string Argumentos(int n) { return n == 1 ? "1 argumento" : fmt::format("{} argumentos", n); }

// Compiles the grammar of README.md, reading one token ahead. Each mistake is reported where it
// is met, so the first one of the text is the one the person is told.
class TCompilador {
public:
    explicit TCompilador(TFormula::TDados& dados) : dados_(dados), t_(dados.texto) {}

    uint32_t Formula() {
        Avanca();
        if (atual_.simbolo == TSimbolo::Fim) throw EFormulaError(dados_.origem, t_, "a fórmula está vazia", 0);
        const uint32_t raiz = Expressao(0);
        if (atual_.simbolo == TSimbolo::FechaParentese) Falha(atual_.inicio, "')' sem '(' correspondente");
        if (atual_.simbolo != TSimbolo::Fim) Falha(atual_.inicio, "operador esperado");
        return raiz;
    }

private:
    // One more level of nesting while it lives; past the limit, the formula is refused there.
    class TNivel {
    public:
        TNivel(TCompilador& c, size_t offset) : c_(c) {
            if (++c_.niveis_ > TFormula::kNiveisMaximos)
                c_.Falha(offset, fmt::format("mais de {} níveis de parênteses, funções ou sinais um dentro do outro", TFormula::kNiveisMaximos));
        }
        ~TNivel() { --c_.niveis_; }
        TNivel(const TNivel&) = delete;
        TNivel& operator=(const TNivel&) = delete;

    private:
        TCompilador& c_;
    };

    [[noreturn]] void Falha(size_t offset, std::string detalhe) const {
        formula::FalhaNaFormula(dados_.origem, t_, offset, std::move(detalhe));
    }

    bool Palavra(std::string_view palavra) const { return atual_.simbolo == TSimbolo::Nome && atual_.nome == palavra; }

    void Espera(TSimbolo simbolo, std::string_view esperado) {
        if (atual_.simbolo != simbolo) Falha(atual_.inicio, std::string(esperado));
        Avanca();
    }

    void Avanca() {
        size_t pos = t_.find_first_not_of(" \t\r\n", atual_.fim);
        if (pos == std::string_view::npos) pos = t_.size();
        atual_ = TToken();
        atual_.inicio = atual_.fim = pos;
        if (pos == t_.size()) return;
        const char c = t_[pos];
        if (Digito(c)) return Numero(pos);
        if (CaractereDeNome(t_, pos) > 0) return Nome(pos);
        static constexpr std::pair<std::string_view, TSimbolo> kSinais[] = {
            {"<=", TSimbolo::MenorIgual}, {">=", TSimbolo::MaiorIgual}, {"<>", TSimbolo::Diferente},
            {"<", TSimbolo::Menor}, {">", TSimbolo::Maior}, {"=", TSimbolo::Igual},
            {"+", TSimbolo::Mais}, {"-", TSimbolo::Menos}, {"*", TSimbolo::Vezes}, {"/", TSimbolo::Dividido},
            {"(", TSimbolo::AbreParentese}, {")", TSimbolo::FechaParentese}, {";", TSimbolo::PontoEVirgula},
        };
        for (const auto& [sinal, simbolo] : kSinais) {
            if (t_.substr(pos, sinal.size()) == sinal) {
                atual_.simbolo = simbolo;
                atual_.fim = pos + sinal.size();
                return;
            }
        }
        if (c == '.') Falha(pos, "'.' inválido: as casas decimais são separadas por vírgula, sem separador de milhar (1234,56)");
        if (c == ',') Falha(pos, fmt::format("',' fora de um número ({})", kSeparadorArgumentos));
        const std::string_view caractere = CaractereEm(t_, pos);
        Falha(pos, caractere.empty() ? std::string("caractere inválido") : fmt::format("caractere '{}' inválido", caractere));
    }

    void Numero(size_t inicio) {
        size_t pos = inicio;
        while (pos < t_.size() && Digito(t_[pos])) ++pos;
        if (pos < t_.size() && t_[pos] == ',') {
            const size_t casas = ++pos;
            while (pos < t_.size() && Digito(t_[pos])) ++pos;
            if (pos == casas) Falha(pos, fmt::format("casas decimais esperadas após a vírgula ({})", kSeparadorArgumentos));
            if (pos - casas > kMaximoCasas)
                Falha(inicio, fmt::format("o número {} tem mais de {} casas decimais", t_.substr(inicio, pos - inicio), kMaximoCasas));
        }
        const std::string_view numero = t_.substr(inicio, pos - inicio);
        try {
            atual_.valor = Currency::Parse(numero);
        } catch (const EOverflowError&) {
            Falha(inicio, fmt::format("o número {} passa do limite dos valores", numero));
        }
        atual_.simbolo = TSimbolo::Numero;
        atual_.fim = pos;
    }

    void Nome(size_t inicio) {
        size_t pos = inicio;
        while (pos < t_.size()) {
            const size_t n = CaractereDeNome(t_, pos);
            if (n == 0) break;
            pos += n;
        }
        atual_.simbolo = TSimbolo::Nome;
        atual_.fim = pos;
        atual_.nome = ToUpper(RemoveAccents(t_.substr(inicio, pos - inicio)));
    }

    // Precedence climbing over: OU, E, NAO, comparison, + -, * / (loosest first), then the unary
    // signs and the operands. One nesting level costs three small frames whatever the operators.
    uint32_t Expressao(int minima) {
        uint32_t esquerda = Prefixo(minima);
        bool comparou = false;
        while (const std::optional<TBinario> binario = Binario()) {
            if (binario->precedencia < minima) break;
            if (comparou && binario->precedencia == kComparacao)
                Falha(atual_.inicio, "comparações seguidas: junte-as com E (A < B E B < C)");
            const size_t offset = atual_.inicio;
            Avanca();
            const uint32_t direita = Expressao(binario->precedencia + 1);
            esquerda = Junta(esquerda, {binario->operador, offset}, direita);
            comparou = binario->precedencia == kComparacao;
        }
        return esquerda;
    }

    std::optional<TBinario> Binario() const {
        if (Palavra("OU")) return TBinario{TOperador::Ou, kOu};
        if (Palavra("E")) return TBinario{TOperador::E, kE};
        if (const std::optional<TOperador> relacional = Relacional(atual_.simbolo)) return TBinario{*relacional, kComparacao};
        switch (atual_.simbolo) {
            case TSimbolo::Mais: return TBinario{TOperador::Soma, kSoma};
            case TSimbolo::Menos: return TBinario{TOperador::Subtracao, kSoma};
            case TSimbolo::Vezes: return TBinario{TOperador::Multiplicacao, kProduto};
            case TSimbolo::Dividido: return TBinario{TOperador::Divisao, kProduto};
            default: return std::nullopt;
        }
    }

    // esquerda operacao direita; a chain of the same precedence on the left takes one more term, as
    // evaluating from the left gives the same result, rounding included.
    uint32_t Junta(uint32_t esquerda, formula::TOperacao operacao, uint32_t direita) {
        const int precedencia = Precedencia(operacao.operador);
        const TTipoNo tipo = precedencia == kComparacao ? TTipoNo::Comparacao
                             : precedencia <= kE        ? TTipoNo::Logica
                                                        : TTipoNo::Aritmetica;
        TNo& anterior = dados_.nos[esquerda];
        if (tipo != TTipoNo::Comparacao && anterior.tipo == tipo && Precedencia(anterior.operacoes[0].operador) == precedencia) {
            anterior.operacoes.push_back(operacao);
            anterior.filhos.push_back(direita);
            return esquerda;
        }
        const size_t offset = anterior.offset;
        const uint32_t no = Novo(tipo, offset);
        dados_.nos[no].operacoes.push_back(operacao);
        dados_.nos[no].filhos = {esquerda, direita};
        return no;
    }

    // NAO binds looser than the comparisons ("NAO A > B" is NAO (A > B)), so it may start a term
    // only where a comparison may.
    uint32_t Prefixo(int minima) {
        if (!Palavra("NAO") || minima > kNao) return Unario();
        const size_t offset = atual_.inicio;
        TNivel nivel(*this, offset);
        Avanca();
        return Um(TTipoNo::Nao, offset, Expressao(kNao));
    }

    uint32_t Unario() {
        if (atual_.simbolo != TSimbolo::Menos && atual_.simbolo != TSimbolo::Mais) return Operando();
        const bool negativo = atual_.simbolo == TSimbolo::Menos;
        const size_t offset = atual_.inicio;
        TNivel nivel(*this, offset);
        Avanca();
        const uint32_t valor = Unario();
        return negativo ? Um(TTipoNo::Negativo, offset, valor) : valor;
    }

    uint32_t Operando() {
        const size_t offset = atual_.inicio;
        if (atual_.simbolo == TSimbolo::Numero) {
            const uint32_t no = Novo(TTipoNo::Numero, offset);
            dados_.nos[no].valor = atual_.valor;
            Avanca();
            return no;
        }
        if (atual_.simbolo == TSimbolo::AbreParentese) {
            TNivel nivel(*this, offset);
            Avanca();
            const uint32_t no = Expressao(0);
            Espera(TSimbolo::FechaParentese, "')' esperado");
            return no;
        }
        if (atual_.simbolo != TSimbolo::Nome || Palavra("E") || Palavra("OU") || Palavra("NAO"))
            Falha(offset, "número, variável, função ou '(' esperado");
        std::string nome = std::move(atual_.nome);
        const std::string_view escrito = t_.substr(offset, atual_.fim - offset);
        Avanca();
        const std::optional<TTipoFormula> verba = formula::ProcuraReferenciaVerba(nome);
        const formula::TFuncao* funcao = formula::ProcuraFuncao(nome);
        if (atual_.simbolo == TSimbolo::AbreParentese) {
            TNivel nivel(*this, atual_.inicio);
            Avanca();
            if (verba) return Verba(offset, *verba);
            if (!funcao) Falha(offset, fmt::format("função {} desconhecida", escrito));
            return Chamada(offset, *funcao);
        }
        if (verba || funcao) Falha(atual_.inicio, fmt::format("'(' esperado após {}", escrito));
        if (std::find(dados_.variaveis.begin(), dados_.variaveis.end(), nome) == dados_.variaveis.end()) dados_.variaveis.push_back(nome);
        const uint32_t no = Novo(TTipoNo::Variavel, offset);
        dados_.nos[no].nome = std::move(nome);
        dados_.nos[no].escrito = escrito;
        return no;
    }

    // V(101), R(101), RA(101): the code is written as a number, so that the items a formula
    // reads are known without evaluating it.
    uint32_t Verba(size_t offset, TTipoFormula tipo) {
        const Currency codigo = atual_.valor;
        if (atual_.simbolo != TSimbolo::Numero || codigo.Raw() % Currency::kScale != 0 || codigo.IsZero() ||
            codigo.IntegerPart() > INT_MAX)
            Falha(atual_.inicio, "código da verba esperado (número inteiro maior que zero)");
        Avanca();
        Espera(TSimbolo::FechaParentese, "')' esperado");
        const TFormula::TReferenciaVerba referencia{static_cast<int>(codigo.IntegerPart()), tipo};
        if (std::find(dados_.verbas.begin(), dados_.verbas.end(), referencia) == dados_.verbas.end()) dados_.verbas.push_back(referencia);
        const uint32_t no = Novo(TTipoNo::Verba, offset);
        dados_.nos[no].codigo = referencia.codigo;
        dados_.nos[no].tipoVerba = tipo;
        return no;
    }

    uint32_t Chamada(size_t offset, const formula::TFuncao& funcao) {
        std::vector<uint32_t> argumentos;
        if (atual_.simbolo != TSimbolo::FechaParentese) {
            argumentos.push_back(Expressao(0));
            while (atual_.simbolo == TSimbolo::PontoEVirgula) {
                Avanca();
                argumentos.push_back(Expressao(0));
            }
        }
        Espera(TSimbolo::FechaParentese, "';' ou ')' esperado");
        const int recebidos = static_cast<int>(argumentos.size());
        if (funcao.maximo == formula::TFuncao::kSemLimite && recebidos < funcao.minimo)
            Falha(offset, fmt::format("a função {} pede ao menos {} e recebeu {}", funcao.nome, Argumentos(funcao.minimo), recebidos));
        if (funcao.maximo != formula::TFuncao::kSemLimite && (recebidos < funcao.minimo || recebidos > funcao.maximo))
            Falha(offset, fmt::format("a função {} pede {} e recebeu {}", funcao.nome, Argumentos(funcao.minimo), recebidos));
        if (funcao.argumentoCasas >= 0) {
            const TNo& casas = dados_.nos[argumentos[funcao.argumentoCasas]];
            if (casas.tipo == TTipoNo::Numero) {
                try {
                    formula::CasasDecimais(casas.valor, funcao.nome);
                } catch (const formula::EArgumentoFuncao& e) {
                    Falha(casas.offset, e.what());
                }
            }
        }
        const uint32_t no = Novo(funcao.calcula ? TTipoNo::Funcao : TTipoNo::Se, offset);
        dados_.nos[no].funcao = &funcao;
        dados_.nos[no].filhos = std::move(argumentos);
        return no;
    }

    uint32_t Novo(TTipoNo tipo, size_t offset) {
        dados_.nos.emplace_back();
        dados_.nos.back().tipo = tipo;
        dados_.nos.back().offset = offset;
        return static_cast<uint32_t>(dados_.nos.size() - 1);
    }

    uint32_t Um(TTipoNo tipo, size_t offset, uint32_t filho) {
        const uint32_t no = Novo(tipo, offset);
        dados_.nos[no].filhos.push_back(filho);
        return no;
    }

    TFormula::TDados& dados_;
    std::string_view t_;
    TToken atual_;
    int niveis_ = 0;
};

}  // namespace

TFormula TFormula::Compilar(std::string_view texto, TOrigemFormula origem) {
    auto dados = std::make_shared<TDados>();
    dados->texto = texto;
    dados->origem = std::move(origem);
    const size_t caracteres = Utf8Length(texto);
    if (caracteres > kTamanhoMaximo)
        throw EFormulaError(dados->origem, texto,
                            fmt::format("a fórmula tem {} caracteres e o limite é {}", caracteres, kTamanhoMaximo), 0);
    dados->raiz = TCompilador(*dados).Formula();
    return TFormula(std::move(dados));
}

const std::string& TFormula::Texto() const { return dados_->texto; }
const TOrigemFormula& TFormula::Origem() const { return dados_->origem; }
const std::vector<std::string>& TFormula::Variaveis() const { return dados_->variaveis; }
const std::vector<TFormula::TReferenciaVerba>& TFormula::Verbas() const { return dados_->verbas; }

}  // namespace pm
