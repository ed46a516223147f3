#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// The document a tax of the register is paid or declared with (TIMPOSTO.BDDOCARRECADACAO; 15 to
// 18 are the union contribution guides, registered by each office for its unions).
enum class TDocumentoImposto { GPS = 1, DARF = 2, SEFIP = 3 };

// Manager of the tax register (TIMPOSTO): the official codes the guides and the SEFIP file are
// issued under, each with its payment or revenue code, its document and its due day. The statutory
// codes come with the module; an office registers its union contributions here.
class TImpostoMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "TIMPOSTO";

    TImpostoMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TImpostoMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad = false) {
        return std::make_unique<TImpostoMGR>(db, owner, cad);
    }

    // The documents a tax can go on, as the register offers them: stored value and name.
    struct TDocumento {
        int codigo;
        const char* nome;
    };
    static const std::vector<TDocumento>& Documentos();
    // The name of a stored document; empty for none of them.
    static std::string NomeDocumento(int codigo);
    // The view of the taxes of one document: what the "Imposto:" field of a guide of that document
    // takes and its consult lists.
    static const char* Visao(TDocumentoImposto documento);
    // The document whose view that is; none for the whole register or any other table.
    static std::optional<TDocumentoImposto> DocumentoDaVisao(std::string_view tabela);

    // The register's consult by code: BDCODIMP, BDDESCIMP, BDCODREC, BDDOCARRECADACAO, BDDIAVENCTO
    // and BDSEFIP; only the taxes of `documento` when one is given.
    void GetConsultaImpostos(std::optional<TDocumentoImposto> documento);
};

}  // namespace pm
