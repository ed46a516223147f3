/*
 * Keeps the competence rows of the INSS tables. Inserts go through the manager's own record and
 * wait for the caller's commit, while DeleteAll runs a script of its own that also covers the
 * bands.
 */
#include "platform/paycontrols/tables/TInssDadosMGR.h"

#include <string>

#include "platform/core/Error.h"
#include "platform/db/EScriptError.h"
#include "platform/dao/TSQLMGR.h"

namespace pm {

void TInssDadosMGR::getConsultaINSS(int codigo) {
    Filter filtro;
    if (codigo > 0) filtro.Where("BDCODINSS", codigo);
    Select(filtro, {"BDCODINSS", "BDREFINSS"});
}

bool TInssDadosMGR::ExisteDado(int codigo, int competencia) const {
    // The check runs on a pooled query, so the rows this manager has selected stay in place.
    TSQLMGRHandle sql = TSQLMGR::getSQLMgr_do_Pool(Db());
    sql->CommandText("select first 1 BDREFINSS from KPXF_TABELAS_TINSSDADOS where BDCODINSS = ? and BDREFINSS = ?", CommandMode::Open,
                     {codigo, competencia});
    return !sql->IsEmpty();
}

void TInssDadosMGR::InsertDado(int codigo, int competencia, Currency minimoGps) {
    Append();
    FN("BDCODINSS").SetAsInteger(codigo);
    FN("BDREFINSS").SetAsInteger(competencia);
    FN("BDMINIMOGPS").SetAsCurrency(minimoGps);
    Post();
}

void TInssDadosMGR::DeleteAll(int codigo, const std::vector<SqlCommand>& junto) {
    // Bands go before their competence rows, and the commands of `junto` run last. A failure in
    // any of them surfaces as an Error that names the table.
    std::vector<SqlCommand> script{
        {"delete from KPXF_TABELAS_TINSSFAIXAS where BDCODINSS = ?", {codigo}},
        {"delete from KPXF_TABELAS_TINSSDADOS where BDCODINSS = ?", {codigo}},
    };
    script.insert(script.end(), junto.begin(), junto.end());
    try {
        Executa_Script(script);
    } catch (const EScriptError& erro) {
        throw Error("Os dados da tabela de INSS " + std::to_string(codigo) + " não foram excluídos: " + erro.what());
    }
}

}  // namespace pm
