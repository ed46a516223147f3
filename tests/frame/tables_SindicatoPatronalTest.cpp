/*
 * Drives the employers' union screen and its consults on a small set of companies, each tied to a
 * union from a given competence on. What a union may do depends on those ties: one in use in the
 * working competence cannot be made inactive. The tests also follow the data-base month, kept as
 * an index and shown by name, and the area codes that come with a city. Expected lists and consult
 * callbacks are set up before the action that triggers them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frame/tables/TfrCadSindPatronal.h"
#include "frame/tables/TfrConsultaSindPatronal.h"
#include "tables_SindicatoTestHost.h"

namespace pm {
namespace {

using ::testing::ElementsAre;

class SindicatoPatronalTest : public test::SindicatoTablesTest {
protected:
    // Builds the ties the refusals are checked against. The arguments of Grcs are company,
    // starting competence and union, and the latest start not after 03/2026 is the one that
    // counts.
    void SetUp() override {
        Grant("TfrCadSindPatronal", TPermissoes::Todas());
        Empresa(1, "Padaria Pão Quente");
        Empresa(2, "Mercado Bom Preço");
        Empresa(3, "Farmácia Central");
        Empresa(4, "Loja Nova");
        Sindicato(1, "Sindicato do Comércio");
        Sindicato(2, "Sindicato das Indústrias");
        // Company 3 joins union 1 only after the working competence (03/2026); company 4 left it
        // before: neither uses it in March.
        Grcs(1, 202001, 1);
        Grcs(2, 202301, 1);
        Grcs(3, 202001, 2);
        // For company 3 in 03/2026 the 202001 row still holds, giving union 2, since 202605 is yet
        // to come. For company 4 the 202602 row has already replaced 202001, so it is on union 2
        // as well.
        Grcs(3, 202605, 1);
        Grcs(4, 202001, 1);
        Grcs(4, 202602, 2);
    }
    // The flag is kept as text, so the tests compare it with "TRUE" and "FALSE".
    std::string Inativo(int codigo) {
        return Texto("select BDINATIVO from KPXF_BASE_TSINDPAT where BDCODSINPAT = ?", {codigo});
    }
};

TEST_F(SindicatoPatronalTest, AUnionTheCompaniesUseCannotBeMadeInactiveAndTheListNamesThem) {
    FormDriver d(*Open<TfrCadSindPatronal>());
    d.Fill("edCODSINPAT", "1");
    ASSERT_EQ(d.Text("edDESCSINPAT"), "Sindicato do Comércio");
    // Exactly the companies on union 1 in March: 3 and 4 also have rows for it, but theirs are not
    // in force then.
    dialogs.ExpectList({"Empresa: 1 - Padaria Pão Quente.", "Empresa: 2 - Mercado Bom Preço."});
    d.Check("ckINATIVO", true);
    dialogs.VerifyAllShown();
    EXPECT_FALSE(d.Checked("ckINATIVO")) << "the box went back to unticked";
    // Saving after the refusal shows that the record itself, and not just the box, was left
    // active.
    d.Key('S', ssCtrl);
    EXPECT_EQ(Inativo(1), "FALSE");

    // Union 2 is used by company 3 in March 2026: refused too. Its settings of May do not count.
    d.Fill("edCODSINPAT", "2");
    dialogs.ExpectList({"Empresa: 3 - Farmácia Central.", "Empresa: 4 - Loja Nova."});
    d.Check("ckINATIVO", true);
    EXPECT_FALSE(d.Checked("ckINATIVO"));
}

TEST_F(SindicatoPatronalTest, AUnionNoCompanyUsesIsSavedInactiveAndListedInRed) {
    // No Grcs row names union 5, so nothing stands in the way of making it inactive.
    Sindicato(5, "Sindicato dos Hotéis", 2);
    FormDriver d(*Open<TfrCadSindPatronal>());
    d.Fill("edCODSINPAT", "5");
    d.Check("ckINATIVO", true);
    EXPECT_TRUE(d.Checked("ckINATIVO"));
    d.Key('S', ssCtrl);
    EXPECT_EQ(Inativo(5), "TRUE");
    // Unticking is always allowed.
    d.Check("ckINATIVO", false).Key('S', ssCtrl);
    EXPECT_EQ(Inativo(5), "FALSE");
    // Made inactive once more, because the consult below needs an inactive union to show in red.
    d.Check("ckINATIVO", true).Key('S', ssCtrl);

    modals.On("TfrConsultaSindPatronal", [](FormDriver& consulta) {
        auto& grade = consulta.Get<TStringGrid>("grGrid_Padrao_VEK");
        // The list holds unions 1, 2 and 5, which puts the inactive one in row 3. This check is
        // fatal because the colour checks after it would otherwise look at another union; row 1 is
        // the active one they compare with.
        ASSERT_EQ(grade.Cells(0, 3), "5");
        EXPECT_EQ(grade.CellStyle(1, 3).fontColor, clRed);
        EXPECT_NE(grade.CellStyle(1, 1).fontColor, clRed);
        consulta.Close();
    });
    d.Focus("edCODSINPAT").Key(VK_F9);
    EXPECT_EQ(modals.Runs("TfrConsultaSindPatronal"), 1);
}

// Saves a new union with Março and finds it again by that name. Indexes start at zero with
// Janeiro, so Março is stored as 2 and the 4 of union 1 reads Maio.
TEST_F(SindicatoPatronalTest, TheDataBaseMonthIsStoredAsItsIndexShownAndFilteredByItsName) {
    FormDriver d(*Open<TfrCadSindPatronal>());
    d.Fill("edCODSINPAT", "7");
    // Confirms that code 7 is free, so the row read after saving can come from nowhere but this
    // screen.
    EXPECT_EQ(Texto("select count(*) from KPXF_BASE_TSINDPAT where BDCODSINPAT = 7"), "0");
    d.Fill("edDESCSINPAT", "Sindicato dos Bancos").Fill("edAPELIDOSINPAT", "Bancos").Pick("cbDATABASESINPAT", "Março");
    d.Key('S', ssCtrl);
    EXPECT_EQ(Texto("select BDDATABASESINPAT from KPXF_BASE_TSINDPAT where BDCODSINPAT = 7"), "2");

    modals.On("TfrConsultaSindPatronal", [](FormDriver& consulta) {
        EXPECT_EQ(consulta.Form().Caption(), "Consulta de sindicatos patronais");
        auto& grade = consulta.Get<TStringGrid>("grGrid_Padrao_VEK");
        EXPECT_EQ(grade.Cells(grade.ColCount() - 1, 0), "Data-base");
        EXPECT_EQ(grade.Cells(grade.ColCount() - 1, 1), "Maio") << "union 1 keeps index 4";
        consulta.Pick("cbCampoFiltro", "Data-base").Type("edFiltro", "Março");
        EXPECT_EQ(grade.Cells(0, 1), "7");
        EXPECT_EQ(consulta.Get<TGrid_Padrao_VEK>("grGrid_Padrao_VEK").LinhasExibidas(), 1);
        consulta.Focus("grGrid_Padrao_VEK").Enter();
    });
    d.Focus("edCODSINPAT").Key(VK_F9);
    EXPECT_EQ(d.Text("edCODSINPAT"), "7");
}

// The data-base is looked for by the month's name and found by the index the row keeps: part of
// a name finds every month that has it, case and accents aside; a text that names no month finds
// nothing, and clearing the text lists every union again.
TEST_F(SindicatoPatronalTest, TheDataBaseFilterFindsTheUnionsByTheIndexOfTheMonthsNamed) {
    // With these three the indexes in use are 4, 4, 2, 0 and 11, which covers both ends of the
    // year and one month shared by two unions.
    Sindicato(3, "Sindicato dos Hotéis", 2);
    Sindicato(4, "Sindicato dos Bares", 0);
    Sindicato(5, "Sindicato das Escolas", 11);
    auto* consulta = Open<TfrConsultaSindPatronal>();
    FormDriver d(*consulta);
    const auto& grade = *consulta->grGrid_Padrao_VEK;
    const struct {
        const char* digitado;
        std::vector<std::string> codigos;
    } casos[] = {
        {"Março", {"3"}},
        {"marco", {"3"}},
        {"ma", {"1", "2", "3"}},  // Março and Maio (unions 1 and 2 keep index 4)
        {"RO", {"4", "5"}},       // Janeiro and Dezembro, among the months that have it
        {"Dezembro", {"5"}},
        {"11", {}},               // the index itself is no month's name
        {"Marte", {}},
        {"", {"1", "2", "3", "4", "5"}},
    };
    d.Pick("cbCampoFiltro", "Data-base");
    // The same open consult serves all the cases, so each text must replace the result of the one
    // before. The empty text comes last, after a filter that found nothing, to show that the full
    // list returns.
    for (const auto& caso : casos) {
        d.Type("edFiltro", caso.digitado);
        std::vector<std::string> codigos;
        // Row 0 holds the headings, so the shown rows are read from 1 on.
        for (int linha = 0; linha < grade.LinhasExibidas(); ++linha) codigos.push_back(grade.Cells(0, linha + 1));
        EXPECT_EQ(codigos, caso.codigos) << caso.digitado;
    }
}

TEST_F(SindicatoPatronalTest, ANewCityRewritesTheTelephoneAndFaxAreaCodesButEscChangesNone) {
    FormDriver d(*Open<TfrCadSindPatronal>());
    d.Fill("edCODSINPAT", "1");
    ASSERT_EQ(d.Text("edDDDSINPAT"), "11");
    EXPECT_EQ(d.Caption("pnUFCID"), "SP");
    // City 20 has area code 21. Telephone and fax take it, while the mobile keeps its 99.
    d.Fill("edCODCID", "20");
    EXPECT_EQ(d.Text("edDDDSINPAT"), "21");
    EXPECT_EQ(d.Text("edDDDFAXSINPAT"), "21");
    EXPECT_EQ(d.Text("edDDDCELULARSINDPAT"), "99") << "the mobile keeps its own";
    EXPECT_EQ(d.Caption("pnUFCID"), "RJ");
    // Typing another city and leaving with Esc touches no area code.
    d.Type("edCODCID", "10").Esc();
    EXPECT_EQ(d.Text("edDDDSINPAT"), "21");
    EXPECT_EQ(d.Text("edDDDFAXSINPAT"), "21");
    d.Key('S', ssCtrl);
    // Reads the three codes in one text, so a single comparison covers what was saved for
    // telephone, fax and mobile.
    EXPECT_EQ(Texto("select BDDDDSINPAT || '/' || BDDDDFAXSINPAT || '/' || BDDDDCELULARSINDPAT from KPXF_BASE_TSINDPAT "
                    "where BDCODSINPAT = 1"),
              "21/21/99");
}

TEST_F(SindicatoPatronalTest, TheSearchButtonsOpenTheSuitesConsultsAndTheBranchListFollowsTheBank) {
    // Gives another bank a branch of its own; otherwise the single row expected for bank 341 would
    // prove nothing about the filter.
    db.Insert("TBANCOS", {{"BDCODBAN", 1}, {"BDNOMBAN", "Banco do Brasil S.A."}});
    db.Insert("TBANCOS_AG", {{"BDCODBAN", 1}, {"BDCODAG", 99}, {"BDNOMAG", "Praça"}});
    FormDriver d(*Open<TfrCadSindPatronal>());
    d.Fill("edCODSINPAT", "2");
    modals.On("TfrConsultaCidades", [](FormDriver& c) {
        EXPECT_THAT(Linha(c, "grGrid_Padrao_VEK", 2), ElementsAre("10", "São Paulo", "SP", "11", "3550308"));
        // Row 1 is chosen, not the São Paulo of row 2, and it brings back city 20.
        c.SelectCell("grGrid_Padrao_VEK", 0, 1).Enter();
    });
    d.Click("spConsultaCidade");
    EXPECT_EQ(d.Text("edCODCID"), "20");
    // The bank has to be filled before the branch search is clicked, since the list is narrowed to
    // the bank on the screen.
    d.Fill("edCODBAN", "341");
    modals.On("TfrConsultaBancosAg", [](FormDriver& c) {
        auto& grade = c.Get<TGrid_Padrao_VEK>("grGrid_Padrao_VEK");
        EXPECT_EQ(grade.LinhasExibidas(), 1) << "only the branches of bank 341";
        c.SelectCell("grGrid_Padrao_VEK", 0, 1).Enter();
    });
    d.Click("spConsultaAgencia");
    EXPECT_EQ(d.Text("edCODAG"), "1234");
}

}  // namespace
}  // namespace pm
