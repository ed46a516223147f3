/*
 * Runs one statement over many keys by replacing its marker with a group of key comparisons, a run
 * of keys at a time. EachRun builds the text and the parameters of each run, gets the statement
 * from the transaction and hands both to a callback; Execute sums the changed rows there and Query
 * joins the rows. With no keys nothing runs, and the results are zero and an empty DbRows.
 */
#include "platform/db/KeyList.h"

#include "platform/core/Error.h"
#include "platform/db/DbRows.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace pm {

namespace {

// A run holds up to a general run's batch; a single key (an employee's own screen) runs alone. Each
// size is one more text to prepare, and preparing one of many keys costs more than running it.
constexpr size_t kRunSize = 32;

// 34 keys make two runs of 32, the second with 2 keys and the last repeated 30 times; 33 keys make
// a run of 32 and a run of 1.
size_t RunSize(size_t left) { return left == 1 ? 1 : kRunSize; }

}  // namespace

KeyList::KeyList(std::vector<std::string> columns) : columns_(std::move(columns)) {
    if (columns_.empty()) throw Error("KeyList: a key needs at least one column");
}

void KeyList::Add(DbParams key) {
    // EachRun binds values by position, so a key of another length would shift all the values
    // after it.
    if (key.size() != columns_.size())
        throw Error("KeyList: a key of " + std::to_string(key.size()) + " values for " + std::to_string(columns_.size()) +
                    " columns");
    keys_.push_back(std::move(key));
}

void KeyList::EachRun(Transaction& t, std::string_view sql, const DbParams& before, const DbParams& after,
                      const std::function<void(Statement&, const DbParams&)>& run) const {
    // Checked before the loop, so a statement without exactly one marker throws even when there
    // are no keys.
    const size_t marker = sql.find(kMarker);
    if (marker == std::string_view::npos || sql.find(kMarker, marker + 1) != std::string_view::npos)
        throw Error("KeyList: the statement must name the keys once: " + std::string(sql));
    std::string branch = "(";
    for (size_t c = 0; c < columns_.size(); ++c) branch += (c ? " and " : "") + columns_[c] + " = ?";
    branch += ")";
    for (size_t first = 0; first < keys_.size();) {
        const size_t size = RunSize(keys_.size() - first);
        std::string text(sql.substr(0, marker));
        // The outer parentheses keep the "or" chain together when the statement has other
        // conditions joined by "and".
        text += "(";
        DbParams params = before;
        for (size_t i = 0; i < size; ++i) {
            text += (i ? " or " : "") + branch;
            // Past the end the last key is taken again; a repeated "or" branch matches the same
            // rows, so none is returned or changed twice within the run.
            const DbParams& key = keys_[std::min(first + i, keys_.size() - 1)];
            params.insert(params.end(), key.begin(), key.end());
        }
        text += ")";
        text += sql.substr(marker + kMarker.size());
        params.insert(params.end(), after.begin(), after.end());
        run(*t.Prepared(text), params);
        first += size;
    }
}

uint64_t KeyList::Execute(Transaction& t, std::string_view sql, const DbParams& before, const DbParams& after) const {
    uint64_t changed = 0;
    EachRun(t, sql, before, after, [&](Statement& s, const DbParams& params) { changed += s.Execute(params); });
    return changed;
}

DbRows KeyList::Query(Transaction& t, std::string_view sql, const DbParams& before, const DbParams& after) const {
    DbRows all;
    EachRun(t, sql, before, after, [&](Statement& s, const DbParams& params) {
        DbRows rows = s.Query(params);
        // The first run supplies the column descriptions; later runs add only rows.
        if (all.columns.empty()) all.columns = std::move(rows.columns);
        for (DbRow& row : rows.rows) all.rows.push_back(std::move(row));
    });
    return all;
}

}  // namespace pm
