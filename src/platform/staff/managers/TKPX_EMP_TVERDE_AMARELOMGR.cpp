/*
 * Answers questions about an employee's Contrato Verde e Amarelo periods straight from the table.
 * The const questions each run on their own pooled query, so they leave the manager's current rows
 * alone, while the two Select methods open the manager's own cursor for its field readers. Passing
 * a period's code keeps that period out of the comparison when it is being edited.
 */
#include "platform/staff/managers/TKPX_EMP_TVERDE_AMARELOMGR.h"

#include "platform/core/TReferencia_VEK.h"
#include "platform/dao/TSQLMGR.h"

namespace pm {

// Three answers are possible: nullopt without a row, the empty date for a row whose start is null,
// otherwise the stored start.
std::optional<TDateTime_VEK> TKPX_EMP_TVERDE_AMARELOMGR::ContratoExiste(int empresa, int colaborador, int codigo) const {
    TSQLMGRHandle sql = TSQLMGR::getSQLMgr_do_Pool(Db());
    sql->CommandText("select BDDATAINI from KPX_EMP_TVERDE_AMARELO where BDCODEMP = ? and BDCODCOL = ? and BDCODCONT = ?",
                     CommandMode::Open, {empresa, colaborador, codigo});
    if (sql->IsEmpty()) return std::nullopt;
    return sql->FN("BDDATAINI").IsNull() ? TDateTime_VEK() : sql->FN("BDDATAINI").AsDate();
}

// An aggregate without group by returns one row even when nothing matches, so a null DATA is what
// tells that there is no period. Periods with a null end do not count in the maximum.
TDateTime_VEK TKPX_EMP_TVERDE_AMARELOMGR::DataFinalUltimoContrato(int empresa, int colaborador, int codigo) const {
    TSQLMGRHandle sql = TSQLMGR::getSQLMgr_do_Pool(Db());
    sql->CommandText("select max(BDDATAFIM) as DATA from KPX_EMP_TVERDE_AMARELO where BDCODEMP = ? and BDCODCOL = ? and "
                     "BDCODCONT <> ?",
                     CommandMode::Open, {empresa, colaborador, codigo});
    return sql->FN("DATA").IsNull() ? TDateTime_VEK() : sql->FN("DATA").AsDate();
}

TDateTime_VEK TKPX_EMP_TVERDE_AMARELOMGR::DataInicialContratos(int empresa, int colaborador, int codigo) const {
    TSQLMGRHandle sql = TSQLMGR::getSQLMgr_do_Pool(Db());
    sql->CommandText("select min(BDDATAINI) as DATA from KPX_EMP_TVERDE_AMARELO where BDCODEMP = ? and BDCODCOL = ? and "
                     "BDCODCONT <> ?",
                     CommandMode::Open, {empresa, colaborador, codigo});
    return sql->FN("DATA").IsNull() ? TDateTime_VEK() : sql->FN("DATA").AsDate();
}

int TKPX_EMP_TVERDE_AMARELOMGR::QuantidadeDiasContrato(int empresa, int colaborador, int codigo) const {
    TSQLMGRHandle sql = TSQLMGR::getSQLMgr_do_Pool(Db());
    sql->CommandText("select coalesce(sum(BDDIASPRAZO), 0) as DIAS from KPX_EMP_TVERDE_AMARELO where BDCODEMP = ? and "
                     "BDCODCOL = ? and BDCODCONT <> ?",
                     CommandMode::Open, {empresa, colaborador, codigo});
    return sql->FN("DIAS").AsInteger();
}

// Both ends are inclusive, and a stored period without an end counts as its first day only. A
// stored 10 to 20 March overlaps a new 20 to 31 March: 10 is not after 31 and 20 is not before 20.
// The parameters go end first, then start, as the text compares them.
bool TKPX_EMP_TVERDE_AMARELOMGR::ExisteContratoNoPeriodo(int empresa, int colaborador, TDateTime_VEK inicio,
                                                         TDateTime_VEK fim, int codigo) const {
    TSQLMGRHandle sql = TSQLMGR::getSQLMgr_do_Pool(Db());
    sql->CommandText("select count(*) as QTD from KPX_EMP_TVERDE_AMARELO where BDCODEMP = ? and BDCODCOL = ? and "
                     "BDCODCONT <> ? and BDDATAINI <= ? and coalesce(BDDATAFIM, BDDATAINI) >= ?",
                     CommandMode::Open, {empresa, colaborador, codigo, fim, inicio});
    return sql->FN("QTD").AsInteger() > 0;
}

void TKPX_EMP_TVERDE_AMARELOMGR::Select_Consulta(int empresa, int colaborador) {
    CommandText("select * from KPX_EMP_TVERDE_AMARELO where BDCODEMP = ? and BDCODCOL = ? order by BDCODCONT",
                CommandMode::Open, {empresa, colaborador});
}

// The same inclusive overlap test, run against the first and last day of the month. When several
// periods touch the month, the one that starts last is taken.
bool TKPX_EMP_TVERDE_AMARELOMGR::Select_Competencia(int empresa, int colaborador, int competencia) {
    const TDateTime_VEK primeiro = TReferencia_VEK(competencia).GetPriDiaToDate();
    CommandText("select first 1 * from KPX_EMP_TVERDE_AMARELO where BDCODEMP = ? and BDCODCOL = ? and BDDATAINI <= ? and "
                "coalesce(BDDATAFIM, BDDATAINI) >= ? order by BDDATAINI desc",
                CommandMode::Open, {empresa, colaborador, primeiro.LastDayOfMonth(), primeiro});
    return !IsEmpty();
}

}  // namespace pm
