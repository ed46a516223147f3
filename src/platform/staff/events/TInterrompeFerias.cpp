/*
 * Keeps the record of vacations cut short by a situation, computing the days left in SQL from the
 * stored vacation; both methods run on the caller's transaction, so removal and insertion stand or
 * fall with it.
 */
#include "platform/staff/events/TInterrompeFerias.h"

#include "platform/core/TDateTime_VEK.h"
#include "platform/db/Transaction.h"

namespace pm {

void TInterrompeFerias::Interrompe(Transaction& t, int empresa, int colaborador, const TDateTime_VEK& iniSefip) {
    // Deleting first keeps a repeated call from leaving two records. When no enjoyment holds the
    // date, the insert adds nothing and the old record is still gone.
    DeletaSituacao(t, empresa, colaborador, iniSefip);
    // the day the situation starts is no longer enjoyed: it is one of the days left
    t.Execute(
        "insert into KPX_EMP_TFERIAS_INTERRUPCAO (BDCODEMP, BDCODCOL, BDDATAINISEFIP, BDINIPERAQUISFE, BDCODFE, "
        "BDDATAINTERRUPCAO, BDDIASRESTANTES) select F.BDCODEMP, F.BDCODCOL, ?, F.BDINIPERAQUISFE, F.BDCODFE, ?, "
        "datediff(day from cast(? as date) to F.BDFIMPERGOZOFE) + 1 from KPX_EMP_TFERIAS F where F.BDCODEMP = ? "
        "and F.BDCODCOL = ? and F.BDINIPERGOZOFE <= ? and F.BDFIMPERGOZOFE >= ?",
        {iniSefip, iniSefip, iniSefip, empresa, colaborador, iniSefip, iniSefip});
}

void TInterrompeFerias::DeletaSituacao(Transaction& t, int empresa, int colaborador, const TDateTime_VEK& iniSefip) {
    t.Execute("delete from KPX_EMP_TFERIAS_INTERRUPCAO where BDCODEMP = ? and BDCODCOL = ? and BDDATAINISEFIP = ?",
              {empresa, colaborador, iniSefip});
}

}  // namespace pm
