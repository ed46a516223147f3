/*
 * Makes writes to one table fail for the host: a trigger on that table updates the single row of
 * T_LINHA_PRESA, which holding_ has already updated in a transaction left open on other_, while
 * the host is switched to waiting_.
 */
#include "support/HeldTable.h"

#include "platform/veklink/THostContext.h"
#include "support/TestDatabase.h"

namespace pm::test {

namespace {

TestDatabase& WithHeldRow(TestDatabase& db, std::string_view table) {
    db.Execute("create table T_LINHA_PRESA (ID integer not null primary key)");
    db.Insert("T_LINHA_PRESA", {{"ID", 1}});
    db.Execute("create trigger T_LINHA_PRESA_BIU for " + std::string(table) +
               " active before insert or update as begin update T_LINHA_PRESA set ID = ID where ID = 1; end");
    return db;
}

}  // namespace

// Members initialise in the order the header declares them, so the row and the trigger exist
// before holding_ starts on its own connection.
HeldTable::HeldTable(TestDatabase& db, THostContext& host, std::string_view table)
    : host_(host),
      previous_(host.Db()),
      waiting_(WithHeldRow(db, table).Settings(0)),
      other_(db.Settings()),
      holding_(other_.Connection(), other_.WriteOptions()) {
    holding_.Execute("update T_LINHA_PRESA set ID = ID where ID = 1");
    host_.SetDb(&waiting_);
}

// The host must stop pointing at waiting_ before the members are destroyed.
HeldTable::~HeldTable() { host_.SetDb(previous_); }

std::string HeldTable::AuditEntryFailure(int command) {
    return "comando " + std::to_string(command) +
           ": insert into TLOG_EVENTOS (BDCODUSU, BDNOMUSU, BDCODEMP, BDFORM, BDTABELA, BDTIPOACAO, BDTIPOIMPRESSAO, "
           "BDDADOSPRINCIPAIS...: registro em uso por outro usuário";
}

}  // namespace pm::test
