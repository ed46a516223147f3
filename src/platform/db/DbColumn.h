#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/DbValue.h"

namespace pm {

enum class DbType { Char, Varchar, SmallInt, Integer, BigInt, Float, Double, Date, Time, Timestamp, Blob, Boolean, Null, Other };

// One column of a statement's result (or one parameter), as the engine describes it.
struct DbColumn {
    std::string name;      // the name or alias the select gives it
    std::string field;     // the table column it reads; empty for an expression
    std::string relation;  // the table it reads; empty for an expression
    DbType type = DbType::Other;
    int subType = 0;       // blobs: 1 is text
    int scale = 0;         // exact numbers: minus the number of decimals
    unsigned length = 0;   // bytes
    unsigned charSet = 0;
    bool nullable = true;

    // The kind its values are read as: NUMERIC(18,4) and other scales up to four decimals as
    // Currency, integers as Integer, texts and text blobs as Text.
    DbValue::Kind NaturalKind() const;
    // Longest text in characters for CHAR / VARCHAR columns; 0 when not limited here.
    unsigned MaxCharacters() const;
};

// Index of a column by name (case-insensitive); -1 when absent.
int IndexOfColumn(const std::vector<DbColumn>& columns, std::string_view name);

}  // namespace pm
