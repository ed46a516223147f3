/*
 * Checks the INSS record tree against rows seeded in two tables, one for calculated payroll and
 * one for lines kept by hand. The fixture's constructor stores the rows before a test opens the
 * form, so the tree and its grid are built from known amounts. The tests then select nodes from
 * company down to year, comparing child captions, grid values and font colours, and repeat the
 * employee level under a year filter.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ConsultaFichaIRTest.h"
#include "platform/ui/Cores.h"
#include "records/TfrConsultaFichaINSSTreeview.h"

namespace pm {
namespace local_records_ConsultaFichaINSSTest {
namespace {

using ::testing::ElementsAre;
using M = Currency;
M V(const char* t) { return Currency::Parse(t); }

// Employee 1 of company 1: March 2026 calculated and also kept by hand (its 13th part), a row by
// hand in 2025.
class ConsultaFichaINSSTest : public test::ConsultaFichaIRTest {
protected:
    ConsultaFichaINSSTest() {
        db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFFN", 202603}, {"BDBINSSFN", V("3000")},
                                            {"BDINSSFN", V("253,41")}});
        // Only the 13th-salary columns are filled, so this 500 must stay out of the ordinary base
        // total.
        db.Insert("KPXF_EMP_TFICHAINSS", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREF_FINSS", 202603}, {"BDBINSS13_FINSS", V("500")},
                                          {"BDINSS13_FINSS", V("37,5")}});
        db.Insert("KPXF_EMP_TFICHAINSS", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREF_FINSS", 202507}, {"BDBINSSN_FINSS", V("2800")},
                                          {"BDINSSN_FINSS", V("230")}});
    }
    TfrConsultaFichaINSSTreeview& Abre() {
        auto* tela = dynamic_cast<TfrConsultaFichaINSSTreeview*>(classes.CreateInstance("TfrConsultaFichaINSSTreeview", app.get()));
        // ASSERT_* needs a function returning void, so a failed creation or cast is thrown and
        // fails the test.
        if (tela == nullptr) throw Error("a consulta da ficha de INSS não abriu");
        tela->Show();
        return *tela;
    }
};

TEST_F(ConsultaFichaINSSTest, YearsOfTheEmployeeAndACompetenceWithItsCalculatedAndItsManualLine) {
    auto& tela = Abre();
    EXPECT_EQ(tela.Caption(), "Consulta Ficha de INSS");
    TTreeNode* empresa = tela.tvGrupos->Items().GetFirstNode();
    EXPECT_THAT(Filhos(empresa), ElementsAre("1 - Colaborador 1", "2 - Colaborador 2"));
    // the company's totals: one line of every origin
    ASSERT_EQ(tela.grGrid->RegistroCount(), 1);
    // 3000 calculated for 202603 plus 2800 by hand for 202507.
    EXPECT_EQ(tela.grGrid->Valor(0, "BDBINSS").AsCurrency(), V("5800"));
    EXPECT_EQ(tela.grGrid->Valor(0, "BDINSS13").AsCurrency(), V("37,5"));

    TTreeNode* col = Seleciona(tela, {"1 - ", "1 - "});
    EXPECT_THAT(Filhos(col), ElementsAre("2026", "2025"));
    ASSERT_EQ(tela.grGrid->RegistroCount(), 1);
    EXPECT_EQ(tela.grGrid->Valor(0, "BDREF").AsInt32(), 202603);

    Seleciona(tela, {"1 - ", "1 - ", "2026"});
    ASSERT_EQ(tela.grGrid->RegistroCount(), 2);
    EXPECT_EQ(tela.grGrid->Valor(0, "BDINSS").AsCurrency(), V("253,41"));
    // Type 9 marks the line kept by hand; it stays apart from the calculated one of the same
    // month.
    EXPECT_EQ(tela.grGrid->Valor(1, "BDTIPO").AsInt32(), 9);
    EXPECT_EQ(tela.grGrid->Valor(1, "BDINSS13").AsCurrency(), V("37,5"));
    TCellStyle calculada, manual;
    // Drawn rows run one ahead of record indexes: row 1 paints record 0, row 2 record 1.
    tela.grGrid->OnDrawCell(tela.grGrid, 0, 1, calculada);
    tela.grGrid->OnDrawCell(tela.grGrid, 0, 2, manual);
    EXPECT_EQ(calculada.fontColor, 0x000080);
    EXPECT_EQ(manual.fontColor, clRed);
}

TEST_F(ConsultaFichaINSSTest, UnderTheYearFilterTheEmployeeHasOnlyThatYear) {
    auto& tela = Abre();
    FormDriver d(tela);
    // The filter must be applied before selecting, since the employee's children depend on it.
    d.Fill("edFiltroEmpresa", "1").Fill("edFiltroColaborador", "1").Fill("edFiltroAno", "2025").Click("spFiltrar");
    TTreeNode* col = Seleciona(tela, {"1 - ", "1 - "});
    EXPECT_THAT(Filhos(col), ElementsAre("2025"));
    ASSERT_EQ(tela.grGrid->RegistroCount(), 1);
    // March 2026's 3000 is filtered out, leaving July 2025 alone.
    EXPECT_EQ(tela.grGrid->Valor(0, "BDBINSS").AsCurrency(), V("2800"));
}

}  // namespace
}  // namespace
}  // namespace pm
