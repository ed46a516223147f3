#pragma once
#include "platform/vekcontrols2/TevtPadraoVEK.h"

namespace pm {

// Generator of the exclusion (S-3000) of an event the government accepted: the employee's latest
// accepted event of a kind, of the competence FReferencia when set, and of the date FDataEvento
// when set (an event logged without a date matches by the month of that date): a deleted vacation
// excludes the leave event of its own start, never another leave's.
class TevtExclusaoZorel : public TevtPadraoVEK {
public:
    using TevtPadraoVEK::TevtPadraoVEK;

    // Requests the exclusion of the employee's latest accepted event of kind `tipoEvento` (of the
    // competence and date set); returns the request's code, 0 when no such event was accepted
    // (nothing to exclude). Those of the kind, competence and date that never reached the
    // government (requested, generated, invalid) are withdrawn from the log. Written in the
    // caller's transaction only (SetTransacao): the one that deletes what the event declared.
    int Execute(int tipoEvento);
    // Execute for the employee's event of kind `tipoEvento` of the date, in `t`.
    static int ExcluiDaData(Transaction& t, DbContext& db, TComponent* owner, int empresa, int colaborador, int tipoEvento,
                            const TDateTime_VEK& data);
    // Every live event of kind `tipoEvento` logged for the employee in the competence FReferencia
    // (requested, generated, invalid, sent or accepted, and not excluded yet): one the government
    // gave a receipt for is excluded (S-3000), one that never reached it is withdrawn from the log.
    // Returns the number of exclusions requested. In the caller's transaction only.
    int ExecuteDaReferencia(int tipoEvento);
};

}  // namespace pm
