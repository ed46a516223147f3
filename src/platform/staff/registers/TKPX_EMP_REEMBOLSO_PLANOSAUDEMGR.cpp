/*
 * Lists reimbursement values by the filter set through Filtro(), and deletes the dependant's
 * companion row of the value that is current in that list. The deletion takes its key from the
 * current row, so the list must be open and positioned first.
 */
#include "platform/staff/registers/TKPX_EMP_REEMBOLSO_PLANOSAUDEMGR.h"

namespace pm {

void TKPX_EMP_REEMBOLSO_PLANOSAUDEMGR::getConsultaValores() {
    // Left joins keep a value whose names cannot be found. The dependant is joined on its latest
    // BDREFDPN only, so several rows of one dependant do not repeat the value. The closing 1 = 1
    // lets each condition begin with "and".
    std::string sql =
        "select R.bdcodcol, C.BDNOMCOL as bdnomcol, R.bdcoddep, D.BDNOMEDPN as bdnomdep, R.bdref, R.bdprestador, "
        "R.bdreembolso, R.bdreembolsorra, R.bdorigem, O.BDDESCORIGEM as bddescorigem, R.bdoperadora, "
        "P.BDNOMEOPERADORA as bdnomeoperadora, R.bdcodemp, R.bdordem "
        "from KPX_EMP_REEMBOLSO_PLANOSAUDE R "
        "left join VW_COLABORADORES_REF_ATUAL C on C.BDCODEMP = R.BDCODEMP and C.BDCODCOL = R.BDCODCOL "
        "left join KPX_EMP_TDEP_REF D on D.BDCODEMP = R.BDCODEMP and D.BDCODCOL = R.BDCODCOL and D.BDCODDPN = R.BDCODDEP "
        "and D.BDREFDPN = (select max(X.BDREFDPN) from KPX_EMP_TDEP_REF X where X.BDCODEMP = R.BDCODEMP "
        "and X.BDCODCOL = R.BDCODCOL and X.BDCODDPN = R.BDCODDEP) "
        "left join KPX_BASE_TORIGEM_REEMBOLSO O on O.BDORIGEM = R.BDORIGEM "
        "left join KPX_BASE_TOPERADORA_SAUDE P on P.BDOPERADORA = R.BDOPERADORA where 1 = 1";
    DbParams params;
    // Adds text and value together, which keeps the positional parameters in step with the SQL
    // whichever filters are set.
    auto condicao = [&](const char* texto, DbValue valor) {
        sql += texto;
        params.push_back(std::move(valor));
    };
    if (filtro_.empresa > 0) condicao(" and R.BDCODEMP = ?", filtro_.empresa);
    if (filtro_.colaborador > 0) condicao(" and R.BDCODCOL = ?", filtro_.colaborador);
    if (filtro_.operadora > 0) condicao(" and R.BDOPERADORA = ?", filtro_.operadora);
    if (filtro_.origem > 0) condicao(" and R.BDORIGEM = ?", filtro_.origem);
    if (filtro_.competencia > 0) condicao(" and R.BDREF = ?", filtro_.competencia);
    if (!filtro_.prestador.empty()) condicao(" and R.BDPRESTADOR = ?", filtro_.prestador);
    CommandText(sql + " order by R.BDREF, R.BDCODEMP, R.BDCODCOL, R.BDCODDEP, R.BDORIGEM, R.BDORDEM, R.BDPRESTADOR", CommandMode::Open, params);
}

void TKPX_EMP_REEMBOLSO_PLANOSAUDEMGR::ExcluiParteDependente() {
    // A value without a dependant code has no companion row to remove.
    if (FN("bdcoddep").AsInteger() <= 0) return;
    // The seven key values are read from the current row before the command runs. Order and
    // provider belong to the key, so other values of the same dependant and competence keep their
    // companion rows.
    CommandText(
        "delete from KPX_EMP_REEMBOLSO_PLA_SAUDE_DEP dep where dep.bdcodemp = ? and dep.bdcodcol = ? and "
        "dep.bdcoddep = ? and dep.bdref = ? and dep.bdorigem = ? and dep.bdordem = ? and dep.bdprestador = ?",
        CommandMode::Execute,
        {FN("bdcodemp").Value(), FN("bdcodcol").Value(), FN("bdcoddep").Value(), FN("bdref").Value(),
         FN("bdorigem").Value(), FN("bdordem").Value(), FN("bdprestador").Value()});
}

}  // namespace pm
