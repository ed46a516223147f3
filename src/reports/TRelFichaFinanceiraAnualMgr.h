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
    static constexpr int kAutonomo = 1;

    // Which kinds of person the sheet takes: each may be switched off, and the self-employed may
    // be narrowed to some codes (empty: every one with a service in the period).
    struct Pessoas {
        bool colaboradores = true;
        bool autonomos = true;
        TSelecaoCodigos codigosAutonomos;
    };

    explicit TRelFichaFinanceiraAnualMgr(DbContext& db) : db_(db) {}
    static std::unique_ptr<TRelFichaFinanceiraAnualMgr> CreateMgr(DbContext& db) {
        return std::make_unique<TRelFichaFinanceiraAnualMgr>(db);
    }

    // BDCODEMP, BDTIPOCOL, BDCODCOL, BDNOMCOL, BDNOMCOLUPPER, BDDATAADMCOL, BDPISCOL, BDSALBASECOL,
    // BDDESCTFUC, BDCTPSCOL, BDSERIECTPSCOL, BDDSERIECTPSCOL, BDSIGLAUF, BDREFFN (text YYYYMM),
    // BDCODVER, BDDESCVER, BDTIPOCODVER, BDVALVFN; the person's data as at the last competence
    // (`filtros.competencia`). A self-employed contributor's rows are the verbas of his calculated
    // services in the services' INSS competence, his name from the third-party register; the
    // contract filters (union, class, function, cost centre) leave the self-employed out.
    DbRows Select_RelatorioFichaFinanceiraAnual_Verbas(const TFiltrosColaborador& filtros, int competenciaInicial,
                                                       const Pessoas& pessoas) const;
    // BDCODEMP, BDTIPOCOL, BDCODCOL, BDREFFN (text YYYYMM) and the columns of TRelEstruturaBases,
    // summed per person and month; nothing when `semBases` (neither bases nor amounts asked). A
    // self-employed contributor's INSS base and amount fall in the normal-payroll columns of the
    // services' INSS competence, his IR base and amount in those of their IR competence.
    DbRows Select_RelatorioFichaFinanceiraAnual_Bases(const TFiltrosColaborador& filtros, int competenciaInicial,
                                                      bool semBases, const Pessoas& pessoas) const;

private:
    // Whether the self-employed take part: switched on and no contract filter typed.
    static bool ComAutonomos(const TFiltrosColaborador& filtros, const Pessoas& pessoas);
    DbRows Consulta(const TextoSql& t) const;
    DbRows VerbasColaboradores(const TFiltrosColaborador& filtros, int competenciaInicial) const;

    DbContext& db_;
};

}  // namespace pm
