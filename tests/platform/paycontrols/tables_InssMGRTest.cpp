/*
 * Tests the managers of the INSS tables, competences and bands against a test database: counts and
 * consults, the duplicate-limit check, deletion, the import of the auxiliary file, and the
 * clean-up done by the database and its migrations. The fixture inserts rows directly and reads
 * them back as short strings in key order, so a test compares the whole stored state at once.
 * Those reads use their own transaction, so they show what has been committed and not what a
 * manager still has pending.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/db/DbContext.h"
#include "platform/db/EmbeddedMigrations.h"
#include "platform/db/MigrationScript.h"
#include "platform/db/Migrator.h"
#include "platform/db/ReferenceData.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/tables/InssAuxiliarTxt.h"
#include "platform/paycontrols/tables/TInssDadosMGR.h"
#include "platform/paycontrols/tables/TInssFaixasMGR.h"
#include "platform/paycontrols/tables/TInssMGR.h"
#include "support/TestDatabase.h"
#include "platform/db/DbRows.h"

namespace pm {
namespace {

using ::testing::ElementsAre;

class InssMGRTest : public ::testing::Test {
protected:
    void Tabela(int codigo, const char* descricao, bool principal) {
        db.Insert("KPXF_TABELAS_TINSS", {{"BDCODINSS", codigo}, {"BDDESCINSS", descricao}, {"BDPRINCIPAL", principal}});
    }
    // The rate is fixed at 8 and the deduction is left out, so a band made here is listed as
    // "limit 8 -", which sets it apart from imported ones.
    void Faixa(int codigo, int competencia, int ordem, int limite) {
        db.Insert("KPXF_TABELAS_TINSSFAIXAS", {{"BDCODINSS", codigo}, {"BDREFINSS", competencia}, {"BDORDEM", ordem},
                                               {"BDFAIXAINSS", Currency::FromInteger(limite)}, {"BDALIQINSS", Currency::FromInteger(8)}});
    }
    // The GPS minimum of 10 marks a competence stored by the test; the import gives a new one 0.
    void Dado(int codigo, int competencia) {
        db.Insert("KPXF_TABELAS_TINSSDADOS", {{"BDCODINSS", codigo}, {"BDREFINSS", competencia}, {"BDMINIMOGPS", Currency::FromInteger(10)}});
    }
    // A stored competence with bands of these limits, in order.
    void Competencia(int codigo, int competencia, std::initializer_list<int> limites) {
        Dado(codigo, competencia);
        int ordem = 0;
        for (int limite : limites) Faixa(codigo, competencia, ++ordem, limite);
    }
    // "table/competence/order limit rate deduction" of every band stored, in key order.
    std::vector<std::string> Faixas() {
        // A transaction of its own, apart from the managers'. The import test relies on this to
        // see that nothing lands before the commit.
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        DbRows rows = t.Query("select * from KPXF_TABELAS_TINSSFAIXAS order by BDCODINSS, BDREFINSS, BDORDEM");
        std::vector<std::string> out;
        for (size_t i = 0; i < rows.rows.size(); ++i)
            out.push_back(rows.At(i, "BDCODINSS").AsString() + "/" + rows.At(i, "BDREFINSS").AsString() + "/" +
                          rows.At(i, "BDORDEM").AsString() + " " + rows.At(i, "BDFAIXAINSS").AsString() + " " +
                          rows.At(i, "BDALIQINSS").AsString() + " " +
                          (rows.At(i, "BDPARCELADEDUZIR").IsNull() ? "-" : rows.At(i, "BDPARCELADEDUZIR").AsString()));
        return out;
    }
    std::vector<std::string> Dados() {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        DbRows rows = t.Query("select * from KPXF_TABELAS_TINSSDADOS order by BDCODINSS, BDREFINSS");
        std::vector<std::string> out;
        for (size_t i = 0; i < rows.rows.size(); ++i)
            out.push_back(rows.At(i, "BDCODINSS").AsString() + "/" + rows.At(i, "BDREFINSS").AsString() + " " +
                          rows.At(i, "BDMINIMOGPS").AsString());
        return out;
    }
    test::TestDatabase db;
};

TEST_F(InssMGRTest, ThePrincipalTablesCountedAreTheOthersMarkedSo) {
    Tabela(1, "INSS EMPREGADOS", true);
    Tabela(2, "INSS DIRETORES", false);
    db.Insert("KPXF_TABELAS_TINSS", {{"BDCODINSS", 3}, {"BDDESCINSS", "SEM MARCA"}});  // the column's default
    db.Execute("insert into KPXF_TABELAS_TINSS (BDCODINSS, BDDESCINSS, BDPRINCIPAL) values (4, 'MINUSCULA', 'true')");
    auto mgr = TInssMGR::CreateMgr(db.Context(), nullptr, false);
    // Code 0 leaves no table out: 1 and 4 count, since the flag is compared without regard to
    // case, while 3 has the column's default and does not.
    EXPECT_EQ(mgr->ContaOutrasPrincipais(0), 2);
    EXPECT_EQ(mgr->ContaOutrasPrincipais(1), 1);
    EXPECT_EQ(mgr->ContaOutrasPrincipais(4), 1);
    // Table 2 is not principal, so leaving it out changes nothing.
    EXPECT_EQ(mgr->ContaOutrasPrincipais(2), 2);
    mgr->getConsultaTabINSS();
    ASSERT_EQ(mgr->RecordCount(), 4);
    EXPECT_EQ(mgr->FN("BDDESCINSS").AsString(), "INSS EMPREGADOS");
}

TEST_F(InssMGRTest, TheConsultsListTheCompetencesAndBandsOfATable) {
    LoadReferenceData(db.Context().Connection(), EmbeddedSeed());
    Dado(2, 202603);
    Faixa(2, 202603, 1, 2000);
    auto dados = TInssDadosMGR::CreateMgr(db.Context(), nullptr, false);
    dados->getConsultaINSS(1);
    // The seed brings two competences for table 1, and the row inserted above belongs to table 2.
    ASSERT_EQ(dados->RecordCount(), 2);
    EXPECT_EQ(dados->FN("BDREFINSS").AsInteger(), 202501);
    dados->getConsultaINSS(0);
    EXPECT_EQ(dados->RecordCount(), 3) << "no table given: every table";

    auto faixas = TInssFaixasMGR::CreateMgr(db.Context(), nullptr, false);
    faixas->SelectFaixasINSS(1, 202601);
    ASSERT_EQ(faixas->RecordCount(), 4);
    faixas->Last();
    EXPECT_EQ(faixas->FN("BDFAIXAINSS").AsCurrency(), Currency::FromCents(847555));
    // Raw values are ten-thousandths: 1984856 is 198,4856, while the limit above is given in
    // cents, 8.475,55.
    EXPECT_EQ(faixas->FN("BDPARCELADEDUZIR").AsCurrency(), Currency::FromRaw(1984856));
    faixas->getConsultaInssFaixas(Filter().Where("BDCODINSS", 2));
    EXPECT_EQ(faixas->RecordCount(), 1);
    faixas->getConsultaInssFaixas(1, 202501);
    EXPECT_EQ(faixas->RecordCount(), 4);
    EXPECT_EQ(faixas->MaiorOrdem(1, 202501), 4);
    // A competence without bands gives 0, so one more than the result is a free order in both
    // cases.
    EXPECT_EQ(faixas->MaiorOrdem(1, 202502), 0);
}

TEST_F(InssMGRTest, ABandExistsWhenAnotherOrderOfItsCompetenceEndsAtTheSameLimit) {
    // The bands are stored without competence rows, so the check has only the bands themselves to
    // go by.
    Faixa(1, 202603, 1, 1621);
    Faixa(1, 202603, 2, 2902);
    Faixa(1, 202604, 1, 3000);
    Faixa(2, 202603, 1, 3000);
    struct Case {
        int codigo, competencia, ordem, limite;
        bool existe;
    };
    const Case cases[] = {
        {1, 202603, 3, 2902, true},   // a new band at the limit of band 2
        {1, 202603, 1, 2902, true},   // band 1 changed to the limit of band 2
        {1, 202603, 2, 2902, false},  // band 2 itself
        {1, 202603, 3, 3000, false},  // that limit is another competence's, and another table's
        {1, 202605, 1, 1621, false},
    };
    auto faixas = TInssFaixasMGR::CreateMgr(db.Context(), nullptr, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ordem) + " " + std::to_string(c.limite));
        // The order passed in is the band left out of the comparison. Limit 2902 belongs to band
        // 2: it is a duplicate for orders 1 and 3, but not for order 2, which may be saved
        // unchanged.
        EXPECT_EQ(faixas->ExisteFaixa(c.codigo, c.competencia, c.ordem, Currency::FromInteger(c.limite)), c.existe);
    }
}

TEST_F(InssMGRTest, DeleteAllTakesTheCompetencesAndBandsOfOneTableTogether) {
    for (int competencia : {202501, 202601}) {
        Dado(1, competencia);
        Faixa(1, competencia, 1, 1500);
    }
    Dado(2, 202601);
    Faixa(2, 202601, 1, 1500);
    auto dados = TInssDadosMGR::CreateMgr(db.Context(), nullptr, true);
    // A statement meant to land with it that fails takes everything back.
    EXPECT_THROW(dados->DeleteAll(1, {{"insert into TABELA_QUE_NAO_EXISTE values (?)", {1}}}), Error);
    EXPECT_EQ(Dados().size(), 3u);
    EXPECT_EQ(Faixas().size(), 3u);

    db.Execute("create table T_MARCA (BDCODIGO integer)");
    // The same call with a statement that succeeds. No commit follows, yet the reads below see the
    // result, so DeleteAll commits by itself.
    dados->DeleteAll(1, {{"insert into T_MARCA values (?)", {1}}});
    EXPECT_THAT(Dados(), ElementsAre("2/202601 10"));
    EXPECT_THAT(Faixas(), ElementsAre("2/202601/1 1500 8 -"));
    EXPECT_EQ(db.QueryValue("select count(*) from T_MARCA").AsInt32(), 1);
}

TEST_F(InssMGRTest, AnImportReplacesTheBandsOfItsCompetencesGoesOnCountingAndLandsOnlyOnCommit) {
    Competencia(1, 202502, {1000, 2000});
    Competencia(1, 202503, {1100});
    Competencia(2, 202501, {1200});
    const std::vector<TFaixaAuxiliarInss> lidas = {
        {1, 202501, "1518.00", "7.50"}, {2, 202501, "2793.88", "9.00"}, {3, 202502, "3000.00", "12.00"},
        {4, 202501, "4190.83", "12.00"}, {5, 202502, "0.00", "0.00"},
    };
    // Another competence of the same table, and another table with a competence that is in the
    // file; the import must touch neither.
    const std::vector<std::string> outras = {"1/202503/1 1100 8 -", "2/202501/1 1200 8 -"};
    auto dados = TInssDadosMGR::CreateMgr(db.Context(), nullptr, true);
    auto faixas = TInssFaixasMGR::CreateMgr(db.Context(), nullptr, true);
    // Joins the bands to the transaction of the competences, so that one RollBack or
    // CommitRetanning on dados covers both.
    dados->AddAggregate(*faixas);

    GravaAuxiliarInss(*dados, *faixas, 1, lidas);
    // The four bands stored at the start: the import has deleted and written rows, but only inside
    // its open transaction.
    EXPECT_EQ(Faixas().size(), 4u) << "nothing is seen before the commit";
    dados->RollBack();
    EXPECT_THAT(Dados(), ElementsAre("1/202502 10", "1/202503 10", "2/202501 10"));
    EXPECT_THAT(Faixas(), ElementsAre("1/202502/1 1000 8 -", "1/202502/2 2000 8 -", outras[0], outras[1]));

    // Made twice, the import leaves the same bands: those of the file, for its competences only.
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        const std::vector<TCompetenciaImportadaInss> escritas = GravaAuxiliarInss(*dados, *faixas, 1, lidas);
        dados->CommitRetanning();
        // Each entry gives the competence, the bands written and the bands they replaced. 202501
        // had none on the first pass and its own 3 on the second; 202502 replaces 2 both times.
        EXPECT_THAT(escritas, ElementsAre(TCompetenciaImportadaInss{202501, 3, vez == 1 ? 0 : 3},
                                          TCompetenciaImportadaInss{202502, 2, 2}));
        EXPECT_THAT(Dados(), ElementsAre("1/202501 0", "1/202502 10", "1/202503 10", "2/202501 10"))
            << "the stored competence keeps its GPS minimum";
        // The file has no deduction, so imported bands show "-". The final 0 limit is stored as
        // read, even though it comes after 3000.
        EXPECT_THAT(Faixas(), ElementsAre("1/202501/1 1518 7,5 -", "1/202501/2 2793,88 9 -", "1/202501/3 4190,83 12 -",
                                          "1/202502/1 3000 12 -", "1/202502/2 0 0 -", outras[0], outras[1]));
    }
}

TEST_F(InssMGRTest, ACompetenceDeletedTakesItsBandsAlong) {
    Competencia(1, 202501, {1000, 2000});
    Competencia(1, 202502, {1500});
    Competencia(2, 202501, {1200});
    // Plain SQL, without a manager: the bands go because the database itself removes them. Table 2
    // has the same competence and keeps its band.
    db.Execute("delete from KPXF_TABELAS_TINSSDADOS where BDCODINSS = 1 and BDREFINSS = 202501");
    EXPECT_THAT(Dados(), ElementsAre("1/202502 10", "2/202501 10"));
    EXPECT_THAT(Faixas(), ElementsAre("1/202502/1 1500 8 -", "2/202501/1 1200 8 -"));
}

TEST(InssMigrationTest, TheBandsLeftBehindByDeletedCompetencesGoWhenTheDatabaseIsUpgraded) {
    test::TestDatabase db(test::TestDatabase::Content::Empty);
    std::vector<MigrationScript> antes;
    // Builds the schema as it stood before migration 55, so that rows can be stored first and then
    // meet the later scripts.
    for (const MigrationScript& script : EmbeddedMigrations())
        if (script.version < 55) antes.push_back(script);
    Migrator(db.Context().Connection(), antes).Upgrade();
    // Only 202502 gets a competence row, while both competences get a band, which leaves the band
    // of 202501 without an owner.
    db.Insert("KPXF_TABELAS_TINSSDADOS", {{"BDCODINSS", 1}, {"BDREFINSS", 202502}});
    for (int competencia : {202501, 202502})
        db.Insert("KPXF_TABELAS_TINSSFAIXAS", {{"BDCODINSS", 1}, {"BDREFINSS", competencia}, {"BDORDEM", 1}});

    // The full list is run on the same database. The orphan band must go, and the band whose
    // competence exists must stay.
    Migrator(db.Context().Connection(), EmbeddedMigrations()).Upgrade();
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_TABELAS_TINSSFAIXAS where BDREFINSS = 202501").AsInt32(), 0);
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_TABELAS_TINSSFAIXAS where BDREFINSS = 202502").AsInt32(), 1);
}

}  // namespace
}  // namespace pm
