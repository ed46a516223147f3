/*
 * Exercises the screen that keeps the bands of an INSS table per competence, together with its
 * consults, its offer to download a new competence and its opening with parameters. A test types a
 * table and then a competence, which puts fieldsContainerINSS into insertion or change; bands
 * follow through edOrdem, edFaixa, edAliquota and, from 03/2020, edParcelaDeduzir. The competence
 * row is written along with its first accepted band, so row counts before and after a save are the
 * main evidence. Table 1 starts with the competences 01/2025 and 01/2026, four bands each, and
 * many expected figures depend on that.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/tables/TfrCadTabInssDados.h"
#include "frame/tables/TfrConsultaTabInssDados.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "platform/vekcontrols/TResourceCountVEK.h"
#include "tables_ImportacaoTeste.h"
#include "tables_InssTestHost.h"

namespace pm {
namespace {

using ::testing::ElementsAre;


class CadTabInssDadosTest : public test::InssTablesTest {
protected:
    TfrCadTabInssDados* Abre() {
        tela = Open<TfrCadTabInssDados>();
        return tela;
    }
    // A competence of table 1 typed; a new one is offered for download and the person declines.
    FormDriver Competencia(const char* competencia, bool nova) {
        // The offer comes up while dtREFINSS is being filled, so its answer has to be queued
        // before the Fill. The caller states in nova whether the pair of table and competence is
        // absent from the database; for a stored one no dialog is queued. The table goes first
        // because the competence is looked up within it.
        FormDriver d(*tela);
        if (nova) dialogs.Expect(TMsgDlgType::mtConfirmation, kOferta, mrNo);
        d.Fill("edCODINSS", "1").Fill("dtREFINSS", competencia);
        return d;
    }
    // Points to the screen last opened by Abre; after a Free it has to be set again by another
    // Abre before use.
    TfrCadTabInssDados* tela = nullptr;
};

TEST_F(CadTabInssDadosTest, TheAmountToDeductBelongsToTheProgressiveTableFrom032020) {
    struct Case {
        const char* competencia;
        bool nova;
        bool progressiva;
    };
    // The boundary depends on the competence typed and not on its being stored: 02/2020 is the
    // last month without the deduction, 03/2020 the first with it, and 01/2026 repeats the check
    // on a stored one.
    const Case cases[] = {{"022020", true, false}, {"032020", true, true}, {"012019", true, false}, {"012026", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.competencia);
        Abre();
        FormDriver d = Competencia(c.competencia, c.nova);
        EXPECT_EQ(d.Visible("lbTabelaProgressiva"), c.progressiva);
        EXPECT_EQ(d.Visible("InfINSS"), c.progressiva);
        EXPECT_EQ(d.Enabled("lbParcelaDeduzir"), c.progressiva);
        EXPECT_EQ(d.Enabled("edParcelaDeduzir"), c.progressiva);
        // The field shows zero with three decimals even in the months where it is disabled.
        EXPECT_EQ(d.Text("edParcelaDeduzir"), "0,000");
        // Back into the competence: the label waits for it to be left.
        d.Focus("dtREFINSS");
        // Checked in all four cases: for 03/2020 and 01/2026 the labels were visible a moment
        // earlier and must go away on returning to the field.
        EXPECT_FALSE(d.Visible("lbTabelaProgressiva"));
        EXPECT_FALSE(d.Visible("InfINSS"));
        // Each case gets a new screen, so nothing typed for one competence carries over to the
        // next.
        tela->Free();
    }
    Abre();
    EXPECT_EQ(tela->Caption(), "Tabela de cálculo do INSS (faixas)");
    EXPECT_FALSE(tela->lbTabelaProgressiva->Visible()) << "no competence yet";
    EXPECT_EQ(tela->lbTabelaProgressiva->Caption(), "Tabela progressiva");
    EXPECT_EQ(tela->InfINSS->Caption(), "(?)") << "a mark the font draws, not a box";
    EXPECT_EQ(tela->InfINSS->Hint(),
              "A Emenda Constitucional nº 103/2019 alterou a sistemática de cálculo do desconto do \n"
              "segurado, passando a aplicar, a partir de março/2020, a tabela progressiva.");
}

TEST_F(CadTabInssDadosTest, ANewCompetenceLandsWithItsFirstBandAndTheGridShowsTheBands) {
    Abre();
    // Competences are typed as month and year but stored as year and month: 042026 becomes 202604
    // in the queries below.
    FormDriver d = Competencia("042026", true);
    EXPECT_EQ(tela->fieldsContainerINSS->Estado(), TEstadoRegistro::Inclusao);
    EXPECT_EQ(d.FocusedName(), "edOrdem");
    EXPECT_EQ(Competencias(1), 2) << "nothing is written before a band is saved";

    // An empty order takes the next one; Enter on the last field saves the band.
    d.Tab();
    EXPECT_EQ(d.Text("edOrdem"), "1");
    // Fill leaves the field it fills, while Type keeps the focus there, so the Enter that follows
    // is pressed on the deduction itself and saves the band.
    d.Fill("edFaixa", "1700").Fill("edAliquota", "7,5").Type("edParcelaDeduzir", "0").Enter();
    // The first band saved also writes its competence, taking the two stored ones to three; the
    // second band adds just its own row.
    EXPECT_EQ(Competencias(1), 3);
    EXPECT_EQ(Faixas(1, 202604), 1);
    EXPECT_EQ(d.FocusedName(), "edOrdem") << "ready for the next band";
    d.Tab().Fill("edFaixa", "12345,67").Fill("edAliquota", "9").Type("edParcelaDeduzir", "25,5").Enter();
    EXPECT_THAT(FaixasDe(1), testing::Contains("202604/2 12345,67 9"));
    // The 25,5 typed is stored as 2550 cents, although the log further down shows it with three
    // decimals as 25,500.
    EXPECT_EQ(db.QueryValue("select BDPARCELADEDUZIR from KPXF_TABELAS_TINSSFAIXAS where BDCODINSS = 1 and BDREFINSS = 202604 and BDORDEM = 2")
                  .AsCurrency(),
              Currency::FromCents(2550));

    EXPECT_EQ(tela->grGridCad->Titulo(), " Faixas");
    EXPECT_THAT(Linha(d, "grGridCad", 0), ElementsAre("Ordem", "Base (até)", "Alíquota"));
    EXPECT_THAT(Linha(d, "grGridCad", 1), ElementsAre("1", "1.700,00", "7,50"));
    EXPECT_THAT(Linha(d, "grGridCad", 2), ElementsAre("2", "12.345,67", "9,00"));
    // Two bands saved count as two; the competence written with the first one adds nothing here.
    EXPECT_EQ(TResourceCountVEK::Count(db.Context(), "TfrCadTabInssDados", 4, 2), 2);
    const std::vector<std::string> log = Log();
    // One entry for the competence and one for each band, in the order written, which makes log[2]
    // the second band.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0], "0 KPXF_TABELAS_TINSSDADOS BDCODINSS=1; bdREFINSS=202604 | [Inclusão] Tabela: 1\n[Inclusão] Competência: 04/2026");
    EXPECT_EQ(log[2], "0 KPXF_TABELAS_TINSSFAIXAS bdCODINSS=1; bdREFINSS=202604; bdORDEM=2 | [Inclusão] Tabela: 1\n"
                      "[Inclusão] Competência: 04/2026\n[Inclusão] Ordem: 2\n[Inclusão] Base (até): 12.345,67\n"
                      "[Inclusão] Alíquota: 9,00\n[Inclusão] Parcela a deduzir: 25,500");
}

TEST_F(CadTabInssDadosTest, BeforeTheProgressiveTableTheRateIsTheLastFieldOfABand) {
    Abre();
    FormDriver d = Competencia("012019", true);
    // In 01/2019 the deduction is disabled, so Enter on the rate has to save the band instead of
    // waiting for a field that cannot take the focus.
    d.Fill("edOrdem", "1").Fill("edFaixa", "1751,81").Type("edAliquota", "8").Enter();
    EXPECT_EQ(Faixas(1, 201901), 1);
    EXPECT_EQ(d.FocusedName(), "edOrdem");
}

TEST_F(CadTabInssDadosTest, ABandEndingWhereAnotherEndsIsRefusedOnLeavingTheLimitAndBeforeSaving) {
    Abre();
    FormDriver d = Competencia("012026", false);
    EXPECT_EQ(tela->grGridCad->LinhasExibidas(), 4) << "the shipped 2026 bands";
    d.Fill("edOrdem", "5");
    // Order 5 is a new band, and 2.902,84 is already the limit of stored band 2. The warning keeps
    // the focus in edFaixa until the limit is changed or the field is left upwards.
    dialogs.Expect(TMsgDlgType::mtWarning, "Faixa já existente!");
    d.Fill("edFaixa", "2.902,84");
    EXPECT_EQ(d.FocusedName(), "edFaixa");
    // Left upwards: no check.
    d.Type("edFaixa", "2902,84").ShiftTab();
    EXPECT_EQ(d.FocusedName(), "edOrdem");

    // The limit changed without leaving it (a click on the rate): the save refuses the band.
    d.Focus("edParcelaDeduzir");
    dialogs.Expect(TMsgDlgType::mtWarning, "Faixa já existente!");
    d.Enter();
    // After a refused save the focus returns to the order, and the count of 4 shows that band 5
    // was not inserted.
    EXPECT_EQ(d.FocusedName(), "edOrdem");
    EXPECT_EQ(Faixas(1, 202601), 4);

    // The band's own limit is not another band's.
    dialogs.Expect(TMsgDlgType::mtConfirmation, "O registro foi alterado. Deseja gravar as alterações?", mrNo);
    d.Fill("edOrdem", "2");
    EXPECT_EQ(d.Text("edFaixa"), "2.902,84");
    // The same limit under the same order is accepted because a band is not compared with itself;
    // what changes is the rate, now 9,5.
    d.Fill("edFaixa", "2.902,84").Fill("edAliquota", "9,5").Enter();
    EXPECT_THAT(FaixasDe(1), testing::Contains("202601/2 2902,84 9,5"));
}

TEST_F(CadTabInssDadosTest, ANewCompetenceRefusedForItsOnlyBandIsNotWritten) {
    // A band stored without its competence row: 05/2026 still counts as new, yet its order 1
    // already holds the limit 1700, with which order 2 will collide.
    db.Insert("KPXF_TABELAS_TINSSFAIXAS", {{"BDCODINSS", 1}, {"BDREFINSS", 202605}, {"BDORDEM", 1},
                                           {"BDFAIXAINSS", Currency::FromInteger(1700)}, {"BDALIQINSS", Currency::FromInteger(8)}});
    Abre();
    FormDriver d = Competencia("052026", true);
    d.Fill("edOrdem", "2").Type("edFaixa", "1700");
    d.Focus("edParcelaDeduzir");
    dialogs.Expect(TMsgDlgType::mtWarning, "Faixa já existente!");
    d.Enter();
    // An accepted band would have taken the count to 3. Since the competence is written only
    // together with a band, the refusal leaves both out.
    EXPECT_EQ(Competencias(1), 2) << "the competence waits for a band that can be saved";
    EXPECT_EQ(tela->fieldsContainerINSS->Estado(), TEstadoRegistro::Inclusao);
}

TEST_F(CadTabInssDadosTest, ANewCompetenceMayBeFetchedInsteadAndTheStartedRowGoesBack) {
    Abre();
    FormDriver d(*tela);
    dialogs.Expect(TMsgDlgType::mtConfirmation, kOferta, mrYes);
    // Both dialogs come from the same entry of the competence, in this order: the offer, then the
    // error, as the download screen has not been registered yet.
    dialogs.Expect(TMsgDlgType::mtError, kSemImportacao);
    d.Fill("edCODINSS", "1").Fill("dtREFINSS", "042026");
    // The state goes back to Vazio instead of staying in insertion, and the focus waits on the
    // competence for another try.
    EXPECT_EQ(tela->fieldsContainerINSS->Estado(), TEstadoRegistro::Vazio);
    EXPECT_EQ(d.FocusedName(), "dtREFINSS");
    EXPECT_EQ(Competencias(1), 2);

    // With the download there, it opens for the table and the competence started.
    test::RegistraImportacao(classes);
    Grant("TfrProcessoImportacaoTabelas", TPermissoes::Todas());
    dialogs.Expect(TMsgDlgType::mtConfirmation, kOferta, mrYes);
    d.Fill("dtREFINSS", "042026");
    auto* importacao = test::ImportacaoAberta(*tela);
    ASSERT_NE(importacao, nullptr);
    // Only the INSS box arrives ticked, and the range starts and ends on the same month, so the
    // download is set for exactly the competence typed.
    EXPECT_THAT(test::Marcadas(*importacao), ElementsAre("ckINSS"));
    FormDriver download(*importacao);
    EXPECT_EQ(download.Text("edCODINSS"), "1");
    EXPECT_EQ(download.Text("edREFINI"), "04/2026");
    EXPECT_EQ(download.Text("edREFFIM"), "04/2026");
    EXPECT_EQ(tela->spAtuTabela->Hint(), "Importar tabela de INSS do site da VEK");
}

TEST_F(CadTabInssDadosTest, DecliningTheOfferKeepsTheNewCompetenceAndTheDownloadNeedsATable) {
    Abre();
    FormDriver d = Competencia("042026", true);
    EXPECT_EQ(tela->fieldsContainerINSS->Estado(), TEstadoRegistro::Inclusao);
    EXPECT_EQ(d.FocusedName(), "edOrdem");

    d.Type("edCODINSS", "");
    dialogs.Expect(TMsgDlgType::mtInformation, "Informe o código da tabela de INSS que receberá os dados!");
    // The button checks the table code by itself and sends the focus to the field that lacks it.
    d.Click("spAtuTabela");
    EXPECT_EQ(d.FocusedName(), "edCODINSS");
}

TEST_F(CadTabInssDadosTest, TheCompetenceConsultShowsTheTableInItsCaptionAndTheBandsOfTheRowChosen) {
    // Table 2 gets a competence of its own so that the list restricted to table 1 can be told from
    // the unrestricted one at the end of the test.
    db.Insert("KPXF_TABELAS_TINSS", {{"BDCODINSS", 2}, {"BDDESCINSS", "INSS OUTRA"}});
    db.Insert("KPXF_TABELAS_TINSSDADOS", {{"BDCODINSS", 2}, {"BDREFINSS", 202603}});
    Abre();
    FormDriver d(*tela);
    d.Fill("edCODINSS", "1");
    modals.On("TfrConsultaTabInssDados", [](FormDriver& consulta) {
        EXPECT_EQ(consulta.Form().Caption(), "Consulta de faixas do INSS 1 - ^INSS ^EMPREGADOS");
        // With the table named in the caption, the list needs no table column; it comes back when
        // no table is typed.
        EXPECT_THAT(Linha(consulta, "grGrid_Padrao_VEK", 0), ElementsAre("Referência"));
        EXPECT_THAT(Linha(consulta, "grGrid_Padrao_VEK", 1), ElementsAre("01/2025"));
        EXPECT_THAT(Linha(consulta, "grGrid_Padrao_VEK", 2), ElementsAre("01/2026"));
        // Choosing row 2, 01/2026, already fills the grid of bands, before the competence is
        // accepted with Enter.
        consulta.SelectCell("grGrid_Padrao_VEK", 0, 2);
        EXPECT_THAT(Linha(consulta, "grGridAggregate", 0), ElementsAre("Ordem", "Faixa", "Alíquota", "Parcela a deduzir"));
        EXPECT_THAT(Linha(consulta, "grGridAggregate", 1), ElementsAre("1", "1.621,00", "7,50", "0,000"));
        EXPECT_THAT(Linha(consulta, "grGridAggregate", 4), ElementsAre("4", "8.475,55", "14,00", "198,486"));
        consulta.Enter();
    });
    // Filling the code moved the focus on to dtREFINSS, so F9 opens the competence consult and not
    // the one of the tables.
    d.Key(VK_F9);
    EXPECT_EQ(modals.Runs("TfrConsultaTabInssDados"), 1);
    EXPECT_EQ(d.Text("dtREFINSS"), "01/2026");
    EXPECT_EQ(tela->fieldsContainerINSS->Estado(), TEstadoRegistro::Alteracao);
    EXPECT_THAT(Linha(d, "grGridCad", 4), ElementsAre("4", "8.475,55", "14,00"));
    EXPECT_TRUE(d.Visible("lbTabelaProgressiva"));

    // The bands consult of the order lists those of the table and competence typed.
    modals.On("TfrConsultaTabInssFaixas", [](FormDriver& consulta) {
        EXPECT_EQ(consulta.Form().Caption(), "Consulta de faixas do INSS");
        EXPECT_THAT(Linha(consulta, "grGrid_Padrao_VEK", 0), ElementsAre("Ordem", "Base (até)", "Alíquota"));
        EXPECT_EQ(consulta.Get<TGrid_Padrao_VEK>("grGrid_Padrao_VEK").LinhasExibidas(), 4);
        EXPECT_THAT(Linha(consulta, "grGrid_Padrao_VEK", 3), ElementsAre("3", "4.354,27", "12,00"));
        consulta.SelectCell("grGrid_Padrao_VEK", 0, 3).Enter();
    });
    // The focused field decides which consult F9 opens; on the order it is the list of bands, and
    // the one chosen is loaded for change.
    d.Focus("edOrdem").Key(VK_F9);
    EXPECT_EQ(d.Text("edOrdem"), "3");
    EXPECT_EQ(d.Text("edFaixa"), "4.354,27");
    EXPECT_EQ(tela->fieldsContainerINSSFaixas->Estado(), TEstadoRegistro::Alteracao);

    // Without a table typed, the competences of every table, each with its table.
    modals.On("TfrConsultaTabInssDados", [](FormDriver& consulta) {
        EXPECT_EQ(consulta.Form().Caption(), "Consulta de faixas do INSS");
        EXPECT_THAT(Linha(consulta, "grGrid_Padrao_VEK", 0), ElementsAre("Tabela", "Referência"));
        // Rows 1 and 2 hold the two competences of table 1, so the one of table 2 comes third.
        // Accepting it fills the table code as well as the competence.
        EXPECT_THAT(Linha(consulta, "grGrid_Padrao_VEK", 3), ElementsAre("2", "03/2026"));
        consulta.SelectCell("grGrid_Padrao_VEK", 0, 3).Enter();
    });
    // Clearing the container empties the table code, which lifts the filter from the next consult.
    tela->fieldsContainerINSS->Limpa();
    d.Focus("dtREFINSS").Key(VK_F9);
    EXPECT_EQ(d.Text("edCODINSS"), "2");
    EXPECT_EQ(d.Text("dtREFINSS"), "03/2026");
}

TEST_F(CadTabInssDadosTest, ACompetenceDeletedInTheConsultTakesItsBandsAlong) {
    auto* consulta = Open<TfrConsultaTabInssDados>();
    FormDriver d(*consulta);
    EXPECT_THAT(Linha(d, "grGrid_Padrao_VEK", 1), ElementsAre("1", "01/2025"));
    dialogs.Expect(TMsgDlgType::mtConfirmation, "Confirma a exclusão do registro?", mrYes);
    d.SelectCell("grGrid_Padrao_VEK", 0, 1).Click("spExcluir");
    EXPECT_EQ(Competencias(1), 1);
    // The four bands of 01/2025 go with their competence row; left behind, they would reappear
    // when the competence is typed again, as checked below.
    EXPECT_EQ(Faixas(1, 202501), 0);
    EXPECT_EQ(Faixas(1, 202601), 4) << "the other competence keeps its bands";
    EXPECT_THAT(Linha(d, "grGrid_Padrao_VEK", 1), ElementsAre("1", "01/2026"));

    // Typed again, the competence is a new one, without the bands it had.
    Abre();
    // Counted as new although the starting data had it: once deleted, 01/2025 brings the offer
    // again. It may be typed with the slash too.
    Competencia("01/2025", true);
    EXPECT_EQ(tela->fieldsContainerINSS->Estado(), TEstadoRegistro::Inclusao);
    EXPECT_EQ(tela->grGridCad->LinhasExibidas(), 0);
}

TEST_F(CadTabInssDadosTest, OpenedWithATableAndACompetenceItShowsThatRecord) {
    auto* codigo = Create<TEdit>(app.get());
    codigo->SetText(" 1 ");
    auto* competencia = Create<TEdit>(app.get());
    competencia->SetText("01/2025");
    // The parameters travel as edit controls, the table first and the competence second. Neither
    // the blanks around the code nor the form name in lower case may keep the record from being
    // found.
    auto* aberta = dynamic_cast<TfrCadTabInssDados*>(
        TPackages_Padrao_VEK::CarregaFormParamsObj("tfrcadtabinssdados", app.get(), TListaObj{codigo, competencia}));
    ASSERT_NE(aberta, nullptr);
    FormDriver d(*aberta);
    EXPECT_EQ(aberta->fieldsContainerINSS->Estado(), TEstadoRegistro::Alteracao);
    EXPECT_EQ(aberta->edCODINSS->Descricao(), "INSS EMPREGADOS");
    EXPECT_EQ(aberta->grGridCad->LinhasExibidas(), 4);
    EXPECT_THAT(Linha(d, "grGridCad", 1), ElementsAre("1", "1.518,00", "7,50"));
    // The record is loaded without anyone leaving a field, so the focus is still on the first one.
    EXPECT_EQ(d.FocusedName(), "edCODINSS");
}

// A competence without bands of its own is calculated with the latest earlier one's: the screen says which.
TEST_F(CadTabInssDadosTest, ACompetenceWithoutBandsTellsWhichCompetencesBandsAreInForce) {
    struct Case {
        const char* competencia;
        bool nova;
        const char* emVigor;  // nullptr: nothing shown
    };
    // Only earlier competences count. 12/2025 takes the bands of 01/2025, eleven months back, and
    // not those of 01/2026 one month ahead; 04/2026 takes 01/2026. Nothing is shown for 01/2026,
    // which has its own bands, nor for 12/2024, which has no competence before it.
    const Case cases[] = {{"042026", true, "em vigor desde 01/2026"}, {"122025", true, "em vigor desde 01/2025"},
                          {"012026", false, nullptr}, {"122024", true, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.competencia);
        Abre();
        FormDriver d = Competencia(c.competencia, c.nova);
        EXPECT_EQ(d.Visible("lbEmVigor"), c.emVigor != nullptr);
        if (c.emVigor != nullptr) {
            EXPECT_EQ(tela->lbEmVigor->Caption(), c.emVigor);
        }
        tela->Free();
    }
}

}  // namespace
}  // namespace pm
