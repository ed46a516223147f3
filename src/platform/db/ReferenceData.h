#pragma once
#include <vector>

namespace pm {

class Attachment;
struct MigrationScript;

// Loads the reference data shipped with the module (db/seed: statutory tables) into a database whose
// schema is up to date, and records each file with its fingerprint in PM_REFERENCE_DATA. All scripts run
// in one transaction with their records: the data lands whole or not at all, and a failing statement
// throws EMigrationError naming the file, the statement and the engine's message. The scripts are
// "update or insert ... matching", so loading twice changes nothing. A row another connection holds is
// waited for up to the settings' lock timeout.
void LoadReferenceData(Attachment& attachment, const std::vector<MigrationScript>& scripts);

// The scripts the database lacks: never loaded, or changed since they were (all of them in a database
// older than the record).
std::vector<MigrationScript> PendingReferenceData(Attachment& attachment, const std::vector<MigrationScript>& scripts);

}  // namespace pm
