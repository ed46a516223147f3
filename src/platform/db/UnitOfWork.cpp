#include "platform/db/UnitOfWork.h"

#include "platform/db/DbRows.h"
#include "platform/db/DbContext.h"

namespace pm {

UnitOfWork::UnitOfWork(DbContext& db) : transaction_(db.Connection(), db.WriteOptions()) {}

UnitOfWork::~UnitOfWork() {
    if (!transaction_.IsActive()) return;
    try {
        transaction_.Rollback();
    } catch (...) {
        // The connection is gone: the engine has already undone the work, and the error that
        // left the unit is the one to report.
    }
}

uint64_t UnitOfWork::Execute(std::string_view sql, const DbParams& params) { return transaction_.Execute(sql, params); }

DbRows UnitOfWork::Query(std::string_view sql, const DbParams& params) { return transaction_.Query(sql, params); }

void UnitOfWork::Commit() { transaction_.Commit(); }

}  // namespace pm
