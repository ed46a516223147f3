#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/db/Attachment.h"
#include "platform/db/MigrationScript.h"
#include "platform/db/Migrator.h"

namespace pm {

// Brings a database to the program's migrations and reference data. An embedded file is upgraded on a
// copy beside it, which takes the file's name only once every step has landed: an upgrade that fails or
// is interrupted (a crash, kill -9, a power cut) leaves the file as it was, and the next upgrade removes
// the copy it left. The file as it was stays beside it under a name of its own (Backup()). The file is
// held open from the start, so that no one changes it meanwhile. A server database is upgraded in
// place: backing it up is the server's business, to be asked of the person before.
class DatabaseUpgrade {
public:
    // Opens the database and reads what it lacks; EConnectionError when it cannot be opened.
    DatabaseUpgrade(const ConnectionSettings& settings, std::vector<MigrationScript> migrations,
                    std::vector<MigrationScript> referenceData);

    const MigrationStatus& Status() const { return status_; }
    // Before Run, what is to be loaded; after it, what was.
    const std::vector<MigrationScript>& PendingReferenceData() const { return pendingReferenceData_; }
    bool UpToDate() const { return status_.pending.empty() && pendingReferenceData_.empty(); }

    // Applies the pending migrations, each told to `onApplied` once it landed, then loads the pending
    // reference data, and closes the database. A failure throws, saying that the file stayed as it was.
    void Run(const std::function<void(const MigrationScript&)>& onApplied = {});
    // Where the file as it was before Run is kept; empty for a server database or when nothing ran.
    const std::string& Backup() const { return backup_; }

private:
    void Apply(Attachment& attachment, const std::function<void(const MigrationScript&)>& onApplied);
    void RunOnCopy(const std::function<void(const MigrationScript&)>& onApplied);

    ConnectionSettings settings_;
    std::vector<MigrationScript> migrations_;
    std::vector<MigrationScript> referenceData_;
    Attachment held_;
    MigrationStatus status_;
    std::vector<MigrationScript> pendingReferenceData_;
    std::string backup_;
};

}  // namespace pm
