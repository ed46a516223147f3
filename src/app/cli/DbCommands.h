#pragma once
#include <iosfwd>
#include <string>

#include "platform/db/ConnectionSettings.h"

namespace pm {
class Attachment;
}

namespace pm::cli {

// The database commands of the host. Each writes what it did to `out` and throws pm::Error with a
// clear message when it cannot do it.

// Creates a new database with every migration applied; an existing file is refused. With
// `withReferenceData` it also loads the statutory tables shipped with the module. A new embedded file
// takes its name only once all of that is in: an interrupted or failed creation leaves nothing there.
void DbCreate(const ConnectionSettings& settings, bool withReferenceData, std::ostream& out);
// Applies the migrations and the reference data the database lacks. An embedded file is upgraded on a
// copy that replaces it only when whole; the file as it was is kept beside it, under the name written
// to `out`. A server database is to be backed up first: unless `confirmed` (--yes) the person is asked
// at the terminal (`in`); without a terminal the upgrade is refused.
void DbUpgrade(const ConnectionSettings& settings, bool confirmed, std::istream& in, std::ostream& out);
// The database, its version, the migrations applied and those pending, the reference data pending.
// A read-only file is read through a copy.
void DbStatus(const ConnectionSettings& settings, std::ostream& out);
// Creates the demo database (with the demo company of the competence "MM/YYYY", empty: the current
// month), or brings an existing one up to date.
void Demo(const ConnectionSettings& settings, const std::string& competence, std::ostream& out);

// The steps the demo commands share with these: every migration on a new database, the statutory
// tables, and bringing an existing database up to date as `db upgrade` does (false when it was; a server
// database that lacks something is refused and left to `db upgrade`).
void ApplyMigrations(Attachment& attachment, std::ostream& out);
void LoadStatutoryTables(Attachment& attachment, std::ostream& out);
bool BringUpToDate(const ConnectionSettings& settings, std::ostream& out);

}  // namespace pm::cli
