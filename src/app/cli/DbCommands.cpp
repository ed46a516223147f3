#include "app/cli/DbCommands.h"

#include <unistd.h>

#include <filesystem>
#include <iostream>

#include "app/cli/DemoDataCommand.h"
#include "platform/core/Error.h"
#include "platform/db/Attachment.h"
#include "platform/db/DatabaseCreation.h"
#include "platform/db/DatabaseUpgrade.h"
#include "platform/db/EmbeddedMigrations.h"
#include "platform/db/MigrationScript.h"
#include "platform/db/Migrator.h"
#include "platform/db/ReferenceData.h"
#include "platform/db/DbContext.h"
#include "platform/db/Transaction.h"
#include "platform/staff/managers/ConfiguracaoRescisaoMTEPadrao.h"

namespace pm::cli {

namespace {

int LatestVersion(Attachment& attachment) { return Migrator(attachment, EmbeddedMigrations()).Status().currentVersion; }

int LatestVersion(const ConnectionSettings& settings) {
    Attachment attachment = Attachment::OpenForReading(settings);
    return LatestVersion(attachment);
}

void PrintLoaded(const std::vector<MigrationScript>& scripts, std::ostream& out) {
    out << "Tabelas legais carregadas:";
    for (const auto& script : scripts) out << ' ' << script.name;
    out << '\n';
}

// Runs the upgrade, telling each step and where the file as it was is kept; false when it had nothing to do.
bool RunUpgrade(DatabaseUpgrade& upgrade, std::ostream& out) {
    const bool upToDate = upgrade.UpToDate();
    upgrade.Run([&](const MigrationScript& script) { out << "  aplicada " << script.fileName << '\n'; });
    if (upToDate) return false;
    if (!upgrade.PendingReferenceData().empty()) PrintLoaded(upgrade.PendingReferenceData(), out);
    if (!upgrade.Backup().empty()) out << "Cópia do banco como estava antes da atualização: " << upgrade.Backup() << '\n';
    return true;
}

// A server's database is backed up on the server, which this program cannot do: the person says it is.
void ConfirmServerBackup(const ConnectionSettings& settings, std::istream& in, std::ostream& out) {
    const bool terminal = &in == &std::cin && isatty(STDIN_FILENO) == 1;
    if (!terminal)
        throw Error("o banco de dados " + settings.database +
                    " está num servidor: faça antes uma cópia de segurança dele (gbak, no servidor) e "
                    "confirme a atualização com --yes; nada foi alterado");
    out << "O banco de dados " << settings.database
        << " está num servidor: faça antes uma cópia de segurança dele (gbak, no servidor).\n"
        << "A cópia está feita e a atualização pode começar? [s/N] " << std::flush;
    std::string answer;
    std::getline(in, answer);
    if (answer != "s" && answer != "S" && answer != "sim" && answer != "Sim")
        throw Error("atualização cancelada; nada foi alterado no banco de dados " + settings.database);
}

}  // namespace

void ApplyMigrations(Attachment& attachment, std::ostream& out) {
    Migrator(attachment, EmbeddedMigrations()).Upgrade([&](const MigrationScript& script) {
        out << "  aplicada " << script.fileName << '\n';
    });
}

void LoadStatutoryTables(Attachment& attachment, std::ostream& out) {
    LoadReferenceData(attachment, EmbeddedSeed());
    PrintLoaded(EmbeddedSeed(), out);
    Transaction t(attachment, DbContext::WriteOptions(attachment.Settings()));
    GravaConfiguracaoRescisaoMTESeVazia(t);
    t.Commit();
}

bool BringUpToDate(const ConnectionSettings& settings, std::ostream& out) {
    DatabaseUpgrade upgrade(settings, EmbeddedMigrations(), EmbeddedSeed());
    if (settings.IsRemote() && !upgrade.UpToDate())
        throw Error("o banco de dados " + settings.database +
                    " no servidor precisa ser atualizado: faça uma cópia de segurança dele e use \"paymodule db upgrade\"");
    return RunUpgrade(upgrade, out);
}

void DbCreate(const ConnectionSettings& settings, bool withReferenceData, std::ostream& out) {
    Attachment attachment = CreateDatabase(settings, [&](Attachment& building) {
        ApplyMigrations(building, out);
        if (withReferenceData) LoadStatutoryTables(building, out);
    });
    out << "Banco de dados criado: " << settings.database << '\n';
    out << "Versão atual: " << LatestVersion(attachment) << '\n';
}

void DbUpgrade(const ConnectionSettings& settings, bool confirmed, std::istream& in, std::ostream& out) {
    if (settings.IsRemote() && !confirmed) ConfirmServerBackup(settings, in, out);
    out << "Banco de dados: " << settings.database << '\n';
    DatabaseUpgrade upgrade(settings, EmbeddedMigrations(), EmbeddedSeed());
    if (!RunUpgrade(upgrade, out))
        out << "Nada a aplicar: o banco já está na versão " << upgrade.Status().currentVersion << ".\n";
    else
        out << "Versão atual: " << LatestVersion(settings) << '\n';
}

void DbStatus(const ConnectionSettings& settings, std::ostream& out) {
    Attachment attachment = Attachment::OpenForReading(settings);
    MigrationStatus status = Migrator(attachment, EmbeddedMigrations()).Status();
    out << "Banco de dados: " << settings.database << '\n';
    out << "Versão atual: " << status.currentVersion << '\n';
    out << "Migrações aplicadas:" << (status.applied.empty() ? " nenhuma" : "") << '\n';
    for (const auto& applied : status.applied) {
        char version[8];
        std::snprintf(version, sizeof version, "%04d", applied.version);
        out << "  " << version << ' ' << applied.name << " (" << DbValue(applied.appliedAt).AsString() << ")\n";
    }
    out << "Migrações pendentes:" << (status.pending.empty() ? " nenhuma" : "") << '\n';
    for (const auto& pending : status.pending) out << "  " << pending.fileName << '\n';
    const std::vector<MigrationScript> referenceData = PendingReferenceData(attachment, EmbeddedSeed());
    out << "Tabelas legais pendentes:" << (referenceData.empty() ? " nenhuma" : "") << '\n';
    for (const auto& pending : referenceData) out << "  " << pending.fileName << '\n';
    for (const auto& warning : status.warnings) out << "Atenção: " << warning << '\n';
}

void Demo(const ConnectionSettings& settings, const std::string& competence, std::ostream& out) {
    std::error_code error;
    if (!settings.IsRemote() && !std::filesystem::exists(settings.database, error)) {
        // A new demo database gets its demo company, to be worked in at once.
        DemoData(settings, kColaboradoresDemo, competence, out);
        out << "Banco de demonstração criado em " << settings.database << " (versão " << LatestVersion(settings)
            << ").\n";
        return;
    }
    const bool changed = BringUpToDate(settings, out);
    out << "Banco de demonstração " << (changed ? "atualizado" : "já atualizado") << " em " << settings.database
        << " (versão " << LatestVersion(settings) << ").\n";
}

}  // namespace pm::cli
