#pragma once
#include <memory>

#include "platform/dao/TDAOFactory.h"
#include "platform/dao/TSQLMGRHandle.h"

namespace pm {

// An executor of SQL text in the database's dialect: a cursor without a table of its own. Its
// rows can still be edited and posted when its select reads one table.
class TSQLMGR : public TDAOFactory {
public:
    explicit TSQLMGR(DbContext& db, TComponent* owner = nullptr) : TDAOFactory(db, owner, false) {}

    static std::unique_ptr<TSQLMGR> CreateMgr(DbContext& db, TComponent* owner = nullptr) {
        return std::make_unique<TSQLMGR>(db, owner);
    }
    // Lends an executor of the connection's pool; the handle gives it back when it goes out of scope.
    static TSQLMGRHandle getSQLMgr_do_Pool(DbContext& db);
    // Gives the executor back now; the handle is empty afterwards.
    static void devolveSQLMgr_Pool(TSQLMGRHandle& handle);
};

}  // namespace pm
