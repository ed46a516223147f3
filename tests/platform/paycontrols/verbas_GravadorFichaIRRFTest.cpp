/*
 * Holds the two forms of TGravadorFichaIRRF::Substitui against each other: one calculation per
 * call, and a whole batch in one call. A committed set of payments and beneficiaries is the common
 * starting point. Each case runs one by one in a transaction that is rolled back, then as a batch
 * in a second one, and the resulting table contents must be equal. The single call thus serves as
 * the reference, so a change to its behaviour moves what the batch is held to.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/verbas/TGravadorFichaIRRF.h"
#include "support/TestDatabase.h"

namespace pm {
namespace {

constexpr int kEmpresa = 1;

// A normal payroll is keyed by employee, month and a list of types, so one key can cover payments
// of several types, such as 0 and 101 below.
TChaveFichaIRRF Normal(int colaborador, int referencia) {
    return {kEmpresa, colaborador, TGravadorFichaIRRF::TiposFolhaNormal(), referencia, {}, 0, {}, 0};
}
// A vacation is keyed by its start date and code, with 0 as the month; the month paid stands only
// in the payment line.
TChaveFichaIRRF Ferias(int colaborador, const char* inicio, int codigo) {
    return {kEmpresa, colaborador, {3}, 0, TDateTime_VEK::Parse(inicio), codigo, {}, 0};
}
TChaveFichaIRRF Digitada(int colaborador) { return {kEmpresa, colaborador, {9030}, 202603, {}, 0, {}, 0}; }

TLinhaFichaIRRF Pagamento(int tipo, int referencia, const char* data, const char* rendimento) {
    TLinhaFichaIRRF l;
    l.tipo = tipo;
    l.referencia = referencia;
    l.data = TDateTime_VEK::Parse(data);
    l.rendimento = Currency::Parse(rendimento);
    l.ir = Currency::Parse("12,34");
    return l;
}

// Everything the sheet and its alimony beneficiaries hold, in key order.
std::vector<DbRow> Conteudo(Transaction& t) {
    // The order is essential: the lists are compared position by position, and without it equal
    // contents could seem different. Selecting every column brings the codes given to the rows
    // into the comparison.
    std::vector<DbRow> linhas = t.Query("select * from KPXF_EMP_TFICHAIRRF order by BDCODEMP, BDCODCOL, BDCODFIR").rows;
    for (DbRow& r : t.Query("select * from KPXF_EMP_TFIPENSAO_DEP order by BDCODEMP, BDCODCOL, BDCODFIR, BDCODBENEF").rows)
        linhas.push_back(std::move(r));
    return linhas;
}

// A batch's calculations replace their rows of the sheet exactly as they would one after another:
// the same rows deleted (with the beneficiaries typed on them) and the same codes given, whatever
// the batch's size and mix of kinds, and with an employee twice in it.
TEST(GravadorFichaIRRF, ABatchReplacesTheRowsAsEachCalculationAloneWould) {
    test::TestDatabase db(test::TestDatabase::Content::Migrated);
    TGravadorFichaIRRF ficha;
    {
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        // Each employee is handed five payments under four keys, 225 in all, so that replacing one
        // key can be seen to leave the others alone.
        for (int colaborador = 1; colaborador <= 45; ++colaborador) {
            ficha.Substitui(t, Normal(colaborador, 202602), {Pagamento(0, 202602, "05/03/2026", "1000,00")});
            ficha.Substitui(t, Normal(colaborador, 202603),
                            {Pagamento(0, 202603, "03/04/2026", "1100,00"), Pagamento(101, 202603, "03/04/2026", "90,00")});
            ficha.Substitui(t, Ferias(colaborador, "01/02/2025", 1), {Pagamento(3, 202603, "28/02/2026", "700,00")});
            ficha.Substitui(t, Digitada(colaborador), {Pagamento(9030, 202603, "03/04/2026", "5,00")});
        }
        // a beneficiary typed on every row of the first employees
        for (const DbRow& r : t.Query("select BDCODCOL, BDCODFIR from KPXF_EMP_TFICHAIRRF where BDCODCOL <= 12").rows)
            t.Execute("insert into KPXF_EMP_TFIPENSAO_DEP (BDCODEMP, BDCODCOL, BDCOMPPEND, BDCODFIR, BDCODBENEF, BDVALPEND) "
                      "values (?, ?, 202603, ?, 1, 10)",
                      {kEmpresa, r[0], r[1]});
        // Committed so that the rollbacks below return to this state and every case starts from
        // the same rows.
        t.Commit();
    }
    struct Caso {
        const char* nome;
        std::vector<TCalculoFichaIRRF> calculos;
    };
    std::vector<Caso> casos;
    // The batch of 40 goes beyond the 12 employees with beneficiaries, so it mixes rows that have
    // them with rows that have none. Each calculation puts one payment where two stood.
    for (int quantos : {1, 7, 9, 40}) {
        Caso c{"normal payrolls", {}};
        for (int colaborador = 1; colaborador <= quantos; ++colaborador)
            c.calculos.push_back({Normal(colaborador, 202603), {Pagamento(0, 202603, "03/04/2026", "1200,00")}});
        casos.push_back(std::move(c));
    }
    // Ten rounds give 20 calculations, alternating vacations of employees 3, 6 to 30 with normal
    // payrolls of 4, 7 to 31 that bring an empty list of payments.
    Caso mistura{"kinds mixed, a month without payments", {}};
    for (int colaborador = 3; colaborador <= 30; colaborador += 3) {
        mistura.calculos.push_back({Ferias(colaborador, "01/02/2025", 1), {Pagamento(3, 202603, "27/02/2026", "800,00")}});
        mistura.calculos.push_back({Normal(colaborador + 1, 202602), {}});
    }
    casos.push_back(std::move(mistura));
    // Both calculations of employee 5 have the same key, so one after another the second acts on
    // what the first has just written. A batch that made all its deletions before all its
    // insertions would miss that.
    Caso repetido{"an employee twice", {}};
    repetido.calculos.push_back({Normal(5, 202603), {Pagamento(0, 202603, "03/04/2026", "1300,00")}});
    repetido.calculos.push_back({Normal(6, 202603), {Pagamento(0, 202603, "03/04/2026", "1400,00")}});
    repetido.calculos.push_back({Normal(5, 202603), {Pagamento(100, 202603, "03/04/2026", "1500,00")}});
    casos.push_back(std::move(repetido));

    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.nome) + ", " + std::to_string(caso.calculos.size()));
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        const std::vector<DbRow> antes = Conteudo(t);
        for (const TCalculoFichaIRRF& c : caso.calculos) ficha.Substitui(t, c.chave, c.linhas);
        const std::vector<DbRow> umAUm = Conteudo(t);
        t.Rollback();
        // Guards against an empty proof: if neither form changed anything, the comparison below
        // would pass as well.
        EXPECT_NE(umAUm, antes);
        // Opened only after the first transaction is rolled back, so the batch meets the original
        // rows and not those already replaced.
        Transaction lote(db.Context().Connection(), db.Context().WriteOptions());
        ficha.Substitui(lote, caso.calculos);
        EXPECT_EQ(Conteudo(lote), umAUm);
        lote.Rollback();
    }
}

}  // namespace
}  // namespace pm
