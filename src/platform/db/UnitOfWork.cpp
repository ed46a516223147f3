#include "platform/db/UnitOfWork.h"

#include "platform/core/Error.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/PendingWriter.h"

namespace pm {

UnitOfWork::UnitOfWork(DbContext& db) { transaction_.emplace(db.Connection(), db.WriteOptions()); }

UnitOfWork::UnitOfWork(PendingWriter& writer) : writer_(&writer), counter_(&writer.EnterUnit()) {}

UnitOfWork::~UnitOfWork() {
    if (writer_ != nullptr) {
        Leave();
        if (!committed_) writer_->UndoPending();
        return;
    }
    if (!transaction_->IsActive()) return;
    try {
        transaction_->Rollback();
    } catch (...) {
        // The connection is gone: the engine has already undone the work, and the error that
        // left the unit is the one to report.
    }
}

void UnitOfWork::Leave() {
    if (!open_) return;
    open_ = false;
    counter_->LeaveUnit();
}

Transaction& UnitOfWork::Work() { return writer_ != nullptr ? writer_->WorkTransaction() : *transaction_; }

uint64_t UnitOfWork::Execute(std::string_view sql, const DbParams& params) { return Work().Execute(sql, params); }

DbRows UnitOfWork::Query(std::string_view sql, const DbParams& params) { return Work().Query(sql, params); }

void UnitOfWork::Commit() {
    if (writer_ == nullptr) {
        transaction_->Commit();
        return;
    }
    if (!open_) throw Error("a unidade de gravação já foi encerrada");
    Leave();
    writer_->CommitPending();
    committed_ = true;
}

Transaction& UnitOfWork::TransacaoPendente(PendingWriter& writer) { return writer.WorkTransaction(); }

}  // namespace pm
