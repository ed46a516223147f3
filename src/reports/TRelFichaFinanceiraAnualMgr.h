#pragma once
#include <memory>

#include "platform/db/DbRows.h"
#include "reports/TFiltrosColaborador.h"

namespace pm {

class DbContext;

// The selections of the annual financial sheet over a period of competences: every stored verba
// of the employees' payrolls (normal, complementary, 13th-salary advance, 13th salary and its
// complement, loose payroll) with the person's data, and the FGTS, INSS, IR and RAIS bases and
// amounts of those payrolls per month. What a run asks is typed, never SQL text.
class TRelFichaFinanceiraAnualMgr {
public:
    // BDTIPOCOL of the rows: the kind of person.
    static constexpr int kColaborador = 0;

    explicit TRelFichaFinanceiraAnualMgr(DbContext& db) : db_(db) {}
    static std::unique_ptr<TRelFichaFinanceiraAnualMgr> CreateMgr(DbContext& db) {
        return std::make_unique<TRelFichaFinanceiraAnualMgr>(db);
    }

    // BDCODEMP, BDTIPOCOL, BDCODCOL, BDNOMCOL, BDNOMCOLUPPER, BDDATAADMCOL, BDPISCOL, BDSALBASECOL,
    // BDDESCTFUC, BDCTPSCOL, BDSERIECTPSCOL, BDDSERIECTPSCOL, BDSIGLAUF, BDREFFN (text YYYYMM),
    // BDCODVER, BDDESCVER, BDTIPOCODVER, BDVALVFN; the person's data as at the last competence
    // (`filtros.competencia`).
    DbRows Select_RelatorioFichaFinanceiraAnual_Verbas(const TFiltrosColaborador& filtros, int competenciaInicial) const;
    // BDCODEMP, BDTIPOCOL, BDCODCOL, BDREFFN (text YYYYMM) and the columns of TRelEstruturaBases,
    // summed per person and month; nothing when `semBases` (neither bases nor amounts asked).
    DbRows Select_RelatorioFichaFinanceiraAnual_Bases(const TFiltrosColaborador& filtros, int competenciaInicial,
                                                      bool semBases) const;

private:
    DbContext& db_;
};

}  // namespace pm
