#pragma once
#include <memory>

#include "platform/paycontrols/notas/TLancamentoPadraoNFRHMGR.h"

namespace pm {

// Invoices of products and services with INSS retention (KPXF_EMP_TNOTASFISCAIS).
class TKPXF_EMP_TNOTASFISCAISMGR : public TLancamentoPadraoNFRHMGR {
public:
    static constexpr const char* kTable = "KPXF_EMP_TNOTASFISCAIS";

    TKPXF_EMP_TNOTASFISCAISMGR(DbContext& db, TComponent* owner, bool cad) : TLancamentoPadraoNFRHMGR(db, owner, cad, kTable) {}
    static std::unique_ptr<TKPXF_EMP_TNOTASFISCAISMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TKPXF_EMP_TNOTASFISCAISMGR>(db, owner, cad);
    }

    // The company's last invoice of the competence (the highest key); empty when none.
    void getUltimaNotaFiscal(int empresa, int competencia);
    // The company's invoices with the cost centre's name (bdNOMETOM) and the origin's (BDDESCRICAO).
    void getConsultaNotasFiscais(int empresa);
};

}  // namespace pm
