#pragma once

namespace pm {

class TDAOFactory;
class Transaction;

// One piece of writing through a table manager: what the manager and the managers that share its
// transaction (its master and aggregates) write while the unit is open lands on Commit, whole. The
// managers' own commits inside it (CommitRetanning, Executa_Script, an executed CommandText,
// Delete(true, true)) keep the work pending for the unit; a unit opened inside another lands with
// the outer one. A unit left without Commit (an exception, an early return) rolls back all the
// managers' uncommitted work, in the database and in the rows they hold, including what they
// wrote before it opened; its destructor never throws. Lives shorter than the manager.
class TDAOUnitOfWork {
public:
    explicit TDAOUnitOfWork(TDAOFactory& manager);
    TDAOUnitOfWork(const TDAOUnitOfWork&) = delete;
    TDAOUnitOfWork& operator=(const TDAOUnitOfWork&) = delete;
    ~TDAOUnitOfWork();

    // Posts the manager's row in edition and commits; throws when that fails, and the work is then
    // rolled back with the unit.
    void Commit();

    // The transaction the writes of `manager` are pending in (its master's for an aggregate),
    // opened when none is: what a screen writes there besides the rows (the eSocial requests of a
    // save) lands with the unit that commits them, or is undone with it.
    static Transaction& TransacaoPendente(TDAOFactory& manager);

private:
    void Leave();

    TDAOFactory& manager_;
    TDAOFactory& root_;  // the manager that holds the shared transaction
    bool open_ = true;
    bool committed_ = false;
};

}  // namespace pm
