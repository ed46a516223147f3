#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/db/DbValue.h"
#include "platform/db/MigrationScript.h"

namespace pm {

class Attachment;

struct AppliedMigration {
    int version = 0;
    std::string name;
    std::string checksum;
    DbTimestamp appliedAt;
};

struct MigrationStatus {
    int currentVersion = 0;  // the highest version applied, 0 for a database without migrations
    std::vector<AppliedMigration> applied;
    std::vector<MigrationScript> pending;
    // Applied migrations whose file changed since, or that this program does not know.
    std::vector<std::string> warnings;
};

// Brings a database's schema to the program's migrations. Each migration runs in one transaction
// together with its row in PM_SCHEMA_VERSION: it lands whole or not at all, and a database is always
// at the version of its last whole migration.
//
// The engine runs DDL at commit, so data statements cannot use a table or column created or changed
// earlier in the same transaction. A migration that needs such data (seed rows of a new table) puts
// them in a migration of its own; the error message says so when a migration trips on it.
class Migrator {
public:
    static constexpr const char* kVersionTable = "PM_SCHEMA_VERSION";

    // Error when two scripts share a version.
    Migrator(Attachment& attachment, std::vector<MigrationScript> scripts);

    MigrationStatus Status();
    // Applies the pending migrations in version order and returns them. A failing one throws
    // EMigrationError naming the file, the statement's number, line and first line and the engine's
    // message; the migrations before it stay applied. A database newer than the program, or a
    // pending migration older than the database's version, is refused before anything runs.
    std::vector<MigrationScript> Upgrade(const std::function<void(const MigrationScript&)>& onApplied = {});

private:
    bool HasVersionTable();
    void CreateVersionTable();
    void Apply(const MigrationScript& script);

    Attachment* attachment_;
    std::vector<MigrationScript> scripts_;
};

}  // namespace pm
