#include "platform/paycontrols/provisao/EncargosProvisao.h"

namespace pm {

TEncargos CalculaEncargos(Currency valor, const TTaxasEncargos& taxas) {
    const auto parte = [&](Currency taxa) { return valor.Percent(taxa, 2, RoundingRule::HalfUp); };
    return {parte(taxas.fgts), parte(taxas.inss), parte(taxas.terceiros), parte(taxas.rat),
            parte(taxas.ratAposentadoria), parte(taxas.pis)};
}

Currency AliquotaAposentadoriaEspecial(int ocorrencia) {
    switch (ocorrencia) {
        case 2: case 6: return Currency::FromInteger(12);
        case 3: case 7: return Currency::FromInteger(9);
        case 4: case 8: return Currency::FromInteger(6);
        default: return {};
    }
}

}  // namespace pm
