#pragma once

namespace pm {

class TSQLMGR;
class TSQLMGRPool;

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

}  // namespace pm
