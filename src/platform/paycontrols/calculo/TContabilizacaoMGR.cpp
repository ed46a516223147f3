#include "platform/paycontrols/calculo/TContabilizacaoMGR.h"

#include "platform/paycontrols/calculo/TVerbasCalc.h"

namespace pm {

void TContabilizacaoMGR::Contabiliza(const TVerbasCalc& verbas) {
    Currency proventos, descontos;
    for (const TVerbaCalc& v : verbas.Itens()) {
        if (v.tipo == TTipoCodVerba::Provento) proventos += v.valor;
        if (v.tipo == TTipoCodVerba::Desconto) descontos += v.valor;
    }
    const Currency liquido = proventos - descontos;
    FValor_Debito += proventos;
    FValor_Credito += liquido + descontos;
}

}  // namespace pm
