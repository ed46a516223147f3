/*
 * Loads the bands of one table and competence, sorted so that lower bounds ascend.
 */
#include "platform/paycontrols/tables/TContrSindFaixasMGR.h"

#include "platform/db/Filter.h"

namespace pm {

void TContrSindFaixasMGR::SelectFaixasContrSind(int codigo, int yyyymm) {
    Select(Filter().Where("BDCODCONTRSIND", codigo).Where("BDREFCONTRSIND", yyyymm), {"BDCLAINISIND"});
}

}  // namespace pm
