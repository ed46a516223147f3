/*
 * Reads salário-família bands by exact competence or by the one in force, and lists the
 * competences that have bands.
 */
#include "platform/paycontrols/tables/TSalFamFaixasMGR.h"

#include <string>

#include "platform/dao/TSQLMGR.h"
#include "platform/db/Filter.h"

namespace pm {

void TSalFamFaixasMGR::SelectSalFamFaixas(int yyyymm) { Select(Filter().Where("BDREFSF", yyyymm), {"BDORDEM"}); }

void TSalFamFaixasMGR::GetConsultaSalFamFaixasPrincipal() {
    CommandText(std::string("select distinct A.BDREFSF from ") + kTable + " A order by A.BDREFSF desc", CommandMode::Open);
}

// The subquery picks one competence and the outer select takes all its bands. When none is early
// enough, max gives NULL, which equals no row, so the result is empty.
bool TSalFamFaixasMGR::SelectSalFamFaixasVigentes(int yyyymm) {
    CommandText(std::string("select A.* from ") + kTable + " A where A.BDREFSF = (select max(B.BDREFSF) from " + kTable +
                    " B where B.BDREFSF <= ?) order by A.BDORDEM",
                CommandMode::Open, {yyyymm});
    return !IsEmpty();
}

// Uses a pooled handle, leaving the bands held here untouched; coalesce turns the NULL of no match
// into 0.
int TSalFamFaixasMGR::CompetenciaEmVigor(int yyyymm) const {
    TSQLMGRHandle sql = TSQLMGR::getSQLMgr_do_Pool(Db());
    sql->CommandText(std::string("select coalesce(max(BDREFSF), 0) as REF from ") + kTable + " where BDREFSF <= ?",
                     CommandMode::Open, {yyyymm});
    return sql->FN("REF").AsInteger();
}

}  // namespace pm
