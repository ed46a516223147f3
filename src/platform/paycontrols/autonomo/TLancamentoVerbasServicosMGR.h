#pragma once
#include <memory>
#include <string>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// The further verbas of a contributor's service (KPX_BASE_TSERVTERC_VERBAS): per company,
// contributor, service and verba, a reference and a value; they go with the service.
class TLancamentoVerbasServicosMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPX_BASE_TSERVTERC_VERBAS";

    TLancamentoVerbasServicosMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TLancamentoVerbasServicosMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad = false) {
        return std::make_unique<TLancamentoVerbasServicosMGR>(db, owner, cad);
    }

    // The verbas of the services (0 for a key not given), with the service's date and type and the
    // verba's description and earning/deduction kind.
    void getConsulta(int empresa, int terceiro, int servico);

    // What the information group of a service shows; empty texts when there is no such service.
    struct TPainelServico {
        std::string data, hora, pagamento, tipo, centro;
    };
    TPainelServico CarregaPanel(int empresa, int terceiro, int servico) const;
};

}  // namespace pm
