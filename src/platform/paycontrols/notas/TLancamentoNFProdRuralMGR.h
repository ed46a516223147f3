#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/db/DbRows.h"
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

    // Which invoices the rural-producer report lists. An invoice that names a producer is a
    // purchase from him; one without a producer is the company's sale of its own production.
    enum TTipoNFFunrural { nfTodas = 0, nfAquisicao = 1, nfComercializacao = 2, nfEventoS1250 = 3 };
    // The invoices of the rural-producer report, from `refIni` to `refFim` (YYYYMM), of the
    // companies of `empresas` (a condition over BDCODEMP; empty: every company) and, with
    // `filiais`, of their branches (of `escolhidas` only, when given). The S-1250 view keeps the
    // purchases by the acquisition indicator the event declares for them and by producer. The
    // cursor holds the invoices; DadosRelatorio the rows the report prints.
    void Select_Relatorio_FUNRURAL(const SqlCommand& empresas, int refIni, int refFim, int tipo, bool filiais,
                                   const std::optional<std::vector<int>>& escolhidas = std::nullopt);
    // Per invoice of the last selection: its columns and the operation (BDTIPOOPERACAO 1 purchase,
    // 2 sale, with BDDESCOPERACAO), the producer's registration masked (BDNRINSC), the acquisition
    // indicator declared (BDINDAQUIS, BDDESCAQUIS) and the contributions (BDVALINSS, BDVALRAT,
    // BDVALSENAR, BDVALTOTAL).
    const DbRows& DadosRelatorio() const { return relatorio_; }

    // The indicator the S-1250 declares for an acquisition of kind `aquisicao` from a producer whose
    // registration is `inscricao`: the kind itself, but "0 - não informado" declared as 1 for a
    // producer with a CPF and 3 for one with a CNPJ.
    static int IndicativoAquisicaoS1250(int aquisicao, std::string_view inscricao);
    // One contribution of an invoice: its value at the rate (per cent), to the cent, half up.
    static Currency ContribuicaoNota(Currency valor, Currency taxa);

private:
    DbRows relatorio_;
};

// The alphanumeric characters of a document number (a CNPJ may hold letters).
std::string SomenteAlfanumericos(std::string_view documento);

}  // namespace pm
