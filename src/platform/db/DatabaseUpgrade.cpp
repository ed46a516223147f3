/*
 * Opens a database, works out which migrations and reference data it lacks, and applies them. The
 * constructor does the reading and keeps the connection. Run then either changes a server database
 * through that same connection or works on a copy of an embedded file while the connection holds
 * the original. The copy replaces the original only after it is flushed and the original is found
 * unchanged.
 */
#include "platform/db/DatabaseUpgrade.h"

#include <filesystem>

#include "platform/db/DatabaseFiles.h"
#include "platform/db/MadePaths.h"
#include "platform/db/DbRows.h"
#include "platform/db/DbContext.h"
#include "platform/db/EConnectionError.h"
#include "platform/db/EDatabaseError.h"
#include "platform/db/EMigrationError.h"
#include "platform/db/ReferenceData.h"
#include "platform/db/Transaction.h"

namespace pm {

namespace fs = std::filesystem;

namespace {

Attachment Hold(const ConnectionSettings& settings) {
    // Only read until the copy is taken: with no clean-up of old record versions the file stays as it is.
    return settings.IsRemote() ? Attachment::Open(settings) : Attachment::Open(settings, {.noGarbageCollection = true});
}

// Whether the file changed since: an engine in classic mode lets other programs in beside us.
struct Stamp {
    uintmax_t size = 0;
    fs::file_time_type written;
    bool operator==(const Stamp&) const = default;
};

Stamp StampOf(const fs::path& file) { return {fs::file_size(file), fs::last_write_time(file)}; }

void RefuseOtherConnections(Attachment& attachment) {
    Transaction transaction(attachment, DbContext::ReadOptions());
    // Leaves out this connection and the engine's own system attachments, so a count above 0 means
    // another program.
    const DbRows others = transaction.Query(
        "select count(*) from MON$ATTACHMENTS where MON$ATTACHMENT_ID <> current_connection and MON$SYSTEM_FLAG = 0");
    transaction.Commit();
    if (others.rows.at(0).at(0).AsInt64() > 0)
        throw EConnectionError("o banco de dados " + attachment.Settings().database +
                               " está aberto por outro programa; feche-o antes de atualizar");
}

}  // namespace

DatabaseUpgrade::DatabaseUpgrade(const ConnectionSettings& settings, std::vector<MigrationScript> migrations,
                                 std::vector<MigrationScript> referenceData)
    : settings_(settings),
      migrations_(std::move(migrations)),
      referenceData_(std::move(referenceData)),
      held_(Hold(settings)) {
    if (!settings_.IsRemote()) dbfile::RemoveOrphans(settings_.database);
    // Not read again after the upgrade: currentVersion stays the version found here, which the
    // error text and the backup's name rely on.
    status_ = Migrator(held_, migrations_).Status();
    pendingReferenceData_ = pm::PendingReferenceData(held_, referenceData_);
}

void DatabaseUpgrade::Run(const std::function<void(const MigrationScript&)>& onApplied) {
    if (UpToDate()) {
        held_.Detach();
        return;
    }
    // Errors pass through as they are, since a database changed in place cannot be said to have
    // stayed as it was.
    if (settings_.IsRemote()) {
        Apply(held_, onApplied);
        held_.Detach();
        return;
    }
    try {
        RunOnCopy(onApplied);
    } catch (const std::exception& e) {
        // The new exception would lose the engine's codes, so they are carried over when there are
        // any.
        const auto* engine = dynamic_cast<const EDatabaseError*>(&e);
        throw EMigrationError(std::string(e.what()) + "; o banco de dados " + settings_.database +
                                  " ficou como estava (versão " + std::to_string(status_.currentVersion) + ")",
                              engine ? engine->EngineCodes() : std::vector<intptr_t>{});
    }
}

void DatabaseUpgrade::Apply(Attachment& attachment, const std::function<void(const MigrationScript&)>& onApplied) {
    Migrator(attachment, migrations_).Upgrade(onApplied);
    // Read again: a database older than the record of reference data has just got it.
    pendingReferenceData_ = pm::PendingReferenceData(attachment, referenceData_);
    if (!pendingReferenceData_.empty()) LoadReferenceData(attachment, pendingReferenceData_);
}

void DatabaseUpgrade::RunOnCopy(const std::function<void(const MigrationScript&)>& onApplied) {
    const fs::path file = settings_.database;
    RefuseOtherConnections(held_);
    // Taken before the copy starts, so that a write landing during the copy shows up in the later
    // comparison.
    const Stamp before = StampOf(file);
    dbfile::MadePaths made;
    ConnectionSettings copy = settings_;
    copy.database = dbfile::TemporaryName(file, "atualizando").string();
    made.AddFile(copy.database);
    fs::copy_file(file, copy.database);
    Attachment upgrading = Attachment::Open(copy);
    Apply(upgrading, onApplied);
    // Closed before the flush and the rename, so that the engine has finished with the copy under
    // its temporary name.
    upgrading.Detach();
    dbfile::SyncFile(copy.database);
    if (StampOf(file) != before)
        throw EConnectionError("o banco de dados " + settings_.database +
                               " foi alterado por outro programa durante a atualização");
    // The old file needs its second name before the rename takes the first one away. At version 7,
    // "a.fdb" is kept as "a.versao-7.fdb"; stopping between the two steps leaves the old database
    // in place.
    backup_ = dbfile::KeepAside(file, "versao-" + std::to_string(status_.currentVersion)).string();
    fs::rename(copy.database, file);
    made.Keep();
    dbfile::SyncFolder(file.parent_path());
    held_.Detach();
}

}  // namespace pm
