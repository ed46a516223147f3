/*
 * Drives the minimum-wage screen and its consult, checking what is typed against the TSALMIN
 * table. Here the competence is the whole key, so the download offer already comes when a new one
 * is filled in edREFSM, and its answer must be queued before that. Declining leaves a record in
 * insertion that Ctrl+S saves; accepting rolls it back and opens the import.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frame/tables/TfrCadTabSalMin.h"
#include "platform/core/Currency.h"
#include "tables_SalarioTestHost.h"

namespace pm {
namespace {

using ::testing::ElementsAre;

class SalarioMinimoTest : public test::SalarioTablesTest {
protected:
    void SetUp() override { Grant("TfrCadTabSalMin", TPermissoes::Todas()); }
    // Reads the amount from the table, so the comparison does not depend on how the screen formats
    // it.
    Currency Gravado(int ref) {
        return db.QueryValue("select BDSALMIN from KPXF_TABELAS_TSALMIN where BDREFSM = ?", {ref}).AsCurrency();
    }
};

// Takes one competence through its whole life: refused as zero, started, refused without a value,
// saved, then reopened and changed. Each step relies on the state the one before it left.
TEST_F(SalarioMinimoTest, ACompetenceIsTypedWithItsValueSavedAndShownAgain) {
    auto* tela = Open<TfrCadTabSalMin>();
    FormDriver d(*tela);
    EXPECT_EQ(tela->Caption(), "Tabela de salário mínimo");
    EXPECT_EQ(d.Caption("lbREFSM"), "Competência:");
    EXPECT_EQ(d.Caption("lbSALMIN"), "Salário mínimo:");
    EXPECT_EQ(d.Get("spAtuTabela").Hint(), "Importar tabela de salário mínimo do site da VEK");

    dialogs.Expect(TMsgDlgType::mtWarning, "Competência inválida!");
    d.Fill("edREFSM", "000000");
    EXPECT_EQ(d.FocusedName(), "edREFSM") << "a zero competence is refused";

    dialogs.Expect(TMsgDlgType::mtConfirmation, kOferta, mrNo);
    d.Fill("edREFSM", "032026");
    EXPECT_EQ(d.Text("edREFSM"), "03/2026");
    EXPECT_EQ(tela->ContainerFolha->Estado(), TEstadoRegistro::Inclusao);
    EXPECT_EQ(d.FocusedName(), "edSALMIN");

    // Saving without a value must both warn and write nothing, hence the count right after it.
    dialogs.Expect(TMsgDlgType::mtWarning, "O campo ^Salário mínimo é obrigatório!");
    d.Key('S', ssCtrl);
    EXPECT_EQ(Conta("select count(*) from KPXF_TABELAS_TSALMIN where BDREFSM = 202603"), 0);

    // The comma is the decimal separator: 1700,5 is stored as 1700,50 and comes back below as
    // 1.700,50.
    d.Fill("edSALMIN", "1700,5").Key('S', ssCtrl);
    EXPECT_EQ(Gravado(202603), Currency::Parse("1700,50"));
    d.Close();

    FormDriver d2(*Open<TfrCadTabSalMin>());
    // No offer is queued this time, because 03/2026 now exists and is loaded for change.
    d2.Fill("edREFSM", "032026");
    EXPECT_EQ(d2.Text("edSALMIN"), "1.700,50");
    d2.Fill("edSALMIN", "1710").Key('S', ssCtrl);
    EXPECT_EQ(Gravado(202603), Currency::FromInteger(1710));
}

TEST_F(SalarioMinimoTest, YesToTheOfferOnANewCompetenceDropsItAndOpensTheDownloadOfTheMinimumWage) {
    auto* tela = Open<TfrCadTabSalMin>();
    FormDriver d(*tela);
    dialogs.Expect(TMsgDlgType::mtConfirmation, kOferta, mrYes);
    dialogs.Expect(TMsgDlgType::mtError, kSemImportacao);
    d.Fill("edREFSM", "042026");
    EXPECT_EQ(tela->ContainerFolha->Estado(), TEstadoRegistro::Vazio) << "the competence started was rolled back";
    // The focus stays on the competence, the field that raised the offer, so the second attempt
    // below can fill it again.
    EXPECT_EQ(d.FocusedName(), "edREFSM");
    EXPECT_EQ(Conta("select count(*) from KPXF_TABELAS_TSALMIN where BDREFSM = 202604"), 0);
    dialogs.VerifyAllShown();

    // With the download there, it opens for the minimum wage and the competence started.
    RegistraImportacao();
    dialogs.Expect(TMsgDlgType::mtConfirmation, kOferta, mrYes);
    d.Fill("edREFSM", "042026");
    auto* importacao = test::ImportacaoAberta(*tela);
    ASSERT_NE(importacao, nullptr);
    EXPECT_THAT(test::Marcadas(*importacao), ElementsAre("ckSM"));
    FormDriver download(*importacao);
    EXPECT_EQ(download.Text("edREFINI"), "04/2026");
    EXPECT_EQ(download.Text("edREFFIM"), "04/2026");
}

// The shipped competences are listed newest first, so row 2 is 01/2025. Bringing it back loads the
// stored record, which is why the state is Alteracao and not Inclusao.
TEST_F(SalarioMinimoTest, TheConsultListsTheShippedValuesAndBringsTheChosenCompetenceBack) {
    auto* tela = Open<TfrCadTabSalMin>();
    FormDriver d(*tela);
    modals.On("TfrConsultaTabSalMin", [](FormDriver& consulta) {
        EXPECT_EQ(consulta.Form().Caption(), "Consulta de salários mínimos");
        EXPECT_THAT(Linha(consulta, "grGrid_Padrao_VEK", 0), ElementsAre("Referência", "Salário mínimo"));
        EXPECT_THAT(Linha(consulta, "grGrid_Padrao_VEK", 1), ElementsAre("01/2026", "1.621,00"));
        EXPECT_THAT(Linha(consulta, "grGrid_Padrao_VEK", 2), ElementsAre("01/2025", "1.518,00"));
        consulta.SelectCell("grGrid_Padrao_VEK", 0, 2).Enter();
    });
    d.Focus("edREFSM").Key(VK_F9);
    EXPECT_EQ(modals.Runs("TfrConsultaTabSalMin"), 1);
    EXPECT_EQ(d.Text("edREFSM"), "01/2025");
    EXPECT_EQ(d.Text("edSALMIN"), "1.518,00");
    EXPECT_EQ(tela->ContainerFolha->Estado(), TEstadoRegistro::Alteracao);
}

TEST_F(SalarioMinimoTest, TheConsultTakesTheRightsOfTheTable) {
    // The test depends on this grant taking the place of the full one from SetUp: with inclusion
    // alone, F9 has to be refused and the consult never opened.
    Grant("TfrCadTabSalMin", TPermissoes{TPrivilegio::Inclusao});
    auto* tela = Open<TfrCadTabSalMin>();
    FormDriver d(*tela);
    dialogs.Expect(TMsgDlgType::mtWarning, "Usuário sem permissão para consultar registros nesta tela!");
    d.Focus("edREFSM").Key(VK_F9);
    EXPECT_EQ(modals.Runs("TfrConsultaTabSalMin"), 0);
}

}  // namespace
}  // namespace pm
