#pragma once
#include <memory>
#include <string>

#include "platform/paycontrols/notas/TLancamentoPadraoNFRHMGR.h"

namespace pm {

// Invoices of participants and contracting parties for the GPS (KPXF_EMP_TNFCONT): of a
// participant (BDTIPONF 0, BDCODTER) or of a cost centre of the company (1, BDCODTPCC).
class TLancamentoNFContMGR : public TLancamentoPadraoNFRHMGR {
public:
    static constexpr const char* kTable = "KPXF_EMP_TNFCONT";

    TLancamentoNFContMGR(DbContext& db, TComponent* owner, bool cad) : TLancamentoPadraoNFRHMGR(db, owner, cad, kTable) {}
    static std::unique_ptr<TLancamentoNFContMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TLancamentoNFContMGR>(db, owner, cad);
    }

    // Another entry of the company (a key other than `chave`) with the same competence, number,
    // type, participant, cost-centre plan and cost centre.
    bool ExisteUnique(int empresa, int competencia, const std::string& notaFiscal, int tipo, int terceiro, int plano,
                      int64_t centroCusto, int chave) const;
    // The company's invoices with the participant's name (bdNOMETER) and the cost centre's (bdNOMETOM).
    void getConsultaNFCont(int empresa);
};

}  // namespace pm
