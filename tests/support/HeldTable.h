#pragma once
#include <string>
#include <string_view>

#include "platform/db/DbContext.h"
#include "platform/db/Transaction.h"

namespace pm {
class THostContext;
}

namespace pm::test {

class TestDatabase;

// Every row written into a table from now on fails as a row held by another workstation does: a
// trigger on the table touches a row that another connection holds, and the host works on a
// connection that does not wait for it (as if its lock timeout had passed). One per database. The host gets its connection back
// and the row is released when the object goes; screens that take the host's connection are
// opened after it.
class HeldTable {
public:
    HeldTable(TestDatabase& db, THostContext& host, std::string_view table);
    ~HeldTable();
    HeldTable(const HeldTable&) = delete;
    HeldTable& operator=(const HeldTable&) = delete;

    // How a script fails when its statement `command` (from 1) is an audit entry and TLOG_EVENTOS is held.
    static std::string AuditEntryFailure(int command);

private:
    THostContext& host_;
    DbContext* previous_;
    DbContext waiting_;
    DbContext other_;
    Transaction holding_;
};

}  // namespace pm::test
