#include "platform/paycontrols/conferencia/ConferenciaTolve.h"

#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"

namespace pm {
namespace {

const char* const kChaveConferencia = " where BDCODEMP = ? and BDCODCOL = ? and BDREFPROC = ? and BDCODAUTOTHREAD = ?";

}  // namespace

bool JaFoiCalculadoPeloTolve(Transaction& transacao, int empresa, int colaborador, int referencia, int codAutoThread) {
    const DbRows linhas = transacao.Query(std::string("select count(*) from KQX_EMP_TCONFERENCIA_FOLHA") +
                                              kChaveConferencia,
                                          {empresa, colaborador, referencia, codAutoThread});
    return linhas.rows.at(0).at(0).AsInt32() > 0;
}

bool CalculoJaConferidoTolve(Transaction& transacao, int empresa, int colaborador, int referencia, int codAutoThread) {
    const DbRows linhas = transacao.Query(std::string("select count(*) from KQX_EMP_TCONFERENCIA_FOLHA") + kChaveConferencia +
                                              " and upper(BDCONFERIDO) = 'TRUE'",
                                          {empresa, colaborador, referencia, codAutoThread});
    return linhas.rows.at(0).at(0).AsInt32() > 0;
}

TContextoTolve SetVariaveisGlobaisTolve(int empresa, int colaborador, int referencia, int codAutoThread,
                                        int codProcesso, std::string origem) {
    return {empresa, colaborador, referencia, codAutoThread, codProcesso, std::move(origem)};
}

void AdicionaErroProcesso(Transaction& transacao, const TContextoTolve& c, const std::string& texto, int tipo) {
    transacao.Execute(
        "insert into KPX_EMP_TOCORRENCIA_COL (BDCODEMP, BDCODCOL, BDREF, BDCODAUTOTHREAD, BDITEM, BDTIPO, BDORIGEM, BDDESC)"
        " select ?, ?, ?, ?, coalesce(max(O.BDITEM), 0) + 1, ?, ?, ? from KPX_EMP_TOCORRENCIA_COL O"
        " where O.BDCODEMP = ? and O.BDCODCOL = ? and O.BDREF = ? and O.BDCODAUTOTHREAD = ?",
        {c.empresa, c.colaborador, c.referencia, c.codAutoThread, tipo, c.origem, texto, c.empresa, c.colaborador,
         c.referencia, c.codAutoThread});
}

void DesmarcaConferenciaTolve(Transaction& transacao, const TContextoTolve& c) {
    transacao.Execute(std::string("update KQX_EMP_TCONFERENCIA_FOLHA set BDCONFERIDO = 'FALSE'") + kChaveConferencia,
                      {c.empresa, c.colaborador, c.referencia, c.codAutoThread});
}

void ApagaConferenciaTolve(Transaction& transacao, const TContextoTolve& c) {
    transacao.Execute(std::string("delete from KQX_EMP_TCONFERENCIA_FOLHA") + kChaveConferencia,
                      {c.empresa, c.colaborador, c.referencia, c.codAutoThread});
}

bool InformaCalculoManualTolve(Transaction& transacao, int empresa, int colaborador, int referencia,
                               bool folhaAutomatica) {
    if (folhaAutomatica || !JaFoiCalculadoPeloTolve(transacao, empresa, colaborador, referencia)) return false;
    const TContextoTolve contexto =
        SetVariaveisGlobaisTolve(empresa, colaborador, referencia, kAutoThreadFolhaNormal, 1, "Manual");
    AdicionaErroProcesso(transacao, contexto, "");
    DesmarcaConferenciaTolve(transacao, contexto);
    return true;
}

}  // namespace pm
