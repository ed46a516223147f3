#include "platform/db/Migrator.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "platform/db/Attachment.h"
#include "platform/db/DbColumn.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbErrors.h"
#include "platform/db/SqlScript.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace pm {

namespace {

bool IsDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsSubject(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

}  // namespace

MigrationScript MigrationScript::FromFile(std::string fileName, std::string text) {
    std::string_view name = fileName;
    constexpr std::string_view kExtension = ".sql";
    if (name.size() < 4 + 1 + 1 + kExtension.size() || !name.ends_with(kExtension) || !IsDigits(name.substr(0, 4)) ||
        name[4] != '_' || !IsSubject(name.substr(5, name.size() - 5 - kExtension.size())))
        throw Error("migração com nome inválido: " + fileName + " (use NNNN_assunto.sql)");
    MigrationScript script;
    script.version = std::stoi(std::string(name.substr(0, 4)));
    script.name = std::string(name.substr(5, name.size() - 5 - kExtension.size()));
    script.fileName = std::move(fileName);
    script.text = std::move(text);
    return script;
}

std::string MigrationScript::Checksum() const {
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

Migrator::Migrator(Attachment& attachment, std::vector<MigrationScript> scripts)
    : attachment_(&attachment), scripts_(std::move(scripts)) {
    std::sort(scripts_.begin(), scripts_.end(), [](const auto& a, const auto& b) { return a.version < b.version; });
    for (size_t i = 1; i < scripts_.size(); ++i)
        if (scripts_[i].version == scripts_[i - 1].version)
            throw Error("duas migrações com a versão " + std::to_string(scripts_[i].version) + ": " +
                        scripts_[i - 1].fileName + " e " + scripts_[i].fileName);
}

bool Migrator::HasVersionTable() {
    Transaction transaction(*attachment_, {TransactionOptions::Isolation::ReadCommitted, true, 0});
    DbRows rows = transaction.Query("select 1 from RDB$RELATIONS where RDB$RELATION_NAME = ?", {kVersionTable});
    transaction.Commit();
    return !rows.rows.empty();
}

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
    std::map<int, const MigrationScript*> known;
    for (const auto& script : scripts_) known[script.version] = &script;
    if (HasVersionTable()) {
        Transaction transaction(*attachment_, {TransactionOptions::Isolation::ReadCommitted, true, 0});
        DbRows rows = transaction.Query(
            "select VERSION, NAME, CHECKSUM, APPLIED_AT from PM_SCHEMA_VERSION order by VERSION");
        transaction.Commit();
        for (const auto& row : rows.rows) {
            AppliedMigration applied{row[0].AsInt32(), row[1].AsString(), row[2].AsString(), row[3].AsTimestamp()};
            auto script = known.find(applied.version);
            if (script == known.end())
                status.warnings.push_back("a versão " + std::to_string(applied.version) + " (" + applied.name +
                                          ") aplicada no banco não é conhecida por este programa");
            else if (script->second->Checksum() != applied.checksum)
                status.warnings.push_back(script->second->fileName + " foi alterada depois de aplicada");
            status.currentVersion = std::max(status.currentVersion, applied.version);
            status.applied.push_back(std::move(applied));
        }
    }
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
    int newest = scripts_.empty() ? 0 : scripts_.back().version;
    if (status.currentVersion > newest)
        throw EMigrationError("o banco de dados " + attachment_->Settings().database + " está na versão " +
                              std::to_string(status.currentVersion) + ", mais nova que a deste programa (" +
                              std::to_string(newest) + "); use um programa atualizado");
    for (const auto& script : status.pending)
        if (script.version < status.currentVersion)
            throw EMigrationError("a migração " + script.fileName + " é anterior à versão atual do banco (" +
                                  std::to_string(status.currentVersion) +
                                  ") e não foi aplicada nele; ela precisa de um número maior que " +
                                  std::to_string(status.currentVersion));
    for (const auto& script : status.pending) {
        Apply(script);
        if (onApplied) onApplied(script);
    }
    return status.pending;
}

void Migrator::Apply(const MigrationScript& script) {
    std::vector<ScriptStatement> statements;
    try {
        statements = SplitSqlScript(script.text);
    } catch (const Error& e) {
        throw EMigrationError("migração " + script.fileName + ": " + e.what());
    }
    Transaction transaction(*attachment_, DbContext::WriteOptions(attachment_->Settings()));  // a failure leaves the scope: rolled back
    bool schemaChanged = false;
    for (size_t i = 0; i < statements.size(); ++i) {
        const ScriptStatement& statement = statements[i];
        try {
            Statement prepared(transaction, statement.text);
            if (prepared.Kind() == StatementKind::Ddl) schemaChanged = true;
            prepared.Execute();
        } catch (const Error& e) {
            std::string message = "migração " + script.fileName + ", comando " + std::to_string(i + 1) + " (linha " +
                                  std::to_string(statement.line) + ") falhou: " + statement.FirstLine() + ": " + e.what();
            const auto* engine = dynamic_cast<const EDatabaseError*>(&e);
            if (schemaChanged && engine && engine->IsUnknownObject())
                message += " (dados de uma tabela criada ou alterada nesta mesma migração vão numa migração "
                           "seguinte: o banco só os aceita depois que a estrutura é confirmada)";
            throw EMigrationError(message, engine ? engine->EngineCodes() : std::vector<intptr_t>{}, statement.text);
        }
    }
    try {
        transaction.Execute("insert into PM_SCHEMA_VERSION (VERSION, NAME, CHECKSUM) values (?, ?, ?)",
                            {script.version, script.name, script.Checksum()});
        transaction.Commit();
    } catch (const EDatabaseError& e) {
        throw EMigrationError("migração " + script.fileName + " não pôde ser confirmada: " + e.what(), e.EngineCodes());
    }
}

}  // namespace pm
