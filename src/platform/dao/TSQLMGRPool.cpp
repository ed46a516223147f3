#include "platform/dao/TSQLMGRPool.h"

namespace pm {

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
