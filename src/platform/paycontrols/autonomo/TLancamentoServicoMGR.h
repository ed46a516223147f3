#pragma once
#include <optional>
#include <string>

#include "platform/paycontrols/autonomo/TLancamentoServico.h"

namespace pm {

class DbContext;

// Reads the service entries of the contributors (KPX_BASE_TSERVTERC).
class TLancamentoServicoMGR {
public:
    explicit TLancamentoServicoMGR(DbContext& db) : db_(db) {}

    // The entry of company, contributor and service; nullopt when there is none.
    std::optional<TLancamentoServico> getDadosServico(int empresa, int terceiro, int servico) const;
    // The service date; empty when a key is missing or there is no entry.
    TDateTime_VEK Select_Servico(int empresa, int terceiro, int servico) const;
    TDateTime_VEK getDataPagamentoServico(int empresa, int terceiro, int servico) const;
    // The texts of the service panels: "Serviço 3 - Documento 123" style description.
    static std::string Descricao(const TLancamentoServico& servico);

private:
    DbContext& db_;
};

}  // namespace pm
