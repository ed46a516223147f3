#include "platform/db/StatementCache.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace pm {

namespace {

bool Kept(StatementKind kind) {
    switch (kind) {
        case StatementKind::Select:
        case StatementKind::Insert:
        case StatementKind::Update:
        case StatementKind::Delete:
        case StatementKind::ExecProcedure:
        case StatementKind::Savepoint: return true;
        default: return false;
    }
}

}  // namespace

StatementCache::StatementCache() = default;
StatementCache::~StatementCache() = default;

std::shared_ptr<Statement> StatementCache::Prepared(Transaction& transaction, std::string_view sql) {
    if (auto found = bySql_.find(sql); found != bySql_.end()) {
        order_.splice(order_.begin(), order_, found->second);
        (*found->second)->Use(transaction);
        return *found->second;
    }
    auto statement = std::make_shared<Statement>(transaction, sql);
    if (!Kept(statement->Kind())) return statement;
    if (bySql_.size() >= kMaxStatements) {
        bySql_.erase(order_.back()->Sql());
        order_.pop_back();
    }
    order_.push_front(statement);
    bySql_.emplace(std::string(sql), order_.begin());
    return statement;
}

void StatementCache::Clear() {
    bySql_.clear();
    order_.clear();
}

}  // namespace pm
