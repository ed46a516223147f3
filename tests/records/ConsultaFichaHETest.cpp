/*
 * Checks three consult screens that show an employee's verbas as a tree of company, employee,
 * competence and origin beside a grid of amounts. Each fixture stores payroll headers, their verba
 * rows and rows kept by hand before a screen is opened, so the tree and sums are built from known
 * figures. The tests then select nodes by the start of their captions and read the grid, which
 * follows the selected node. They also open the register from a node and check that the consult
 * stays disabled until it closes, and they cover which companies are listed and which screens open
 * maximized.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ConsultaFichaIRTest.h"
#include "platform/ui/Cores.h"
#include "records/TfrConsultaFichaHETreeview.h"
#include "records/TfrConsultaFichaHorasNormaisTreeview.h"
#include "records/TfrConsultaFichaOTTreeview.h"

namespace pm {
namespace local_records_ConsultaFichaHETest {
namespace {

using ::testing::ElementsAre;
using M = Currency;
// Amounts are written with a decimal comma, so "35,50" is thirty-five and a half.
M V(const char* t) { return Currency::Parse(t); }

// Employee 1 of company 1 with overtime (verba 90016) paid by the normal payroll of March 2026 and
// two complementary payrolls (of March and of February), a loose payroll in March, and a row by
// hand of verba 90017 in March.
class ConsultaFichaHETest : public test::ConsultaFichaIRTest {
protected:
    ConsultaFichaHETest() {
        // Both rights are given because the tests open the consult and, through spEditar, the
        // register as well.
        Grant("TfrCadFichaHE", TPermissoes::Todas());
        Grant("TfrConsultaFichaHETreeview", TPermissoes::Todas());
        db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFFN", 202603}});
        db.Insert("KPXF_EMP_TFOLHACOMP", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFFN", 202603}, {"BDREFFC", 20260415}});
        // BDREFFN is the competence and BDREFFC a date written as yyyymmdd. This row belongs to
        // February although its date falls in March, so a screen that went by the date would list
        // it under 03/2026.
        db.Insert("KPXF_EMP_TFOLHACOMP", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFFN", 202602}, {"BDREFFC", 20260320}});
        // A loose payroll has no competence column here: its month comes from BDDATAFA, and
        // 25/03/2026 puts it in March. Its verba row below must repeat the same BDCODTCA and date.
        db.Insert("KPXF_EMP_TFOLHAAVULSA", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDCODTCA", 1}, {"BDDATAFA", TDateTime_VEK::FromYmd(2026, 3, 25)}});
        // The values 200, 40, 20 and 60 differ from origin to origin, so a total in the grid tells
        // which rows were added up.
        db.Insert("KPXF_EMP_TVERBAFN", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFFN", 202603}, {"BDCODVER", 90016},
                                        {"BDREFVFN", V("10")}, {"BDVALVFN", V("200")}});
        db.Insert("KPXF_EMP_TVERBAFC", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFFN", 202603}, {"BDREFFC", 20260415},
                                        {"BDCODVER", 90016}, {"BDREFVFC", V("2")}, {"BDVALVFC", V("40")}});
        db.Insert("KPXF_EMP_TVERBAFC", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFFN", 202602}, {"BDREFFC", 20260320},
                                        {"BDCODVER", 90016}, {"BDREFVFC", V("1")}, {"BDVALVFC", V("20")}});
        db.Insert("KPXF_EMP_TVERBAFA", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDCODTCA", 1}, {"BDDATAFA", TDateTime_VEK::FromYmd(2026, 3, 25)},
                                        {"BDCODVER", 90016}, {"BDREFVFA", V("3")}, {"BDVALVFA", V("60")}});
        // Type 9999 is what tells a row kept by hand from a calculated one; the tests look for it
        // in the grid and expect the row in red.
        db.Insert("KPXF_EMP_TFICHAHE", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDCODVER", 90017}, {"BDREFFHE", 202603},
                                        {"BDVREFFHE", V("5")}, {"BDVVALFHE", V("150")}, {"BDTIPOFHE", 9999}, {"BDCCFHE", 0}});
    }
    TfrConsultaFichaHETreeview& Abre() {
        // The form is created with the application as its owner, so the tests do not delete it.
        auto* tela = dynamic_cast<TfrConsultaFichaHETreeview*>(classes.CreateInstance("TfrConsultaFichaHETreeview", app.get()));
        // Throws instead of using ASSERT_NE, because GoogleTest's fatal assertions only compile in
        // functions that return void.
        if (tela == nullptr) throw Error("a consulta da ficha de horas extras não abriu");
        tela->Show();
        return *tela;
    }
};

TEST_F(ConsultaFichaHETest, CompetencesOriginsAndDatesOfTheirOwnCompetence) {
    auto& tela = Abre();
    EXPECT_EQ(tela.Caption(), "Consulta Ficha de Horas Extras");
    TTreeNode* empresa = tela.tvGrupos->Items().GetFirstNode();
    EXPECT_THAT(Filhos(empresa), ElementsAre("1 - Colaborador 1"));
    // Opening leaves the grid without rows; the amounts come once an employee is selected.
    EXPECT_EQ(tela.grGrid->RegistroCount(), 0);

    // the employee: per verba the calculated normal and complementary rows, the loose payroll's, the hand rows
    TTreeNode* col = Seleciona(tela, {"1 - ", "1 - "});
    EXPECT_THAT(Filhos(col), ElementsAre("03/2026", "02/2026"));
    ASSERT_EQ(tela.grGrid->RegistroCount(), 3);
    // Normal and complementary payrolls share one row across competences: 200 + 40 of March + 20
    // of February = 260. The loose payroll's 60 stays in a row of its own.
    EXPECT_EQ(tela.grGrid->Valor(0, "BDVALV").AsCurrency(), V("260"));
    EXPECT_EQ(tela.grGrid->Valor(1, "BDVALV").AsCurrency(), V("60"));
    EXPECT_EQ(tela.grGrid->Valor(2, "BDTIPOFHE").AsInt32(), 9999);

    TTreeNode* marco = Seleciona(tela, {"1 - ", "1 - ", "03/2026"});
    EXPECT_THAT(Filhos(marco), ElementsAre("Folha normal", "Folha complementar", "Folha avulsa", "Ficha financeira"));
    // the complementary payroll of March alone: February's is another competence's
    TTreeNode* comp = Seleciona(tela, {"1 - ", "1 - ", "03/2026", "Folha complementar"});
    // The stored 20260415 becomes the caption 15/04/2026. The date 20260320 must not appear here,
    // since its competence is 202602.
    EXPECT_THAT(Filhos(comp), ElementsAre("15/04/2026"));
    Seleciona(tela, {"1 - ", "1 - ", "03/2026", "Folha complementar", "15/04/2026"});
    ASSERT_EQ(tela.grGrid->RegistroCount(), 1);
    EXPECT_EQ(tela.grGrid->Valor(0, "BDVALV").AsCurrency(), V("40"));

    // the hand rows alone, in red
    Seleciona(tela, {"1 - ", "1 - ", "03/2026", "Ficha financeira"});
    ASSERT_EQ(tela.grGrid->RegistroCount(), 1);
    EXPECT_EQ(tela.grGrid->Valor(0, "BDCODVER").AsInt32(), 90017);
    TCellStyle estilo;
    // The drawing handler is called directly, as no screen is painted. It counts rows from 1 where
    // Valor counts from 0, so row 1 is the record just read.
    tela.grGrid->OnDrawCell(tela.grGrid, 0, 1, estilo);
    EXPECT_EQ(estilo.fontColor, clRed);
}

TEST_F(ConsultaFichaHETest, TheRegisterOpensOnTheNodesEmployeeKeepsTheTreeDisabledAndRebuildsItOnClose) {
    auto& tela = Abre();
    Seleciona(tela, {"1 - ", "1 - ", "03/2026"});
    tela.spEditar->Click();
    TForm* aberto = nullptr;
    // The register is found among the consult's own components; the loop stops at the first one
    // that is a form.
    for (int i = 0; i < tela.ComponentCount() && aberto == nullptr; ++i) aberto = dynamic_cast<TForm*>(tela.Components(i));
    ASSERT_NE(aberto, nullptr);
    FormDriver d(*aberto);
    EXPECT_EQ(d.Text("edCODEMP"), "1");
    EXPECT_EQ(d.Text("edCODCOL"), "1");
    EXPECT_FALSE(tela.Enabled());
    // a row kept by hand in January, then the register closed: the tree shows its competence
    d.Fill("edCODEMP", "1").Fill("edCODCOL", "1").Fill("edCODVERBA", "90016").Fill("edReferencia", "01/2026");
    d.Fill("edVREFFHE", "1,00").Type("edVVALFHE", "20,00").Click("spOK");
    // No dialog was announced for this test, so the saved row has to go in without a message.
    dialogs.VerifyAllShown();
    d.Close();
    EXPECT_TRUE(tela.Enabled());
    // The node is looked up again by its path, because closing the register rebuilt the tree and
    // pointers taken earlier may no longer be valid.
    TTreeNode* col = Seleciona(tela, {"1 - ", "1 - "});
    // January appears only because of the row just saved, and comes last since competences run
    // from newest to oldest.
    EXPECT_THAT(Filhos(col), ElementsAre("03/2026", "02/2026", "01/2026"));
}

// Employee 1 of company 1: in March 2026 the normal payroll paid normal hours (verba 2) and a night
// premium (verba 20), and a row by hand of each verba was kept in the same month. Company 2 ended
// in February, company 3 on the first day of March.
class ConsultaFichaHNOTTest : public test::ConsultaFichaIRTest {
protected:
    ConsultaFichaHNOTTest() {
        for (const char* c : {"TfrCadFichaHN", "TfrCadFichaOT", "TfrConsultaFichaHorasNormaisTreeview", "TfrConsultaFichaOTTreeview"})
            Grant(c, TPermissoes::Todas());
        Empresa(2, 1);
        Empresa(3, 25);
        // The two end dates sit on either side of the month boundary: 28/02 is the last day that
        // leaves a company out, 01/03 the first that keeps it in.
        db.Execute("update TEMPRESAS set BDDATAFIMATIVEMP = '2026-02-28' where BDCODEMP = 2");
        db.Execute("update TEMPRESAS set BDDATAFIMATIVEMP = '2026-03-01' where BDCODEMP = 3");
        db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFFN", 202603}});
        // Both verbas get the same 220 and 2200, so only the verba code can separate them, and a
        // screen that let the wrong one in would show an extra row or a doubled sum.
        for (int verba : {2, 20})
            db.Insert("KPXF_EMP_TVERBAFN", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFFN", 202603}, {"BDCODVER", verba},
                                            {"BDREFVFN", V("220")}, {"BDVALVFN", V("2200")}});
        db.Insert("KPXF_EMP_TFICHAHN", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDCODVER", 2}, {"BDREFFHN", 202603},
                                        {"BDVREFFHN", V("8")}, {"BDVVALFHN", V("8")}, {"BDTIPOFHN", 9999}, {"BDCCFHN", 0}});
        db.Insert("KPXF_EMP_TFICHAOUTRAS", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDCODVER", 20}, {"BDREFFOT", 202603},
                                            {"BDVREFFOT", V("2")}, {"BDVVALFOT", V("35,50")}, {"BDTIPOFOT", 9999}, {"BDCCFOT", 0}});
        // Gives company 3 a competence node under employee 25, which the test of the register
        // opened from a node needs.
        db.Insert("KPXF_EMP_TFICHAHN", {{"BDCODEMP", 3}, {"BDCODCOL", 25}, {"BDCODVER", 2}, {"BDREFFHN", 202601},
                                        {"BDVREFFHN", V("4")}, {"BDVVALFHN", V("4")}, {"BDTIPOFHN", 9999}, {"BDCCFHN", 0}});
    }
};

TEST_F(ConsultaFichaHNOTTest, CompaniesEndedBeforeTheWorkstationMonthAreLeftOut) {
    for (const char* classe : {"TfrConsultaFichaHorasNormaisTreeview", "TfrConsultaFichaOTTreeview"}) {
        SCOPED_TRACE(classe);
        auto& tela = Abre<TfrConsultaFichaVerbaTreeview>(classe);
        std::vector<std::string> empresas;
        for (TTreeNode* n = tela.tvGrupos->Items().GetFirstNode(); n != nullptr; n = n->GetNextSibling())
            empresas.push_back(n->Text().substr(0, n->Text().find(" - ")));
        EXPECT_THAT(empresas, ElementsAre("1", "3"));
    }
}

TEST_F(ConsultaFichaHNOTTest, NormalHoursShowTheHandRowBesideTheCalculatedOneOtherItemsSumThem) {
    auto& hn = Abre<TfrConsultaFichaHorasNormaisTreeview>("TfrConsultaFichaHorasNormaisTreeview");
    EXPECT_EQ(hn.Caption(), "Consulta ficha de horas normais");
    TTreeNode* marco = Seleciona(hn, {"1 - ", "1 - ", "03/2026"});
    EXPECT_THAT(Filhos(marco), ElementsAre("Folha normal", "Ficha financeira"));
    // the night premium is no normal hour
    ASSERT_EQ(hn.grGrid->RegistroCount(), 2);
    // The calculated 220 and the hand-kept 8 stay in separate rows; a sum would read 228 in a
    // single row.
    EXPECT_EQ(hn.grGrid->Valor(0, "BDREFV").AsCurrency(), V("220"));
    EXPECT_EQ(hn.grGrid->Valor(1, "BDREFV").AsCurrency(), V("8"));
    EXPECT_FALSE(Vermelha(hn, 1));
    // Vermelha counts rows from 1, so 2 is the hand row read above as record 1.
    EXPECT_TRUE(Vermelha(hn, 2));

    auto& ot = Abre<TfrConsultaFichaOTTreeview>("TfrConsultaFichaOTTreeview");
    EXPECT_EQ(ot.Caption(), "Consulta Ficha outras");
    Seleciona(ot, {"1 - ", "1 - ", "03/2026"});
    // the normal hours are no other item: verba 20 alone, calculated and by hand in one red row
    ASSERT_EQ(ot.grGrid->RegistroCount(), 1);
    EXPECT_EQ(ot.grGrid->Valor(0, "BDCODVER").AsInt32(), 20);
    // Here the two origins are added: 220 + 2 = 222 in reference and 2200 + 35,50 = 2235,50 in
    // value. One hand-kept part is enough to turn the whole row red.
    EXPECT_EQ(ot.grGrid->Valor(0, "BDREFV").AsCurrency(), V("222"));
    EXPECT_EQ(ot.grGrid->Valor(0, "BDVALV").AsCurrency(), V("2235,50"));
    EXPECT_TRUE(Vermelha(ot, 1));
    // by origin, apart again
    Seleciona(ot, {"1 - ", "1 - ", "03/2026", "Folha normal"});
    ASSERT_EQ(ot.grGrid->RegistroCount(), 1);
    // Under its origin the calculated part stands alone, without the 35,50, and so loses the red.
    EXPECT_EQ(ot.grGrid->Valor(0, "BDVALV").AsCurrency(), V("2200"));
    EXPECT_FALSE(Vermelha(ot, 1));
}

TEST_F(ConsultaFichaHNOTTest, TheEntryOpenedFromANodeStartsOnItsCompanyAndEmployee) {
    auto& hn = Abre<TfrConsultaFichaHorasNormaisTreeview>("TfrConsultaFichaHorasNormaisTreeview");
    // Company 3 and employee 25 are used because neither is the first in its list: a register that
    // ignored the node and started on 1 would fail here.
    Seleciona(hn, {"3 - ", "25 - ", "01/2026"});
    hn.spEditar->Click();
    TForm* aberto = nullptr;
    for (int i = 0; i < hn.ComponentCount() && aberto == nullptr; ++i) aberto = dynamic_cast<TForm*>(hn.Components(i));
    ASSERT_NE(aberto, nullptr);
    FormDriver d(*aberto);
    EXPECT_EQ(aberto->Caption(), "Cadastro de ficha de horas normais");
    EXPECT_EQ(d.Text("edCODEMP"), "3");
    EXPECT_EQ(d.Text("edCODCOL"), "25");
    EXPECT_FALSE(hn.Enabled());
    d.Close();
    EXPECT_TRUE(hn.Enabled());
}

TEST_F(ConsultaFichaHNOTTest, OvertimeAndOtherItemsTakeTheWholeScreen) {
    // std::pair deduces const char* from each literal, so names of different lengths still give
    // one element type, which the braced list requires.
    for (auto [classe, cheia] : {std::pair{"TfrConsultaFichaHETreeview", true}, std::pair{"TfrConsultaFichaOTTreeview", true},
                                 std::pair{"TfrConsultaFichaHorasNormaisTreeview", false}}) {
        auto& tela = Abre<TfrConsulta_Padrao_Fichas_Treeview>(classe);
        // Comparing with the expected flag checks both directions: the normal hours screen must
        // not be maximized.
        EXPECT_EQ(tela.WindowState() == TWindowState::wsMaximized, cheia) << classe;
    }
}

}  // namespace
}  // namespace
}  // namespace pm
