/*
 * Lists audit entries through one query whose where clause grows with the filters given.
 */
#include "platform/vekcontrols/TLogEventosMGR.h"

namespace pm {

bool TLogEventosMGR::Select_Entradas(const std::string& tela, const std::string& tabela, int empresa) {
    std::string sql =
        "select BDCODLOG, BDDATAHORA, BDCODUSU, BDNOMUSU, BDCODEMP, BDFORM, BDTABELA, "
        "case BDTIPOACAO when 0 then 'Inclusão' when 1 then 'Alteração' when 2 then 'Exclusão' when 3 then 'Erro' "
        "when 4 then 'Processo' else 'Outra' end as BDACAO, BDDADOSPRINCIPAIS, BDTEXTO from TLOG_EVENTOS";
    DbParams params;
    // The first condition opens with "where" and later ones with "and". Text and value are added
    // together, so the parameters keep the order of their placeholders.
    const auto condicao = [&](const char* texto, DbValue valor) {
        sql += params.empty() ? " where " : " and ";
        sql += texto;
        params.push_back(std::move(valor));
    };
    // The table filter counts only when no screen is given.
    if (!tela.empty()) condicao("BDFORM = ?", tela);
    else if (!tabela.empty()) condicao("BDTABELA = ?", tabela);
    if (empresa > 0) condicao("BDCODEMP = ?", empresa);
    sql += " order by BDDATAHORA desc, BDCODLOG desc";
    CommandText(sql, CommandMode::Open, params);
    return RecordCount() > 0;
}

}  // namespace pm
