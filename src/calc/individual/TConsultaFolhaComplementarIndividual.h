#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/db/DbRows.h"

namespace pm {

class DbContext;

// What the complementary payroll's screens and their data dialogs read of one employee while a
// person types: the agreement (ADC) with its lawyers' fees, the process a stored complement keeps,
// the employee's latest termination and whether it carries a GRRF, the company's rule for paying
// complements in the competence, the other agreements paid on the same date and the verbas of a
// stored payroll with their incidences. Each read runs in its own read transaction.
class TConsultaFolhaComplementarIndividual {
public:
    // The agreement as the complement's data dialogs judge it; a null column reads as its zero.
    struct TAcordo {
        int empresa = 0;
        int codigo = 0;
        std::string tipo;    // BDTPACCONV, trimmed
        int codigoTipo = 0;  // BDCODTPACCONV
        int pagamento = 0;   // BDPAGAMENTO
        TDateTime_VEK dataPagamento;  // BDCOMPACCONV
        TDateTime_VEK dataAcordo;     // BDDTACCONV
        TDateTime_VEK efeito;         // BDDTEFACCONV
        int tipoProcesso = 0;
        std::string numeroProcesso, descricaoRRA;
        Currency despesasJudiciais;
        Currency despesasAdvogados;  // what every lawyer of the agreement was paid
    };
    // The process of a stored complement (or of its contracting party's): a description never
    // typed stays apart from an empty one, the legal costs likewise.
    struct TProcesso {
        int tipo = 0;
        std::string numero;
        std::optional<std::string> descricaoRRA;
        std::optional<Currency> despesasJudiciais;
    };
    // The employee's latest termination; a null reference stays apart from any month.
    struct TRescisao {
        std::optional<int> referencia;
        TDateTime_VEK data;
        TDateTime_VEK pagamento;
    };
    // What lets a complement be paid in or before its competence: the company's rule of the
    // competence, or a termination of the competence paid before.
    struct TPagamentoNaCompetencia {
        bool empresaPagaNaCompetencia = false;
        TDateTime_VEK pagamentoRescisao;
    };

    TConsultaFolhaComplementarIndividual(DbContext& db, int empresa, int colaborador)
        : db_(db), empresa_(empresa), colaborador_(colaborador) {}

    // The agreement of the company (the employee plays no part).
    std::optional<TAcordo> Acordo(int codigo) const;
    std::optional<TProcesso> ProcessoGravado(int competencia, int pagamento) const;
    std::optional<TRescisao> UltimaRescisao() const;
    // The date of the latest termination whose reason carries a GRRF; empty when none.
    TDateTime_VEK RescisaoComGRRF() const;
    // A termination or its projected notice falls in the competence.
    bool RescisaoOuProjecaoNoMes(int competencia) const;
    TPagamentoNaCompetencia PagamentoNaCompetencia(int competencia) const;
    // The payment date of an earlier complement of the agreement; empty when none.
    TDateTime_VEK PagamentoAnteriorDoAcordo(int acordo) const;
    // The competences of the range, with their agreement, that another agreement's complement
    // paid on the date, by competence.
    std::vector<std::pair<int, int>> OutrosAcordosNoPagamento(int de, int ate, int pagamento, int acordo) const;
    // The verbas of the competence's stored payroll in `tabela` (one of the calculation's verba
    // tables, named by the program) with the value column `valor` and each base's incidence, in
    // the grid's order; contract 0 takes every contract.
    DbRows VerbasComIncidencias(const char* tabela, const char* valor, int competencia, int contrato) const;

private:
    DbContext& db_;
    int empresa_;
    int colaborador_;
};

}  // namespace pm
