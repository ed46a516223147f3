/*
 * Runs consult statements, each in its own read transaction that is committed before the rows are
 * returned. Callers pass text and parameters or a built SqlCommand; EmpresasDoUsuario builds one
 * that needs LeDoUsuario, since it joins VW_EMPRESAS_USU.
 */
#include "platform/screens/paycontrols/TConsultaLinhas.h"

#include <string>

#include "platform/dao/TDAOFactory.h"
#include "platform/db/DbContext.h"
#include "platform/db/Transaction.h"

namespace pm {

DbRows TConsultaLinhas::Le(DbContext& db, std::string_view sql, const DbParams& params) {
    Transaction leitura(db.Connection(), DbContext::ReadOptions());
    DbRows linhas = leitura.Query(sql, params);
    leitura.Commit();
    return linhas;
}

DbRows TConsultaLinhas::Le(DbContext& db, const SqlCommand& consulta) { return Le(db, consulta.sql, consulta.params); }

DbRows TConsultaLinhas::LeDoUsuario(DbContext& db, int usuario, const SqlCommand& consulta) {
    Transaction leitura(db.Connection(), DbContext::ReadOptions());
    // USER_SESSION belongs to the connection and outlives the commit, so the user is set again
    // before each such query; otherwise the view could read an earlier user's value.
    leitura.Query("select rdb$set_context('USER_SESSION', 'W_CODUSU', cast(? as varchar(255))) from rdb$database",
                  {DbValue(std::to_string(usuario))});
    DbRows linhas = leitura.Query(consulta.sql, consulta.params);
    leitura.Commit();
    return linhas;
}

SqlCommand TConsultaLinhas::EmpresasDoUsuario(int empresa) {
    SqlCommand empresas;
    empresas.sql = "select distinct EMPR.BDCODEMP, EMPR.BDNOMEMP from VW_TEMPRESAS_REF EMPR "
                   "inner join VW_EMPRESAS_USU TEMP_U on TEMP_U.BDCODEMP = EMPR.BDCODEMP";
    // Zero or a negative code leaves the filter out; 7 adds the condition and binds 7.
    if (empresa > 0) {
        empresas.sql += " where EMPR.BDCODEMP = ?";
        empresas.params.push_back(empresa);
    }
    empresas.sql += " order by EMPR.BDCODEMP";
    return empresas;
}

}  // namespace pm
