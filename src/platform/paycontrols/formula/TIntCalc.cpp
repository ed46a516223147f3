#include "platform/paycontrols/formula/TIntCalc.h"

#include <fmt/format.h>
#include <vector>

#include "platform/paycontrols/formula/TNo.h"
#include "platform/paycontrols/formula/EArgumentoFuncao.h"
#include "platform/paycontrols/formula/Funcoes.h"
#include "platform/paycontrols/formula/IResolvedorFormula.h"
#include "platform/core/EZeroDivide.h"
#include "platform/core/EOverflowError.h"

namespace pm {

namespace {

using formula::TNo;
using formula::TOperador;
using formula::TTipoNo;

Currency Logico(bool verdadeiro) { return verdadeiro ? Currency::FromInteger(1) : Currency::Zero(); }

// The operators of the arithmetic, each product and quotient rounded once by the formula's rule.
Currency Aplica(TOperador operador, Currency a, Currency b) {
    switch (operador) {
        case TOperador::Soma: return a + b;
        case TOperador::Subtracao: return a - b;
        case TOperador::Multiplicacao: return a.MultipliedBy(b, formula::kCasasFormula, formula::kArredondamentoFormula);
        case TOperador::Divisao: return a.DividedBy(b, formula::kCasasFormula, formula::kArredondamentoFormula);
        default: break;
    }
    throw Error("operador aritmético inválido na fórmula compilada");
}

bool Compara(TOperador operador, Currency a, Currency b) {
    switch (operador) {
        case TOperador::Igual: return a == b;
        case TOperador::Diferente: return a != b;
        case TOperador::Menor: return a < b;
        case TOperador::MenorIgual: return a <= b;
        case TOperador::Maior: return a > b;
        case TOperador::MaiorIgual: return a >= b;
        default: break;
    }
    throw Error("operador de comparação inválido na fórmula compilada");
}

// One evaluation of one formula: recursion over its tree, whose depth the compiler bounded.
class TAvaliacao {
public:
    TAvaliacao(const TFormula::TDados& dados, IResolvedorFormula& resolvedor) : dados_(dados), resolvedor_(resolvedor) {}

    Currency Avalia(uint32_t indice) const {
        const TNo& no = dados_.nos[indice];
        switch (no.tipo) {
            case TTipoNo::Numero: return no.valor;
            case TTipoNo::Variavel:
                if (const std::optional<Currency> valor = resolvedor_.Variavel(no.nome)) return *valor;
                Falha(no.offset, fmt::format("variável {} desconhecida", no.escrito));
            case TTipoNo::Verba:
                if (const std::optional<Currency> valor = resolvedor_.Verba(no.codigo, no.tipoVerba)) return *valor;
                Falha(no.offset, fmt::format("verba {} desconhecida", no.codigo));
            case TTipoNo::Negativo: return -Avalia(no.filhos[0]);
            case TTipoNo::Nao: return Logico(Avalia(no.filhos[0]).IsZero());
            case TTipoNo::Aritmetica: {
                Currency resultado = Avalia(no.filhos[0]);
                for (size_t i = 0; i < no.operacoes.size(); ++i) {
                    const Currency direita = Avalia(no.filhos[i + 1]);
                    resultado = Protegido(no.operacoes[i].offset, [&] { return Aplica(no.operacoes[i].operador, resultado, direita); });
                }
                return resultado;
            }
            case TTipoNo::Comparacao:
                return Logico(Compara(no.operacoes[0].operador, Avalia(no.filhos[0]), Avalia(no.filhos[1])));
            case TTipoNo::Logica: {
                // E stops at the first false term, OU at the first true one
                const bool ou = no.operacoes[0].operador == TOperador::Ou;
                for (const uint32_t termo : no.filhos)
                    if (Avalia(termo).IsZero() != ou) return Logico(ou);
                return Logico(!ou);
            }
            case TTipoNo::Se: return Avalia(no.filhos[Avalia(no.filhos[0]).IsZero() ? 2 : 1]);
            case TTipoNo::Funcao: {
                std::vector<Currency> argumentos;
                argumentos.reserve(no.filhos.size());
                for (const uint32_t filho : no.filhos) argumentos.push_back(Avalia(filho));
                return Protegido(no.offset, [&] { return no.funcao->calcula(argumentos); });
            }
        }
        throw Error("nó inválido na fórmula compilada");
    }

private:
    [[noreturn]] void Falha(size_t offset, std::string detalhe) const {
        formula::FalhaNaFormula(dados_.origem, dados_.texto, offset, std::move(detalhe));
    }

    // The arithmetic's own failures in the formula's terms, at the operator or function that met them.
    template <class Calculo>
    Currency Protegido(size_t offset, Calculo calculo) const {
        try {
            return calculo();
        } catch (const EZeroDivide&) {
            Falha(offset, "divisão por zero");
        } catch (const EOverflowError&) {
            Falha(offset, "estouro: o resultado passa do limite dos valores");
        } catch (const formula::EArgumentoFuncao& e) {
            Falha(offset, e.what());
        }
    }

    const TFormula::TDados& dados_;
    IResolvedorFormula& resolvedor_;
};

}  // namespace

Currency TIntCalc::Avaliar(const TFormula& formula) const {
    return TAvaliacao(*formula.dados_, resolvedor_).Avalia(formula.dados_->raiz);
}

}  // namespace pm
