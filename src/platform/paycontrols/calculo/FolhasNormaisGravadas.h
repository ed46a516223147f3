#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/db/DbValue.h"
#include "platform/paycontrols/calculo/TEntradaFolhaMes.h"

namespace pm {

class TCatalogoVerbas;
class Transaction;

// Reads an employee's stored rows: `sql` selects BDCODCOL first, its first parameter is the
// company's code, and its conditions end where " and BDCODCOL = ?" can follow them.
using TLeLinhas = std::function<std::vector<DbRow>(const std::string& sql, const DbParams& valores)>;
// The employee's own query, in `leitura`.
TLeLinhas LinhasDoColaborador(Transaction& leitura, int colaborador);
// Reads the verbas of the employee's stored normal payroll of a competence (YYYYMM): BDCODCOL,
// BDCODVER, BDVALVFN.
using TLeVerbasFolhaNormal = std::function<std::vector<DbRow>(int competencia)>;
// The employee's own query, in `leitura`.
TLeVerbasFolhaNormal VerbasFolhaNormalDoColaborador(Transaction& leitura, int empresa, int colaborador);

// What the employee's stored normal payrolls took, as the other payrolls of the same competence
// (INSS) or paid in the same month (IRRF) count it:
// the INSS base of the normal payroll of `competencia` (YYYYMM) and the INSS it and that month's
// vacation withheld;
void SomaInssFolhaNormal(Transaction& leitura, int empresa, int colaborador, int competencia, TOutrasFolhas& outras);
// The header of the employee's stored normal payroll of `competencia` (BDCODCOL, BDBINSSFN,
// BDINSSFN), as SomaInssFolhaNormal reads it; none when it is not stored.
std::vector<DbRow> FolhaNormalGravada(const TLeLinhas& le, int empresa, int competencia);
void SomaInssFolhaNormal(const TLeLinhas& le, int empresa, int competencia, TOutrasFolhas& outras);
// the taxable income and alimony (by the items' incidences), the INSS deducted and the tax
// withheld of the normal payrolls paid in `mesPagamento` (YYYYMM): a competence is paid in its
// month or in the two after it.
void SomaIrFolhasNormaisPagas(Transaction& leitura, const TCatalogoVerbas& catalogo, int empresa, int colaborador,
                              int mesPagamento, TOutrasFolhas& outras);
// The same, the payrolls read by `folhas` and their verbas by `verbas`.
void SomaIrFolhasNormaisPagas(const TLeLinhas& folhas, const TLeVerbasFolhaNormal& verbas, const TCatalogoVerbas& catalogo,
                              int empresa, int mesPagamento, TOutrasFolhas& outras);

}  // namespace pm
