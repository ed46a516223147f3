#include "platform/dao/TSQLMGRHandle.h"

#include <utility>

#include "platform/dao/TSQLMGRPool.h"

namespace pm {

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

}  // namespace pm
