#pragma once
#include <string>

namespace pm {

class TComponent;
class TInconsistencias_VEK;
class Transaction;

// What every way of deleting a contributor's service tests and does, the entry screen and its
// consults alike: a row of the fiscal bookkeeping, a service an issued DARF holds and a service
// dated under the calculation lock stay (only the right kDireitoLiberaBloqueio lifts the lock, and
// its use is audited with the deletion); the stored calculation of the service and, after it, the
// eSocial exclusion of its statement go in the deletion's transaction.
class TExclusaoServicoTerceiro {
public:
    static constexpr const char* kDireitoLiberaBloqueio = "rhExclusaoServicoAutonomoBloqueado";
    static constexpr const char* kIntegracaoFiscal = "Este lançamento é do tipo integração com o FISCAL e não pode ser excluído!";

    // Why the service may not be deleted, as told to the person; empty when it may. `liberado`:
    // the calculation lock covers it and the user's right lifted it.
    static std::string MotivoNaoExclui(const TComponent& tela, int empresa, int terceiro, int servico, bool& liberado);
    // Deletes the service's stored calculation in `transacao`, and asks there for the exclusion
    // of the statement it sent; `liberado` writes there the audit entry of the lifted lock.
    static void ExcluiCalculo(TComponent& tela, Transaction& transacao, int empresa, int terceiro, int servico, bool liberado,
                              TInconsistencias_VEK& lista);
};

}  // namespace pm
