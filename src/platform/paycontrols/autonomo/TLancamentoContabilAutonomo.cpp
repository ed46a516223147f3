/*
 * Turns the calculated verbas of a service and its net into accounting entries in memory, touching
 * no database.
 */
#include "platform/paycontrols/autonomo/TLancamentoContabilAutonomo.h"

#include <algorithm>

#include "platform/paycontrols/model/TVerbasCalc.h"

namespace pm {

std::vector<TLancamentoContabilAutonomo> LancamentosContabeisServico(const TVerbasCalc& verbas, Currency liquido,
                                                                     const TDateTime_VEK& data) {
    std::vector<TLancamentoContabilAutonomo> lancamentos;
    // The order of this list puts the earnings before the discounts.
    for (TTipoCodVerba lado : {TTipoCodVerba::Provento, TTipoCodVerba::Desconto}) {
        std::vector<const TVerbaCalc*> doLado;
        for (const TVerbaCalc& v : verbas.Itens())
            if (v.tipo == lado && !v.valor.IsZero()) doLado.push_back(&v);
        // Pointers are sorted, so the caller's verbas keep their order; they stay valid because
        // verbas outlives the loop.
        std::sort(doLado.begin(), doLado.end(), [](const TVerbaCalc* a, const TVerbaCalc* b) { return a->codigo < b->codigo; });
        for (const TVerbaCalc* v : doLado)
            lancamentos.push_back({data, v->codigo, v->descricao, lado == TTipoCodVerba::Provento ? v->valor : Currency(),
                                   lado == TTipoCodVerba::Desconto ? v->valor : Currency()});
    }
    // With earnings of 1000 and discounts of 110, a net of 890 on the credit side balances the
    // entries.
    if (!liquido.IsZero()) lancamentos.push_back({data, 0, "Líquido a pagar ao autônomo", Currency(), liquido});
    return lancamentos;
}

}  // namespace pm
