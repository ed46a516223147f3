/*
 * Brings a database up to the schema of the given scripts and records each applied one in a
 * version table. Status compares that table with the scripts, giving the applied and pending ones
 * and warnings about differences. Upgrade creates the table if needed, refuses histories it cannot
 * continue, and then applies the pending scripts in ascending version. Each script has a
 * transaction of its own, so a failure undoes that script and leaves the earlier ones committed.
 */
#include "platform/db/Migrator.h"

#include <algorithm>
#include <map>

#include "platform/db/Attachment.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/EDatabaseError.h"
#include "platform/db/EMigrationError.h"
#include "platform/db/SqlScript.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace pm {

// Keeps a pointer to the attachment, which must outlive the migrator. The sort matters later: it
// puts equal versions side by side for the check below, and Upgrade takes the last script as the
// newest and relies on the pending ones being in order.
Migrator::Migrator(Attachment& attachment, std::vector<MigrationScript> scripts)
    : attachment_(&attachment), scripts_(std::move(scripts)) {
    std::sort(scripts_.begin(), scripts_.end(), [](const auto& a, const auto& b) { return a.version < b.version; });
    for (size_t i = 1; i < scripts_.size(); ++i)
        if (scripts_[i].version == scripts_[i - 1].version)
            throw Error("duas migrações com a versão " + std::to_string(scripts_[i].version) + ": " +
                        scripts_[i - 1].fileName + " e " + scripts_[i].fileName);
}

// Asks the system catalogue, since selecting from a missing table would fail instead of giving no
// rows.
bool Migrator::HasVersionTable() {
    Transaction transaction(*attachment_, {TransactionOptions::Isolation::ReadCommitted, true, 0});
    DbRows rows = transaction.Query("select 1 from RDB$RELATIONS where RDB$RELATION_NAME = ?", {kVersionTable});
    transaction.Commit();
    return !rows.rows.empty();
}

// Commits on its own, because Status reads the table in another transaction and must find it
// there.
void Migrator::CreateVersionTable() {
    Transaction transaction(*attachment_, DbContext::WriteOptions(attachment_->Settings()));
    transaction.Execute(
        "create table PM_SCHEMA_VERSION ("
        " VERSION integer not null primary key,"
        " NAME varchar(200) not null,"
        " CHECKSUM varchar(16) not null,"
        " APPLIED_AT timestamp default current_timestamp not null)");
    transaction.Commit();
}

MigrationStatus Migrator::Status() {
    MigrationStatus status;
    // Points into scripts_, which stays unchanged while the map lives.
    std::map<int, const MigrationScript*> known;
    for (const auto& script : scripts_) known[script.version] = &script;
    if (HasVersionTable()) {
        Transaction transaction(*attachment_, {TransactionOptions::Isolation::ReadCommitted, true, 0});
        DbRows rows = transaction.Query(
            "select VERSION, NAME, CHECKSUM, APPLIED_AT from PM_SCHEMA_VERSION order by VERSION");
        // The rows are already in memory, so the transaction can end before they are examined.
        transaction.Commit();
        for (const auto& row : rows.rows) {
            AppliedMigration applied{row[0].AsInt32(), row[1].AsString(), row[2].AsString(), row[3].AsTimestamp()};
            auto script = known.find(applied.version);
            // Differences become warnings and not exceptions, so the status of a database that
            // does not match can still be shown. Upgrade does not look at them.
            if (script == known.end())
                status.warnings.push_back("a versão " + std::to_string(applied.version) + " (" + applied.name +
                                          ") aplicada no banco não é conhecida por este programa");
            else if (script->second->Checksum() != applied.checksum)
                status.warnings.push_back(script->second->fileName + " foi alterada depois de aplicada");
            status.currentVersion = std::max(status.currentVersion, applied.version);
            status.applied.push_back(std::move(applied));
        }
    }
    // Without a version table nothing counts as applied and every script is pending. The order of
    // scripts_ carries over to the pending list.
    for (const auto& script : scripts_) {
        bool applied = std::any_of(status.applied.begin(), status.applied.end(),
                                   [&](const AppliedMigration& a) { return a.version == script.version; });
        if (!applied) status.pending.push_back(script);
    }
    return status;
}

