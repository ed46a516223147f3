/*
 * Resolves each field through its cursor by column index, so a field holds no value itself and
 * follows the cursor's current row.
 */
#include "platform/dao/TDAOField.h"

#include "platform/dao/TDAOFactory.h"

namespace pm {

const std::string& TDAOField::FieldName() const { return cursor_->columns_[index_].name; }

const DbColumn& TDAOField::Column() const { return cursor_->columns_[index_]; }

const DbValue& TDAOField::Value() const { return cursor_->CurrentValue(index_); }

void TDAOField::SetValue(const DbValue& value) { cursor_->SetCurrentValue(index_, value); }

void TDAOField::SetAsString(std::string_view text) {
    // For a numeric column "" becomes null, while "12" goes on as text for SetCurrentValue; a text
    // column is given "" itself, not null.
    if (text.empty() && Column().NaturalKind() != DbValue::Kind::Text)
        SetValue(DbValue());
    else
        SetValue(DbValue(text));
}

}  // namespace pm
