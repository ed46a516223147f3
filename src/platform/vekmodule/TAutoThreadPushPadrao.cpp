/*
 * Logs one starting line per run; a value not given shows as blank.
 */
#include "platform/vekmodule/TAutoThreadPushPadrao.h"

namespace pm {

void TAutoThreadPushPadrao::Execute() {
    Log("Tarefa " + ClassName() + " iniciada (empresa " + GetParametro("cod_empresa") + ", referência " +
        GetParametro("referencia") + ").");
}

}  // namespace pm
