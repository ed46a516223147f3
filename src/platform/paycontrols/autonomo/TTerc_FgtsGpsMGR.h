#pragma once
#include "platform/core/Currency.h"

namespace pm {

class DbContext;

// The contributor's FGTS/GPS data in force in a competence (KPXF_BASE_TTERC_FGTSGPS).
struct TTerc_FgtsGps {
    int categoria = 0;
    Currency GetPERTRANSPINSSTER;  // share of a freight that is the INSS remuneration
    Currency GetPERTRANSPIRTER;    // share of a freight that is taxable
};

class TTerc_FgtsGpsMGR {
public:
    explicit TTerc_FgtsGpsMGR(DbContext& db) : db_(db) {}
    // The row of the latest competence up to `competencia`; zeros when none.
    TTerc_FgtsGps Select_Calc(int terceiro, int competencia) const;

private:
    DbContext& db_;
};

}  // namespace pm
