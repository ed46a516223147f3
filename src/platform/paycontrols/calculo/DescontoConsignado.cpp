/*
 * Adds up what a set of pay items deducts for consigned loans, and shares such a total among the
 * instalments in the order given.
 */
#include "platform/paycontrols/calculo/DescontoConsignado.h"

#include <algorithm>

#include "platform/paycontrols/model/TVerbasCalc.h"
#include "platform/paycontrols/verbas/ClassificacaoVerba.h"

namespace pm {

Currency DescontoConsignado(const std::vector<TVerbaCalc>& verbas) {
    Currency descontado;
    for (const TVerbaCalc& v : verbas)
        if (v.tipo == TTipoCodVerba::Desconto &&
            ClassificacaoVerba::ComparaClassificacoes(v.classificacao, ClassificacaoVerba::kConsignados))
            descontado += v.valor;
    return descontado;
}

Currency DescontoConsignado(const TVerbasCalc& verbas) { return DescontoConsignado(verbas.Itens()); }

std::vector<Currency> DistribuiDescontoConsignado(Currency descontado, const std::vector<std::optional<Currency>>& parcelas) {
    std::vector<Currency> pagos;
    for (const std::optional<Currency>& parcela : parcelas) {
        // With 100.00 deducted and instalments of 60.00, no amount and 30.00, the payments are
        // 60.00, 40.00 and 0.00. The result has one payment per instalment, in the same order, so
        // callers can match them by position.
        const Currency valor = parcela ? *parcela : descontado;
        const Currency pago = std::max(Currency(), std::min(descontado, valor));
        descontado -= pago;
        pagos.push_back(pago);
    }
    return pagos;
}

}  // namespace pm
