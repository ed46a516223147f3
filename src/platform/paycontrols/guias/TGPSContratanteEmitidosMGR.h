#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/paycontrols/guias/TGuiasEmitidasMGR.h"

namespace pm {

// How the contractors' GPS groups the invoices: by the participant (service provider) that issued
// them, or by the cost centre the services were rendered to.
enum class TTipoNFGPSContratante { Participante = 0, CentroCusto = 1 };

// The GPS 2631 of the contribution the company withheld from its service providers' invoices of the
// competence (KPXF_EMP_TNFCONT, Lei 8.212/1991 art. 31): per invoice 11 % of its value (none when
// below the guide minimum), summed into one guide per company and participant, identified by the
// participant's CNPJ, or per company and cost centre, identified by the centre's registration; or
// of the one invoice asked for. Due the 20th of the month after the invoices.
class TGPSContratanteEmitidosMGR : public TGuiasEmitidasMGR {
public:
    TGPSContratanteEmitidosMGR(DbContext& db, TComponent* owner, bool cad) : TGuiasEmitidasMGR(db, owner, cad) {}
    static std::unique_ptr<TGPSContratanteEmitidosMGR> CreateMGR(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TGPSContratanteEmitidosMGR>(db, owner, cad);
    }
    // The display texts of the invoice kinds, in their order.
    static std::vector<std::string> TextosTipoNF();

protected:
    std::vector<TGuiaEmitida> CalculaGuias(Transaction& leitura, const TFiltroGuia& filtro) override;
};

}  // namespace pm
