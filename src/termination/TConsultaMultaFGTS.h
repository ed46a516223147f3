#pragma once
#include <optional>

#include "platform/core/Currency.h"
#include "platform/paycontrols/model/TBasesResc.h"

namespace pm {

class DbContext;
class Transaction;

// What the fine of the FGTS on a termination rests on and where its base is kept: the month's and
// the previous month's deposits and the balance of the competence, the 13th salary's deposits of
// the month, the reason's GRRF code; the base and balance typed, on the termination's row.
class TConsultaMultaFGTS {
public:
    struct TDepositos {
        Currency mesAnterior, mes, saldo, percentual;
        bool temRescisao = false;
        // the GRRF code of the termination's reason (none without a stored termination or code)
        std::optional<int> grrf;
    };
    // `motivo`: the stored termination's reason, none without one.
    static TDepositos Depositos(DbContext& db, int empresa, int colaborador, int competencia, std::optional<int> motivo);
    static TBasesResc::TFGTS13DoMes Decimo(DbContext& db, int empresa, int colaborador, int competencia, bool fgtsDigital);

    // Stores the base and balance typed on the termination's row, in the confirm's transaction; a new
    // base records where it came from (`origem`), the same one keeps it.
    static void GravaBase(Transaction& t, int empresa, int colaborador, Currency base, Currency saldo,
                          std::optional<int> origem);
};

}  // namespace pm
