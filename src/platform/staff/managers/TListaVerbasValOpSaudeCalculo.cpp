/*
 * Gathers health-plan amounts per verba and beneficiary, then apportions them on request. Add and
 * SetValorVerba only accumulate; Verbas works out the shares from that state without changing it,
 * so it can be called again after more rows come in.
 */
#include "platform/staff/managers/TListaVerbasValOpSaudeCalculo.h"

#include <algorithm>

namespace pm {

// Creates the verba on first use. The reference points into the vector, so it holds only until
// another verba is added.
TListaVerbasValOpSaudeCalculo::TAcumulado& TListaVerbasValOpSaudeCalculo::Verba(int codigo) {
    auto it = std::find_if(verbas_.begin(), verbas_.end(), [&](const TAcumulado& v) { return v.codigo == codigo; });
    if (it != verbas_.end()) return *it;
    TAcumulado& nova = verbas_.emplace_back();
    nova.codigo = codigo;
    return nova;
}

void TListaVerbasValOpSaudeCalculo::Add(int verba, Currency valor, const std::string& chave, const std::string& descricao,
                                        bool mensalidade, Currency valorPlano) {
    TAcumulado& v = Verba(verba);
    // Each fee row carries the verba's whole value, so only the first one sets it; adding them up
    // would multiply the fee by the number of beneficiaries.
    if (mensalidade && !v.temValor) {
        v.valorVerba = valor;
        v.temValor = true;
    }
    auto it = std::find_if(v.beneficiarios.begin(), v.beneficiarios.end(),
                           [&](const TBeneficiario& b) { return b.chave == chave; });
    if (it == v.beneficiarios.end()) {
        v.beneficiarios.push_back({chave, descricao, Currency(), valorPlano, mensalidade});
        it = std::prev(v.beneficiarios.end());
    }
    if (mensalidade) {
        it->mensalidade = true;
        // The first plan value other than zero stays as the weight, so repeated rows of a
        // beneficiary do not weigh him twice.
        if (it->peso.Raw() == 0) it->peso = valorPlano;
    } else {
        it->valor += valor;
    }
}

void TListaVerbasValOpSaudeCalculo::SetValorVerba(int verba, Currency valor) {
    TAcumulado& v = Verba(verba);
    v.valorVerba = valor;
    v.temValor = true;
}

std::vector<TListaVerbasValOpSaudeCalculo::TVerba> TListaVerbasValOpSaudeCalculo::Verbas() const {
    std::vector<TVerba> resultado;
    for (const TAcumulado& v : verbas_) {
        // A verba that is some beneficiary's monthly fee is apportioned as a fee over the
        // beneficiaries whose fee it is.
        const bool mensalidade =
            std::any_of(v.beneficiarios.begin(), v.beneficiarios.end(), [](const TBeneficiario& b) { return b.mensalidade; });
        std::vector<const TBeneficiario*> destino;
        for (const TBeneficiario& b : v.beneficiarios)
            if (!mensalidade || b.mensalidade) destino.push_back(&b);
        // SetValorVerba can create a verba that has no beneficiaries; it gives no lines.
        if (destino.empty()) continue;
        const auto titular = std::find_if(destino.begin(), destino.end(),
                                          [](const TBeneficiario* b) { return ChaveTitular(b->chave); });
        // Position of the one who takes the remainder: the holder, or the first in the list when
        // there is none.
        const size_t resto = titular != destino.end() ? static_cast<size_t>(titular - destino.begin()) : 0;

        std::vector<Currency> partes(destino.size());
        // A fee of 100.00 over three equal plans gives 33.33 to each of the two others, and the
        // remainder step leaves 33.34 to the holder.
        if (mensalidade) {
            Currency pesos;
            for (const TBeneficiario* b : destino) pesos += b->peso;
            for (size_t i = 0; i < destino.size(); ++i) {
                if (i == resto) continue;
                partes[i] = pesos.Raw() == 0
                                ? v.valorVerba.DividedBy(static_cast<int64_t>(destino.size()), 2, RoundingRule::Truncate)
                                : v.valorVerba.Prorated(destino[i]->peso, pesos, 2, RoundingRule::Truncate);
            }
        } else {
            for (size_t i = 0; i < destino.size(); ++i)
                if (i != resto) partes[i] = destino[i]->valor;
        }
        Currency outros;
        for (size_t i = 0; i < destino.size(); ++i)
            if (i != resto) outros += partes[i];
        // Without a set value the sum of the others cancels out and the holder keeps his own rows.
        // With a verba of 50.00, others at 20.00 and holder rows of 25.00, he gets 30.00.
        partes[resto] = (v.temValor ? v.valorVerba : outros + destino[resto]->valor) - outros;

        TVerba& verba = resultado.emplace_back();
        verba.codigo = v.codigo;
        for (size_t i = 0; i < destino.size(); ++i)
            if (partes[i].Raw() != 0) verba.itens.push_back({partes[i], destino[i]->descricao, destino[i]->chave});
        if (verba.itens.empty()) resultado.pop_back();
    }
    return resultado;
}

}  // namespace pm
