#include "platform/db/ReferenceData.h"

#include <string>

#include "platform/db/Attachment.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Migrator.h"
#include "platform/db/SqlScript.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace pm {

void LoadReferenceData(Attachment& attachment, const std::vector<MigrationScript>& scripts) {
    Transaction transaction(attachment, {});
    for (const MigrationScript& script : scripts) {
        const std::vector<ScriptStatement> statements = SplitSqlScript(script.text);
        for (size_t i = 0; i < statements.size(); ++i) {
            const ScriptStatement& statement = statements[i];
            try {
                transaction.Execute(statement.text, {});
            } catch (const Error& e) {
                const auto* engine = dynamic_cast<const EDatabaseError*>(&e);
                throw EMigrationError("dados de referência " + script.fileName + ", comando " + std::to_string(i + 1) +
                                          " (linha " + std::to_string(statement.line) + ") falhou: " +
                                          statement.FirstLine() + ": " + e.what(),
                                      engine ? engine->EngineCodes() : std::vector<intptr_t>{}, statement.text);
            }
        }
    }
    transaction.Commit();
}

}  // namespace pm
