/*
 * Writes one run's process row, inconsistencies and documents through a single held transaction,
 * and reads stored documents back. Gravar starts that transaction and returns the process order,
 * which the caller passes to GravarInconsistencia and GravarArquivo. Both reach the transaction
 * through Aberta, and Concluir commits and releases it, after which the same object can take
 * another Gravar. LerArquivo works in a transaction of its own.
 */
#include "platform/vekcontrols/TCentralConferenciaImpostoTolve.h"

#include "platform/core/Error.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/vekcontrols/GravarLogTolve.h"

namespace pm {

TCentralConferenciaImpostoTolve::TCentralConferenciaImpostoTolve(DbContext& db, int codFila, std::string classe)
    : db_(db), codFila_(codFila), classe_(std::move(classe)) {}

TCentralConferenciaImpostoTolve::~TCentralConferenciaImpostoTolve() = default;

void TCentralConferenciaImpostoTolve::Log(const std::string& texto) { GravarLogTolve(db_, codFila_, classe_, texto); }

// Enforces the call order: the steps after Gravar get their transaction here, so calling one too
// early, or after Concluir, gives an error instead of a null dereference. The operation name only
// completes the message.
Transaction& TCentralConferenciaImpostoTolve::Aberta(const char* operacao) {
    if (!transacao_) throw Error(std::string("central de conferência: ") + operacao + " sem o processo gravado (Gravar)");
    return *transacao_;
}

int TCentralConferenciaImpostoTolve::Gravar(int empresa, int colaborador, int codAutoThread, int referencia, int status,
                                            bool conferido, bool email, int vekReport, const std::string& observacao,
                                            int situacao) {
    if (transacao_) throw Error("central de conferência: um processo já está sendo gravado");
    // The lower bound asks for a year of at least four digits, and the remainder by 100 is the
    // month: 202412 leaves 12 and passes, 202413 leaves 13 and is refused.
    if (referencia < 100001 || referencia % 100 < 1 || referencia % 100 > 12)
        throw Error("central de conferência: a competência " + std::to_string(referencia) + " não é AAAAMM");
    // Kept in a local until the insert has run. If a statement throws, transacao_ is still null
    // and Gravar can be called again.
    auto t = std::make_unique<Transaction>(db_.Connection(), db_.WriteOptions());
    const DbParams chave{empresa, colaborador, referencia, codAutoThread};
    const char* const onde = " where BDCODEMP = ? and BDCODCOL = ? and BDREFPROC = ? and BDCODAUTOTHREAD = ?";
    // the earlier record of the same run is replaced whole
    const DbRows anterior = t->Query(std::string("select BDORDEMPROC from KQX_EMP_TCONFERENCIA_FOLHA") + onde, chave);
    // The child rows are keyed by process order, not by the run, so the old orders must be read
    // and their children deleted before the process rows go; afterwards nothing would lead to
    // them.
    for (const DbRow& linha : anterior.rows) {
        if (linha.at(0).IsNull()) continue;
        const int velha = linha.at(0).AsInt32();
        t->Execute("delete from KQX_EMP_TCONF_IMPOSTO_INCO where BDCODEMP = ? and BDORDEMPROC = ?", {empresa, velha});
        t->Execute("delete from KQX_EMP_TCONFERENCIA_IMP_ARQ where BDCODEMP = ? and BDORDEMPROC = ?", {empresa, velha});
    }
    t->Execute(std::string("delete from KQX_EMP_TCONFERENCIA_FOLHA") + onde, chave);
    // A replaced run gets a new order, not its old one. A rollback does not give a sequence number
    // back, so orders can have gaps.
    const int ordem =
        t->Query("select next value for GEN_KQX_EMP_TCONFERENCIA_ORDEM from RDB$DATABASE").rows.at(0).at(0).AsInt32();
    // BDEMAIL is stored as 1 for e-mailed and 3 for not, while BDCONFERIDO takes the bool itself.
    t->Execute("insert into KQX_EMP_TCONFERENCIA_FOLHA (BDCODEMP, BDCODCOL, BDREFPROC, BDCODAUTOTHREAD, BDSTATUS,"
               " BDCONFERIDO, BDEMAIL, BDVEKREPORT, BDORDEMPROC, BDSITUACAO, BDOBSERVACAO, BDDATAPROC)"
               " values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, current_timestamp)",
               {empresa, colaborador, referencia, codAutoThread, status, conferido, email ? 1 : 3, vekReport, ordem,
                situacao, observacao});
    transacao_ = std::move(t);
    return ordem;
}

void TCentralConferenciaImpostoTolve::GravarInconsistencia(int empresa, int ordem, const std::string& descricao, int tipo) {
    Transaction& t = Aberta("inconsistência");
    // Items are numbered from 1 within the process: after items 1 and 2 comes 3. An aggregate
    // without group by returns one row even when nothing matches, so the first inconsistency is
    // inserted too, with coalesce turning the null maximum into 0.
    t.Execute("insert into KQX_EMP_TCONF_IMPOSTO_INCO (BDCODEMP, BDORDEMPROC, BDITEM, BDDESCRICAO, BDCODTIPO)"
              " select ?, ?, coalesce(max(I.BDITEM), 0) + 1, ?, ? from KQX_EMP_TCONF_IMPOSTO_INCO I"
              " where I.BDCODEMP = ? and I.BDORDEMPROC = ?",
              {empresa, ordem, descricao.substr(0, 4000), tipo, empresa, ordem});
}

void TCentralConferenciaImpostoTolve::GravarArquivo(int empresa, int ordem, const std::string& chave,
                                                    const std::string& bytes, bool enviado) {
    if (chave.empty()) throw Error("central de conferência: arquivo sem chave");
    Transaction& t = Aberta("arquivo");
    // Storing the same key again in one process overwrites the bytes, size and sent flag instead
    // of adding a second row.
    t.Execute("update or insert into KQX_EMP_TCONFERENCIA_IMP_ARQ (BDCODEMP, BDORDEMPROC, BDCHAVE, BDARQUIVO, BDTAMANHO,"
              " BDENVIADO) values (?, ?, ?, ?, ?, ?) matching (BDCODEMP, BDORDEMPROC, BDCHAVE)",
              {empresa, ordem, chave, bytes, static_cast<int64_t>(bytes.size()), enviado});
}

void TCentralConferenciaImpostoTolve::Concluir() {
    Aberta("concluir").Commit();
    // Gravar refuses to start while transacao_ is set, so this reset opens the way for the next
    // record. It is skipped when Commit throws.
    transacao_.reset();
}

std::string TCentralConferenciaImpostoTolve::LerArquivo(DbContext& db, int empresa, int ordem, const std::string& chave) {
    // A separate transaction sees committed data only, so a document still being recorded is not
    // found until Concluir.
    Transaction t(db.Connection(), DbContext::ReadOptions());
    const DbRows linhas = t.Query(
        "select BDARQUIVO from KQX_EMP_TCONFERENCIA_IMP_ARQ where BDCODEMP = ? and BDORDEMPROC = ? and BDCHAVE = ?",
        {empresa, ordem, chave});
    return linhas.rows.empty() ? std::string() : linhas.rows.front().at(0).AsString();
}

}  // namespace pm
