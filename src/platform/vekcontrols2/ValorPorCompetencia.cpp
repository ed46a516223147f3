#include "platform/vekcontrols2/ValorPorCompetencia.h"

#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"

namespace pm {

DbValue ValorPorCompetencia(Transaction& t, const std::string& coluna, const std::string& tabela, int empresa,
                            int colaborador, int competencia) {
    const std::string onde = " from " + tabela + " where BDCODEMP = ? and BDCODCOL = ?";
    DbRows r = t.Query("select first 1 " + coluna + onde + " and BDREFCOL <= ? order by BDREFCOL desc",
                       {empresa, colaborador, competencia});
    if (r.rows.empty()) r = t.Query("select first 1 " + coluna + onde + " order by BDREFCOL", {empresa, colaborador});
    return r.rows.empty() ? DbValue() : r.rows.front()[0];
}

}  // namespace pm
