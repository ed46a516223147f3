#pragma once
#include "platform/core/TDateTime_VEK.h"

namespace pm {

class DbContext;

// The day the company's FGTS deposits went to FGTS Digital (BDDATAFGTSDIGITAL of its eSocial phase
// data); empty when the company has none recorded.
TDateTime_VEK GetDataFGTSDigital(DbContext& db, int empresa);

}  // namespace pm
