#pragma once
#include <memory>
#include <vector>

#include "platform/dao/TDAOFactory.h"

namespace pm {

class TSQLMGRPool;
class TSQLMGRHandle;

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

// A lent executor. Given back closed: rows dropped, competence cleared, and what it wrote without
// committing undone.
class TSQLMGRHandle {
public:
    TSQLMGRHandle() = default;
    TSQLMGRHandle(TSQLMGRHandle&& other) noexcept;
    TSQLMGRHandle& operator=(TSQLMGRHandle&& other) noexcept;
    TSQLMGRHandle(const TSQLMGRHandle&) = delete;
    TSQLMGRHandle& operator=(const TSQLMGRHandle&) = delete;
    ~TSQLMGRHandle() { Release(); }

    TSQLMGR* operator->() const { return executor_; }
    TSQLMGR& operator*() const { return *executor_; }
    TSQLMGR* get() const { return executor_; }
    explicit operator bool() const { return executor_ != nullptr; }
    void Release();

private:
    friend class TSQLMGRPool;
    TSQLMGRHandle(TSQLMGRPool* pool, TSQLMGR* executor) : pool_(pool), executor_(executor) {}
    TSQLMGRPool* pool_ = nullptr;
    TSQLMGR* executor_ = nullptr;
};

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
