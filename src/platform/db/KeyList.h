#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/DbValue.h"

namespace pm {

class Statement;
class Transaction;
struct DbRows;

// The rows of many keys of several columns (company and employee, say) reached by one statement
// instead of one per key. Where the statement holds kMarker, each run has
// "((A = ? and B = ?) or (A = ? and B = ?) ...)": the engine looks every key up in the index
// (a column's "in" list would use the index only up to the column before it). Keys go in runs of
// a fixed size, the last key repeated to fill a run, so that two prepared texts (the run's and
// the single key's) serve any number of keys.
class KeyList {
public:
    static constexpr std::string_view kMarker = "{keys}";

    // The key's columns as the statement names them (with the table's alias, if any).
    explicit KeyList(std::vector<std::string> columns);

    // A key: one value per column.
    void Add(DbParams key);
    bool Empty() const { return keys_.empty(); }
    size_t Size() const { return keys_.size(); }

    // Runs `sql` over every key; `before` binds the markers ahead of kMarker, `after` those behind it.
    // The rows changed in all.
    uint64_t Execute(Transaction& transaction, std::string_view sql, const DbParams& before = {},
                     const DbParams& after = {}) const;
    // The rows of `sql` over every key, run after run: a key added twice may bring its rows twice.
    DbRows Query(Transaction& transaction, std::string_view sql, const DbParams& before = {},
                 const DbParams& after = {}) const;

private:
    void EachRun(Transaction& transaction, std::string_view sql, const DbParams& before, const DbParams& after,
                 const std::function<void(Statement&, const DbParams&)>& run) const;

    std::vector<std::string> columns_;
    std::vector<DbParams> keys_;
};

}  // namespace pm
