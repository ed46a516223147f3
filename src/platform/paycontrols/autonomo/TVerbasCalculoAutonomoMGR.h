#pragma once
#include "platform/paycontrols/model/TVerbasCalc.h"

namespace pm {

class DbContext;
class Transaction;

// The stored verbas of the services' calculations (KPXF_BASE_CALC_TERC_VERBAS).
class TVerbasCalculoAutonomoMGR {
public:
    explicit TVerbasCalculoAutonomoMGR(DbContext& db) : db_(db) {}

    // With the register's descriptions, in print order.
    TVerbasCalc Select_Verbas_CalcInd(int empresa, int terceiro, int servico) const;
    static void Delete_ProcessoCalculo(Transaction& t, int empresa, int terceiro, int servico);
    // The service's verbas; `substitui`: over those stored (else none is).
    static void Grava(Transaction& t, int empresa, int terceiro, int servico, const TVerbasCalc& verbas, bool substitui);

private:
    DbContext& db_;
};

}  // namespace pm
