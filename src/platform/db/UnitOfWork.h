#pragma once
#include <cstdint>
#include <string_view>

#include "platform/db/DbValue.h"
#include "platform/db/Transaction.h"

namespace pm {

class DbContext;
struct DbRows;

// One piece of writing over the connection, in a transaction that waits for a row another
// workstation holds only up to the connection's lock timeout. What runs in it lands on Commit,
// whole; a unit left without Commit (an exception, an early return) is rolled back, and its
// destructor never throws.
class UnitOfWork {
public:
    explicit UnitOfWork(DbContext& db);
    UnitOfWork(const UnitOfWork&) = delete;
    UnitOfWork& operator=(const UnitOfWork&) = delete;
    ~UnitOfWork();

    uint64_t Execute(std::string_view sql, const DbParams& params = {});
    DbRows Query(std::string_view sql, const DbParams& params = {});
    // Throws when the engine refuses the commit; the work is then rolled back with the unit.
    void Commit();
    // The unit's transaction, for the writers that take one (managers, event generators): what
    // they write lands with the unit.
    Transaction& Transacao() { return transaction_; }

private:
    Transaction transaction_;
};

}  // namespace pm
