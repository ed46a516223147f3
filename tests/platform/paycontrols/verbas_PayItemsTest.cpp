/*
 * Checks the pay item chart and the records built on it against a test database: how
 * classifications match, what the seeded chart must hold, which items are in force for an
 * employee, and how stored payrolls and planned entries are read or deleted. Rows go in through
 * small insert helpers and are read back through the manager classes, so a wrong query shows as a
 * wrong list or count. Each database test owns its TestDatabase object. A payroll header must go
 * in before its items, because the foreign key is enforced. Searches and First/Next move a
 * manager's current row, which the getters then read.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/db/DbContext.h"
#include "platform/db/EDatabaseError.h"
#include "platform/db/EmbeddedMigrations.h"
#include "platform/db/ReferenceData.h"
#include "platform/paycontrols/verbas/ClassificacaoVerba.h"
#include "platform/paycontrols/verbas/TFolhaNormalMGR.h"
#include "platform/paycontrols/verbas/TPlanLancMGR.h"
#include "platform/paycontrols/verbas/TVerbaFNMGR.h"
#include "platform/paycontrols/verbas/TVerbasMGR.h"
#include "platform/paycontrols/verbas/TVerbasVigentes.h"
#include "support/TestDatabase.h"

namespace pm {
namespace {

// A pattern matches when it equals the classification or stops exactly where one of its levels
// stops. So 9.050.0 matches 9.050.0.0.001, because a dot follows the shared part, while 9.05 is a
// textual prefix cut inside the level 050 and does not. The empty pattern matches nothing, rather
// than everything.
TEST(ClassificacaoVerbaTest, APatternMatchesWholeLevelsOnly) {
    struct Case {
        const char* classificacao;
        const char* padrao;
        bool casa;
    };
    const Case cases[] = {
        {"9.050.0.0.001", "9.050.0", true}, {"9.050.0", "9.050.0", true},      {"9.050.0.0.001", "9", true},
        {"9.050.0.0.001", "9.05", false},   {"9.050.01", "9.050.0", false},    {"9.010.1.0.001", "9.010.0", false},
        {"0.030.0.1.001", "", false},       {"0.030.0.1.001", "0.030.0.1", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassificacaoVerba::ComparaClassificacoes(c.classificacao, c.padrao), c.casa)
            << c.classificacao << " / " << c.padrao;
    EXPECT_EQ(ClassificacaoVerba::Nivel("9"), 1);
    EXPECT_EQ(ClassificacaoVerba::Nivel("9.050.0.0"), 4);
    EXPECT_EQ(ClassificacaoVerba::Nivel("9.050.0.0.001"), 5);
    EXPECT_EQ(ClassificacaoVerba::Nivel("9.05"), 0);
}

class VerbasChartTest : public ::testing::Test {
protected:
    // The seed must be loaded before a test opens a manager, since these tests look up items such
    // as 40, 80 and 110 that they never insert themselves.
    void SetUp() override { LoadReferenceData(db.Context().Connection(), EmbeddedSeed()); }
    test::TestDatabase db;
};

// Every classification that the module's rules give a meaning holds at least one pay item of the
// role they give it.
TEST_F(VerbasChartTest, EveryClassificationWithARoleHasItsPayItem) {
    struct Role {
        const char* classificacao;
        const char* papel;
        TTipoCodVerba tipo;
    };
    // The type is expected of every item below the classification, not just of one. The first
    // digit does not settle it: under 9 there are deductions (9.010), informative items (9.001)
    // and an earning (9.050.0).
    const Role roles[] = {
        {"0.001.1", "horas normais", TTipoCodVerba::Provento},
        {"0.001.3", "rendimentos variáveis", TTipoCodVerba::Provento},
        {"0.005.0.1", "DSR sobre rendimentos variáveis", TTipoCodVerba::Provento},
        {"0.005.0.2", "DSR sobre horas extras", TTipoCodVerba::Provento},
        {"0.005.0.4", "DSR das horas normais", TTipoCodVerba::Provento},
        {"0.006.0.0", "horas extras normais", TTipoCodVerba::Provento},
        {"0.006.0.1", "horas extras noturnas", TTipoCodVerba::Provento},
        {"0.007.0.0", "falta", TTipoCodVerba::Desconto},
        {"0.030.0.1", "pensão alimentícia", TTipoCodVerba::Desconto},
        {"1.040.0.1", "pensão alimentícia da folha avulsa", TTipoCodVerba::Desconto},
        {"5.001.8.1", "pensão alimentícia do 13º salário", TTipoCodVerba::Desconto},
        {"7.061.0.2", "desconto de 13º salário", TTipoCodVerba::Desconto},
        {"7.061.2.0", "desconto de 13º salário", TTipoCodVerba::Desconto},
        {"9.001.0", "fora do total de proventos", TTipoCodVerba::Informativo},
        {"9.001.2", "fora do total de proventos", TTipoCodVerba::Informativo},
        {"9.010.0.0", "INSS da folha", TTipoCodVerba::Desconto},
        {"9.010.0.1", "INSS de férias", TTipoCodVerba::Desconto},
        {"9.010.0.2", "INSS do 13º salário", TTipoCodVerba::Desconto},
        {"9.010.1", "retenção legal (IRRF)", TTipoCodVerba::Desconto},
        {"9.050.0", "salário-família pago", TTipoCodVerba::Provento},
    };
    auto verbas = TVerbasMGR::CreateMgr(db.Context(), nullptr, false);
    for (const Role& r : roles) {
        SCOPED_TRACE(std::string(r.classificacao) + " " + r.papel);
        verbas->Select_Classificacao(r.classificacao);
        // Without this check a classification with no items would pass, because the loop below
        // would run zero times. It is an ASSERT, so the first empty classification ends the test
        // and the later roles are not tried.
        ASSERT_FALSE(verbas->IsEmpty());
        for (verbas->First(); !verbas->Eof(); verbas->Next()) EXPECT_EQ(verbas->GetTIPOCODVER(), r.tipo) << verbas->GetCODVER();
    }
}

TEST_F(VerbasChartTest, TheStatutoryItemsFeedTheBasesTheirPayrollNeeds) {
    auto verbas = TVerbasMGR::CreateMgr(db.Context(), nullptr, false);
    // INSS, IRRF, FGTS and salário-família are the engine's: no formula, in no base.
    for (const char* statutory : {"9.010", "9.001", "9.050"}) {
        verbas->Select_Classificacao(statutory);
        for (verbas->First(); !verbas->Eof(); verbas->Next()) {
            SCOPED_TRACE(verbas->GetCODVER());
            EXPECT_EQ(verbas->GetFORMULAVALVER(), "");
            EXPECT_EQ(verbas->GetINSSVER(), TVerbaIncidencia::viNao_Incide);
            EXPECT_EQ(verbas->GetIRVER(), TVerbaIncidencia::viNao_Incide);
        }
    }
    // The search finds item 40 of class 0.006 although the last selection was 9.050, so it is not
    // limited to the rows selected before it. The getters that follow read the row it stopped on,
    // which is why each search is asserted first.
    ASSERT_TRUE(verbas->SearchVerba(40));
    EXPECT_EQ(verbas->GetCLAVER(), "0.006.0.0.001");
    // Formulas are stored as text with a decimal comma and semicolons between arguments. A
    // reference of 10 hours makes the second argument 10 * 1,5 = 15.
    EXPECT_EQ(verbas->GetFORMULAVALVER(), "PROPORCAO(SALARIO; REFERENCIA * 1,5; HORAS_MES)");
    EXPECT_EQ(verbas->GetINSSVER(), TVerbaIncidencia::viFolha_Normal);
    EXPECT_TRUE(verbas->GetDSRVER());
    ASSERT_TRUE(verbas->SearchVerba(80));  // vacation in the payroll: INSS and IRRF of the vacation
    EXPECT_EQ(verbas->GetINSSVER(), TVerbaIncidencia::viFerias);
    EXPECT_EQ(verbas->GetIRVER(), TVerbaIncidencia::viFerias);
    ASSERT_TRUE(verbas->SearchVerba(110));  // alimony of the 13th salary lowers the 13th IR base
    EXPECT_EQ(verbas->GetIRVER(), TVerbaIncidencia::vi13_Salario);
}

TEST_F(VerbasChartTest, GroupsTakeThePrintOrderOfTheirFirstClassAndEarningsComeFirst) {
    auto verbas = TVerbasMGR::CreateMgr(db.Context(), nullptr, false);
    verbas->SelectOrdemVerbas();
    // The starting values lie outside the expected orders, so the first item of either kind
    // replaces them: any positive order exceeds 0, and 1 << 30 is far above a real print order.
    int ultimaOrdemProvento = 0, primeiraOrdemDesconto = 1 << 30;
    for (verbas->First(); !verbas->Eof(); verbas->Next()) {
        // Rows with fewer than four levels are left out and need no print order. A malformed
        // classification has level 0 and is skipped here too.
        if (ClassificacaoVerba::Nivel(verbas->GetCLAVER()) < 4) continue;
        EXPECT_GT(verbas->GetORDEMVER(), 0) << verbas->GetCODVER();
        // Just deductions go to the minimum. Informative items fall into the other branch with the
        // earnings, so they too must print before the first deduction.
        if (verbas->GetTIPOCODVER() == TTipoCodVerba::Desconto)
            primeiraOrdemDesconto = std::min(primeiraOrdemDesconto, verbas->GetORDEMVER());
        else
            ultimaOrdemProvento = std::max(ultimaOrdemProvento, verbas->GetORDEMVER());
    }
    // Comparing the highest order on one side with the lowest on the other covers every pair at
    // once. The comparison is strict, so an earning and a deduction may not share an order.
    EXPECT_LT(ultimaOrdemProvento, primeiraOrdemDesconto);
    ASSERT_TRUE(verbas->SearchVerba(40));
    // The order is copied now because the next search moves the same manager to item 41.
    const int ordemHE = verbas->GetORDEMVER();
    ASSERT_TRUE(verbas->SearchVerba(41));
    EXPECT_EQ(verbas->GetORDEMVER(), ordemHE) << "items of one level-4 class print together";
}

TEST_F(VerbasChartTest, TheRegisterRefusesADuplicateCodeOrClassification) {
    const char* sql =
        "insert into KPX_BASE_TVERBAS (BDCODVER, BDDESCVER, BDCLAVER) values (?, 'Repetida', ?)";
    // Each pair breaks one key alone: 40 is taken but 0.006.0.0.099 is new, then 999 is new but
    // 0.006.0.0.001 belongs to item 40. If both values were repeated together, one missing key
    // would go unnoticed.
    for (const auto& [codigo, classe] : {std::pair{40, "0.006.0.0.099"}, std::pair{999, "0.006.0.0.001"}}) {
        try {
            db.Execute(sql, {codigo, std::string(classe)});
            FAIL() << codigo << " " << classe << " accepted";
        } catch (const EDatabaseError& e) {
            EXPECT_TRUE(e.IsDuplicateKey()) << e.what();
        }
    }
}

class VerbasVigentesTest : public ::testing::Test {
protected:
    using Columns = std::vector<std::pair<std::string, DbValue>>;
    // One row of an entity table: its key columns, then the columns of the row with suffix `s`.
    void Row(const char* table, const std::string& s, const Columns& key, Columns columns) {
        // Names, marks and parameters grow in step, so the nth question mark receives the value of
        // the nth column. The key columns come first and the others follow.
        std::string names, marks;
        DbParams params;
        for (const Columns* part : {&key, static_cast<const Columns*>(&columns)})
            for (const auto& [c, v] : *part) {
                // Comparing the addresses tells the key part from the rest. Key columns and
                // BDCODVER keep their plain names; the others take the suffix, so BDMESINIVS with
                // suffix EMP becomes BDMESINIVSEMP.
                const bool suffixed = part == &columns && c != "BDCODVER";
                names += (names.empty() ? "" : ", ") + c + (suffixed ? s : "");
                marks += marks.empty() ? "?" : ", ?";
                params.push_back(v);
            }
        // Table and column names are joined into the text because a placeholder can stand only for
        // a value. The values themselves are bound as parameters.
        db.Execute("insert into " + std::string(table) + " (" + names + ") values (" + marks + ")", params);
    }
    // Adds an item that an entity grants, starting on day 1. Year comes before month in the
    // arguments. An end of 0, 0 leaves the item open, and no end day is written: one that ends in
    // 2026, 3 is still in force on 15/03 and gone on 15/04.
    void Sim(const char* table, const char* s, const Columns& key, int verba, int anoIni, int mesIni, int anoFim,
             int mesFim, const char* formula) {
        Row(table, s, key,
            {{"BDCODVER", verba}, {"BDDIAINIVS", 1}, {"BDMESINIVS", mesIni}, {"BDANOINIVS", anoIni},
             {"BDMESFIMVS", mesFim}, {"BDANOFIMVS", anoFim}, {"BDFORMULAVAL", std::string(formula)}});
    }
    // Adds an exclusion, which has a start but no end. An empty condition removes the item
    // outright; a text such as FALTAS > 3 leaves it in the list and hands the condition to the
    // caller.
    void Nao(const char* table, const char* s, const Columns& key, int verba, int anoIni, int mesIni, const char* condicao) {
        Row(table, s, key,
            {{"BDCODVER", verba}, {"BDMESINIVN", mesIni}, {"BDANOINIVN", anoIni}, {"BDDESCCOND", std::string(condicao)}});
    }
    test::TestDatabase db;
};

// The union gives 10 and 20, the company 20 (wins over the union) and 30 from 2026, the function
// 40 until 03/2026, the employee 50 with two starts; the company excludes 30 from 06/2026 and the
// employee excludes 20 under a condition.
TEST_F(VerbasVigentesTest, TheItemsInForceAreTheMostSpecificEntitysMinusTheVerbasNao) {
    Sim("KPXF_BASE_TVSSIND", "SIND", {{"BDCODSINTRAB", 7}}, 10, 2020, 1, 0, 0, "SIND10");
    Sim("KPXF_BASE_TVSSIND", "SIND", {{"BDCODSINTRAB", 7}}, 20, 2020, 1, 0, 0, "SIND20");
    Sim("KPXF_EMP_TVSEMP", "EMP", {{"BDCODEMP", 1}}, 20, 2021, 1, 0, 0, "EMP20");
    Sim("KPXF_EMP_TVSEMP", "EMP", {{"BDCODEMP", 1}}, 30, 2026, 1, 0, 0, "EMP30");
    // Company 2 is not the employee's, so item 60 must appear in none of the expected lists. It
    // would show up if the company key were left out of the query.
    Sim("KPXF_EMP_TVSEMP", "EMP", {{"BDCODEMP", 2}}, 60, 2020, 1, 0, 0, "OUTRA");
    Sim("KPXF_FUNCOES_TVSFUC", "FUC", {{"BDCODPLAFUC", 1}, {"BDCODTFUC", 3}}, 40, 2025, 1, 2026, 3, "FUC40");
    // For one entity and item, the row with the latest start already reached wins: 15/01/2026
    // gives COL50-2025, and 15/03/2026 gives COL50-2026, since the second row starts in 02/2026.
    Sim("KPXF_EMP_TVSCOL", "COL", {{"BDCODEMP", 1}, {"BDCODCOL", 5}}, 50, 2025, 1, 0, 0, "COL50-2025");
    Sim("KPXF_EMP_TVSCOL", "COL", {{"BDCODEMP", 1}, {"BDCODCOL", 5}}, 50, 2026, 2, 0, 0, "COL50-2026");
    Nao("KPXF_EMP_TVNEMP", "EMP", {{"BDCODEMP", 1}}, 30, 2026, 6, "");
    Nao("KPXF_EMP_TVNCOL", "COL", {{"BDCODEMP", 1}, {"BDCODCOL", 5}}, 20, 2020, 1, "FALTAS > 3");

    EntidadesColaborador e;
    e.empresa = 1;
    e.colaborador = 5;
    e.sindicato = 7;
    // The pair follows the two key columns of the function table in order, BDCODPLAFUC = 1 and
    // BDCODTFUC = 3.
    e.funcao = std::pair{1, 3};
    struct Case {
        int ano, mes;
        const char* esperado;  // verba=formula[?] ... ; '?' marks a conditional verba nao
    };
    // The months sit on both sides of each change: 30, 40 and 50 are absent in 12/2024, 40 is gone
    // in 04/2026 after its last month, and 30 is gone in 06/2026 when its exclusion starts. Items
    // are expected in code order, and each entry ends with a space, the last one too.
    const Case cases[] = {
        {2024, 12, "10=SIND10 20=EMP20? "},
        {2026, 1, "10=SIND10 20=EMP20? 30=EMP30 40=FUC40 50=COL50-2025 "},
        {2026, 3, "10=SIND10 20=EMP20? 30=EMP30 40=FUC40 50=COL50-2026 "},
        {2026, 4, "10=SIND10 20=EMP20? 30=EMP30 50=COL50-2026 "},
        {2026, 6, "10=SIND10 20=EMP20? 50=COL50-2026 "},
    };
    // One object answers all the months and, further down, a changed set of entities, so nothing
    // remembered from one call may leak into the next.
    TVerbasVigentes vigentes(db.Context());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ano * 100 + c.mes);
        std::string got;
        for (const VerbaSimVigente& v : vigentes.VerbasSim(e, TDateTime_VEK::FromYmd(c.ano, c.mes, 15)))
            got += std::to_string(v.codVer) + "=" + v.formulaVal + (v.condicoesNao.empty() ? "" : "?") + " ";
        EXPECT_EQ(got, c.esperado);
    }
    // Without function and union, items 40 and 10 lose their sole source. Item 20 stays, because
    // the company grants it as well.
    e.funcao.reset();
    e.sindicato.reset();
    std::string semEntidades;
    for (const VerbaSimVigente& v : vigentes.VerbasSim(e, TDateTime_VEK::FromYmd(2026, 1, 15)))
        semEntidades += std::to_string(v.codVer) + " ";
    EXPECT_EQ(semEntidades, "20 30 50 ") << "an entity the employee is not in gives nothing";
}

// A suspension's allowance from 16/03 to 14/04/2026: at the end of April it is over, but the month
// read from its first day still has it, with its dates; May has it no more.
TEST_F(VerbasVigentesTest, AnItemThatEndsWithinTheMonthIsInForceInIt) {
    // Row is called directly because Sim fixes the start at day 1 and writes no end day, and this
    // case depends on both days.
    Row("KPXF_EMP_TVSCOL", "COL", {{"BDCODEMP", 1}, {"BDCODCOL", 5}},
        {{"BDCODVER", 371}, {"BDDIAINIVS", 16}, {"BDMESINIVS", 3}, {"BDANOINIVS", 2026}, {"BDDIAFIMVS", 14},
         {"BDMESFIMVS", 4}, {"BDANOFIMVS", 2026}, {"BDFORMULAVAL", std::string()}});
    EntidadesColaborador e;
    e.empresa = 1;
    e.colaborador = 5;
    TVerbasVigentes vigentes(db.Context());
    const TDateTime_VEK fimAbril = TDateTime_VEK::FromYmd(2026, 4, 30);
    EXPECT_TRUE(vigentes.VerbasSim(e, fimAbril).empty()) << "not in force on the last day";
    // The last argument opens a period that ends on the date asked. The item ended on 14/04,
    // before 30/04 but after 01/04, so the period catches it where the single date does not.
    const auto abril = vigentes.VerbasSim(e, fimAbril, nullptr, TDateTime_VEK::FromYmd(2026, 4, 1));
    ASSERT_EQ(abril.size(), 1u);
    // The dates are the item's own and are not cut to the period: the start stays 16/03 although
    // the reading begins on 01/04.
    EXPECT_EQ(abril.front().inicio, TDateTime_VEK::FromYmd(2026, 3, 16));
    EXPECT_EQ(abril.front().fim, TDateTime_VEK::FromYmd(2026, 4, 14));
    EXPECT_TRUE(vigentes.VerbasSim(e, TDateTime_VEK::FromYmd(2026, 5, 31), nullptr, TDateTime_VEK::FromYmd(2026, 5, 1)).empty());
}

TEST_F(VerbasVigentesTest, TheEmployeeTablesRefuseADuplicateStart) {
    Sim("KPXF_EMP_TVSCOL", "COL", {{"BDCODEMP", 1}, {"BDCODCOL", 5}}, 50, 2025, 1, 0, 0, "A");
    try {
        // The end and the formula differ from the first row, yet the insert must fail: the key
        // covers the entity, the item and its start, not the end.
        Sim("KPXF_EMP_TVSCOL", "COL", {{"BDCODEMP", 1}, {"BDCODCOL", 5}}, 50, 2025, 1, 2026, 1, "B");
        FAIL() << "duplicate start accepted";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.IsDuplicateKey()) << e.what();
    }
}

class FolhaNormalMGRTest : public ::testing::Test {
protected:
    // Stores one calculation as a header, two items and one detail line per item, parents first.
    // The counts in the tests follow from this: n calculations give n headers, 2n items and 2n
    // details.
    void Calculo(int col, int ref) {
        db.Insert("KPXF_EMP_TFOLHANORMAL",
                  {{"BDCODEMP", 1}, {"BDCODCOL", col}, {"BDREFFN", ref}, {"BDLIQUIDO", Currency::FromInteger(1000)}});
        for (int verba : {1, 300}) {
            db.Insert("KPXF_EMP_TVERBAFN", {{"BDCODEMP", 1}, {"BDCODCOL", col}, {"BDREFFN", ref}, {"BDCODVER", verba},
                                            {"BDVALVFN", Currency::FromInteger(verba)}});
            db.Insert("KPXF_EMP_TVERBAFN_DET",
                      {{"BDCODEMP", 1}, {"BDCODCOL", col}, {"BDREFFN", ref}, {"BDCODVER", verba}, {"BDITEMFND", 1}});
        }
    }
    // The manager serves here just to run a query, so the same helper counts the rows of whichever
    // table is named, for company 1.
    int Linhas(const char* table) {
        auto mgr = TVerbaFNMGR::CreateMgr(db.Context(), nullptr, false);
        mgr->CommandText(std::string("select BDCODCOL from ") + table + " where BDCODEMP = 1", CommandMode::Open);
        return mgr->RecordCount();
    }
    test::TestDatabase db;
};

TEST_F(FolhaNormalMGRTest, ExcluiCalcRemovesTheHeaderWithItsVerbasAndLeavesTheOthers) {
    // The neighbours differ from the deleted calculation in one key part each, the month or the
    // employee, so a delete that ignored either part would lower the counts below.
    Calculo(5, 202601);
    Calculo(5, 202602);
    Calculo(6, 202601);
    auto folha = TFolhaNormalMGR::CreateMgr(db.Context(), nullptr, true);
    ASSERT_TRUE(folha->TemFolhaNoMes(1, 5, 202601));
    ASSERT_TRUE(folha->ExcluiCalc(1, 5, 202601));
    EXPECT_FALSE(folha->TemFolhaNoMes(1, 5, 202601));
    // A second call finds nothing to delete and reports false. The counts that follow are those of
    // the two calculations left: 2 headers, 2 * 2 items and 2 * 2 details.
    EXPECT_FALSE(folha->ExcluiCalc(1, 5, 202601));
    EXPECT_EQ(Linhas("KPXF_EMP_TFOLHANORMAL"), 2);
    EXPECT_EQ(Linhas("KPXF_EMP_TVERBAFN"), 4);
    EXPECT_EQ(Linhas("KPXF_EMP_TVERBAFN_DET"), 4);
    auto verbas = TVerbaFNMGR::CreateMgr(db.Context(), nullptr, false);
    verbas->Select_Calc(1, 5, 202601);
    EXPECT_TRUE(verbas->IsEmpty());
    verbas->Select_Calc(1, 5, 202602);
    EXPECT_EQ(verbas->RecordCount(), 2);

    folha->Select_Empresa(1, 202601);
    ASSERT_EQ(folha->RecordCount(), 1);
    EXPECT_EQ(folha->GetCODCOL(), 6);
    folha->Select_Colaborador(1, 5);
    ASSERT_EQ(folha->RecordCount(), 1);
    EXPECT_EQ(folha->GetREFFN(), 202602);
}

TEST_F(FolhaNormalMGRTest, KeysRefuseADuplicateCalculationAndVerbasWithoutTheirHeader) {
    Calculo(5, 202601);
    struct Case {
        const char* table;
        int ref;
        bool duplicate;  // else a foreign-key violation
    };
    // The stored calculation has items 1 and 300 in 202601, so a second header and a second item 1
    // are duplicates. In 202612 there is no header, so the same item breaks the foreign key
    // instead.
    for (const Case& c : {Case{"KPXF_EMP_TFOLHANORMAL", 202601, true}, Case{"KPXF_EMP_TVERBAFN", 202601, true},
                          Case{"KPXF_EMP_TVERBAFN", 202612, false}}) {
        SCOPED_TRACE(std::string(c.table) + " " + std::to_string(c.ref));
        const std::string sql = std::string("insert into ") + c.table + " (BDCODEMP, BDCODCOL, BDREFFN" +
                                (std::string(c.table) == "KPXF_EMP_TVERBAFN" ? ", BDCODVER) values (1, 5, ?, 1)" : ") values (1, 5, ?)");
        try {
            db.Execute(sql, {c.ref});
            FAIL() << "accepted";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(c.duplicate ? e.IsDuplicateKey() : e.IsForeignKeyViolation(), true) << e.what();
        }
    }
}

TEST(PlanLancMGRTest, TheMonthsEntriesAreThoseOfTheEmployeeAndCompetence) {
    test::TestDatabase db;
    // The entry's month is taken from the competence, 202602 % 100 = 2, while the year is fixed,
    // so the helper suits competences of 2026 only.
    auto lanc = [&](int col, int verba, int dia, int comp, int ref) {
        db.Insert("KPXF_EMP_TPLANLANC", {{"BDCODEMP", 1}, {"BDCODCOL", col}, {"BDCODVER", verba},
                                         {"BDDATALANC", TDateTime_VEK::FromYmd(2026, comp % 100, dia)},
                                         {"BDCOMPLANC", comp}, {"BDREFLANC", Currency::FromInteger(ref)}});
    };
    lanc(5, 40, 10, 202601, 8);
    lanc(5, 40, 20, 202601, 4);
    // Item 10 is inserted after the entries of item 40 but must be read first, which shows that
    // the order comes from the query: by item, then by date.
    lanc(5, 10, 5, 202601, 0);
    lanc(5, 40, 10, 202602, 2);
    lanc(6, 40, 10, 202601, 1);
    auto mgr = TPlanLancMGR::CreateMgr(db.Context(), nullptr, false);
    mgr->Select_Calc(1, 5, 202601);
    std::string got;
    for (mgr->First(); !mgr->Eof(); mgr->Next())
        got += std::to_string(mgr->GetCODVER()) + "/" + std::to_string(mgr->GetDATALANC().Day()) + " ";
    EXPECT_EQ(got, "10/5 40/10 40/20 ");
    // Item 40 has two entries in the month, so the date is needed to tell them apart: day 20 holds
    // 4, day 10 holds 8.
    ASSERT_TRUE(mgr->SearchKey({"BDCODVER", "BDDATALANC"}, {40, TDateTime_VEK::FromYmd(2026, 1, 20)}));
    EXPECT_EQ(mgr->GetREFLANC(), Currency::FromInteger(4));
}

}  // namespace
}  // namespace pm
