#pragma once
#include <functional>
#include <string>

#include "platform/db/DbRows.h"
#include "platform/db/DbValue.h"
#include "platform/report/CompactRows.h"
#include "reports/TFiltrosReciboFolha.h"

namespace pm {

class DbContext;
class Transaction;

// The rows of the pay slips of one company: one per printed verba, with the payroll's bases and
// the employee's, contract's and company's data of the competence, under the names the slip rows
// and the templates read (Codigo_Empresa, Proventos_Folha, Inss_Folha ...). Each payroll kind has its
// procedure; the grouped complementary payroll sums the complements' rows of one payment; a kind
// without one is refused as a program fault.
class TConsultaReciboFolha {
public:
    // The statement of one company (0: every company of the filters' run) and its parameters.
    struct Comando {
        std::string sql;
        DbParams params;
    };
    static Comando Monta(const TFiltrosReciboFolha& filtros, int empresa);

    // Runs the statement, in the filters' competence, through the stored payroll's manager.
    static DbRows Executa(DbContext& db, const TFiltrosReciboFolha& filtros, int empresa);
    // The same rows held compactly as they are read: fifty thousand slips' query fits in memory.
    static report::CompactRows ExecutaCompacta(DbContext& db, const TFiltrosReciboFolha& filtros, int empresa);
    // The same rows one at a time, as the engine fetches them, so that a run of many thousand
    // employees never holds them all: the row is valid only during the call.
    using Visitante = std::function<void(const std::vector<DbColumn>& colunas, const DbRow& linha)>;
    static void Percorre(Transaction& leitura, const TFiltrosReciboFolha& filtros, int empresa, const Visitante& visitante);

    // The termination previews of a competence, read as the normal payroll is (no screen offers
    // their slips: the preview mirror reads them).
    static constexpr int kPreviaRescisao = 100;

    // The kinds whose slip rows can be read.
    static bool TipoDisponivel(int tipoFolha);
};

}  // namespace pm
