#pragma once
#include <string>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"

namespace pm {

class TVerbasCalc;

// An accounting entry of a service: an earning on the debit side; a discount, or the net paid
// to the contributor (verba 0), on the credit side.
struct TLancamentoContabilAutonomo {
    TDateTime_VEK data;
    int verba = 0;
    std::string historico;
    Currency debito;
    Currency credito;

    bool operator==(const TLancamentoContabilAutonomo&) const = default;
};

// What the stored entries of a service (VW_UNION_CONS_CONTABILIZACAO_AU) will be once it is saved:
// its earnings, then its discounts, then the net, each one not zero, in the order of the verbas.
std::vector<TLancamentoContabilAutonomo> LancamentosContabeisServico(const TVerbasCalc& verbas, Currency liquido,
                                                                     const TDateTime_VEK& data);

}  // namespace pm
