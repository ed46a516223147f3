#pragma once
#include <string_view>

namespace pm {

class DbContext;

// Adds a line to the task log (KQX_TLOG_AUTOTHREAD) of the queue row `codFila` (0: a task run from
// the command line) and class, in a transaction of its own: the log keeps what a run told even
// when the run's own work is undone.
void GravarLogTolve(DbContext& db, int codFila, std::string_view classe, std::string_view texto);

}  // namespace pm
