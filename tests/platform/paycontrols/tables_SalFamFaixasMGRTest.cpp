/*
 * Checks that the competence rows of KPXF_TABELAS_TSALFAM follow the bands of
 * KPXF_TABELAS_TSALFAMFAIXAS without a test writing them itself, and that the manager's queries
 * pick the right bands. Bands are posted or deleted through TSalFamFaixasMGR, or changed by plain
 * SQL, and the competence row is then counted through the test database. The helpers leave the
 * transaction open, so each test decides with CommitRetanning or RollBack what becomes visible.
 * The last test only reads, from the seed plus one band of its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/db/DbContext.h"
#include "platform/db/EmbeddedMigrations.h"
#include "platform/db/ReferenceData.h"
#include "platform/paycontrols/tables/TSalFamFaixasMGR.h"
#include "support/TestDatabase.h"

namespace pm {
namespace {

// GoogleTest builds a new fixture for each test, so every test starts with its own database and
// none sees the bands of another.
class SalFamFaixasMGRTest : public ::testing::Test {
protected:
    // Whether the competence row exists, as another workstation reads it (committed only).
    bool TemCompetencia(int ref) {
        // A duplicated competence row would also give false, since the count must be exactly one.
        return db.QueryValue("select count(*) from KPXF_TABELAS_TSALFAM where BDREFSF = ?", {ref}).AsInt32() == 1;
    }
    // Posts one band and stops there: the caller must commit or roll back. Amounts are text with a
    // decimal comma, as in "1980,38".
    void AcrescentaFaixa(TSalFamFaixasMGR& mgr, int ref, int ordem, const char* base, const char* valor) {
        mgr.OpenEmpty();
        mgr.Append();
        mgr.FN("BDREFSF").SetAsInteger(ref);
        mgr.FN("BDORDEM").SetAsInteger(ordem);
        mgr.FN("BDBASESF").SetAsCurrency(Currency::Parse(base));
        mgr.FN("BDVALSF").SetAsCurrency(Currency::Parse(valor));
        mgr.Post();
    }
    // The competence is loaded again on every call, so the helper also works right after a
    // rollback. The ASSERT leaves only this helper when the band is not found; the calling test
    // runs on.
    void ExcluiFaixa(TSalFamFaixasMGR& mgr, int ref, int ordem) {
        mgr.SelectSalFamFaixas(ref);
        ASSERT_TRUE(mgr.SearchKey({"BDORDEM"}, {ordem}));
        mgr.Delete(true, false);
    }
    test::TestDatabase db;
};

// Band 1 is posted twice because the first post is rolled back. Band 2 then keeps the competence
// alive while band 1 goes, and its own deletion is also tried twice, first rolled back and then
// committed.
TEST_F(SalFamFaixasMGRTest, TheCompetenceRowComesWithTheFirstBandAndGoesWithTheLastInTheirTransaction) {
    auto mgr = TSalFamFaixasMGR::CreateMgr(db.Context(), nullptr, true);

    AcrescentaFaixa(*mgr, 202603, 1, "1980,38", "67,54");
    EXPECT_FALSE(TemCompetencia(202603)) << "not before the band is committed";
    mgr->RollBack();
    EXPECT_FALSE(TemCompetencia(202603)) << "a band rolled back takes its competence row with it";

    AcrescentaFaixa(*mgr, 202603, 1, "1980,38", "67,54");
    mgr->CommitRetanning();
    EXPECT_TRUE(TemCompetencia(202603));
    AcrescentaFaixa(*mgr, 202603, 2, "2500", "30");
    mgr->CommitRetanning();

    ExcluiFaixa(*mgr, 202603, 1);
    mgr->CommitRetanning();
    EXPECT_TRUE(TemCompetencia(202603)) << "a band remains";

    ExcluiFaixa(*mgr, 202603, 2);
    EXPECT_TRUE(TemCompetencia(202603)) << "not before the deletion is committed";
    mgr->RollBack();
    EXPECT_TRUE(TemCompetencia(202603)) << "the last band kept: its competence too";

    ExcluiFaixa(*mgr, 202603, 2);
    mgr->CommitRetanning();
    EXPECT_FALSE(TemCompetencia(202603));
}

// No manager exists yet when the band is inserted and moved, so the competence row has to follow
// plain SQL as well. Moving the only band of 202603 must remove that row and create the one of
// 202604.
TEST_F(SalFamFaixasMGRTest, ABandMovedToAnotherCompetenceTakesTheRowAlongAndADownloadKeepsItsCompetence) {
    db.Insert("KPXF_TABELAS_TSALFAMFAIXAS", {{"BDREFSF", 202603}, {"BDORDEM", 1}, {"BDBASESF", Currency::FromInteger(1900)}});
    db.Execute("update KPXF_TABELAS_TSALFAMFAIXAS set BDREFSF = 202604 where BDREFSF = 202603");
    EXPECT_FALSE(TemCompetencia(202603));
    EXPECT_TRUE(TemCompetencia(202604));

    // A download replaces a competence by deleting its row and bands and writing the bands again.
    auto mgr = TSalFamFaixasMGR::CreateMgr(db.Context(), nullptr, true);
    // The order matters: after the two deletes 202604 has neither row nor bands, and only the band
    // written last can bring the competence back. The insert names no columns, so its four values
    // depend on the table's column order.
    mgr->Executa_Script({
        {"delete from KPXF_TABELAS_TSALFAM where BDREFSF = ?", {202604}},
        {"delete from KPXF_TABELAS_TSALFAMFAIXAS where BDREFSF = ?", {202604}},
        {"update or insert into KPXF_TABELAS_TSALFAMFAIXAS values (?, ?, ?, ?)",
         {202604, Currency::FromInteger(2000), Currency::FromInteger(70), 1}},
    });
    EXPECT_TRUE(TemCompetencia(202604));
}

TEST_F(SalFamFaixasMGRTest, ListsCompetencesOnceEachAndTheBandsOfOneOrOfTheOneInForce) {
    LoadReferenceData(db.Context().Connection(), EmbeddedSeed());
    // The second band of 202601 makes the listing prove something: without merging, 202601 would
    // appear twice.
    db.Insert("KPXF_TABELAS_TSALFAMFAIXAS", {{"BDREFSF", 202601}, {"BDORDEM", 2}, {"BDBASESF", Currency::FromInteger(3000)},
                                             {"BDVALSF", Currency::FromInteger(10)}});
    auto mgr = TSalFamFaixasMGR::CreateMgr(db.Context(), nullptr, false);

    mgr->GetConsultaSalFamFaixasPrincipal();
    std::vector<int> competencias;
    for (mgr->First(); !mgr->Eof(); mgr->Next()) competencias.push_back(mgr->GetREFSF());
    EXPECT_EQ(competencias, (std::vector<int>{202601, 202501}));

    mgr->GetConsultaSalFamFaixas(202601);
    ASSERT_EQ(mgr->RecordCount(), 2);
    EXPECT_EQ(mgr->GetORDEM(), 1);
    EXPECT_EQ(mgr->GetBASESF(), Currency::Parse("1980,38"));
    EXPECT_EQ(mgr->GetVALSF(), Currency::Parse("67,54"));
    mgr->Next();
    EXPECT_EQ(mgr->GetORDEM(), 2);

    struct Case {
        int competencia;
        int vigente;  // 0: none stored that early
        int faixas;
    };
    // The competence in force is the latest one not after the month asked for: 202512 still falls
    // to 202501, and 202703 to 202601 although a year has passed. 202412 precedes everything
    // stored.
    const Case cases[] = {{202412, 0, 0}, {202501, 202501, 1}, {202512, 202501, 1}, {202601, 202601, 2}, {202703, 202601, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.competencia);
        ASSERT_EQ(mgr->SelectSalFamFaixasVigentes(c.competencia), c.vigente != 0);
        // Checked for the empty case too: 202412 runs first, right after a query that held two
        // rows, so a count of 0 shows that none of them linger.
        EXPECT_EQ(mgr->RecordCount(), c.faixas);
        if (c.vigente != 0) {
            EXPECT_EQ(mgr->GetREFSF(), c.vigente);
        }
    }
}

}  // namespace
}  // namespace pm
