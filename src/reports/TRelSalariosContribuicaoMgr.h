#pragma once
#include <memory>

#include "platform/db/DbRows.h"
#include "reports/TFiltrosColaborador.h"

namespace pm {

class DbContext;

// The selections of the statement of contribution salaries: the employees' INSS contribution
// salaries month by month over the twelve competences that end at the one asked, their salary
// history with the salary-reduction agreements, and the parcels each month's salary is made of.
// What a run asks is typed, never SQL text.
class TRelSalariosContribuicaoMgr {
public:
    struct TFiltros : TFiltrosColaborador {  // competencia: the last month of the statement
        bool ordemAlfabetica = false;
    };
    // The ten parcels of a month's contribution salary, in their order.
    enum TParcela {
        pcSalarioFixo, pcAdicionais, pcRendaVariavel, pcHorasExtras, pcFerias, pcTercoFerias, pc13Salario,
        pcOutrosProventos, pcFaltas, pcOutrosDescontos
    };
    static constexpr int kParcelas = 10;
    static constexpr int kMesesExtrato = 12;

    explicit TRelSalariosContribuicaoMgr(DbContext& db) : db_(db) {}
    static std::unique_ptr<TRelSalariosContribuicaoMgr> CreateMgr(DbContext& db) {
        return std::make_unique<TRelSalariosContribuicaoMgr>(db);
    }

    // One row per employee and month: the stored normal payroll's INSS base, INSS and payment
    // date, or, for a month without one, the employee's INSS sheet; the company and employee data
    // the statement prints and the empty pairing columns. True when rows were found.
    bool GetImpressaoSalariosContribuicao(const TFiltros& filtros);
    const DbRows& Meses() const { return meses_; }

    // The sum per employee and month of the statement of the verbas of one parcel in the normal,
    // complementary, 13th-salary and 13th-complement payrolls: bdCODEMP, bdCODCOL, bdREF,
    // bdSUMVALV.
    DbRows GetVerbas_FN_FC_13_C13(const TFiltros& filtros, TParcela parcela) const;
    // The INSS sheet's months of the statement: BDCODEMP, BDCODCOL, BDREF_FINSS and its bases.
    DbRows FichaINSS(const TFiltros& filtros) const;

    // The salaries of the employees up to the statement's last month by effective date
    // (BDCODEMP, BDCODCOL, BDDATAEFEITO, BDSALARIO, BDMOTIVO), the reductions of a
    // salary-reduction agreement and the return at its end taken in.
    DbRows GetImpressaoAumentoSalarial(const TFiltros& filtros) const;

private:
    DbContext& db_;
    DbRows meses_;
};

}  // namespace pm
