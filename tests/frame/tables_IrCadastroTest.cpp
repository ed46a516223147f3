/*
 * Drives the IR table registration screen through its form and checks both the messages and the
 * rows that result. One test follows a single form through refused and accepted saves, each step
 * relying on the state the previous one left. The other opens the consult with F9 and takes a row
 * back into the form.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frame/tables/TfrCadTabIr.h"
#include "tables_IrTestHost.h"

namespace pm {
namespace {

using ::testing::ElementsAre;

class CadTabIrTest : public test::IrTablesTest {
protected:
    static constexpr const char* kOutraPrincipal = "Já existe uma tabela de IR definida como principal!";
};

TEST_F(CadTabIrTest, OnlyOneTableIsPrincipalAndThePrincipalItselfSavesAgain) {
    auto* tela = Open<TfrCadTabIr>();
    FormDriver d(*tela);
    EXPECT_EQ(tela->Caption(), "Tabela de cálculo do IR");
    EXPECT_EQ(d.Caption("ckPRINCIPAL"), "Principal");

    // The seeded table has code 1, so the new record is offered code 2.
    d.Click("spNovo");
    EXPECT_EQ(d.Text("edCODIR"), "2");
    d.Fill("edDESCIR", "IRRF PLR").Check("ckPRINCIPAL", true);
    // The dialog appears during the click, so its expectation has to be queued before it.
    dialogs.Expect(TMsgDlgType::mtInformation, kOutraPrincipal);
    d.Click("spOK");
    EXPECT_EQ(Conta("select count(*) from KPXF_TABELAS_TIR"), 1) << "refused, the record stays in edit";
    EXPECT_EQ(tela->ContainerFolha->Estado(), TEstadoRegistro::Inclusao);
    // The refused record is still on screen, so clearing the tick is enough to save it without
    // typing it again.
    d.Check("ckPRINCIPAL", false).Click("spOK");
    EXPECT_EQ(Conta("select count(*) from KPXF_TABELAS_TIR where BDPRINCIPAL = 'FALSE'"), 1);

    // The stored table 2 marked principal is refused too; table 1, the principal, saves again.
    d.Check("ckPRINCIPAL", true);
    dialogs.Expect(TMsgDlgType::mtInformation, kOutraPrincipal);
    d.Click("spOK");
    // The count stays at 1 because the refused save left table 2 stored as FALSE.
    EXPECT_EQ(Conta("select count(*) from KPXF_TABELAS_TIR where BDPRINCIPAL = 'TRUE'"), 1);
    d.Check("ckPRINCIPAL", false);
    // Typing a stored code loads that record, here the principal one, which is why the tick comes
    // back by itself.
    d.Fill("edCODIR", "1");
    EXPECT_TRUE(d.Checked("ckPRINCIPAL"));
    d.Fill("edDESCIR", "IRRF MENSAL 2026").Click("spOK");
    // Saving table 1 must not count table 1 itself as another principal.
    EXPECT_EQ(Conta("select count(*) from KPXF_TABELAS_TIR where BDDESCIR = 'IRRF MENSAL 2026' and BDPRINCIPAL = 'TRUE'"), 1);

    dialogs.Expect(TMsgDlgType::mtWarning, "O campo ^Descrição é obrigatório!");
    d.Click("spNovo").Click("spOK");
    // After the refusal the focus lands on the field that has to be filled.
    EXPECT_EQ(d.FocusedName(), "edDESCIR");
}

TEST_F(CadTabIrTest, TheConsultListsTheTablesAndBringsTheChosenOneBack) {
    db.Insert("KPXF_TABELAS_TIR", {{"BDCODIR", 2}, {"BDDESCIR", "IRRF PLR"}});
    auto* tela = Open<TfrCadTabIr>();
    FormDriver d(*tela);
    modals.On("TfrConsultaTabIr", [](FormDriver& consulta) {
        EXPECT_EQ(consulta.Form().Caption(), "Consulta de tabelas de IRRF");
        EXPECT_THAT(Titulos(consulta, "grGrid_Padrao_VEK"), ElementsAre("Código", "Descrição"));
        EXPECT_THAT(Linhas(consulta, "grGrid_Padrao_VEK"), ElementsAre("1 | IRRF MENSAL", "2 | IRRF PLR"));
        // Grid row 0 holds the titles, so row 2 is the second record, code 2.
        consulta.SelectCell("grGrid_Padrao_VEK", 0, 2).Enter();
    });
    d.Focus("edCODIR").Key(VK_F9);
    EXPECT_EQ(modals.Runs("TfrConsultaTabIr"), 1);
    EXPECT_EQ(d.Text("edDESCIR"), "IRRF PLR");
    // Alteracao shows the chosen code was loaded as a stored record, not merely copied into the
    // edit.
    EXPECT_EQ(tela->ContainerFolha->Estado(), TEstadoRegistro::Alteracao);
}

}  // namespace
}  // namespace pm
