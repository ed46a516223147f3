#pragma once
#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace pm {

class Statement;
class Transaction;

// The statements an attachment has prepared, by their SQL text: the same text runs again without
// being prepared again, in whichever transaction of the attachment. The least recently used goes
// past kMaxStatements, so that texts built with values in them cannot fill it; a statement that
// changes the schema empties it (the engine would keep the old tables in the statements prepared
// before), and the attachment empties it before it closes.
class StatementCache {
public:
    static constexpr size_t kMaxStatements = 256;

    StatementCache();
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;
    ~StatementCache();

    // The statement of `sql`, set to run in `transaction`; one that is no select, insert, update,
    // delete, procedure call or savepoint is prepared each time and not kept. The caller may keep it past a
    // later call that drops it from the cache.
    std::shared_ptr<Statement> Prepared(Transaction& transaction, std::string_view sql);
    void Clear();
    size_t Size() const { return bySql_.size(); }

private:
    // Looks a text up without copying it: the lookup runs once per statement executed.
    struct SqlHash {
        using is_transparent = void;
        size_t operator()(std::string_view sql) const noexcept { return std::hash<std::string_view>{}(sql); }
    };
    using Order = std::list<std::shared_ptr<Statement>>;  // the most recently used first
    Order order_;
    std::unordered_map<std::string, Order::iterator, SqlHash, std::equal_to<>> bySql_;
};

}  // namespace pm
