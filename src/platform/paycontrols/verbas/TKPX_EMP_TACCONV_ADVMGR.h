#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/dao/TDAOFactory.h"

namespace pm {

// A lawyer of an agreement's process and the fees paid to him.
struct TAdvogadoAcordo {
    std::string nome;
    Currency valorPago;
    bool operator==(const TAdvogadoAcordo&) const = default;
};

// Manager of the lawyers of a company's ADC (KPX_EMP_TACCONV_ADV), numbered 1, 2 ... under the ADC.
class TKPX_EMP_TACCONV_ADVMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPX_EMP_TACCONV_ADV";

    TKPX_EMP_TACCONV_ADVMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TKPX_EMP_TACCONV_ADVMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad = false) {
        return std::make_unique<TKPX_EMP_TACCONV_ADVMGR>(db, owner, cad);
    }

    // The lawyers of the ADC, in their order.
    std::vector<TAdvogadoAcordo> Advogados(int empresa, int acordo);
    // The ADC's lawyers replaced by `advogados` in this manager's transaction (the register's
    // save, when this manager is its aggregate): they land with it.
    void Grava(int empresa, int acordo, const std::vector<TAdvogadoAcordo>& advogados);
};

}  // namespace pm
