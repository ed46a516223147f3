/*
 * Opens the RAIS consultation screen over rows written straight into the tables and checks its
 * base year, its tree of companies and employees, its grid lines and their colours. The fixture's
 * constructor lays down one calculated month and one month kept by hand, and a test adds the rows
 * it needs before opening the screen. Abre sets the workstation's month first, since the year the
 * screen covers follows from it. Seleciona then clicks down the tree, and the assertions read the
 * grid as the last click left it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ConsultaFichaIRTest.h"
#include "platform/ui/Cores.h"
#include "records/TfrConsultaFichaRAISTreeview.h"

namespace pm {
namespace local_records_ConsultaFichaRAISTest {
namespace {

using ::testing::ElementsAre;
using M = Currency;
// Reads amounts with a decimal comma, so "10,5" is ten and a half.
M V(const char* t) { return Currency::Parse(t); }

// Company 1 with two employees (admitted in 2020). Employee 1: the normal payroll of January 2026
// (RAIS base 3.000,00, 10,5 overtime hours), a RAIS row by hand in February. A commission verba
// marked for RAIS (9301) on variable-income rows by hand.
class ConsultaFichaRAISTest : public test::ConsultaFichaIRTest {
protected:
    ConsultaFichaRAISTest() {
        db.Insert("KPX_BASE_TVERBAS", {{"BDCODVER", 9301}, {"BDDESCVER", "Comissões"}, {"BDCLAVER", "0.001.3.9"},
                                       {"BDRAISVER", "TRUE"}});
        db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFFN", 202601}, {"BDBRAISFN", V("3000")}});
        // The reference column holds the hours as a decimal and the value column the money; the
        // grid's BDHE is expected to show the hours, not the 286,36.
        db.Insert("KPXF_EMP_TVERBAFN", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFFN", 202601}, {"BDCODVER", 90016},
                                        {"BDREFVFN", V("10,5")}, {"BDVALVFN", V("286,36")}});
        // February has no payroll, so this row has to come out as a line of its own, marked by
        // BDORIGEM 1.
        db.Insert("KPXF_EMP_TFICHARAIS", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFFRAIS", 202602}, {"BDRENDFRAIS", V("2500")},
                                          {"BDGRATIFICACAOFRAIS", V("400")}});
    }
    // Writes no payroll for the month, so the outcome depends on what else is stored there:
    // employee 1 has a payroll in 202601 and none in 202602.
    void Comissao(int colaborador, int competencia) {
        db.Insert("KPXF_EMP_TFICHARV", {{"BDCODEMP", 1}, {"BDCODCOL", colaborador}, {"BDCODVER", 9301}, {"BDREFFRV", competencia},
                                        {"BDVREFFRV", V("0")}, {"BDVVALFRV", V("700")}, {"BDTIPOFRV", 9999}, {"BDCCFRV", 0}});
    }
    // Hides the base class's Abre template, so inside this fixture a screen is opened by
    // workstation month alone.
    TfrConsultaFichaRAISTreeview& Abre(int estacao) {
        host.SetRefMicro(estacao);
        auto* tela = dynamic_cast<TfrConsultaFichaRAISTreeview*>(classes.CreateInstance("TfrConsultaFichaRAISTreeview", app.get()));
        if (tela == nullptr) throw Error("a consulta da ficha de RAIS não abriu");
        tela->Show();
        return *tela;
    }
};

TEST_F(ConsultaFichaRAISTest, TheBaseYearIsThePreviousOneUntilMarch) {
    // The cases sit on both sides of the switch: 202603 still gives 2025 and 202604 gives 2026.
    // January and December check the two ends of the calendar year.
    const struct {
        int estacao, inicial, final;
    } casos[] = {{202603, 202501, 202512}, {202604, 202601, 202612}, {202601, 202501, 202512}, {202612, 202601, 202612}};
    for (const auto& c : casos) {
        auto& tela = Abre(c.estacao);
        EXPECT_EQ(tela.FRefInicial, c.inicial) << c.estacao;
        EXPECT_EQ(tela.FRefFinal, c.final) << c.estacao;
        EXPECT_EQ(tela.GetAno(), c.final / 100) << c.estacao;
        app->DestroyComponent(&tela);
    }
}

TEST_F(ConsultaFichaRAISTest, EmployeeLinesOfTheYearWithHandRowsInRedAndOvertimeInHoursAndMinutes) {
    auto& tela = Abre(202604);
    EXPECT_EQ(tela.Caption(), "Consulta Ficha de RAIS");
    TTreeNode* empresa = tela.tvGrupos->Items().GetFirstNode();
    ASSERT_NE(empresa, nullptr);
    EXPECT_EQ(empresa->Text(), "1 - Empresa 1");
    // The trailing " - " keeps the prefix from also matching a company numbered 10 or 11.
    Seleciona(tela, {"1 - "});
    EXPECT_THAT(Filhos(empresa), ElementsAre("1 - Colaborador 1", "2 - Colaborador 2"));
    EXPECT_EQ(tela.grGrid->RegistroCount(), 0);  // a company shows no lines

    TTreeNode* col = Seleciona(tela, {"1 - ", "1 - "});
    EXPECT_EQ(tela.GetCodEmpAtu(), "1");
    EXPECT_EQ(tela.getCodColAtu(), "1");
    EXPECT_FALSE(col->HasChildren());  // no commissions
    ASSERT_EQ(tela.grGrid->RegistroCount(), 2);
    EXPECT_EQ(tela.grGrid->Valor(0, "BDREF").AsInt32(), 202601);
    EXPECT_EQ(tela.grGrid->Valor(0, "BDBRAIS").AsCurrency(), V("3000"));
    // The value stays decimal while the text is in hours and minutes: 0,5 x 60 = 30, hence 10:30.
    EXPECT_EQ(tela.grGrid->Valor(0, "BDHE").AsCurrency(), V("10,5"));
    EXPECT_EQ(tela.grGrid->Texto(0, "BDHE"), "10:30");
    EXPECT_EQ(tela.grGrid->Valor(1, "BDORIGEM").AsInt32(), 1);
    EXPECT_EQ(tela.grGrid->Valor(1, "BDBRAIS").AsCurrency(), V("2500"));
    EXPECT_EQ(tela.grGrid->Valor(1, "BDGRATIF").AsCurrency(), V("400"));
    EXPECT_EQ(tela.grGrid->Valor(1, "BDHE").AsCurrency(), V("0"));

    TCellStyle calculada, manual;
    tela.grGrid->OnDrawCell(tela.grGrid, 1, 1, calculada);
    tela.grGrid->OnDrawCell(tela.grGrid, 1, 2, manual);
    EXPECT_NE(calculada.fontColor, clRed);
    EXPECT_EQ(manual.fontColor, clRed);

    // the company again: nothing
    Seleciona(tela, {"1 - "});
    EXPECT_EQ(tela.grGrid->RegistroCount(), 0);
}

TEST_F(ConsultaFichaRAISTest, TheYearBeforeAprilLeavesThisYearsLinesOut) {
    auto& tela = Abre(202603);  // base year 2025
    Seleciona(tela, {"1 - "});
    // Seleciona throws when a node is missing, so this also shows that the employee stays in the
    // tree of a year in which he has no lines.
    Seleciona(tela, {"1 - ", "1 - "});
    EXPECT_EQ(tela.grGrid->RegistroCount(), 0);
}

// Variable-income rows by hand count as commissions only in a month without a payroll.
TEST_F(ConsultaFichaRAISTest, CommissionsChildOnlyForHandRowsOfMonthsWithoutPayroll) {
    Comissao(1, 202601);  // month of the normal payroll
    Comissao(2, 202605);  // employee 2 has no payroll
    auto& tela = Abre(202606);
    Seleciona(tela, {"1 - "});
    TTreeNode* um = Seleciona(tela, {"1 - ", "1 - "});
    EXPECT_FALSE(um->HasChildren());

    TTreeNode* dois = Seleciona(tela, {"1 - ", "2 - "});
    // The child appears although the employee has no RAIS line at all, as the empty grid shows.
    EXPECT_THAT(Filhos(dois), ElementsAre(TfrConsultaFichaRAISTreeview::kComissoes));
    EXPECT_EQ(tela.grGrid->RegistroCount(), 0);

    // Added after the first screen was filled, so a second screen is opened to read the tree anew.
    Comissao(1, 202602);  // a month without a payroll (the RAIS row by hand is no payroll)
    auto& outra = Abre(202606);
    Seleciona(outra, {"1 - "});
    Seleciona(outra, {"1 - ", "1 - "});
    const int linhas = outra.grGrid->RegistroCount();
    TTreeNode* filho = Seleciona(outra, {"1 - ", "1 - ", TfrConsultaFichaRAISTreeview::kComissoes});
    ASSERT_NE(filho, nullptr);
    EXPECT_EQ(outra.GetCodEmpAtu(), "1");
    EXPECT_EQ(outra.getCodColAtu(), "1");
    // The commissions node keeps its employee's codes and lines: the same count, with January's
    // 3.000,00 still first.
    EXPECT_EQ(outra.grGrid->RegistroCount(), linhas);
    EXPECT_EQ(outra.grGrid->Valor(0, "BDBRAIS").AsCurrency(), V("3000"));
}

// Employees terminated before the year are left out of it.
TEST_F(ConsultaFichaRAISTest, EmployeesTerminatedBeforeTheYearAreLeftOut) {
    // The last day before the base year 2026, so the nearest termination date that must still drop
    // the employee.
    db.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", 1}, {"BDCODCOL", 2}, {"BDDATARESCISAO", TDateTime_VEK::FromYmd(2025, 12, 31)}});
    auto& tela = Abre(202604);
    TTreeNode* empresa = Seleciona(tela, {"1 - "});
    EXPECT_THAT(Filhos(empresa), ElementsAre("1 - Colaborador 1"));
}

}  // namespace
}  // namespace
}  // namespace pm
