#include "platform/paycontrols/calculo/TTravaCalculoGeral.h"

#include <unistd.h>

#include <chrono>

#include <fmt/format.h>

#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/ERecordInUse.h"
#include "platform/db/NoWaitWriteOptions.h"
#include "platform/db/Transaction.h"
#include "platform/veklink/TAcessoExclusivo.h"

namespace pm {

namespace {

constexpr const char* kChave = "BDRECURSO = ? and BDCODEMP = ? and BDREFERENCIA = ?";

// The row is another run's, being held or being made.
bool DeOutraExecucao(const EDatabaseError& erro) {
    return dynamic_cast<const ERecordInUse*>(&erro) != nullptr || erro.IsDuplicateKey();
}

std::string DataHora(const DbValue& valor) {
    if (valor.IsNull()) return {};
    using namespace std::chrono;
    const DbTimestamp momento = valor.AsTimestamp();
    const auto dia = floor<days>(momento);
    const year_month_day data{dia};
    const hh_mm_ss hora{floor<minutes>(momento - dia)};
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}", unsigned(data.day()), unsigned(data.month()), int(data.year()),
                       hora.hours().count(), hora.minutes().count());
}

}  // namespace

TTravaCalculoGeral::TTravaCalculoGeral(DbContext& db, int codigoUsuario, std::string usuario)
    : db_(db), codigoUsuario_(codigoUsuario), usuario_(std::move(usuario)) {}

TTravaCalculoGeral::~TTravaCalculoGeral() {
    try {
        Libera();
    } catch (const std::exception&) {
        // The engine lets the held rows go with the connection.
    }
}

std::string TTravaCalculoGeral::Estacao() { return TAcessoExclusivo::Estacao(); }

std::optional<TTravaCalculoGeral::TExecucao> TTravaCalculoGeral::Trava(std::string_view recurso, int empresa, int referencia,
                                                                       std::optional<TExecucao>* interrompida) {
    if (interrompida != nullptr) interrompida->reset();
    const TChave chave{ToUpper(Trim(recurso)), empresa, referencia};
    for (const TChave& travada : travadas_)
        if (travada == chave) return std::nullopt;
    const DbParams params{chave.recurso, empresa, referencia};
    try {
        // The row exists, committed, for the hold to change.
        Transaction criacao(db_.Connection(), NoWaitWriteOptions(db_));
        criacao.Execute(std::string("merge into KPX_TCALCGERAL_TRAVA T using RDB$DATABASE on T.BDRECURSO = ? and T.BDCODEMP = ? "
                                    "and T.BDREFERENCIA = ? when not matched then insert (BDRECURSO, BDCODEMP, BDREFERENCIA) "
                                    "values (?, ?, ?)"),
                        {chave.recurso, empresa, referencia, chave.recurso, empresa, referencia});
        criacao.Commit();
        if (!trava_) trava_ = std::make_unique<Transaction>(db_.Connection(), NoWaitWriteOptions(db_));
        trava_->Execute(std::string("update KPX_TCALCGERAL_TRAVA set BDINICIO = current_timestamp where ") + kChave, params);
    } catch (const EDatabaseError& erro) {
        if (!DeOutraExecucao(erro)) throw;
        return Dono(chave);
    }
    travadas_.push_back(chave);
    // Every run that held it and ended removed its name before letting it go: a name left is of a run
    // whose process died holding it (the engine gave its hold back with the process).
    if (interrompida != nullptr)
        if (TExecucao anterior = Dono(chave); !anterior.estacao.empty()) *interrompida = std::move(anterior);
    Transaction quem(db_.Connection(), db_.WriteOptions());
    quem.Execute("update or insert into KPX_TCALCGERAL_EXECUTOR (BDRECURSO, BDCODEMP, BDREFERENCIA, BDESTACAO, BDPROCESSO, "
                 "BDCODUSU, BDNOMUSU, BDINICIO) values (?, ?, ?, ?, ?, ?, ?, current_timestamp) "
                 "matching (BDRECURSO, BDCODEMP, BDREFERENCIA)",
                 {chave.recurso, empresa, referencia, std::string(Utf8Prefix(Estacao(), 255)), static_cast<int>(getpid()),
                  codigoUsuario_, std::string(Utf8Prefix(usuario_, 60))});
    quem.Commit();
    return std::nullopt;
}

TTravaCalculoGeral::TExecucao TTravaCalculoGeral::Dono(const TChave& chave) {
    Transaction leitura(db_.Connection(), DbContext::ReadOptions());
    const DbRows linhas = leitura.Query(
        std::string("select BDESTACAO, BDPROCESSO, BDNOMUSU, BDINICIO from KPX_TCALCGERAL_EXECUTOR where ") + kChave,
        {chave.recurso, chave.empresa, chave.referencia});
    leitura.Commit();
    TExecucao execucao;
    if (linhas.rows.empty()) return execucao;
    const DbRow& l = linhas.rows.front();
    execucao.estacao = l[0].IsNull() ? std::string() : l[0].AsString();
    execucao.processo = l[1].IsNull() ? 0 : l[1].AsInt32();
    execucao.usuario = l[2].IsNull() ? std::string() : l[2].AsString();
    execucao.inicio = DataHora(l[3]);
    return execucao;
}

void TTravaCalculoGeral::Libera() {
    // Taken out first: whatever fails below, the holds go with `trava` (its rollback).
    const std::vector<TChave> chaves = std::move(travadas_);
    travadas_.clear();
    const std::unique_ptr<Transaction> trava = std::move(trava_);
    if (chaves.empty()) return;
    // Who held them goes before the rows are let go: a run refused meanwhile names nobody rather than
    // a run that has ended.
    Transaction limpeza(db_.Connection(), db_.WriteOptions());
    for (const TChave& chave : chaves)
        limpeza.Execute(std::string("delete from KPX_TCALCGERAL_EXECUTOR where ") + kChave,
                        {chave.recurso, chave.empresa, chave.referencia});
    limpeza.Commit();
    trava->Rollback();
}

}  // namespace pm
