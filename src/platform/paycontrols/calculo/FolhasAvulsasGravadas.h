#pragma once
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/paycontrols/calculo/TEntradaFolhaMes.h"

namespace pm {

class DbContext;
class Transaction;

// A stored loose payroll as the other payrolls of its month (and, for profit sharing, of its year)
// count it.
struct TFolhaAvulsaGravada {
    int colaborador = 0;
    int tipo = 0;        // BDCODTCA
    TDateTime_VEK data;  // its date: calculation, payment and competence
    bool plr = false;    // its type is calculated as profit sharing
    Currency baseInss, inss, rendimentoIr, pensaoIr, ir;
};

// The loose payrolls of the company (`colaborador` 0: of every employee) dated from `de` to `ate`.
std::vector<TFolhaAvulsaGravada> LeFolhasAvulsasGravadas(DbContext& db, int empresa, int colaborador, const TDateTime_VEK& de,
                                                         const TDateTime_VEK& ate);
// The same, read in the caller's transaction.
std::vector<TFolhaAvulsaGravada> LeFolhasAvulsasGravadas(Transaction& leitura, int empresa, int colaborador,
                                                         const TDateTime_VEK& de, const TDateTime_VEK& ate);

// Adds to `outras` what those payrolls took: the INSS of those of `competencia` (YYYYMM) and the
// IRRF of those paid in `mesPagamento` (YYYYMM); profit sharing takes neither.
void SomaFolhasAvulsas(const std::vector<TFolhaAvulsaGravada>& folhas, int competencia, int mesPagamento, TOutrasFolhas& outras);

}  // namespace pm
