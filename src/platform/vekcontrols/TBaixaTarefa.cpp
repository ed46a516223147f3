/*
 * Stores and reads back the record that a task was done. Obrigacao and Servico pack their
 * arguments into a record and pass it to GravaBaixa, which takes the user from the host and runs
 * the statement on a pooled manager. Comando only checks the record and builds that statement, so
 * a caller can also run it inside its own transaction. Consulta turns the stored rows back into
 * records.
 */
#include "platform/vekcontrols/TBaixaTarefa.h"

#include "platform/core/Error.h"
#include "platform/core/Texts.h"
#include "platform/dao/TSQLMGR.h"
#include "platform/db/DbContext.h"
#include "platform/vekcontrols/TControleUsuario.h"
#include "platform/veklink/THostContext.h"

namespace pm {

namespace {

void GravaBaixa(const TComponent& tela, TBaixaTarefaRegistro baixa) {
    const THostContext& host = HostOf(tela);
    const SqlCommand comando = TBaixaTarefa::Comando(baixa, host.Usuario().codigo, host.Usuario().nome);
    TSQLMGRHandle sql = TSQLMGR::getSQLMgr_do_Pool(host.Servico<DbContext>());
    sql->CommandText(comando.sql, CommandMode::Execute, comando.params);
}

}  // namespace

// The record's own `competencia` and `usuario` are not read: the first is worked out from the date
// and the user comes in as arguments. Each check throws before any statement is built.
SqlCommand TBaixaTarefa::Comando(const TBaixaTarefaRegistro& b, int codUsuario, std::string_view nomeUsuario) {
    if (b.empresa <= 0) throw Error("baixa de tarefa sem empresa");
    if (b.data.IsEmpty()) throw Error("baixa de tarefa sem data");
    if (Trim(b.classe).empty()) throw Error("baixa de tarefa sem a tela que a fez");
    if (b.tipo != 'O' && b.tipo != 'S') throw Error("baixa de tarefa de tipo desconhecido");
    // 31/03/2024 gives 2024 * 100 + 3 = 202403, the form Consulta expects.
    const int competencia = b.data.Year() * 100 + b.data.Month();
    // The values must stay in column order; the last column takes the server's time and has no
    // placeholder. BDTIPO is among the matching columns, so an obligation and a service of the
    // same screen keep separate rows.
    return {"update or insert into TBAIXA_TAREFA (BDCODEMP, BDCOMPETENCIA, BDTIPO, BDCLASSE, BDCOMPLEMENTO, BDCODCOL, BDDATA, "
            "BDOBRIGACAO, BDTIPOIMPRESSAO, BDCONCLUIDO, BDOBSERVACAO, BDARQUIVO, BDCODUSU, BDNOMUSU, BDDATAHORA) "
            "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, CURRENT_TIMESTAMP) "
            "matching (BDCODEMP, BDCOMPETENCIA, BDTIPO, BDCLASSE, BDCOMPLEMENTO, BDCODCOL)",
            {b.empresa, competencia, std::string(1, b.tipo), b.classe, b.complemento, b.colaborador, b.data, b.obrigacao,
             b.tipoImpressao, std::string(b.concluido ? "TRUE" : "FALSE"), b.observacao, b.arquivo, codUsuario,
             std::string(Utf8Prefix(nomeUsuario, 60))}};
}

void TBaixaTarefa::Obrigacao(const TComponent& tela, int tipoImpressao, int empresa, TDateTime_VEK data, std::string_view classe,
                             std::string_view complemento, int obrigacao, std::string_view observacao, std::string_view arquivo,
                             int colaborador) {
    // The record is filled by position, so a field added or moved in TBaixaTarefaRegistro shifts
    // these values. The 0 is the competence, which Comando derives from the date.
    GravaBaixa(tela, {empresa, 0, 'O', std::string(classe), std::string(complemento), colaborador, data, obrigacao,
                      tipoImpressao, true, std::string(observacao), std::string(arquivo), {}});
}

void TBaixaTarefa::Servico(const TComponent& tela, int tipoImpressao, int empresa, TDateTime_VEK data, std::string_view classe,
                           std::string_view complemento, int obrigacao, bool concluido, std::string_view observacao,
                           int colaborador) {
    // Same positional order as in Obrigacao; a service carries no file, so that place stays empty.
    GravaBaixa(tela, {empresa, 0, 'S', std::string(classe), std::string(complemento), colaborador, data, obrigacao,
                      tipoImpressao, concluido, std::string(observacao), {}, {}});
}

std::vector<TBaixaTarefaRegistro> TBaixaTarefa::Consulta(DbContext& db, int empresa, int competencia) {
    TSQLMGRHandle sql = TSQLMGR::getSQLMgr_do_Pool(db);
    sql->CommandText("select * from TBAIXA_TAREFA where BDCODEMP = ? and BDCOMPETENCIA = ? "
                     "order by BDCLASSE, BDCOMPLEMENTO, BDTIPO, BDCODCOL",
                     CommandMode::Open, {empresa, competencia});
    std::vector<TBaixaTarefaRegistro> baixas;
    for (sql->First(); !sql->Eof(); sql->Next()) {
        TBaixaTarefaRegistro b;
        b.empresa = sql->FN("BDCODEMP").AsInteger();
        b.competencia = sql->FN("BDCOMPETENCIA").AsInteger();
        // A row without a type is read as an obligation; the test also keeps [0] off an empty
        // text.
        b.tipo = sql->FN("BDTIPO").AsString().empty() ? 'O' : sql->FN("BDTIPO").AsString()[0];
        b.classe = sql->FN("BDCLASSE").AsString();
        b.complemento = sql->FN("BDCOMPLEMENTO").AsString();
        b.colaborador = sql->FN("BDCODCOL").AsInteger();
        b.data = sql->FN("BDDATA").AsDate();
        b.obrigacao = sql->FN("BDOBRIGACAO").AsInteger();
        b.tipoImpressao = sql->FN("BDTIPOIMPRESSAO").AsInteger();
        // Only the exact text "TRUE", as Comando writes it, counts as done.
        b.concluido = sql->FN("BDCONCLUIDO").AsString() == "TRUE";
        b.observacao = sql->FN("BDOBSERVACAO").AsString();
        b.arquivo = sql->FN("BDARQUIVO").AsString();
        b.usuario = sql->FN("BDNOMUSU").AsString();
        baixas.push_back(std::move(b));
    }
    return baixas;
}

}  // namespace pm
