/*
 * Derives from the engine's description of a column the kind its values are read as and its length
 * in characters, and finds columns by name.
 */
#include "platform/db/DbColumn.h"

#include "platform/db/SqlIdentifier.h"

namespace pm {

namespace {

constexpr unsigned kUtf8BytesPerCharacter = 4;
constexpr unsigned kCharsetUtf8 = 4;

}  // namespace

DbValue::Kind DbColumn::NaturalKind() const {
    switch (type) {
        case DbType::Char:
        case DbType::Varchar:
        case DbType::Blob: return DbValue::Kind::Text;
        case DbType::SmallInt:
        case DbType::Integer:
        case DbType::BigInt:
            if (scale == 0) return DbValue::Kind::Integer;
            // Scale -2 or -4 gives Currency; -6 has too many decimals for it and gives Decimal.
            return scale >= -4 ? DbValue::Kind::Currency : DbValue::Kind::Decimal;
        case DbType::Float:
        case DbType::Double: return DbValue::Kind::Double;
        case DbType::Date: return DbValue::Kind::Date;
        case DbType::Time: return DbValue::Kind::Time;
        case DbType::Timestamp: return DbValue::Kind::Timestamp;
        case DbType::Boolean: return DbValue::Kind::Flag;
        case DbType::Null:
        case DbType::Other: return DbValue::Kind::Null;
    }
    return DbValue::Kind::Null;
}

unsigned DbColumn::MaxCharacters() const {
    if (type != DbType::Char && type != DbType::Varchar) return 0;
    // The length is in bytes and allows four for each UTF-8 character, so 240 bytes is a limit of
    // 60. Other character sets count as one byte per character.
    return charSet == kCharsetUtf8 ? length / kUtf8BytesPerCharacter : length;
}

int IndexOfColumn(const std::vector<DbColumn>& columns, std::string_view name) {
    // When two columns share a name, the first one wins.
    for (size_t i = 0; i < columns.size(); ++i)
        if (SameIdentifier(columns[i].name, name)) return static_cast<int>(i);
    return -1;
}

}  // namespace pm
