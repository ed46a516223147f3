/*
 * Loads seed scripts and decides which still need loading. Both sides meet in PM_REFERENCE_DATA:
 * loading writes each file's name and checksum there, and the pending check compares those with
 * the scripts at hand. Passing the pending list to the loader therefore leaves nothing pending
 * until a script changes.
 */
#include "platform/db/ReferenceData.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <string>

#include "platform/db/Attachment.h"
#include "platform/db/DbContext.h"
#include "platform/db/EDatabaseError.h"
#include "platform/db/EMigrationError.h"
#include "platform/db/MigrationScript.h"
#include "platform/db/SqlScript.h"
#include "platform/db/Transaction.h"
#include "platform/db/DbRows.h"

namespace pm {

// One commit after the last script covers everything, so an error in the third file also keeps the
// first two from landing.
void LoadReferenceData(Attachment& attachment, const std::vector<MigrationScript>& scripts) {
    Transaction transaction(attachment, DbContext::WriteOptions(attachment.Settings()));
    for (const MigrationScript& script : scripts) {
        const std::vector<ScriptStatement> statements = SplitSqlScript(script.text);
        for (size_t i = 0; i < statements.size(); ++i) {
            const ScriptStatement& statement = statements[i];
            try {
                transaction.Execute(statement.text, {});
            } catch (const Error& e) {
                // Engine codes exist only on database errors; other errors are rethrown with an
                // empty list. Statement numbers count from 1, so index 0 is reported as "comando
                // 1".
                const auto* engine = dynamic_cast<const EDatabaseError*>(&e);
                throw EMigrationError("dados de referência " + script.fileName + ", comando " + std::to_string(i + 1) +
                                          " (linha " + std::to_string(statement.line) + ") falhou: " +
                                          statement.FirstLine() + ": " + e.what(),
                                      engine ? engine->EngineCodes() : std::vector<intptr_t>{}, statement.text);
            }
        }
        // Matching on the file name keeps one row per file: reloading a changed script replaces
        // its checksum and time.
        transaction.Execute("update or insert into PM_REFERENCE_DATA (FILE_NAME, CHECKSUM, LOADED_AT) "
                            "values (?, ?, current_timestamp) matching (FILE_NAME)",
                            {script.fileName, script.Checksum()});
    }
    transaction.Commit();
}

std::vector<MigrationScript> PendingReferenceData(Attachment& attachment, const std::vector<MigrationScript>& scripts) {
    std::map<std::string, std::string> loaded;
    Transaction transaction(attachment, DbContext::ReadOptions());
    // The system catalogue is asked first because selecting from a missing table would fail;
    // without the table the map stays empty and every script is pending.
    if (!transaction.Query("select 1 from RDB$RELATIONS where RDB$RELATION_NAME = ?", {"PM_REFERENCE_DATA"}).rows.empty())
        for (const auto& row : transaction.Query("select FILE_NAME, CHECKSUM from PM_REFERENCE_DATA").rows)
            loaded[row[0].AsString()] = row[1].AsString();
    transaction.Commit();
    std::vector<MigrationScript> pending;
    // The result keeps the order of the given scripts, which is also the order they will be run
    // in.
    std::copy_if(scripts.begin(), scripts.end(), std::back_inserter(pending), [&](const MigrationScript& script) {
        auto found = loaded.find(script.fileName);
        return found == loaded.end() || found->second != script.Checksum();
    });
    return pending;
}

}  // namespace pm
