/*
 * Drives the salário-família screen and its two consults through a form driver, on a database that
 * ships one band for 01/2025 and one for 01/2026. Typing a competence and then an order starts a
 * band in the screen's container, and Enter in the value saves it; the tests then compare fields,
 * grid and tables. Filling the order of a competence without bands raises the download offer, so
 * its answer has to be queued in dialogs before that fill. Consults opened with F9 are played by
 * callbacks, which must be registered in modals before the key is sent.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "frame/tables/TfrCadTabSalFamilia.h"
#include "frame/tables/TfrConsultaTabSalFamFaixas.h"
#include "platform/core/Currency.h"
#include "platform/vekcontrols/TResourceCountVEK.h"
#include "tables_SalarioTestHost.h"

namespace pm {
namespace {

using ::testing::ElementsAre;

class SalarioFamiliaTest : public test::SalarioTablesTest {
protected:
    // Rights go by screen name. The tests here grant nothing to the consult screens, yet one of
    // them deletes a band from a consult, so that deletion has to work with the rights of the
    // table's own screen.
    void SetUp() override { Grant("TfrCadTabSalFamilia", TPermissoes::Todas()); }
    int Faixas(int ref) { return Conta("select count(*) from KPXF_TABELAS_TSALFAMFAIXAS where BDREFSF = ?", {ref}); }
    // True for exactly one row: a duplicated competence would answer false just as a missing one
    // does.
    bool TemCompetencia(int ref) { return Conta("select count(*) from KPXF_TABELAS_TSALFAM where BDREFSF = ?", {ref}) == 1; }
    // A band of a competence that has none yet: the download offer declined.
    TfrCadTabSalFamilia* NovaFaixa(const char* competencia, const char* ordem) {
        // The order of the steps matters: the offer comes up while edOrdem is being filled, so the
        // No is queued after the competence and before the order. The driver made here ends with
        // the helper, and callers build their own on the returned screen.
        auto* tela = Open<TfrCadTabSalFamilia>();
        FormDriver d(*tela);
        d.Fill("edREFSF", competencia);
        dialogs.Expect(TMsgDlgType::mtConfirmation, kOferta, mrNo);
        d.Fill("edOrdem", ordem);
        return tela;
    }
};

// Plays Enter in edvalSF against four pairs of base and value. A refused band puts the focus on
// the field at fault and stays in insertion with nothing written; an accepted one is saved, and
// the focus returns to edOrdem.
TEST_F(SalarioFamiliaTest, EnterInTheValueChecksTheBandAndGoesOnToTheNextOne) {
    struct Case {
        const char* base;
        const char* valor;
        const char* mensagem;  // nullptr: the band is saved
        const char* foco;
    };
    // The second row fixes the order of the checks: with the base empty and the value zero, the
    // message is about VALOR, so the value is checked before the base. The base is reported once
    // the value is not zero, as in the third row.
    const Case cases[] = {
        {"2000", "0", "O campo \"VALOR\" não pode ser zero.", "edvalSF"},
        {"", "0", "O campo \"VALOR\" não pode ser zero.", "edvalSF"},
        {"0", "50", "O campo \"BASE\" não pode ser zero.", "edBaseSF"},
        {"2000", "50", nullptr, "edOrdem"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.base) + " / " + c.valor);
        // NovaFaixa counts on the offer, which a competence with bands does not raise. Clearing
        // 03/2026 on every pass keeps the cases independent of their order, even after one that
        // saved its band.
        db.Execute("delete from KPXF_TABELAS_TSALFAMFAIXAS where BDREFSF = 202603");
        auto* tela = NovaFaixa("032026", "1");
        FormDriver d(*tela);
        d.Fill("edBaseSF", c.base);
        // Queued before Enter because the message appears while the key is being handled;
        // VerifyAllShown then fails the case if it never came up.
        if (c.mensagem != nullptr) dialogs.Expect(TMsgDlgType::mtInformation, c.mensagem);
        d.Type("edvalSF", c.valor).Enter();
        dialogs.VerifyAllShown();
        EXPECT_EQ(d.FocusedName(), c.foco);
        if (c.mensagem == nullptr) {
            EXPECT_EQ(Faixas(202603), 1);
            EXPECT_EQ(d.Text("edOrdem"), "") << "ready for the next band";
            EXPECT_EQ(d.Text("edvalSF"), "0,00");
            EXPECT_THAT(Linha(d, "grGridCad", 1), ElementsAre("1", "2.000,00", "50,00"));
        } else {
            EXPECT_EQ(Faixas(202603), 0);
            EXPECT_EQ(tela->ContainerFolha->Estado(), TEstadoRegistro::Inclusao);
        }
        // The refused cases still hold a band in insertion here, so it is cancelled before the
        // screen is closed.
        tela->ContainerFolha->Cancela();
        d.Close();
    }
}

// Follows the grid as the competence changes: empty before one is typed, then one row for 01/2026
// and two for 01/2025. The headings are checked too, since the competence itself gets no column.
TEST_F(SalarioFamiliaTest, TheGridShowsTheBandsOfTheCompetenceTypedWithoutItsColumn) {
    // Gives 01/2025 a second band beside the shipped one, so that the two competences differ in
    // their number of rows and a grid left unrefreshed would show.
    db.Insert("KPXF_TABELAS_TSALFAMFAIXAS", {{"BDREFSF", 202501}, {"BDORDEM", 2}, {"BDBASESF", Currency::FromInteger(3000)},
                                             {"BDVALSF", Currency::FromInteger(20)}});
    auto* tela = Open<TfrCadTabSalFamilia>();
    FormDriver d(*tela);
    EXPECT_EQ(tela->Caption(), "Tabela de cálculo do salário família");
    EXPECT_EQ(tela->grGridCad->Titulo(), " Lançamentos do período");
    EXPECT_EQ(d.Get("spAtuTabela").Hint(), "Abre a tela de importação de tabelas do site da VEK");
    EXPECT_EQ(tela->grGridCad->LinhasExibidas(), 0) << "no competence typed yet";

    d.Fill("edREFSF", "012026");
    EXPECT_EQ(d.FocusedName(), "edOrdem");
    EXPECT_THAT(Linha(d, "grGridCad", 0), ElementsAre("Ordem", "Base (até)", "Valor"));
    EXPECT_THAT(Linha(d, "grGridCad", 1), ElementsAre("1", "1.980,38", "67,54"));
    EXPECT_EQ(tela->grGridCad->LinhasExibidas(), 1);

    // The first fill moved the focus on to edOrdem, so Shift+Tab goes back to the competence
    // before another is typed.
    d.ShiftTab().Fill("edREFSF", "012025");
    EXPECT_EQ(tela->grGridCad->LinhasExibidas(), 2);
    EXPECT_THAT(Linha(d, "grGridCad", 1), ElementsAre("1", "1.906,04", "65,00"));
    EXPECT_THAT(Linha(d, "grGridCad", 2), ElementsAre("2", "3.000,00", "20,00"));

    // A band of the grid clicked comes back to the fields, ready to change.
    d.SelectCell("grGridCad", 0, 2);
    EXPECT_EQ(d.Text("edOrdem"), "2");
    EXPECT_EQ(d.Text("edBaseSF"), "3.000,00");
    d.Type("edvalSF", "25").Enter();
    // Read from the table as well as from the grid, so a change that was shown but not saved would
    // be caught.
    EXPECT_EQ(db.QueryValue("select BDVALSF from KPXF_TABELAS_TSALFAMFAIXAS where BDREFSF = 202501 and BDORDEM = 2").AsCurrency(),
              Currency::FromInteger(25));
    EXPECT_THAT(Linha(d, "grGridCad", 2), ElementsAre("2", "3.000,00", "25,00"));
}

// The competence row in TSALFAM is not typed by the user: it appears with the first band saved and
// goes with the last one deleted. Two bands are saved and then deleted one by one to see both
// ends.
TEST_F(SalarioFamiliaTest, TheCompetenceRowFollowsTheBandsTypedAndDeletedOnTheScreen) {
    auto* tela = NovaFaixa("042026", "1");
    FormDriver d(*tela);
    // At this point the band is started but not saved, and that alone must not create the
    // competence.
    EXPECT_FALSE(TemCompetencia(202604));
    d.Fill("edBaseSF", "2000").Type("edvalSF", "70").Enter();
    EXPECT_TRUE(TemCompetencia(202604));
    EXPECT_EQ(TResourceCountVEK::Count(db.Context(), "TfrCadTabSalFamilia", 1, 2), 1) << "one use of the bands";
    d.Fill("edOrdem", "2").Fill("edBaseSF", "3000").Type("edvalSF", "35").Enter();
    EXPECT_EQ(Faixas(202604), 2);
    // The count follows the bands saved, not the competences: two bands of the same 04/2026 make
    // 2.
    EXPECT_EQ(TResourceCountVEK::Count(db.Context(), "TfrCadTabSalFamilia", 1, 2), 2);

    // Row 1 is deleted on both passes because the remaining band moves up into it. After the first
    // pass one band is left and the competence stays; after the second none is left and the
    // competence is gone.
    for (int restantes : {1, 0}) {
        d.SelectCell("grGridCad", 0, 1);
        dialogs.Expect(TMsgDlgType::mtConfirmation, "Confirma a exclusão do registro?", mrYes);
        d.Key(VK_DELETE);
        EXPECT_EQ(Faixas(202604), restantes);
        EXPECT_EQ(tela->grGridCad->LinhasExibidas(), restantes);
        EXPECT_EQ(TemCompetencia(202604), restantes > 0);
    }
}

// Answers Yes twice, first with the import screen unregistered and then registered. In both runs
// the offer comes from filling edOrdem.
TEST_F(SalarioFamiliaTest, YesToTheOfferOnANewCompetenceDropsTheBandAndOpensTheDownloadOfTheFamilyTable) {
    auto* tela = Open<TfrCadTabSalFamilia>();
    FormDriver d(*tela);
    d.Fill("edREFSF", "042026");
    // Both dialogs come out of the single fill below, the offer first and then the error, so both
    // are queued ahead of it.
    dialogs.Expect(TMsgDlgType::mtConfirmation, kOferta, mrYes);
    dialogs.Expect(TMsgDlgType::mtError, kSemImportacao);
    d.Fill("edOrdem", "1");
    EXPECT_EQ(tela->ContainerFolha->Estado(), TEstadoRegistro::Vazio) << "the band started was rolled back";
    EXPECT_EQ(d.FocusedName(), "edOrdem");
    dialogs.VerifyAllShown();

    // With the download there, it opens for the family table and the competence started.
    RegistraImportacao();
    // The rollback left the container empty with 04/2026 still typed, so filling the order again
    // starts a new band and raises the offer once more.
    dialogs.Expect(TMsgDlgType::mtConfirmation, kOferta, mrYes);
    d.Fill("edOrdem", "1");
    auto* importacao = test::ImportacaoAberta(*tela);
    // A fatal check, because the pointer is dereferenced in the lines that follow.
    ASSERT_NE(importacao, nullptr);
    EXPECT_THAT(test::Marcadas(*importacao), ElementsAre("ckSF"));
    FormDriver download(*importacao);
    EXPECT_EQ(download.Text("edREFINI"), "04/2026");
    EXPECT_EQ(download.Text("edREFFIM"), "04/2026");
}

// The counterpart of NovaFaixa: 01/2026 already has its shipped band 1, so order 2 goes straight
// into insertion with no dialog queued.
TEST_F(SalarioFamiliaTest, ANewBandOfACompetenceThatHasBandsIsTypedWithoutTheOffer) {
    auto* tela = Open<TfrCadTabSalFamilia>();
    FormDriver d(*tela);
    d.Fill("edREFSF", "012026").Fill("edOrdem", "2");
    EXPECT_EQ(tela->ContainerFolha->Estado(), TEstadoRegistro::Inclusao);
    EXPECT_EQ(d.FocusedName(), "edBaseSF");
}

TEST_F(SalarioFamiliaTest, TheBandConsultListsTheWorkstationsCompetenceWhenOpenedWithoutOne) {
    // Set before the consult is opened, which takes its competence from here. The value 65,00 and
    // the single row show that 01/2026 was left out.
    host.SetRefMicro(202501);
    auto* consulta = Open<TfrConsultaTabSalFamFaixas>();
    FormDriver d(*consulta);
    EXPECT_EQ(consulta->Caption(), "Consulta de faixas de salário família");
    EXPECT_THAT(Linha(d, "grGrid_Padrao_VEK", 0), ElementsAre("Ordem", "Base", "Valor"));
    EXPECT_THAT(Linha(d, "grGrid_Padrao_VEK", 1), ElementsAre("1", "1.906,04", "65,00"));
    EXPECT_EQ(consulta->grGrid_Padrao_VEK->LinhasExibidas(), 1);
}

// 01/2025 ships with a single band, so deleting it is also deleting the last one. The competence
// row has to go with it here just as it does on the table's own screen.
TEST_F(SalarioFamiliaTest, TheLastBandDeletedInTheBandConsultTakesItsCompetenceAlong) {
    host.SetRefMicro(202501);
    auto* consulta = Open<TfrConsultaTabSalFamFaixas>();
    FormDriver d(*consulta);
    dialogs.Expect(TMsgDlgType::mtConfirmation, "Confirma a exclusão do registro?", mrYes);
    d.SelectCell("grGrid_Padrao_VEK", 0, 1).Click("spExcluir");
    EXPECT_EQ(Faixas(202501), 0);
    EXPECT_FALSE(TemCompetencia(202501));
    EXPECT_TRUE(TemCompetencia(202601)) << "the other competence stays";
    EXPECT_EQ(consulta->grGrid_Padrao_VEK->LinhasExibidas(), 0);
}

TEST_F(SalarioFamiliaTest, TheBandConsultOfTheOrderListsTheCompetenceTypedAndBringsTheBandBack) {
    // Deliberately different from the competence typed below: the consult must list 01/2026, the
    // one on the screen, and not the workstation's 01/2025.
    host.SetRefMicro(202501);
    auto* tela = Open<TfrCadTabSalFamilia>();
    FormDriver d(*tela);
    modals.On("TfrConsultaTabSalFamFaixas", [](FormDriver& consulta) {
        EXPECT_EQ(consulta.Form().Caption(), "Consulta de faixas de salário família. ^Competência: 01/2026");
        EXPECT_THAT(Linha(consulta, "grGrid_Padrao_VEK", 1), ElementsAre("1", "1.980,38", "67,54"));
        EXPECT_EQ(consulta.Get<TGrid_Padrao_VEK>("grGrid_Padrao_VEK").LinhasExibidas(), 1);
        consulta.SelectCell("grGrid_Padrao_VEK", 0, 1).Enter();
    });
    d.Fill("edREFSF", "012026").Key(VK_F9);
    // The expectations inside the callback count for nothing if the consult never opens, so the
    // number of runs is checked as well.
    EXPECT_EQ(modals.Runs("TfrConsultaTabSalFamFaixas"), 1);
    EXPECT_EQ(d.Text("edOrdem"), "1");
    EXPECT_EQ(d.Text("edBaseSF"), "1.980,38");
    EXPECT_EQ(d.Text("edvalSF"), "67,54");
    EXPECT_EQ(tela->ContainerFolha->Estado(), TEstadoRegistro::Alteracao);
}

// The consult has two grids: the upper one lists competences, newest first, and the lower one the
// bands of the selected row. Choosing 01/2025 in row 2 must change the lower grid from 67,54 to
// 65,00 before Enter brings that competence back.
TEST_F(SalarioFamiliaTest, TheCompetenceConsultShowsEachCompetenceWithItsBandsAndBringsItBack) {
    auto* tela = Open<TfrCadTabSalFamilia>();
    FormDriver d(*tela);
    modals.On("TfrConsultaTabSalFam", [](FormDriver& consulta) {
        EXPECT_EQ(consulta.Form().Caption(), "Consulta de salários família");
        EXPECT_THAT(Linha(consulta, "grGrid_Padrao_VEK", 0), ElementsAre("Referência"));
        EXPECT_THAT(Linha(consulta, "grGrid_Padrao_VEK", 1), ElementsAre("01/2026"));
        EXPECT_THAT(Linha(consulta, "grGrid_Padrao_VEK", 2), ElementsAre("01/2025"));
        EXPECT_THAT(Linha(consulta, "grGridAggregate", 0), ElementsAre("Base (até)", "Valor"));
        EXPECT_THAT(Linha(consulta, "grGridAggregate", 1), ElementsAre("1.980,38", "67,54"));
        consulta.SelectCell("grGrid_Padrao_VEK", 0, 2);
        EXPECT_THAT(Linha(consulta, "grGridAggregate", 1), ElementsAre("1.906,04", "65,00"));
        EXPECT_FALSE(consulta.Visible("spExcluir"));
        consulta.Enter();
    });
    d.Focus("edREFSF").Key(VK_F9);
    EXPECT_EQ(modals.Runs("TfrConsultaTabSalFam"), 1);
    EXPECT_EQ(d.Text("edREFSF"), "01/2025");
    EXPECT_EQ(d.FocusedName(), "edOrdem");
    EXPECT_THAT(Linha(d, "grGridCad", 1), ElementsAre("1", "1.906,04", "65,00"));
}

// A competence without bands of its own is paid by the latest earlier one's: the screen says which,
// and stops saying it once the competence has a band of its own.
TEST_F(SalarioFamiliaTest, ACompetenceWithoutBandsTellsWhichCompetencesBandsAreInForce) {
    // 04/2026 has no band yet, and of the shipped competences before it, 01/2025 and 01/2026, the
    // later one is named.
    auto* tela = NovaFaixa("042026", "1");
    FormDriver d(*tela);
    EXPECT_TRUE(d.Visible("lbEmVigor"));
    EXPECT_EQ(tela->lbEmVigor->Caption(), "em vigor desde 01/2026");
    d.Fill("edBaseSF", "2000").Type("edvalSF", "70").Enter();
    ASSERT_EQ(Faixas(202604), 1);
    EXPECT_FALSE(d.Visible("lbEmVigor")) << "the competence has its own band now";

    d.Focus("edREFSF").Fill("edREFSF", "012026");
    EXPECT_FALSE(d.Visible("lbEmVigor"));
    // 12/2024 comes before the earliest shipped competence, 01/2025, so there is nothing to name
    // and the label stays hidden. It has no bands either, which is why the offer is expected
    // again.
    d.Focus("edREFSF").Fill("edREFSF", "122024");
    dialogs.Expect(TMsgDlgType::mtConfirmation, kOferta, mrNo);
    d.Fill("edOrdem", "1");
    EXPECT_FALSE(d.Visible("lbEmVigor")) << "no earlier competence has bands";
}

}  // namespace
}  // namespace pm