std::vector<MigrationScript> Migrator::Upgrade(const std::function<void(const MigrationScript&)>& onApplied) {
    if (!HasVersionTable()) CreateVersionTable();
    MigrationStatus status = Status();
    // With no scripts this is 0, so a database with any higher version is refused as newer.
    int newest = scripts_.empty() ? 0 : scripts_.back().version;
    if (status.currentVersion > newest)
        throw EMigrationError("o banco de dados " + attachment_->Settings().database + " está na versão " +
                              std::to_string(status.currentVersion) + ", mais nova que a deste programa (" +
                              std::to_string(newest) + "); use um programa atualizado");
    // All pending scripts are checked before the first is applied, so a refusal changes no schema.
    // With 1, 2 and 4 applied, a pending 3 is refused: it would run on a structure that 4 has
    // already changed.
    for (const auto& script : status.pending)
        if (script.version < status.currentVersion)
            throw EMigrationError("a migração " + script.fileName + " é anterior à versão atual do banco (" +
                                  std::to_string(status.currentVersion) +
                                  ") e não foi aplicada nele; ela precisa de um número maior que " +
                                  std::to_string(status.currentVersion));
    for (const auto& script : status.pending) {
        Apply(script);
        // Called after the commit; if it throws, this migration stays applied and the remaining
        // ones stay pending.
        if (onApplied) onApplied(script);
    }
    return status.pending;
}

void Migrator::Apply(const MigrationScript& script) {
    std::vector<ScriptStatement> statements;
    try {
        // Split before the transaction opens, so a script that cannot be split never touches the
        // database.
        statements = SplitSqlScript(script.text);
    } catch (const Error& e) {
        throw EMigrationError("migração " + script.fileName + ": " + e.what());
    }
    Transaction transaction(*attachment_, DbContext::WriteOptions(attachment_->Settings()));  // a failure leaves the scope: rolled back
    bool schemaChanged = false;
    for (size_t i = 0; i < statements.size(); ++i) {
        const ScriptStatement& statement = statements[i];
        try {
            // Prepared one at a time, just before it runs, since a statement may depend on those
            // before it.
            Statement prepared(transaction, statement.text);
            // Set before execution and kept for the rest of the script; it decides whether an
            // unknown object below may be one that this same transaction created.
            if (prepared.Kind() == StatementKind::Ddl) schemaChanged = true;
            prepared.Execute();
        } catch (const Error& e) {
            std::string message = "migração " + script.fileName + ", comando " + std::to_string(i + 1) + " (linha " +
                                  std::to_string(statement.line) + ") falhou: " + statement.FirstLine() + ": " + e.what();
            // Null for an error that did not come from the database; the exception then carries no
            // engine codes.
            const auto* engine = dynamic_cast<const EDatabaseError*>(&e);
            if (schemaChanged && engine && engine->IsUnknownObject())
                message += " (dados de uma tabela criada ou alterada nesta mesma migração vão numa migração "
                           "seguinte: o banco só os aceita depois que a estrutura é confirmada)";
            throw EMigrationError(message, engine ? engine->EngineCodes() : std::vector<intptr_t>{}, statement.text);
        }
    }
    try {
        // In the same transaction as the script's statements, so the schema change and its record
        // are committed together or not at all. APPLIED_AT comes from the column's default.
        transaction.Execute("insert into PM_SCHEMA_VERSION (VERSION, NAME, CHECKSUM) values (?, ?, ?)",
                            {script.version, script.name, script.Checksum()});
        // Firebird leaves part of the work of schema statements to the commit, so a script whose
        // statements all ran can still fail here.
        transaction.Commit();
    } catch (const EDatabaseError& e) {
        throw EMigrationError("migração " + script.fileName + " não pôde ser confirmada: " + e.what(), e.EngineCodes());
    }
}

}  // namespace pm
