#include "platform/paycontrols/guias/TImpostoMGR.h"

namespace pm {
namespace {

struct VisaoDocumento {
    TDocumentoImposto documento;
    const char* visao;
};
constexpr VisaoDocumento kVisoes[] = {
    {TDocumentoImposto::GPS, "VW_TIMPOSTO_GPS"},
    {TDocumentoImposto::DARF, "VW_TIMPOSTO_DARF"},
    {TDocumentoImposto::SEFIP, "VW_TIMPOSTO_SEFIP"},
};

}  // namespace

const std::vector<TImpostoMGR::TDocumento>& TImpostoMGR::Documentos() {
    static const std::vector<TDocumento> documentos = {
        {1, "GPS"}, {2, "DARF"}, {3, "SEFIP"}, {15, "GRCS (15)"}, {16, "GRCS (16)"}, {17, "GRCS (17)"}, {18, "GRCS (18)"}};
    return documentos;
}

const char* TImpostoMGR::Visao(TDocumentoImposto documento) {
    for (const VisaoDocumento& v : kVisoes)
        if (v.documento == documento) return v.visao;
    return kTable;
}

std::optional<TDocumentoImposto> TImpostoMGR::DocumentoDaVisao(std::string_view tabela) {
    for (const VisaoDocumento& v : kVisoes)
        if (tabela == v.visao) return v.documento;
    return std::nullopt;
}

void TImpostoMGR::GetConsultaImpostos(std::optional<TDocumentoImposto> documento) {
    std::string sql = "select I.BDCODIMP, I.BDDESCIMP, I.BDCODREC, I.BDDOCARRECADACAO, I.BDDIAVENCTO, I.BDSEFIP from TIMPOSTO I";
    DbParams params;
    // The SEFIP codes are those the file marks as its own (its view's condition).
    if (documento == TDocumentoImposto::SEFIP) {
        sql += " where I.BDSEFIP = 'TRUE'";
    } else if (documento) {
        sql += " where I.BDDOCARRECADACAO = ?";
        params.push_back(static_cast<int>(*documento));
    }
    CommandText(sql + " order by I.BDCODIMP", CommandMode::Open, params);
}

std::string TImpostoMGR::NomeDocumento(int codigo) {
    for (const TDocumento& d : Documentos())
        if (d.codigo == codigo) return d.nome;
    return {};
}

}  // namespace pm
