#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Error.h"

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

}  // namespace pm
