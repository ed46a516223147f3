#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/paycontrols/formula/TFormula.h"
#include "platform/paycontrols/formula/EFormulaError.h"
#include "platform/paycontrols/formula/TIntCalc.h"
#include "platform/paycontrols/formula/IResolvedorFormula.h"

namespace pm {

// The variables and pay items of an employee's month as fixed values, recording what the formula read.
class TResolvedorTeste : public IResolvedorFormula {
public:
    std::map<std::string, Currency, std::less<>> variaveis;
    std::map<std::pair<int, TTipoFormula>, Currency> verbas;
    std::vector<std::string> lidos;  // "SALARIO", "V(101)", "R(101)", "RA(101)" in the order read

    std::optional<Currency> Variavel(std::string_view nome) override {
        lidos.emplace_back(nome);
        const auto it = variaveis.find(nome);
        if (it == variaveis.end()) return std::nullopt;
        return it->second;
    }

    std::optional<Currency> Verba(int codigo, TTipoFormula tipo) override {
        static constexpr const char* kFuncao[] = {"RA", "R", "V"};
        lidos.push_back(std::string(kFuncao[static_cast<int>(tipo)]) + "(" + std::to_string(codigo) + ")");
        const auto it = verbas.find({codigo, tipo});
        if (it == verbas.end()) return std::nullopt;
        return it->second;
    }
};

inline const TOrigemFormula kHorasExtras{101, "Horas extras 50%", TTipoFormula::Valor};

inline Currency Valor(std::string_view brasileiro) { return Currency::Parse(brasileiro); }

inline Currency Calcula(std::string_view texto, IResolvedorFormula& resolvedor) {
    return TIntCalc(resolvedor).Avaliar(TFormula::Compilar(texto, kHorasExtras));
}

// The message of the EFormulaError that compiling and evaluating `texto` throws; "" when it throws none.
inline std::string Erro(std::string_view texto, IResolvedorFormula& resolvedor, const TOrigemFormula& origem = kHorasExtras) {
    try {
        TIntCalc(resolvedor).Avaliar(TFormula::Compilar(texto, origem));
    } catch (const EFormulaError& e) {
        return e.what();
    }
    return "";
}

}  // namespace pm
