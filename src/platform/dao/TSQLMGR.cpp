#include "platform/dao/TSQLMGR.h"

#include <utility>

#include "platform/db/DbContext.h"

namespace pm {

TSQLMGRHandle TSQLMGR::getSQLMgr_do_Pool(DbContext& db) { return db.UseService<TSQLMGRPool>().Take(); }

void TSQLMGR::devolveSQLMgr_Pool(TSQLMGRHandle& handle) { handle.Release(); }

TSQLMGRHandle::TSQLMGRHandle(TSQLMGRHandle&& other) noexcept
    : pool_(std::exchange(other.pool_, nullptr)), executor_(std::exchange(other.executor_, nullptr)) {}

TSQLMGRHandle& TSQLMGRHandle::operator=(TSQLMGRHandle&& other) noexcept {
    if (this != &other) {
        Release();
        pool_ = std::exchange(other.pool_, nullptr);
        executor_ = std::exchange(other.executor_, nullptr);
    }
    return *this;
}

void TSQLMGRHandle::Release() {
    if (executor_) pool_->GiveBack(executor_);
    executor_ = nullptr;
    pool_ = nullptr;
}

TSQLMGRHandle TSQLMGRPool::Take() {
    if (idle_.empty()) {
        executors_.push_back(std::make_unique<TSQLMGR>(*db_));
        idle_.push_back(executors_.back().get());
    }
    TSQLMGR* executor = idle_.back();
    idle_.pop_back();
    return TSQLMGRHandle(this, executor);
}

void TSQLMGRPool::GiveBack(TSQLMGR* executor) {
    executor->Close();
    executor->SetCompentencia(0);
    idle_.push_back(executor);
}

}  // namespace pm
