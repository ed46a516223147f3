#pragma once
#include <memory>
#include <vector>

#include "platform/paycontrols/guias/TGuiasEmitidasMGR.h"

namespace pm {

// The emission kinds of the FunRural GPS: every invoice, the purchases from rural producers
// (the company withholds their contribution, Lei 8.212/1991 art. 30 IV) or the sales of its own
// production (Lei 8.870/1994 art. 25).
enum class TTipoEmiNFGPSFunRural { Todas = 0, Compra = 1, Venda = 2 };

// The GPS 2607 of the rural-production invoices of a competence (KPXF_EMP_TNFPRODRURAL): per
// invoice its INSS and GILRAT (the social-security field) and SENAR (other entities), each to the
// cent as the invoice bears it (Lei 8.212/1991 art. 25); one guide per company and operation
// (BDQUOTA 1 purchase, 2 sale), or of the one invoice asked for. Due the 20th of the next month.
class TGPSFunRuralEmitidosMGR : public TGuiasEmitidasMGR {
public:
    TGPSFunRuralEmitidosMGR(DbContext& db, TComponent* owner, bool cad) : TGuiasEmitidasMGR(db, owner, cad) {}
    static std::unique_ptr<TGPSFunRuralEmitidosMGR> CreateMGR(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TGPSFunRuralEmitidosMGR>(db, owner, cad);
    }
    // The display texts of the emission kinds, in their order.
    static std::vector<std::string> TextosEmissao();

    // The FunRural withheld or due on the company's invoices of the competence, by operation.
    struct TotalFunRural {
        Currency compra, venda;
    };
    static TotalFunRural TotalDaCompetencia(Transaction& leitura, int empresa, int referencia);

protected:
    std::vector<TGuiaEmitida> CalculaGuias(Transaction& leitura, const TFiltroGuia& filtro) override;
};

}  // namespace pm
