#pragma once
#include <memory>
#include <vector>

#include "platform/db/Statement.h"

namespace pm {

// The rows of an open select, fetched one at a time. Defined in Statement.cpp, beside the
// statement's output message that it reads.
class ResultSet {
public:
    ResultSet(ResultSet&&) noexcept;
    ResultSet& operator=(ResultSet&&) noexcept;
    ~ResultSet();

    // Moves to the next row; false after the last.
    bool Next();
    const DbRow& Row() const { return row_; }
    const std::vector<DbColumn>& Columns() const;
    void Close();

private:
    friend class Statement;
    struct Cursor;
    ResultSet(std::shared_ptr<Statement::Impl> statement, std::unique_ptr<Cursor> cursor);

    std::shared_ptr<Statement::Impl> statement_;
    std::unique_ptr<Cursor> cursor_;
    DbRow row_;
};

}  // namespace pm
