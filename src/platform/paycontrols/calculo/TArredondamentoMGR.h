#pragma once
#include <memory>

#include "platform/paycontrols/calculo/TValoresTransportadosMGR.h"

namespace pm {

// The roundings of the net pay the normal payrolls stored: per competence (BDREFARRE) the amount
// (BDVALARRE) the net was rounded up by, which the next competence takes back.
class TArredondamentoMGR : public TValoresTransportadosMGR {
public:
    TArredondamentoMGR(DbContext& db, TComponent* owner, bool cad)
        : TValoresTransportadosMGR(db, owner, cad, "BDREFFN BDREFARRE, BDVALARRE", "BDVALARRE") {}
    static std::unique_ptr<TArredondamentoMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad = false) {
        return std::make_unique<TArredondamentoMGR>(db, owner, cad);
    }

    int GetREFARRE() const { return FN("BDREFARRE").AsInteger(); }
    Currency GetVALARRE() const { return FN("BDVALARRE").AsCurrency(); }
};

}  // namespace pm
