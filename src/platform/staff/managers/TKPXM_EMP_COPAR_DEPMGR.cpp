/*
 * Builds in one query the plan fees and co-participations by which a competence's health-plan
 * costs are apportioned.
 */
#include "platform/staff/managers/TKPXM_EMP_COPAR_DEPMGR.h"

#include "platform/core/TReferencia_VEK.h"

namespace pm {

void TKPXM_EMP_COPAR_DEPMGR::Select_ProcessoPlanoSaude(int empresa, int colaborador, int competencia) {
    const TReferencia_VEK mes(competencia);
    // The first half takes plans whose period touches the month: for 202402, one ended on
    // 01/02/2024 still counts. The left join keeps a co-participation without a beneficiary row,
    // with plan value 0. The employee is passed twice in each half, once to compare and once to
    // test for 0, so parameters must follow the markers' order. Sorting is by column position, and
    // the 13th, BDTIPOLINHA, puts the fee row (0) before the co-participations (1); moving a
    // column changes the order.
    CommandText(
        "select B.BDCODCOL, B.BDCODDPN, B.BDCODPLACONVSAU, C.BDCODOPERADORA, C.BDCODCONVENIO, O.BDRAZAOSOCIAL, C.BDCODVERTITMENS, "
        "C.BDCODVERDEPMENS, C.BDCODVERTITCOP, C.BDCODVERDEPCOP, cast(0 as numeric(18,4)) as BDVALORCOPAR, "
        "B.BDVALORPLANO, 0 as BDTIPOLINHA "
        "from KPXM_EMP_TBENEF_CONVSAU B "
        "join KPXM_EMP_TCONVENIO_SAUDE C on C.BDCODEMP = B.BDCODEMP and C.BDCODCONVENIO = B.BDCODCONVENIO "
        "join KPXM_TOPERADORA_SAUDE O on O.BDCODOPERADORA = C.BDCODOPERADORA "
        "where B.BDCODEMP = ? and (B.BDCODCOL = ? or ? = 0) and C.BDMENSFORMULA = 'TRUE' and B.BDDATAINICIO <= ? and "
        "(B.BDDATAFIM is null or B.BDDATAFIM >= ?) "
        "union all "
        "select P.BDCODCOL, P.BDCODDPN, P.BDCODPLACONVSAU, C.BDCODOPERADORA, C.BDCODCONVENIO, O.BDRAZAOSOCIAL, C.BDCODVERTITMENS, "
        "C.BDCODVERDEPMENS, C.BDCODVERTITCOP, C.BDCODVERDEPCOP, P.BDVALORCOPAR, coalesce(B.BDVALORPLANO, 0), 1 "
        "from KPXM_EMP_COPAR_DEP P "
        "join KPXM_EMP_TCONVENIO_SAUDE C on C.BDCODEMP = P.BDCODEMP and C.BDCODCONVENIO = P.BDCODCONVENIO "
        "join KPXM_TOPERADORA_SAUDE O on O.BDCODOPERADORA = C.BDCODOPERADORA "
        "left join KPXM_EMP_TBENEF_CONVSAU B on B.BDCODEMP = P.BDCODEMP and B.BDCODCOL = P.BDCODCOL and "
        "B.BDCODDPN = P.BDCODDPN and B.BDCODCONVENIO = P.BDCODCONVENIO "
        "where P.BDCODEMP = ? and (P.BDCODCOL = ? or ? = 0) and P.BDREFERENCIA = ? and C.BDMENSFORMULA = 'TRUE' "
        "order by 1, 5, 2, 13",
        CommandMode::Open,
        {empresa, colaborador, colaborador, mes.GetUltDiaToDate(), mes.GetPriDiaToDate(), empresa, colaborador, colaborador,
         competencia});
}

}  // namespace pm
