/*
 * Drives the INSS table registration screen through a FormDriver against a test database, checking
 * that a single table can be principal and that the F9 consult loads the row picked. Dialog
 * answers and consult handlers are queued before the action that raises them, and results are then
 * read back from KPXF_TABELAS_TINSS and the audit log. Both tests rely on the fixture's base
 * already holding table 1, INSS EMPREGADOS, as the principal one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frame/tables/TfrCadTabInss.h"
#include "platform/vekcontrols/TResourceCountVEK.h"
#include "tables_InssTestHost.h"

namespace pm {
namespace {

using ::testing::ElementsAre;

class CadTabInssTest : public test::InssTablesTest {
protected:
    static constexpr const char* kOutraPrincipal = "Já existe uma tabela de INSS definida como principal!";
    // Counts the flag over all tables, so a second principal slipping past the check gives 2
    // whatever its code.
    int Principais() { return Conta("select count(*) from KPXF_TABELAS_TINSS where BDPRINCIPAL = 'TRUE'"); }
};

TEST_F(CadTabInssTest, OnlyOneTableIsPrincipalAndThePrincipalItselfSavesAgain) {
    auto* tela = Open<TfrCadTabInss>();
    FormDriver d(*tela);
    EXPECT_EQ(tela->Caption(), "Tabela de cálculo do INSS");

    // A new table marked principal while table 1 is.
    d.Click("spNovo");
    EXPECT_EQ(d.Text("edCODINSS"), "2");
    d.Fill("edDESCINSS", "INSS DIRETORES").Check("ckPRINCIPAL", true);
    dialogs.Expect(TMsgDlgType::mtInformation, kOutraPrincipal);
    d.Click("spOK");
    EXPECT_EQ(Conta("select count(*) from KPXF_TABELAS_TINSS"), 1);
    // A refused save keeps the record in insertion, so unticking the box and clicking spOK again
    // still inserts table 2.
    EXPECT_EQ(tela->ContainerFolha->Estado(), TEstadoRegistro::Inclusao);
    d.Check("ckPRINCIPAL", false).Click("spOK");
    EXPECT_EQ(Conta("select count(*) from KPXF_TABELAS_TINSS"), 2);
    EXPECT_EQ(TResourceCountVEK::Count(db.Context(), "TfrCadTabInss", 3, 2), 1);

    // The stored table 2 marked principal: refused too.
    d.Check("ckPRINCIPAL", true);
    dialogs.Expect(TMsgDlgType::mtInformation, kOutraPrincipal);
    d.Click("spOK");
    // The total would also be 1 if the flag had moved from table 1 to table 2, so the row of table
    // 2 is checked as well.
    EXPECT_EQ(Principais(), 1);
    EXPECT_EQ(Conta("select count(*) from KPXF_TABELAS_TINSS where BDCODINSS = 2 and BDPRINCIPAL = 'TRUE'"), 0);
    d.Click("spCancelar");

    // The principal table itself, changed and saved: it does not count against itself.
    d.Fill("edCODINSS", "1");
    EXPECT_EQ(d.Text("edDESCINSS"), "INSS EMPREGADOS");
    EXPECT_TRUE(d.Checked("ckPRINCIPAL"));
    d.Fill("edDESCINSS", "INSS EMPREGADOS CLT").Click("spOK");
    EXPECT_EQ(Conta("select count(*) from KPXF_TABELAS_TINSS where BDCODINSS = 1 and BDDESCINSS = 'INSS EMPREGADOS CLT'"), 1);
    EXPECT_EQ(Principais(), 1);
    // The counter follows accepted saves: 1 after the insertion, 2 after this change, nothing for
    // the two refusals.
    EXPECT_EQ(TResourceCountVEK::Count(db.Context(), "TfrCadTabInss", 3, 2), 2);
    // The leading 0 marks an insertion and 1 a change; a change names just the field that differs,
    // with its old and new text.
    EXPECT_THAT(Log(), ElementsAre(
        "0 KPXF_TABELAS_TINSS BDCODINSS=2 | [Inclusão] Código: 2\n[Inclusão] Descrição: INSS DIRETORES\n[Inclusão] Principal: Não",
        "1 KPXF_TABELAS_TINSS BDCODINSS=1 | [Alteração] Descrição: INSS EMPREGADOS -> INSS EMPREGADOS CLT"));
}

TEST_F(CadTabInssTest, TheConsultListsTheTablesAndBringsTheChosenOneBack) {
    db.Insert("KPXF_TABELAS_TINSS", {{"BDCODINSS", 7}, {"BDDESCINSS", "INSS DOMÉSTICOS"}, {"BDPRINCIPAL", false}});
    auto* tela = Open<TfrCadTabInss>();
    FormDriver d(*tela);
    modals.On("TfrConsultaTabInss", [](FormDriver& consulta) {
        EXPECT_EQ(consulta.Form().Caption(), "Consulta de tabelas do INSS");
        EXPECT_THAT(Linha(consulta, "grGrid_Padrao_VEK", 0), ElementsAre("Código", "Descrição"));
        EXPECT_THAT(Linha(consulta, "grGrid_Padrao_VEK", 1), ElementsAre("1", "INSS EMPREGADOS"));
        EXPECT_THAT(Linha(consulta, "grGrid_Padrao_VEK", 2), ElementsAre("7", "INSS DOMÉSTICOS"));
        // Row 0 is the header, so row 2 is the second record, table 7.
        consulta.SelectCell("grGrid_Padrao_VEK", 0, 2).Enter();
    });
    d.Focus("edCODINSS").Key(VK_F9);
    EXPECT_EQ(modals.Runs("TfrConsultaTabInss"), 1);
    EXPECT_EQ(d.Text("edCODINSS"), "7");
    EXPECT_EQ(d.Text("edDESCINSS"), "INSS DOMÉSTICOS");
    EXPECT_EQ(tela->ContainerFolha->Estado(), TEstadoRegistro::Alteracao);
}

}  // namespace
}  // namespace pm
