/*
 * Replays the rows that a run added to a database as raw engine inserts, giving a floor to compare
 * the run with. The constructor compares the written database with a fresh one and keeps, for each
 * table it replays, the insert text, the engine's message layout and the added rows as message
 * bytes. Insert and InsertCommitting pass those bytes unchanged to statements prepared on a target
 * database. Reading and inserting share one layout, so the target needs the same tables and
 * columns as the two databases compared.
 */
#include "EngineFloor.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <optional>

#include "platform/core/Error.h"
#include "platform/db/Attachment.h"
#include "platform/db/DbRows.h"
#include "platform/db/FirebirdApi.h"
#include "platform/db/Status.h"
#include "platform/db/SqlIdentifier.h"
#include "platform/db/Transaction.h"

namespace pm::bench {

namespace {

using Row = std::vector<unsigned char>;

const TransactionOptions kReading{TransactionOptions::Isolation::Snapshot, true, 0};

// The engine's statement, freed with the object.
class RawStatement {
public:
    // The status member is declared before the handle and so is built first, which this
    // initializer relies on. The length 0 tells the engine that the text ends at its null
    // character.
    RawStatement(Attachment& db, Transaction& t, const std::string& sql)
        : handle_(db.Handle()->prepare(status_.get(), t.Handle(), 0, sql.c_str(), SQL_DIALECT_V6, 0)) {}
    // A successful free also gives up the interface. When it throws, the reference is still held
    // and is released here instead, and no exception leaves the destructor.
    ~RawStatement() {
        try {
            handle_->free(status_.get());
        } catch (const Firebird::FbException&) {
            handle_->release();
        }
    }
    RawStatement(const RawStatement&) = delete;
    RawStatement& operator=(const RawStatement&) = delete;
    Firebird::IStatement* operator->() { return handle_; }
    fb::Status& Status() { return status_; }

private:
    fb::Status status_;
    Firebird::IStatement* handle_;
};

// Clears what the engine leaves undefined in a message (past a text's length, under a null), so
// that equal rows are equal bytes.
void Normalize(Firebird::IMessageMetadata* layout, fb::Status& status, Row& row) {
    const unsigned count = layout->getCount(status.get());
    for (unsigned i = 0; i < count; ++i) {
        const unsigned offset = layout->getOffset(status.get(), i);
        const unsigned length = layout->getLength(status.get(), i);
        int16_t null = 0;
        std::memcpy(&null, row.data() + layout->getNullOffset(status.get(), i), sizeof null);
        // The lowest bit of the type only says whether the column accepts null, so it is masked
        // off before comparing.
        const bool varying = (layout->getType(status.get(), i) & ~1u) == SQL_VARYING;
        const unsigned size = varying ? length + sizeof(uint16_t) : length;
        // Stays 0 for a null, so the whole field is cleared. A VARCHAR of 10 bytes holding ABC has
        // size 12, two of them for the length, and used 5, so its last 7 bytes are cleared.
        unsigned used = 0;
        if (!null && varying) {
            uint16_t text = 0;
            std::memcpy(&text, row.data() + offset, sizeof text);
            used = sizeof text + text;
        } else if (!null) {
            used = size;
        }
        std::memset(row.data() + offset + used, 0, size - used);
    }
}

// Reads the rows in the layout of the insert's parameters instead of the select's own, so the
// engine converts them once here and the bytes can go straight back into the insert.
std::vector<Row> Fetch(Attachment& db, const std::string& select, Firebird::IMessageMetadata* layout) {
    Transaction t(db, kReading);
    RawStatement statement(db, t, select);
    fb::Status& status = statement.Status();
    Firebird::IResultSet* cursor = statement->openCursor(status.get(), t.Handle(), nullptr, nullptr, layout, 0);
    std::vector<Row> rows;
    Row buffer(layout->getMessageLength(status.get()));
    while (cursor->fetchNext(status.get(), buffer.data()) == Firebird::IStatus::RESULT_OK) {
        Normalize(layout, status, buffer);
        // The buffer is reused by the next fetch, so the list takes a copy, already normalized.
        rows.push_back(buffer);
    }
    cursor->close(status.get());
    return rows;
}

// The name goes into the text as it is; the constructor passes it through CheckedIdentifier first.
int64_t Count(Attachment& db, const std::string& table) {
    Transaction t(db, kReading);
    return t.Query("select count(*) from " + table).rows.at(0).at(0).AsInt64();
}

}  // namespace

// One table to replay. It owns a reference to the layout, and when keyed is true keys[r] belongs
// to rows[r]; otherwise keys stays empty.
struct EngineFloor::Table {
    std::string insert;
    Firebird::IMessageMetadata* layout = nullptr;
    std::vector<Row> rows;
    // Whose each row is, when the table leads with BDCODEMP, BDCODCOL (integers): a run's batch
    // lands every table's rows of its employees together.
    bool keyed = false;
    std::vector<std::pair<int32_t, int32_t>> keys;
    ~Table() {
        if (layout) layout->release();
    }
};

EngineFloor::EngineFloor(Attachment& written, Attachment& fresh) {
    try {
        Transaction catalog(fresh, kReading);
        // Takes the user's tables only: system relations carry a flag, and views have a stored
        // definition in RDB$VIEW_BLR.
        DbRows tables = catalog.Query(
            "select trim(RDB$RELATION_NAME) from RDB$RELATIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 "
            "and RDB$VIEW_BLR is null order by 1");
        for (const DbRow& tableRow : tables.rows) {
            const std::string name(CheckedIdentifier(tableRow[0].AsString()));
            // Equal counts are taken to mean that the run added nothing here, which spares reading
            // the table whole.
            if (Count(written, name) == Count(fresh, name)) continue;
            // Computed columns are left out because they cannot be inserted into. The order by
            // position also decides which two columns the keyed test below looks at.
            DbRows columns = catalog.Query(
                "select trim(F.RDB$FIELD_NAME) from RDB$RELATION_FIELDS F join RDB$FIELDS D on D.RDB$FIELD_NAME = "
                "F.RDB$FIELD_SOURCE where F.RDB$RELATION_NAME = ? and D.RDB$COMPUTED_BLR is null order by F.RDB$FIELD_POSITION",
                {name});
            std::string list, marks;
            for (const DbRow& column : columns.rows) {
                list += (list.empty() ? "" : ", ") + std::string(CheckedIdentifier(column[0].AsString()));
                marks += marks.empty() ? "?" : ", ?";
            }
            auto table = std::make_unique<Table>();
            table->insert = "insert into " + name + " (" + list + ") values (" + marks + ")";
            bool blob = false;
            {
                // Prepared only to learn the layout of its parameters; the statement is freed at
                // the end of the block, while the layout lives on under the table's own reference.
                RawStatement insert(fresh, catalog, table->insert);
                table->layout = insert->getInputMetadata(insert.Status().get());
                for (unsigned i = 0; i < table->layout->getCount(insert.Status().get()); ++i)
                    blob = blob || (table->layout->getType(insert.Status().get(), i) & ~1u) == SQL_BLOB;
            }
            // A row with a BLOB is not one message: the floor leaves such tables out (a cheaper floor).
            if (blob) {
                skipped_.push_back(name);
                continue;
            }
            if (columns.rows.size() >= 2 && columns.rows[0][0].AsString() == "BDCODEMP" &&
                columns.rows[1][0].AsString() == "BDCODCOL") {
                fb::Status status;
                // The types are checked as well as the names, because the keys are later copied
                // out of the rows as 32-bit integers.
                table->keyed = (table->layout->getType(status.get(), 0) & ~1u) == SQL_LONG &&
                               (table->layout->getType(status.get(), 1) & ~1u) == SQL_LONG;
            }
            const std::string select = "select " + list + " from " + name;
            // The rows of the fresh database are taken out once each; the rest keep the order written.
            std::map<Row, int> present;
            for (Row& row : Fetch(fresh, select, table->layout)) ++present[std::move(row)];
            for (Row& row : Fetch(written, select, table->layout)) {
                // Counting copies handles duplicates: a row found twice in the fresh database and
                // three times in the written one is kept once. Comparing bytes works because Fetch
                // has normalized both sides.
                auto found = present.find(row);
                if (found != present.end() && found->second > 0)
                    --found->second;
                else
                    table->rows.push_back(std::move(row));
            }
            if (table->keyed) {
                fb::Status status;
                const unsigned offsets[2] = {table->layout->getOffset(status.get(), 0), table->layout->getOffset(status.get(), 1)};
                for (const Row& row : table->rows) {
                    std::pair<int32_t, int32_t> key;
                    std::memcpy(&key.first, row.data() + offsets[0], sizeof key.first);
                    std::memcpy(&key.second, row.data() + offsets[1], sizeof key.second);
                    table->keys.push_back(key);
                }
            }
            tables_.push_back(std::move(table));
        }
    } catch (const Firebird::FbException& exception) {
        fb::Throw(exception);
    }
}

// Defined here, where Table is complete, as destroying the owned tables requires.
EngineFloor::~EngineFloor() = default;

size_t EngineFloor::Rows() const {
    size_t rows = 0;
    for (const auto& table : tables_) rows += table->rows.size();
    return rows;
}

// Inserts the same rows as Insert but spread over the given number of transactions, which it opens
// and commits itself. All rows are assigned to their commits before the first insert.
void EngineFloor::InsertCommitting(Attachment& db, int commits) const {
    if (commits < 1) throw Error("o piso precisa de ao menos uma transação");
    // Each commit holds its share of every table, as a run's batch does: the employees cut into
    // `commits` equal runs for the tables keyed by employee, the other tables' rows in equal runs
    // in the order written. Within a commit the tables keep Insert's order.
    std::vector<std::pair<int32_t, int32_t>> employees;
    // The sorted list without repeats gives each employee one position, shared by all the keyed
    // tables, and so the same commit in each of them.
    for (const auto& table : tables_) employees.insert(employees.end(), table->keys.begin(), table->keys.end());
    std::sort(employees.begin(), employees.end());
    employees.erase(std::unique(employees.begin(), employees.end()), employees.end());
    // For an index below count the result lies between 0 and commits - 1. With 10 employees and 3
    // commits, positions 0 to 3 go to commit 0, 4 to 6 to commit 1 and 7 to 9 to commit 2.
    const auto share = [commits](size_t index, size_t count) {
        return static_cast<int>(index * static_cast<size_t>(commits) / std::max<size_t>(count, 1));
    };
    // The rows of each commit, table by table in Insert's order.
    std::vector<std::vector<std::pair<size_t, size_t>>> chunks(static_cast<size_t>(commits));
    for (size_t i = 0; i < tables_.size(); ++i) {
        const Table& table = *tables_[i];
        for (size_t r = 0; r < table.rows.size(); ++r) {
            // The search finds the exact key, since the list was built from these same keys. A row
            // of another table is placed by its own index.
            const size_t employee = table.keyed ? static_cast<size_t>(std::lower_bound(employees.begin(), employees.end(),
                                                                                     table.keys[r]) - employees.begin())
                                                : r;
            chunks[static_cast<size_t>(share(employee, table.keyed ? employees.size() : table.rows.size()))].emplace_back(i, r);
        }
    }
    try {
        // Preparing needs an open transaction, so the first one starts here and also serves the
        // first chunk; the optional lets later chunks replace it.
        std::optional<Transaction> t(std::in_place, db);
        // Prepared once, executed in each transaction of the attachment.
        std::vector<std::unique_ptr<RawStatement>> inserts;
        for (const auto& table : tables_) inserts.push_back(std::make_unique<RawStatement>(db, *t, table->insert));
        for (size_t chunk = 0; chunk < chunks.size(); ++chunk) {
            if (chunk > 0) t.emplace(db);
            for (const auto& [i, r] : chunks[chunk])
                (*inserts[i])->execute(inserts[i]->Status().get(), t->Handle(), tables_[i]->layout,
                                       const_cast<unsigned char*>(tables_[i]->rows[r].data()), nullptr, nullptr);
            // A chunk without rows is committed too, so the number of transactions is always the
            // one asked for.
            t->Commit();
        }
    } catch (const Firebird::FbException& exception) {
        fb::Throw(exception);
    }
}

// Table by table: the order that keeps the engine's work per row least.
void EngineFloor::Insert(Transaction& t) const {
    // Each table's statement is freed before the next is prepared, and the commit stays with the
    // caller, who can time it apart.
    try {
        for (const auto& table : tables_) {
            RawStatement insert(t.Connection(), t, table->insert);
            for (const Row& row : table->rows)
                insert->execute(insert.Status().get(), t.Handle(), table->layout, const_cast<unsigned char*>(row.data()),
                                nullptr, nullptr);
        }
    } catch (const Firebird::FbException& exception) {
        fb::Throw(exception);
    }
}

}  // namespace pm::bench
