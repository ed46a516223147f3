/*
 * Reads IR bands through the inherited Select: by competence code in band order, or by a caller's
 * filter sorted by table, code and band.
 */
#include "platform/paycontrols/tables/TIrFaixasMGR.h"

#include "platform/db/Filter.h"

namespace pm {

void TIrFaixasMGR::SelectFaixasIR(int codIR, int codDIR) {
    Select(Filter().Where("BDCODIR", codIR).Where("BDCODDIR", codDIR), {"BDORDEMIR"});
}

void TIrFaixasMGR::GetConsultaFaixasIR(int codIR, int codDIR) { SelectFaixasIR(codIR, codDIR); }

void TIrFaixasMGR::GetConsultaFaixasIR(const Filter& filtro) { Select(filtro, {"BDCODIR", "BDCODDIR", "BDORDEMIR"}); }

}  // namespace pm
