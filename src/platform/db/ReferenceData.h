#pragma once
#include <vector>

namespace pm {

class Attachment;
struct MigrationScript;

// Loads the reference data shipped with the module (db/seed: statutory tables) into a database whose
// schema is up to date. All scripts run in one transaction: the data lands whole or not at all, and a
// failing statement throws EMigrationError naming the file, the statement and the engine's message.
// The scripts are "update or insert ... matching", so loading twice changes nothing.
void LoadReferenceData(Attachment& attachment, const std::vector<MigrationScript>& scripts);

}  // namespace pm
