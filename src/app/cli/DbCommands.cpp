#include "app/cli/DbCommands.h"

#include <filesystem>
#include <ostream>

#include "app/cli/DemoDataCommand.h"
#include "platform/db/Attachment.h"
#include "platform/db/EmbeddedMigrations.h"
#include "platform/db/Migrator.h"
#include "platform/db/ReferenceData.h"

namespace pm::cli {

namespace {

int LatestVersion(Attachment& attachment) { return Migrator(attachment, EmbeddedMigrations()).Status().currentVersion; }

std::vector<MigrationScript> ApplyAll(Attachment& attachment, std::ostream& out) {
    return Migrator(attachment, EmbeddedMigrations()).Upgrade([&](const MigrationScript& script) {
        out << "  aplicada " << script.fileName << '\n';
    });
}

void LoadSeed(Attachment& attachment, std::ostream& out) {
    LoadReferenceData(attachment, EmbeddedSeed());
    out << "Tabelas legais carregadas:";
    for (const auto& script : EmbeddedSeed()) out << ' ' << script.name;
    out << '\n';
}

}  // namespace

void DbCreate(const ConnectionSettings& settings, bool withReferenceData, std::ostream& out) {
    Attachment attachment = Attachment::Create(settings);
    out << "Banco de dados criado: " << settings.database << '\n';
    ApplyAll(attachment, out);
    if (withReferenceData) LoadSeed(attachment, out);
    out << "Versão atual: " << LatestVersion(attachment) << '\n';
}

void DbUpgrade(const ConnectionSettings& settings, std::ostream& out) {
    Attachment attachment = Attachment::Open(settings);
    out << "Banco de dados: " << settings.database << '\n';
    if (ApplyAll(attachment, out).empty())
        out << "Nada a aplicar: o banco já está na versão " << LatestVersion(attachment) << ".\n";
    else
        out << "Versão atual: " << LatestVersion(attachment) << '\n';
}

void DbStatus(const ConnectionSettings& settings, std::ostream& out) {
    Attachment attachment = Attachment::Open(settings);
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
    for (const auto& warning : status.warnings) out << "Atenção: " << warning << '\n';
}

void Demo(const ConnectionSettings& settings, std::ostream& out) {
    std::error_code error;
    if (!settings.IsRemote() && !std::filesystem::exists(settings.database, error)) {
        {
            Attachment attachment = Attachment::Create(settings);
            ApplyAll(attachment, out);
            LoadSeed(attachment, out);
            out << "Banco de demonstração criado em " << settings.database << " (versão " << LatestVersion(attachment)
                << ").\n";
        }
        // A new demo database gets its demo company, to be worked in at once.
        DemoData(settings, kColaboradoresDemo, {}, out);
        return;
    }
    Attachment attachment = Attachment::Open(settings);
    bool changed = !ApplyAll(attachment, out).empty();
    LoadSeed(attachment, out);
    out << "Banco de demonstração " << (changed ? "atualizado" : "já atualizado") << " em " << settings.database
        << " (versão " << LatestVersion(attachment) << ").\n";
}

}  // namespace pm::cli
