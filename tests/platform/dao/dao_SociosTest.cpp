/*
 * Checks how a company's partners are read together with the dated rows that say what they are
 * called and whether they answer for the company. For a given competence the row in force is the
 * partner's latest one not after it, and a partner who has left stops counting from the month
 * after he leaves. The fixture fills both tables before each test, and the queries then go through
 * one manager that the whole test shares.
 */
#include <gtest/gtest.h>

#include "platform/core/TDateTime_VEK.h"
#include "platform/dao/TSociosMGR.h"
#include "platform/db/DbContext.h"
#include "support/TestDatabase.h"

namespace pm {
namespace {

// One row of EMPRESAS_TSOC. A null cpfResponsavelLegal is stored as a database null, and a default
// saida means the partner has not left.
struct Socio {
    int empresa, codigo;
    const char* documento;
    const char* cpfResponsavelLegal;
    TDateTime_VEK saida;
};
// One row of EMPRESAS_TSOC_REF. ref is year and month in one number, 202605 for May 2026; nome and
// responsavel hold from then until the partner's next row.
struct RefSocio {
    int empresa, codigo, ref;
    const char* nome;
    bool responsavel;
};

class TSociosMGRTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Partners go in before their dated rows, since the second table refuses a row whose
        // partner does not exist.
        for (const Socio& s : {Socio{1, 1, "111.444.777-35", nullptr, {}},
                               Socio{1, 2, "529.982.247-25", nullptr, {}},
                               Socio{1, 3, "390.533.447-05", nullptr, {}},
                               Socio{2, 1, "11.222.333/0001-81", "111.444.777-35", TDateTime_VEK::FromYmd(2026, 2, 15)}}) {
            db.Insert("EMPRESAS_TSOC", {{"BDCODEMP", s.empresa},
                                        {"BDCODSOC", s.codigo},
                                        {"BDCGCCEISOC", s.documento},
                                        {"BDCPFRESPLEGALSOC", s.cpfResponsavelLegal ? DbValue(s.cpfResponsavelLegal) : DbValue()},
                                        {"BDDATASAISOC", s.saida}});
        }
        // Carlos answers for company 1 until Beatriz takes over in 05/2026; Davi never does.
        for (const RefSocio& r : {RefSocio{1, 1, 202301, "Carlos Souza", true}, RefSocio{1, 1, 202605, "Carlos Souza", false},
                                  RefSocio{1, 2, 202301, "Beatriz Lima", false}, RefSocio{1, 2, 202605, "Beatriz Lima Alves", true},
                                  RefSocio{1, 3, 202301, "Davi Rocha", false}, RefSocio{2, 1, 202401, "Holding Alfa Ltda", true}}) {
            db.Insert("EMPRESAS_TSOC_REF", {{"BDCODEMP", r.empresa},
                                            {"BDCODSOC", r.codigo},
                                            {"BDREFSOC", r.ref},
                                            {"BDNOMSOC", r.nome},
                                            {"BDRESPONSAVELSOC", r.responsavel ? "TRUE" : "FALSE"}});
        }
    }
    // Must stay declared before socios, which is built on its context and has to be destroyed
    // first.
    test::TestDatabase db;
    std::unique_ptr<TSociosMGR> socios = TSociosMGR::CreateMgr(db.Context(), nullptr, false);
};

TEST_F(TSociosMGRTest, TheResponsibleIsThePartnerWhoseRowInForceSaysSo) {
    struct Caso {
        int empresa, competencia, codigo;
    };
    // Competence 0 asks for the latest rows, so company 1 gives partner 2. The answer is 0 when
    // nobody answers: 202212 is before the first rows of 202301, and company 3 has no partners.
    for (const Caso& c : {Caso{1, 202604, 1}, Caso{1, 202605, 2}, Caso{1, 202612, 2}, Caso{1, 0, 2}, Caso{1, 202212, 0},
                          // A partner who left in February still signs for February, not after.
                          Caso{2, 202602, 1}, Caso{2, 202603, 0}, Caso{3, 202603, 0}}) {
        EXPECT_EQ(socios->GetCodigoSocioResponsavel(c.empresa, c.competencia), c.codigo)
            << "company " << c.empresa << " at " << c.competencia;
    }
}

TEST_F(TSociosMGRTest, ListsTheResponsiblePartnersOfTheChosenCompanies) {
    // An empty filter restricts nothing. At 202602 Beatriz's flag is still FALSE and the holding
    // leaves only on the 15th of that month, so each company gives one partner.
    socios->GetSelectTodosSociosResponsaveis({}, {}, 202602);
    ASSERT_EQ(socios->RecordCount(), 2);
    EXPECT_EQ(socios->GetCODEMP(), 1);
    EXPECT_EQ(socios->GetNOMSOC(), "Carlos Souza");
    EXPECT_EQ(socios->GetCGCCEISOC(), "111.444.777-35");
    socios->Next();
    EXPECT_EQ(socios->GetCODEMP(), 2);
    EXPECT_EQ(socios->GetCGCCEISOC(), "11.222.333/0001-81");
    EXPECT_EQ(socios->GetCPFRESPLEGALSOC(), "111.444.777-35");

    socios->GetSelectTodosSociosResponsaveis(SqlCommand{"BDCODEMP = ?", {1}}, {}, 202606);
    ASSERT_EQ(socios->RecordCount(), 1);
    EXPECT_EQ(socios->GetNOMSOC(), "Beatriz Lima Alves") << "the name in force at the competence";

    socios->GetSelectTodosSociosResponsaveis(SqlCommand{"BDCODEMP = ?", {1}}, SqlCommand{"BDCODSOC = ?", {1}}, 202606);
    EXPECT_TRUE(socios->IsEmpty()) << "the chosen partner no longer answers for the company";
}

TEST_F(TSociosMGRTest, APartnerIsReadWithHisRowInForce) {
    ASSERT_TRUE(socios->Select_Socio(1, 2, 202604));
    EXPECT_EQ(socios->GetNOMSOC(), "Beatriz Lima");
    EXPECT_FALSE(socios->GetRESPONSAVELSOC());
    ASSERT_TRUE(socios->Select_Socio(1, 2, 202605));
    EXPECT_EQ(socios->GetNOMSOC(), "Beatriz Lima Alves");
    EXPECT_TRUE(socios->GetRESPONSAVELSOC());
    // Both misses return false, the first for a partner that does not exist, the second for one
    // whose first row, 202401, comes after the competence asked for.
    EXPECT_FALSE(socios->Select_Socio(1, 9, 202605));
    EXPECT_FALSE(socios->Select_Socio(2, 1, 202312)) << "no row of the partner yet";
}

TEST_F(TSociosMGRTest, TheResponsibleFlagIsTrueOrFalse) {
    // Partner 3 exists and has no row at 202605 yet, so neither a missing partner nor a repeated
    // row accounts for the refusal.
    EXPECT_ANY_THROW(db.Insert("EMPRESAS_TSOC_REF", {{"BDCODEMP", 1}, {"BDCODSOC", 3}, {"BDREFSOC", 202605}, {"BDRESPONSAVELSOC", "SIM"}}));
    EXPECT_ANY_THROW(db.Insert("EMPRESAS_TSOC_REF", {{"BDCODEMP", 1}, {"BDCODSOC", 8}, {"BDREFSOC", 202605}}))
        << "a row of a partner the company does not have";
}

}  // namespace
}  // namespace pm
