/*
 * Builds a new database and returns it open, in one of two ways depending on whether the settings
 * name a server. A server database is created under its final name, filled, and dropped if the
 * fill throws. An embedded one is filled under a temporary name, flushed, and only then given its
 * real name, so each step must finish before the next starts.
 */
#include "platform/db/DatabaseCreation.h"

#include <unistd.h>

#include "platform/db/DatabaseFiles.h"
#include "platform/db/MadePaths.h"
#include "platform/db/EConnectionError.h"

namespace pm {

namespace {

Attachment CreateOnServer(const ConnectionSettings& settings, const DatabaseFill& fill) {
    Attachment attachment = Attachment::Create(settings);
    try {
        fill(attachment);
    } catch (...) {
        try {
            attachment.Drop();
        } catch (const Error&) {
            // The failure that stopped the creation is the one to report; the server keeps the rest.
        }
        throw;
    }
    return attachment;
}

}  // namespace

Attachment CreateDatabase(const ConnectionSettings& settings, const DatabaseFill& fill) {
    if (settings.IsRemote()) return CreateOnServer(settings, fill);
    if (settings.database.empty()) throw EConnectionError("nenhum banco de dados informado");
    namespace fs = std::filesystem;
    const fs::path target = settings.database;
    std::error_code error;
    if (fs::exists(target, error)) throw EConnectionError("o banco de dados " + settings.database + " já existe");

    dbfile::MadePaths made;
    made.MakeFolders(target.parent_path());
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    if (access(folder.c_str(), W_OK | X_OK) != 0)
        throw EConnectionError("sem permissão para criar o banco de dados " + settings.database);
    dbfile::RemoveOrphans(target);
    ConnectionSettings building = settings;
    building.database = dbfile::TemporaryName(target, "criando").string();
    // Registered before the engine creates the file, so that a failure in the creation itself or
    // in the fill still gets it cleaned up.
    made.AddFile(building.database);
    {
        // Written through to the disk once, at the end, instead of at every migration's commit.
        Attachment attachment = Attachment::Create(building, {.forcedWrites = false});
        fill(attachment);
    }
    // The building attachment is closed by now. This one turns forced writes on for later users,
    // and SyncFile then flushes what was written without them.
    Attachment::Open(building, {.turnOnForcedWrites = true}).Detach();
    dbfile::SyncFile(building.database);
    dbfile::PutInPlace(building.database, target);
    made.Keep();
    dbfile::SyncFolder(target.parent_path());
    return Attachment::Open(settings);
}

}  // namespace pm
