#pragma once
#include "platform/paycontrols/verbas/TFichaVerba.h"

namespace pm {

// The overtime items an employee's sheet keeps by hand (KPXF_EMP_TFICHAHE, amount in BDVVALFHE).
class TFichaHE : public TFichaVerba {
public:
    explicit TFichaHE(DbContext& db) : TFichaVerba(db, kTabela) {}

private:
    static constexpr TTabela kTabela{"KPXF_EMP_TFICHAHE", "BDREFFHE", "BDVVALFHE", "BDTIPOFHE", "BDCCFHE"};
};

}  // namespace pm
