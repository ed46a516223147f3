#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/dao/TSQLMGR.h"
#include "platform/dao/TSQLMGRHandle.h"

namespace pm {

// The executors of one connection (a DbContext service): an idle one is lent again before a new
// one is made. Every handle goes back before the connection closes.
class TSQLMGRPool {
public:
    explicit TSQLMGRPool(DbContext& db) : db_(&db) {}

    TSQLMGRHandle Take();
    size_t IdleCount() const { return idle_.size(); }
    size_t InUseCount() const { return executors_.size() - idle_.size(); }

private:
    friend class TSQLMGRHandle;
    void GiveBack(TSQLMGR* executor);

    DbContext* db_;
    std::vector<std::unique_ptr<TSQLMGR>> executors_;
    std::vector<TSQLMGR*> idle_;
};

}  // namespace pm
