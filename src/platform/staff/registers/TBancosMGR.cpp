/*
 * Lists all banks in BDCODBAN order through the inherited Select.
 */
#include "platform/staff/registers/TBancosMGR.h"

#include "platform/db/Filter.h"

namespace pm {

void TBancosMGR::getConsultaBancos() { Select(Filter(), {"BDCODBAN"}); }

}  // namespace pm
