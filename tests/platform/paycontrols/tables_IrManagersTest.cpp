/*
 * Tests the managers of the income tax tables on the seeded database: which competence row serves
 * a calculation, how bands stay tied to that row, how principal tables are counted, and how a
 * reduction is read with its bands and kinds. Row codes come from the seed, so they are looked up
 * by competence instead of being written into the tests. Bands and kinds hang on those codes, so a
 * test first finds the row and then uses its code to reach them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/db/DbContext.h"
#include "platform/db/Filter.h"
#include "platform/paycontrols/tables/TIrDadosMGR.h"
#include "platform/paycontrols/tables/TIrFaixasMGR.h"
#include "platform/paycontrols/tables/TIrMGR.h"
#include "platform/paycontrols/tables/TKPXF_TABELAS_TIRREDFAIXASMGR.h"
#include "platform/paycontrols/tables/TKPXF_TABELAS_TIRREDITENSMGR.h"
#include "platform/paycontrols/tables/TKPXF_TABELAS_TIRREDUCAOMGR.h"
#include "support/TestDatabase.h"

namespace pm {
namespace {

using ::testing::ElementsAre;

class IrManagersTest : public ::testing::Test {
protected:
    // Finds the code of table 1's row for a competence and kind. Kind 0 is the general row, which
    // also serves kinds that have no row of their own.
    int Coddir(int ref, int tipo = 0) {
        return db.QueryValue("select BDCODDIR from KPXF_TABELAS_TIRDADOS where BDCODIR = 1 and BDREFIR = ? and BDTIPOCALCFIR = ?",
                             {ref, tipo})
            .AsInt32();
    }
    int Conta(const char* sql, const DbParams& params = {}) { return db.QueryValue(sql, params).AsInt32(); }
    test::TestDatabase db{test::TestDatabase::Content::Seeded};
};

TEST_F(IrManagersTest, TheDataRowOfAnIndividualCalculationIsTheLatestServingItsKind) {
    db.Insert("KPX_BASE_TTIPOCALCAVUL", {{"BDCODTCA", 3}, {"BDDESCTCA", "PLR"}});
    // Two rows for special kinds: 900 serves kind 8 with loose-payroll type 3 only, and 901 serves
    // kind 2 from 202602 on.
    db.Insert("KPXF_TABELAS_TIRDADOS", {{"BDCODIR", 1}, {"BDCODDIR", 900}, {"BDREFIR", 202601}, {"BDTIPOCALCFIR", 8}, {"BDCODTCA", 3}});
    db.Insert("KPXF_TABELAS_TIRDADOS", {{"BDCODIR", 1}, {"BDCODDIR", 901}, {"BDREFIR", 202602}, {"BDTIPOCALCFIR", 2}});
    auto dados = TIrDadosMGR::CreateMgr(db.Context(), nullptr, false);
    struct Caso {
        int referencia;
        int tipo;
        int codTCA;
        int coddir;  // 0: none
    };
    // The latest row not after the competence wins, among those that serve the kind. 202503 takes
    // 202501, and 202412 comes before every row and finds none. In 202612 kind 1 passes over 900
    // and 901 and takes 202505. Kind 2 gets 901 in 202603, but in 202601 that row has not started,
    // so the general one serves.
    const std::vector<Caso> casos = {
        {202412, 1, 0, 0},
        {202503, 1, 0, Coddir(202501)},
        {202612, 1, 0, Coddir(202505)},
        {202601, 8, 3, 900},
        {202601, 8, 4, Coddir(202505)},  // the row of another loose-payroll type does not serve
        {202601, 2, 0, Coddir(202505)},
        {202603, 2, 0, 901},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.referencia) + " kind " + std::to_string(c.tipo));
        EXPECT_EQ(dados->Select_Calculo_Individual(1, c.codTCA, c.referencia, c.tipo), c.coddir != 0);
        if (c.coddir != 0) {
            // The row is read only when one is expected, since a search that finds nothing has no
            // code to compare.
            EXPECT_EQ(dados->GetCODDIR(), c.coddir);
        }
    }

    dados->GetConsultaIrDados(1);
    std::vector<std::string> linhas;
    for (dados->First(); !dados->Eof(); dados->Next())
        linhas.push_back(std::to_string(dados->GetREFIR()) + " " + std::to_string(dados->GetTIPOCALCFIR()) + " " +
                         dados->FN("BDDESCTCA").AsString());
    // Rows of every kind are listed by competence. Those without a loose-payroll type have an
    // empty description, hence the space at the end.
    EXPECT_THAT(linhas, ElementsAre("202501 0 ", "202505 0 ", "202601 8 PLR", "202602 2 "));
    dados->GetConsultaIrDados(2);
    EXPECT_TRUE(dados->IsEmpty());
}

TEST_F(IrManagersTest, BandsFollowTheirCompetenceRow) {
    const int coddir = Coddir(202505);
    auto faixas = TIrFaixasMGR::CreateMgr(db.Context(), nullptr, true);
    faixas->SelectFaixasIR(1, coddir);
    ASSERT_EQ(faixas->RecordCount(), 4);
    EXPECT_EQ(faixas->GetFAIXAIR(), Currency::FromDbText("2428.81"));

    // A band written with its competence code only takes the row's competence and kind.
    faixas->Append();
    faixas->FN("BDCODIR").SetAsInteger(1);
    faixas->FN("BDCODDIR").SetAsInteger(coddir);
    faixas->FN("BDORDEMIR").SetAsInteger(5);
    faixas->Post();
    faixas->CommitRetanning();
    // Neither field was set before the Post: 202505 and kind 0 come from the competence row that
    // the code points to.
    EXPECT_EQ(faixas->FN("BDREFIR").AsInteger(), 202505);
    EXPECT_EQ(faixas->FN("BDTIPOCALCFIR").AsInteger(), 0);

    // The code stays the same and only the competence changes. All 5 bands, the 4 seeded and the
    // one added, must follow, or they would disagree with their row.
    db.Execute("update KPXF_TABELAS_TIRDADOS set BDREFIR = 202506 where BDCODIR = 1 and BDCODDIR = ?", {coddir});
    EXPECT_EQ(Conta("select count(*) from KPXF_TABELAS_TIRFAIXAS where BDCODDIR = ? and BDREFIR = 202506", {coddir}), 5);
    // Deleting the row by plain SQL takes its bands too, so this does not depend on a manager.
    db.Execute("delete from KPXF_TABELAS_TIRDADOS where BDCODIR = 1 and BDCODDIR = ?", {coddir});
    EXPECT_EQ(Conta("select count(*) from KPXF_TABELAS_TIRFAIXAS where BDCODDIR = ?", {coddir}), 0);
    EXPECT_EQ(Conta("select count(*) from KPXF_TABELAS_TIRFAIXAS"), 4) << "the other competence keeps its bands";

    faixas->GetConsultaFaixasIR(Filter().Where("BDCODIR", 1));
    EXPECT_EQ(faixas->RecordCount(), 4);
}

TEST_F(IrManagersTest, PrincipalTablesAreCountedLeavingTheOneBeingSavedOut) {
    auto tabelas = TIrMGR::CreateMgr(db.Context(), nullptr, false);
    // With nullopt no table is left out, and the seeded table 1 is the only principal one; leaving
    // out 1 then gives 0.
    EXPECT_EQ(tabelas->ContaPrincipais(std::nullopt), 1);
    EXPECT_EQ(tabelas->ContaPrincipais(1), 0);
    db.Insert("KPXF_TABELAS_TIR", {{"BDCODIR", 2}, {"BDDESCIR", "IRRF PLR"}, {"BDPRINCIPAL", "true"}});
    EXPECT_EQ(tabelas->ContaPrincipais(1), 1) << "the flag is compared without regard to case";
    tabelas->GetConsultaTabIR();
    EXPECT_EQ(tabelas->RecordCount(), 2);
    EXPECT_EQ(tabelas->GetDESCIR(), "IRRF MENSAL");
}

TEST_F(IrManagersTest, TheSeededReductionWithItsBandsAndKinds) {
    auto reducoes = TKPXF_TABELAS_TIRREDUCAOMGR::CreateMgr(db.Context(), nullptr, false);
    reducoes->Select_Consulta(1);
    ASSERT_EQ(reducoes->RecordCount(), 1);
    EXPECT_EQ(reducoes->GetREFIR(), 202601);
    const int codirred = reducoes->GetCODIRRED();
    // The reduction starts in 202601, so it does not serve 202512. It has no successor, so it
    // still serves 202607.
    EXPECT_FALSE(reducoes->Select_Vigente(1, 202512));
    EXPECT_TRUE(reducoes->Select_Vigente(1, 202607));

    auto faixas = TKPXF_TABELAS_TIRREDFAIXASMGR::CreateMgr(db.Context(), nullptr, false);
    // A reduction code of 0 takes the bands of every reduction of the table, while a code that
    // does not exist, as below, gives none.
    faixas->SelectConsultaFaixasIR(1, 0);
    ASSERT_EQ(faixas->RecordCount(), 2);
    EXPECT_EQ(faixas->FN("BDREFIR").AsInteger(), 202601);
    faixas->Last();
    EXPECT_EQ(faixas->GetLIMITEDED(), Currency::FromDbText("978.62"));
    // Raw value and power of ten: 133145 x 10^-6 = 0,133145, compared exactly and without floating
    // point.
    EXPECT_EQ(faixas->GetINDICE(), (DbDecimal{133145, -6}));
    faixas->SelectConsultaFaixasIR(1, codirred + 1);
    EXPECT_TRUE(faixas->IsEmpty());

    // The kinds deleted in the transaction of the reduction's save come back when it is undone.
    auto reducao = TKPXF_TABELAS_TIRREDUCAOMGR::CreateMgr(db.Context(), nullptr, true);
    auto itens = TKPXF_TABELAS_TIRREDITENSMGR::CreateMgr(db.Context(), nullptr, false);
    // Puts the kinds in the transaction of the reduction, so its RollBack also undoes the deletion
    // made through itens.
    reducao->AddAggregate(*itens);
    itens->DeleteItens(1, codirred);
    EXPECT_TRUE(itens->IsEmpty());
    reducao->RollBack();
    // The deletion emptied the rows held by the manager, and undoing it in the database does not
    // bring them back there, so they are selected again.
    itens->SelectItensCalc(1, codirred);
    EXPECT_THAT(itens->GetTipos(), ElementsAre(0, 1, 2, 3, 4, 5, 6, 15, 16));
    itens->SelectConsulta(1, codirred);
    EXPECT_EQ(itens->FN("BDDESCTIPOCALC").AsInteger(), 0);
}

}  // namespace
}  // namespace pm
