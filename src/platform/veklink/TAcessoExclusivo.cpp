/*
 * Lets one holder at a time own a named resource, using a database row that an open transaction
 * keeps changed. Adquire makes sure the row exists, changes it in the transaction kept in
 * `trava_`, and then commits the holder's details to a second table. That table can be read while
 * the first row is held, which is how a refused caller learns who has it. Libera deletes the
 * details and rolls the held change back; the destructor calls it too. The DbContext is held by
 * reference and must outlive the object.
 */
#include "platform/veklink/TAcessoExclusivo.h"

#include <unistd.h>

#include <chrono>

#include <fmt/format.h>

#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/ERecordInUse.h"
#include "platform/db/NoWaitWriteOptions.h"
#include "platform/db/Transaction.h"

namespace pm {

namespace {

// A duplicate key also means another holder: two stations may try to insert the same missing row
// at once.
bool DeOutro(const EDatabaseError& erro) { return dynamic_cast<const ERecordInUse*>(&erro) != nullptr || erro.IsDuplicateKey(); }

std::string DataHora(const DbValue& valor) {
    if (valor.IsNull()) return {};
    using namespace std::chrono;
    // Seconds are cut, not rounded: 5 March 2024 14:07:59 gives "05/03/2024 14:07".
    const DbTimestamp momento = valor.AsTimestamp();
    const auto dia = floor<days>(momento);
    const year_month_day data{dia};
    const hh_mm_ss hora{floor<minutes>(momento - dia)};
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}", unsigned(data.day()), unsigned(data.month()), int(data.year()),
                       hora.hours().count(), hora.minutes().count());
}

}  // namespace

// The name is trimmed and upper-cased, so " portal" and "PORTAL" compete for the same row.
TAcessoExclusivo::TAcessoExclusivo(DbContext& db, std::string nome, int codigoUsuario, std::string usuario)
    : db_(db), nome_(ToUpper(Trim(nome))), codigoUsuario_(codigoUsuario), usuario_(std::move(usuario)) {}

TAcessoExclusivo::~TAcessoExclusivo() {
    try {
        Libera();
    } catch (const std::exception&) {
        // The engine lets the held row go with the connection.
    }
}

std::string TAcessoExclusivo::Estacao() {
    char nome[256] = {};
    // One byte is left out of the size so that the zeroed buffer still ends in zero if the name is
    // cut.
    if (gethostname(nome, sizeof nome - 1) != 0 || nome[0] == '\0') return "estação desconhecida";
    return WithoutControlCharacters(nome);
}

std::string TAcessoExclusivo::Onde(const TDono& dono) {
    if (dono.estacao.empty()) return " em outra estação";
    std::string onde = " na estação " + dono.estacao;
    if (dono.processo != 0) onde += " (processo " + std::to_string(dono.processo) + ")";
    if (!dono.usuario.empty()) onde += " pelo usuário " + dono.usuario;
    if (!dono.inicio.empty()) onde += " desde " + dono.inicio;
    return onde;
}

std::optional<TAcessoExclusivo::TDono> TAcessoExclusivo::Adquire() {
    if (trava_) return std::nullopt;
    try {
        // The row exists, committed, for the hold to change.
        Transaction criacao(db_.Connection(), NoWaitWriteOptions(db_));
        // The merge inserts only when the name is missing, so later calls leave the row alone.
        criacao.Execute("merge into KPX_TACESSO_EXCLUSIVO T using RDB$DATABASE on T.BDNOME = ? "
                        "when not matched then insert (BDNOME) values (?)",
                        {nome_, nome_});
        criacao.Commit();
        auto trava = std::make_unique<Transaction>(db_.Connection(), NoWaitWriteOptions(db_));
        trava->Execute("update KPX_TACESSO_EXCLUSIVO set BDINICIO = current_timestamp where BDNOME = ?", {nome_});
        // Kept only after the update succeeded, so a set `trava_` means the row is held. It stays
        // set if recording the holder below throws, and Libera or the destructor then lets it go.
        trava_ = std::move(trava);
    } catch (const EDatabaseError& erro) {
        // Other database errors go to the caller, so a broken connection is not reported as a
        // resource in use.
        if (!DeOutro(erro)) throw;
        return Dono();
    }
    // A separate transaction, because its commit must publish the holder while `trava_` stays
    // open; committing `trava_` would end the hold.
    Transaction quem(db_.Connection(), db_.WriteOptions());
    quem.Execute("update or insert into KPX_TACESSO_EXCLUSIVO_DONO (BDNOME, BDESTACAO, BDPROCESSO, BDCODUSU, BDNOMUSU, BDINICIO) "
                 "values (?, ?, ?, ?, ?, current_timestamp) matching (BDNOME)",
                 {nome_, std::string(Utf8Prefix(Estacao(), 255)), static_cast<int>(getpid()), codigoUsuario_,
                  std::string(Utf8Prefix(usuario_, 60))});
    quem.Commit();
    return std::nullopt;
}

TAcessoExclusivo::TDono TAcessoExclusivo::Dono() {
    Transaction leitura(db_.Connection(), DbContext::ReadOptions());
    const DbRows linhas =
        leitura.Query("select BDESTACAO, BDPROCESSO, BDNOMUSU, BDINICIO from KPX_TACESSO_EXCLUSIVO_DONO where BDNOME = ?", {nome_});
    leitura.Commit();
    TDono dono;
    // No row means the holder has not recorded itself yet or has just removed its record; Onde
    // then says " em outra estação".
    if (linhas.rows.empty()) return dono;
    const DbRow& l = linhas.rows.front();
    dono.estacao = l[0].IsNull() ? std::string() : l[0].AsString();
    dono.processo = l[1].IsNull() ? 0 : l[1].AsInt32();
    dono.usuario = l[2].IsNull() ? std::string() : l[2].AsString();
    dono.inicio = DataHora(l[3]);
    return dono;
}

void TAcessoExclusivo::Libera() {
    // Taken out first: whatever fails below, the hold goes with `trava` (its rollback).
    const std::unique_ptr<Transaction> trava = std::move(trava_);
    // A second call, or one without a successful Adquire, ends here and leaves another holder's
    // record untouched.
    if (!trava) return;
    // Who held it goes before the row is let go: one refused meanwhile names nobody rather than a
    // holder that has ended.
    Transaction limpeza(db_.Connection(), db_.WriteOptions());
    limpeza.Execute("delete from KPX_TACESSO_EXCLUSIVO_DONO where BDNOME = ?", {nome_});
    limpeza.Commit();
    // The rollback ends the hold and drops the BDINICIO change, which served only to lock the row.
    trava->Rollback();
}

}  // namespace pm
