#include "platform/db/Transaction.h"

#include <utility>

#include "platform/db/Attachment.h"
#include "platform/db/FirebirdApi.h"
#include "platform/db/ParameterBlock.h"
#include "platform/db/ReadScope.h"
#include "platform/db/Status.h"
#include "platform/db/SqlIdentifier.h"
#include "platform/db/Statement.h"
#include "platform/db/StatementCache.h"
#include "platform/core/Error.h"

namespace pm {
namespace {

// A reader that shares a scope's transaction only lets go of it: the scope ends it.
bool SoltaDoEscopo(const Transaction& transaction, Firebird::ITransaction*& handle) {
    if (!ReadScope::Joined(transaction, handle)) return false;
    std::exchange(handle, nullptr)->release();
    return true;
}

}  // namespace

Transaction::Transaction(Attachment& attachment, const TransactionOptions& options)
    : attachment_(&attachment), options_(options) {
    Start();
}

Transaction::Transaction(Transaction&& other) noexcept
    : attachment_(other.attachment_),
      options_(other.options_),
      handle_(std::exchange(other.handle_, nullptr)),
      antesDoCommit_(std::move(other.antesDoCommit_)),
      schemaChanged_(std::exchange(other.schemaChanged_, false)) {}

Transaction::~Transaction() {
    if (!handle_) return;
    try {
        Rollback();
    } catch (const Error&) {
        // The connection is gone: the engine has already undone the work.
    }
}

void Transaction::Start() {
    if (options_.readOnly && options_.isolation == TransactionOptions::Isolation::ReadCommitted) {
        if (Firebird::ITransaction* aberta = ReadScope::Shared(*attachment_)) {
            // Held until this reader ends, so that one outliving its scope fails on an ended
            // transaction instead of reaching a freed one.
            aberta->addRef();
            handle_ = aberta;
            return;
        }
    }
    try {
        fb::Status status;
        fb::ParameterBlock tpb(Firebird::IXpbBuilder::TPB);
        if (options_.isolation == TransactionOptions::Isolation::ReadCommitted)
            tpb.Tag(isc_tpb_read_committed).Tag(isc_tpb_rec_version);
        else
            tpb.Tag(isc_tpb_concurrency);
        tpb.Tag(options_.readOnly ? isc_tpb_read : isc_tpb_write);
        if (options_.lockTimeoutSeconds > 0)
            tpb.Tag(isc_tpb_wait).Int(isc_tpb_lock_timeout, options_.lockTimeoutSeconds);
        else
            tpb.Tag(isc_tpb_nowait);
        handle_ = attachment_->Handle()->startTransaction(status.get(), tpb.Length(), tpb.Buffer());
    } catch (const Firebird::FbException& exception) {
        fb::Throw(exception);
    }
}

Firebird::ITransaction* Transaction::Handle() const {
    if (!handle_) throw Error("a transação já foi encerrada");
    return handle_;
}

void Transaction::Commit() {
    // A step may add further steps; each runs once.
    for (size_t i = 0; i < antesDoCommit_.size(); ++i) {
        auto passo = std::move(antesDoCommit_[i]);
        if (passo) passo(*this);
    }
    antesDoCommit_.clear();
    if (SoltaDoEscopo(*this, handle_)) return;
    try {
        fb::Status status;
        Handle()->commit(status.get());
        handle_ = nullptr;
        ForgetStatementsIfSchemaChanged();
    } catch (const Firebird::FbException& exception) {
        fb::Throw(exception);
    }
}

void Transaction::CommitRetaining() {
    Commit();
    Start();
}

void Transaction::Rollback() {
    antesDoCommit_.clear();
    ForgetStatementsIfSchemaChanged();
    if (SoltaDoEscopo(*this, handle_)) return;
    try {
        fb::Status status;
        Handle()->rollback(status.get());
        handle_ = nullptr;
    } catch (const Firebird::FbException& exception) {
        // A rollback that fails leaves nothing to undo: the handle is released either way.
        handle_->release();
        handle_ = nullptr;
        fb::Throw(exception);
    }
}

uint64_t Transaction::Execute(std::string_view sql, const DbParams& params) { return Prepared(sql)->Execute(params); }

DbRows Transaction::Query(std::string_view sql, const DbParams& params) { return Prepared(sql)->Query(params); }

std::shared_ptr<Statement> Transaction::Prepared(std::string_view sql) {
    return attachment_->Statements().Prepared(*this, sql);
}

void Transaction::SchemaChanging() {
    schemaChanged_ = true;
    attachment_->Statements().Clear();
}

void Transaction::ForgetStatementsIfSchemaChanged() {
    if (std::exchange(schemaChanged_, false)) attachment_->Statements().Clear();
}

void Transaction::Savepoint(std::string_view name) {
    Execute("SAVEPOINT " + std::string(CheckedIdentifier(name)));
}

void Transaction::ReleaseSavepoint(std::string_view name) {
    Execute("RELEASE SAVEPOINT " + std::string(CheckedIdentifier(name)));
}

void Transaction::RollbackToSavepoint(std::string_view name) {
    Execute("ROLLBACK TO SAVEPOINT " + std::string(CheckedIdentifier(name)));
}

}  // namespace pm
