/*
 * Reads, lists and deletes the calculation kinds of an IR reduction; GetTipos works on whatever
 * rows the last select left.
 */
#include "platform/paycontrols/tables/TKPXF_TABELAS_TIRREDITENSMGR.h"

#include "platform/db/Filter.h"

namespace pm {

void TKPXF_TABELAS_TIRREDITENSMGR::SelectItensCalc(int codIR, int codIRRED) {
    Select(Filter().Where("BDCODIR", codIR).Where("BDCODIRRED", codIRRED), {"BDTIPOCALC"});
}

// Walks the shared cursor and puts it back on the first row, so a caller's position in the rows is
// lost.
std::vector<int> TKPXF_TABELAS_TIRREDITENSMGR::GetTipos() {
    std::vector<int> tipos;
    for (First(); !Eof(); Next()) tipos.push_back(GetTIPOCALC());
    First();
    return tipos;
}

void TKPXF_TABELAS_TIRREDITENSMGR::DeleteItens(int codIR, int codIRRED) {
    SelectItensCalc(codIR, codIRRED);
    // The loop ends only when the set is empty, so it relies on Delete taking the current row out
    // of the rows held.
    while (!IsEmpty()) {
        First();
        Delete(true, false);
    }
}

void TKPXF_TABELAS_TIRREDITENSMGR::SelectConsulta(int codIR, int codIRRED) {
    CommandText(
        "select I.BDCODIR, I.BDCODIRRED, I.BDTIPOCALC, I.BDTIPOCALC as BDDESCTIPOCALC from KPXF_TABELAS_TIRREDITENS I "
        "where I.BDCODIR = ? and I.BDCODIRRED = ? order by I.BDTIPOCALC",
        CommandMode::Open, {codIR, codIRRED});
}

}  // namespace pm
