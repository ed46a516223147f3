#pragma once
#include <string>
#include <vector>

#include "platform/core/Currency.h"

namespace pm {

// The health-plan amounts of one calculation per verba and beneficiary. A monthly-fee verba is
// split among its beneficiaries by the value of each one's plan (evenly when none has a value);
// a co-participation verba gives each beneficiary the sum of his own rows. Items of equal key are
// one beneficiary. The lines of a verba always add up to the verba's value: each share is
// truncated to the cent and what is left goes to the holder (the first beneficiary when the verba
// has no holder), who also takes any difference between the co-participation rows and the verba.
class TListaVerbasValOpSaudeCalculo {
public:
    struct TItem {
        Currency valor;
        std::string descricao;
        std::string chave;
    };
    struct TVerba {
        int codigo = 0;
        std::vector<TItem> itens;
    };

    // `valor` is the verba's whole value for a monthly fee, the row's own value for a
    // co-participation; `valorPlano` weighs the beneficiary in a monthly fee.
    void Add(int verba, Currency valor, const std::string& chave, const std::string& descricao, bool mensalidade,
             Currency valorPlano = {});
    // The verba's value in the calculation, which its lines add up to.
    void SetValorVerba(int verba, Currency valor);

    // The verbas in the order they were first added, each with its apportioned lines (no line of zero).
    std::vector<TVerba> Verbas() const;
    bool Vazia() const { return verbas_.empty(); }
    void Clear() { verbas_.clear(); }

    // The holder's key begins with a dot (".plan.operator.agreement."); a dependant's with his code.
    static bool ChaveTitular(const std::string& chave) { return !chave.empty() && chave.front() == '.'; }

private:
    struct TBeneficiario {
        std::string chave, descricao;
        Currency valor;  // the co-participation rows' sum
        Currency peso;   // the plan's value
        bool mensalidade = false;
    };
    struct TAcumulado {
        int codigo = 0;
        bool temValor = false;
        Currency valorVerba;
        std::vector<TBeneficiario> beneficiarios;
    };
    TAcumulado& Verba(int codigo);

    std::vector<TAcumulado> verbas_;
};

}  // namespace pm
