#pragma once
#include <iosfwd>

#include "platform/db/ConnectionSettings.h"

namespace pm::cli {

// The database commands of the host. Each writes what it did to `out` and throws pm::Error with a
// clear message when it cannot do it.

// Creates a new database with every migration applied; an existing file is refused. With
// `withReferenceData` it also loads the statutory tables shipped with the module.
void DbCreate(const ConnectionSettings& settings, bool withReferenceData, std::ostream& out);
// Applies the migrations the database lacks.
void DbUpgrade(const ConnectionSettings& settings, std::ostream& out);
// The database, its version, the migrations applied and those pending.
void DbStatus(const ConnectionSettings& settings, std::ostream& out);
// Creates the demo database (with the demo company), or brings an existing one up to date, with
// the reference data.
void Demo(const ConnectionSettings& settings, std::ostream& out);

}  // namespace pm::cli
