#pragma once

namespace Firebird {
class ITransaction;
}

namespace pm {

class Attachment;
class Transaction;

// A stretch of reading on one connection (one service, one employee of a run): while the scope
// lives, every read-committed read-only Transaction of the attachment started on this thread shares
// one open transaction instead of starting and ending its own, so that a dozen small reads cost one
// transaction. What they see is unchanged: each statement still reads what was committed when it
// ran. Scopes nest; the shared transaction ends with the outermost one. Writing transactions and
// snapshot readers keep their own.
class ReadScope {
public:
    explicit ReadScope(Attachment& attachment);
    ReadScope(const ReadScope&) = delete;
    ReadScope& operator=(const ReadScope&) = delete;
    ~ReadScope();

    // Transaction's side: the open transaction a new reader of `attachment` shares (started at the
    // first), nullptr outside any scope.
    static Firebird::ITransaction* Shared(Attachment& attachment);
    // Whether `transaction` holds the scope's transaction without owning it.
    static bool Joined(const Transaction& transaction, Firebird::ITransaction* handle);
    // The connection closes: the shared transaction ends before it.
    static void End(const Attachment& attachment) noexcept;

private:
    Attachment& attachment_;
};

}  // namespace pm
