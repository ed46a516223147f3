#pragma once
#include "platform/staff/managers/TConfigVerbasMGR.h"

namespace pm {

// The links of a pay item with its negative counterparts for eSocial (KPX_BASE_TNEGATESOCIAL: the
// pay item BDCODVER, a counterpart BDCODVERNEG), keeping the last value read or written of each
// column.
class TKPX_BASE_TNEGATESOCIAL : public TConfigVerbasMGR {
public:
    static constexpr const char* kTable = "KPX_BASE_TNEGATESOCIAL";

    // The value kept and written into the current row (being edited or appended).
    void SetCODVER(int codigo);
    void SetCODVERNEG(int codigo);
    // The current row's value, kept.
    int GetCODVER();
    int GetCODVERNEG();

protected:
    TKPX_BASE_TNEGATESOCIAL(DbContext& db, TComponent* owner, bool cad)
        : TConfigVerbasMGR(db, owner, cad, kTable, "BDCODVER", "BDCODVERNEG") {}

private:
    int codVer_ = 0;
    int codVerNeg_ = 0;
};

}  // namespace pm
