#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Errors.h"

namespace pm {

// The Portuguese message of an engine failure, chosen by its error codes, with the engine's own
// text as the detail: "Texto longo demais para o campo (detalhe: string right truncation ...)".
std::string EngineErrorMessage(const std::vector<intptr_t>& engineCodes, const std::string& engineText);

// A failure reported by the database engine. what() is a Portuguese message by the failure's kind
// (EngineErrorMessage); the codes let callers tell one failure from another without reading the text.
class EDatabaseError : public Error {
public:
    EDatabaseError(const std::string& message, std::vector<intptr_t> engineCodes = {}, std::string sql = {},
                   std::vector<std::pair<intptr_t, std::string>> engineArguments = {})
        : Error(message), engineCodes_(std::move(engineCodes)), sql_(std::move(sql)), engineArguments_(std::move(engineArguments)) {}

    // Engine error codes (isc_*) of the status vector, outermost first.
    const std::vector<intptr_t>& EngineCodes() const { return engineCodes_; }
    bool HasEngineCode(intptr_t code) const;
    // A table or column the statement names does not exist (or is not committed yet).
    bool IsUnknownObject() const;
    // A primary or unique key already holds the value.
    bool IsDuplicateKey() const;
    // A foreign key refused the change.
    bool IsForeignKeyViolation() const;
    // The table whose foreign key refused the change: on a delete, the table of the rows that
    // depend on the deleted ones; empty when the engine did not name it.
    std::string ForeignKeyTable() const;
    // The statement that failed, when there was one.
    const std::string& Sql() const { return sql_; }

private:
    std::vector<intptr_t> engineCodes_;
    std::string sql_;
    std::vector<std::pair<intptr_t, std::string>> engineArguments_;
};

// The row is locked by another workstation's open transaction (or changed by one that committed
// while we waited): the wait ended at the lock timeout instead of going on forever.
class ERecordInUse : public EDatabaseError {
public:
    static constexpr const char* kMessage = "registro em uso por outro usuário";

    explicit ERecordInUse(std::string engineDetail = {}, std::vector<intptr_t> engineCodes = {},
                          std::string sql = {})
        : ERecordInUse(kMessage, std::move(engineDetail), std::move(engineCodes), std::move(sql)) {}

    // The engine's own description of the conflict, for the technical log.
    const std::string& EngineDetail() const { return engineDetail_; }

protected:
    ERecordInUse(const std::string& message, std::string engineDetail, std::vector<intptr_t> engineCodes,
                 std::string sql)
        : EDatabaseError(message, std::move(engineCodes), std::move(sql)), engineDetail_(std::move(engineDetail)) {}

private:
    std::string engineDetail_;
};

// The row a cursor is saving was changed or removed by another workstation after the cursor read
// it: saving it would overwrite that work, so the save is refused.
class ERecordChanged : public ERecordInUse {
public:
    static constexpr const char* kMessage = "registro alterado ou excluído por outro usuário";

    explicit ERecordChanged(std::string sql = {}) : ERecordInUse(kMessage, {}, {}, std::move(sql)) {}
};

// The database could not be opened or created (missing, locked by another program, not a database,
// no permission, server unreachable, login refused). The message names the database, never the password.
class EConnectionError : public EDatabaseError {
public:
    using EDatabaseError::EDatabaseError;
};

// A migration could not be applied; the database stays at the version it had before that migration.
class EMigrationError : public EDatabaseError {
public:
    using EDatabaseError::EDatabaseError;
};

}  // namespace pm
