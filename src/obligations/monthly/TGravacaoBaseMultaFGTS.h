#pragma once
#include <functional>

#include "platform/core/Currency.h"
#include "platform/dao/TDAOFactory.h"

namespace pm {

class DbContext;
class Transaction;

// Stores the base of the FGTS fine for termination purposes that a guide of the FGTS Digital
// gives, with the balance it makes: the base, the balance, the re-posting and the audit line land
// together or not at all.
class TGravacaoBaseMultaFGTS {
public:
    struct Pedido {
        int empresa = 0;
        int colaborador = 0;
        int referencia = 0;
        Currency novaBase;
        bool fgtsDigital = false;  // the competence is declared to the FGTS Digital
    };
    enum class Resultado { Gravada, SemRescisao, NaoRecontabilizada };

    // Re-posts the termination's balance in the write; false leaves nothing written.
    using Recontabiliza = std::function<bool(Transaction&)>;
    // The audit line of the change: whether a base stored before is changed, and that base.
    using Registro = std::function<SqlCommand(bool alteracao, Currency anterior)>;

    // The re-posting runs only when the termination has its bases stored.
    static Resultado Grava(DbContext& db, const Pedido& pedido, const Recontabiliza& recontabiliza, const Registro& registro);
};

}  // namespace pm
