#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/db/DbColumn.h"
#include "platform/db/DbValue.h"

namespace pm {

class TDAOFactory;

// A column of the cursor's current row. Reading a row-less cursor gives null. Setting works
// while the cursor edits or appends, converting at once to the column's type: a text that is not
// a number for a numeric column, or longer than a text column, throws EConvertError there.
// Valid until the cursor is opened again.
class TDAOField {
public:
    const std::string& FieldName() const;
    const DbColumn& Column() const;
    const DbValue& Value() const;
    bool IsNull() const { return Value().IsNull(); }
    std::string AsString() const { return Value().AsString(); }
    int32_t AsInteger() const { return Value().AsInt32(); }
    int64_t AsLargeInt() const { return Value().AsInt64(); }
    Currency AsCurrency() const { return Value().AsCurrency(); }
    TDateTime_VEK AsDate() const { return Value().AsDate(); }
    DbTimestamp AsDateTime() const { return Value().AsTimestamp(); }
    // 'TRUE' / 'FALSE'.
    bool AsFlag() const { return Value().AsFlag(); }
    double AsFloat() const { return Value().AsDouble(); }

    void SetValue(const DbValue& value);
    // An empty text clears a column that is not a text.
    void SetAsString(std::string_view text);
    void SetAsInteger(int64_t value) { SetValue(value); }
    void SetAsCurrency(Currency value) { SetValue(value); }
    void SetAsDate(const TDateTime_VEK& date) { SetValue(date); }
    void SetAsDateTime(DbTimestamp timestamp) { SetValue(timestamp); }
    void SetAsFlag(bool flag) { SetValue(flag); }
    void Clear() { SetValue(DbValue()); }

private:
    friend class TDAOFactory;
    TDAOField(TDAOFactory* cursor, size_t index) : cursor_(cursor), index_(index) {}
    TDAOFactory* cursor_;
    size_t index_;
};

}  // namespace pm
