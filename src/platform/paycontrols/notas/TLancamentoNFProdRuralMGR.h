#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Currency.h"
#include "platform/paycontrols/notas/TLancamentoPadraoNFRHMGR.h"

namespace pm {

// The rates of a kind of rural acquisition (TAQUISICAO_RURAL), in per cent.
struct TTaxasAquisicaoRural {
    Currency inss;
    Currency rat;
    Currency senar;
};

// Invoices of the purchase of rural production (KPXF_EMP_TNFPRODRURAL), which the FUNRURAL report
// and the S-1250 read: the producer, the kind of acquisition and the INSS, GILRAT and SENAR rates.
class TLancamentoNFProdRuralMGR : public TLancamentoPadraoNFRHMGR {
public:
    static constexpr const char* kTable = "KPXF_EMP_TNFPRODRURAL";

    TLancamentoNFProdRuralMGR(DbContext& db, TComponent* owner, bool cad) : TLancamentoPadraoNFRHMGR(db, owner, cad, kTable) {}
    static std::unique_ptr<TLancamentoNFProdRuralMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TLancamentoNFProdRuralMGR>(db, owner, cad);
    }

    // The next free key of the company, counting from `inicio` when it has no invoice.
    static int GetCHAVE_Servidor(DbContext& db, int empresa, int inicio);
    // The company's invoices with the producer's name (BDNOMTER), the kind of person of the
    // producer (BDTIPONF: 0 natural person, 1 legal entity), the acquisition's description
    // (BDDESCAQUIRUR) and the origin's (BDDESCRICAO).
    void getConsultaNFCont(int empresa);

    // The producer's registration number without punctuation: his CPF, else his CNPJ.
    static std::string NumeroInscricaoProdutor(DbContext& db, int terceiro);
    // The producer's acquisition kind in force at the competence; none when never given.
    static std::optional<int> AquisicaoProdutor(DbContext& db, int terceiro, int competencia);
    // The default rates of a kind of acquisition; none for a kind not registered.
    static std::optional<TTaxasAquisicaoRural> TaxasAquisicao(DbContext& db, int aquisicao);
};

// The alphanumeric characters of a document number (a CNPJ may hold letters).
std::string SomenteAlfanumericos(std::string_view documento);

}  // namespace pm
