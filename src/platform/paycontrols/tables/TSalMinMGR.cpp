/*
 * Reads the minimum wage rows, all of them or the one in force.
 */
#include "platform/paycontrols/tables/TSalMinMGR.h"

#include <string>

namespace pm {

void TSalMinMGR::GetConsultaSalMin() {
    CommandText(std::string("select A.* from ") + kTable + " A order by A.BDREFSM desc", CommandMode::Open);
}

// With rows at 202401 and 202501, 202412 gives the 202401 row and 202312 gives none.
bool TSalMinMGR::Select_SalMinVigente(int yyyymm) {
    CommandText(std::string("select first 1 A.* from ") + kTable + " A where A.BDREFSM <= ? order by A.BDREFSM desc", CommandMode::Open,
                {yyyymm});
    return !IsEmpty();
}

}  // namespace pm
