#pragma once

namespace pm {

class Transaction;

// A writer that keeps its writes pending in a transaction of its own until it commits them (a
// table manager, with the managers that share its transaction): what a UnitOfWork opened over it
// needs to make those writes land whole, or none of them.
class PendingWriter {
public:
    // While a unit is open over the writer, the writer's own commits keep the work pending for the
    // unit; units opened inside each other count, and the outermost one commits. EnterUnit gives the
    // writer that counts the unit (the one holding the shared transaction), to be left on it.
    virtual PendingWriter& EnterUnit() = 0;
    virtual void LeaveUnit() = 0;
    // Lands the pending writes, the row still in edition posted first; throws when that fails.
    virtual void CommitPending() = 0;
    // Undoes the uncommitted writes, in the database and in what the writer holds of them. Never
    // throws: the database undoes the work with the transaction, so what cannot be restored in
    // memory is only logged.
    virtual void UndoPending() noexcept = 0;
    // The transaction the writes are pending in, opened when none is.
    virtual Transaction& WorkTransaction() = 0;

protected:
    ~PendingWriter() = default;
};

}  // namespace pm
