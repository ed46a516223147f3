#pragma once
#include <memory>

#include "platform/paycontrols/notas/TLancamentoPadraoNFRHMGR.h"

namespace pm {

// Invoices of work cooperatives for the GPS (KPXF_EMP_TNFCOOP): the retention rate and the net
// value the GPS reads.
class TLancamentoNFCoopMGR : public TLancamentoPadraoNFRHMGR {
public:
    static constexpr const char* kTable = "KPXF_EMP_TNFCOOP";

    TLancamentoNFCoopMGR(DbContext& db, TComponent* owner, bool cad) : TLancamentoPadraoNFRHMGR(db, owner, cad, kTable) {}
    static std::unique_ptr<TLancamentoNFCoopMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TLancamentoNFCoopMGR>(db, owner, cad);
    }

    // The company's invoices with the cost centre's name (bdNOMETOM).
    void getConsultaNFCoop(int empresa);
};

}  // namespace pm
