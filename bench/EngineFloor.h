#pragma once
#include <memory>
#include <string>
#include <vector>

namespace pm {
class Attachment;
class Transaction;
}

namespace pm::bench {

// The rows a database holds beyond a fresh one of the same schema, per table, laid out as the
// engine's own insert messages: what the fastest possible writer would send for them. Insert()
// writes them with one prepared insert per table, bound straight from those messages: in one
// transaction, the engine's floor for that work.
class EngineFloor {
public:
    // Reads the rows of `written` that `fresh` does not hold (both of the same migrations); `fresh`
    // describes the messages and stays open while the object is used.
    EngineFloor(Attachment& written, Attachment& fresh);
    ~EngineFloor();
    EngineFloor(const EngineFloor&) = delete;
    EngineFloor& operator=(const EngineFloor&) = delete;

    size_t Tables() const { return tables_.size(); }
    size_t Rows() const;
    // The tables written that the floor leaves out (they have BLOB columns).
    const std::vector<std::string>& Skipped() const { return skipped_; }
    // Inserts the rows in `transaction`, of a database of the same migrations.
    void Insert(Transaction& transaction) const;
    // Inserts the rows in `commits` transactions of `db`, each holding an equal share of every table
    // (by employee where a table leads with BDCODEMP, BDCODCOL): the floor of a writer that must land
    // its batches whole as often as the general run's batch rule does.
    void InsertCommitting(Attachment& db, int commits) const;

private:
    struct Table;
    std::vector<std::unique_ptr<Table>> tables_;
    std::vector<std::string> skipped_;
};

}  // namespace pm::bench
