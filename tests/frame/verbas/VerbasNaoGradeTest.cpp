/*
 * Drives the grid screens that keep the "verbas não" of one entity, mostly the union's on
 * KPXF_BASE_TVNSIND, and in one test the cost centre's on KPXF_CUSTOS_TVNCUSTO. The fixture writes
 * four rows straight to the union table; the tests then move in the grid, type in the fields
 * beside it and save with Page Down or Ctrl+S. The row shown matters, since it is the one that a
 * save updates or a delete removes. Linhas() reads the whole union table back as short texts, so a
 * change to a neighbouring row or to another union is noticed too.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "VerbasTestHost.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "frame/verbas/nao/TfrCadVerbasNaoMembro.h"
#include "platform/ui/EAbort.h"

namespace pm {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr const char* kExclui = "Deseja realmente excluir ?";

// Union 5 keeps the absences (50) out from 01/2026, twice: typed in the grid (no start day) and in
// the entry screen from 15/01/2026; and the alimony (60) for 2026. Union 6 keeps the absences out
// too.
class VerbasNaoGradeTest : public test::VerbasTest {
protected:
    VerbasNaoGradeTest() {
        for (const TMembroVN& m : kMembrosVN) Grant(m.classe, TPermissoes::Todas());
        Linha(5, 50, 0, 202601, DbValue(), "TRUE", "FALSE", "SALARIO > 1000");
        // Same union, pay item and first competence as the row above; the start day, 15 against 0,
        // is all that tells their keys apart. An update or delete that left the day out of its
        // condition would hit both rows.
        Linha(5, 50, 15, 202601, DbValue(), "FALSE", "FALSE", "");
        // Marks the holiday flag with "Sim" where the other rows use "TRUE" or "FALSE", so that
        // both spellings get read.
        Linha(5, 60, 0, 202601, 202612, "Sim", "TRUE", "");
        Linha(6, 50, 0, 202601, DbValue(), "TRUE", "TRUE", "");
    }
    void Linha(int sindicato, int verba, int dia, int inicial, DbValue final, const char* ferias, const char* decimo,
               const char* condicao) {
        // With day 0, month and year are stored as 0 as well. With another day they are fixed at
        // January 2026 whatever inicial says, so a row with a day needs inicial 202601 to be
        // consistent: day 15 gives 15, 1 and 2026.
        db.Insert("KPXF_BASE_TVNSIND", {{"BDCODSINTRAB", sindicato},
                                        {"BDCODVER", verba},
                                        {"BDDIAINIVNSIND", dia},
                                        {"BDMESINIVNSIND", dia == 0 ? 0 : 1},
                                        {"BDANOINIVNSIND", dia == 0 ? 0 : 2026},
                                        {"BDREFINIVNSIND", inicial},
                                        {"BDREFFIMVNSIND", final},
                                        {"BDFERIASVNSIND", ferias},
                                        {"BD13VNSIND", decimo},
                                        {"BDDESCCONDSIND", condicao}});
    }
    // "sindicato.verba.dia.inicio-fim:ferias/13:condicao" of every row, in key order.
    std::vector<std::string> Linhas() {
        // The first seeded row reads "5.50.0.202601-0:TRUE/FALSE:SALARIO > 1000". An open end
        // comes out as 0 and a missing condition as nothing; without coalesce, one null would turn
        // the whole concatenated text into null.
        std::vector<std::string> linhas;
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        for (const DbRow& r :
             t.Query("select BDCODSINTRAB || '.' || BDCODVER || '.' || BDDIAINIVNSIND || '.' || BDREFINIVNSIND || '-' || "
                     "coalesce(BDREFFIMVNSIND, 0) || ':' || BDFERIASVNSIND || '/' || BD13VNSIND || ':' || "
                     "coalesce(BDDESCCONDSIND, '') from KPXF_BASE_TVNSIND order by BDCODSINTRAB, BDCODVER, BDDIAINIVNSIND, "
                     "BDREFINIVNSIND")
                 .rows)
            linhas.push_back(r[0].AsString());
        t.Commit();
        return linhas;
    }
    TfrCadVerbasNao& AbreSindicato() {
        auto* tela = Create<TfrCadVerbasNaoSind>(app.get(), 5, "Sindicato dos Comerciários");
        tela->Show();
        return *tela;
    }
};

TEST_F(VerbasNaoGradeTest, TheGridListsTheEntitysRowsWithCompetencesAndFlagsAsAPersonReadsThem) {
    auto& tela = AbreSindicato();
    FormDriver d(tela);
    EXPECT_EQ(tela.Caption(), "Verbas não do sindicato: 5 - ^Sindicato ^dos ^Comerciários");
    auto& grade = *tela.dbgVerbasNao;
    ASSERT_EQ(grade.RegistroCount(), 3) << "union 6 is another entity";
    // Column names come from the screen's own Campos(), because the tables of this family name
    // their columns differently, such as BDREFINIVNSIND for unions and BDREFINIVNCUSTO for cost
    // centres.
    const std::string fim = tela.Campos().ReferenciaFinal, inicio = tela.Campos().ReferenciaInicial;
    // Row 0 has no last competence. The grid shows the kCompetenciaVazia text for it, while the
    // field edRefFinal, checked below, stays blank.
    EXPECT_EQ(grade.Texto(0, fim), TfrCadVerbasNao::kCompetenciaVazia);
    EXPECT_EQ(grade.Texto(0, inicio), "01/2026");
    EXPECT_EQ(grade.Texto(2, fim), "12/2026");
    EXPECT_EQ(grade.Texto(0, tela.Campos().Ferias), "Sim");
    EXPECT_EQ(grade.Texto(2, tela.Campos().Ferias), "Sim") << "\"Sim\" is read as marked too";
    EXPECT_EQ(grade.Texto(0, tela.Campos().DecimoTerceiro), "Não");
    EXPECT_FALSE(grade.Colunas().back().visivel) << "the condition is read below the grid";
    // Nothing has been clicked yet: opening the screen already fills the fields from the first
    // row.
    EXPECT_EQ(d.Text("edCodVerba"), "50");
    EXPECT_EQ(d.Text("edRefInicial"), "01/2026");
    EXPECT_EQ(d.Text("edRefFinal"), "");
    EXPECT_TRUE(d.Checked("ckFerias"));
    EXPECT_EQ(d.Text("mmMostraFormula"), "SALARIO > 1000");
    EXPECT_TRUE(d.Enabled("spExcluir"));
    EXPECT_FALSE(d.Enabled("spOK"));
    d.Click("spUltimo");
    EXPECT_EQ(d.Text("edCodVerba"), "60");
    EXPECT_EQ(d.Text("edRefFinal"), "12/2026");
    EXPECT_TRUE(d.Checked("ck13Salario"));
}

TEST_F(VerbasNaoGradeTest, SavingAnExistingRowUpdatesTheRowShownAloneAndInsertsNothing) {
    auto& tela = AbreSindicato();
    FormDriver d(tela);
    // Moves to the row of day 15, the second of the two that share pay item 50 and competence
    // 01/2026.
    d.Click("spProximo");
    EXPECT_EQ(d.Text("mmMostraFormula"), "") << "the row typed in the entry screen, from 15/01/2026";
    // Typing the code already there counts as an edit and enables spOK, yet leaves the key as it
    // was, so the save is an update and not an insert.
    d.Fill("edCodVerba", "50");
    EXPECT_TRUE(d.Enabled("spOK"));
    d.Check("ck13Salario", true);
    d.Type("phleFormula", "SE(TIPO = 'A'; 1; 0)");
    d.Key(VK_NEXT);
    EXPECT_FALSE(d.Enabled("spOK"));
    EXPECT_EQ(d.FocusedName(), "dbgVerbasNao");
    // Only the row of day 15 takes the flag and the formula, whose quotes arrive intact; its twin
    // of day 0 keeps both of its values.
    EXPECT_THAT(Linhas(), ElementsAre("5.50.0.202601-0:TRUE/FALSE:SALARIO > 1000",
                                      "5.50.15.202601-0:FALSE/TRUE:SE(TIPO = 'A'; 1; 0)",
                                      "5.60.0.202601-202612:Sim/TRUE:", "6.50.0.202601-0:TRUE/TRUE:"));
    EXPECT_EQ(db.QueryValue("select count(*) from TLOG_EVENTOS where BDFORM = 'TfrCadVerbasNaoSind' and BDTIPOACAO = 1")
                  .AsInt32(),
              1);
}

TEST_F(VerbasNaoGradeTest, ANewRowIsInsertedAndARefusedOneIsToldWithTheDatabasesReason) {
    auto& tela = AbreSindicato();
    FormDriver d(tela);
    // Typed over the row shown, as a new one.
    d.Fill("edCodVerba", "71").Fill("edRefInicial", "03/2026").Fill("edRefFinal", "12/2026");
    d.Check("ckFerias", true).Type("phleFormula", "");
    d.Key('S', ssCtrl);
    EXPECT_THAT(Linhas(), ::testing::Contains("5.71.0.202603-202612:TRUE/FALSE:"));
    EXPECT_EQ(tela.dbgVerbasNao->RegistroCount(), 4);
    EXPECT_EQ(d.Text("edCodVerba"), "71") << "the row written is the one shown";

    // Another end for the absences of 01/2026 is a new row of a key the table holds already.
    d.Fill("edCodVerba", "50").Fill("edRefInicial", "01/2026").Fill("edRefFinal", "06/2026");
    dialogs.ExpectStart(TMsgDlgType::mtError, "Problemas com o comando de inserção na tabela !\r");
    d.Key('S', ssCtrl);
    EXPECT_THAT(dialogs.History().back().text, HasSubstr("KPXF_BASE_TVNSIND")) << "what the database said";
    // Four seeded rows plus 71; the refused insert added none.
    EXPECT_EQ(Linhas().size(), 5u);

    // The other fields still hold the refused attempt, so 01/2025 is compared with the start
    // 01/2026. The screen warns by itself, before the database has a chance to refuse the
    // duplicate key again.
    d.Fill("edRefFinal", "01/2025");
    dialogs.Expect(TMsgDlgType::mtWarning, "A referência final não pode ser anterior à referência inicial!");
    d.Key('S', ssCtrl);
}

TEST_F(VerbasNaoGradeTest, NoToTheDeleteQuestionStillRefreshesAndYesDeletesTheRowShownAlone) {
    auto& tela = AbreSindicato();
    FormDriver d(tela);
    d.Click("spProximo");
    // Leaves an edit pending, so that the disabled spOK after the answer No shows that the refresh
    // discarded it.
    d.Fill("edCodVerba", "50");
    ASSERT_TRUE(d.Enabled("spOK"));
    dialogs.Expect(kExclui, mrNo);
    d.Click("spExcluir");
    EXPECT_FALSE(d.Enabled("spOK"));
    EXPECT_EQ(d.FocusedName(), "dbgVerbasNao");
    EXPECT_EQ(Linhas().size(), 4u);
    EXPECT_EQ(d.Text("edCodVerba"), "50") << "the row shown is shown again";

    dialogs.Expect(kExclui, mrYes);
    // The refresh kept the position on the row of day 15, so that row goes and its twin of day 0
    // stays.
    d.KeyOn("dbgVerbasNao", VK_DELETE);
    EXPECT_THAT(Linhas(), ElementsAre("5.50.0.202601-0:TRUE/FALSE:SALARIO > 1000", "5.60.0.202601-202612:Sim/TRUE:",
                                      "6.50.0.202601-0:TRUE/TRUE:"));
    EXPECT_EQ(tela.dbgVerbasNao->RegistroCount(), 2);
}

TEST_F(VerbasNaoGradeTest, AMemberWithAPlanWritesAndListsItsOwnCentreOnly) {
    // Belongs to the same plan 2 but to centre 1002, so a screen that filtered by plan alone would
    // list it under 1001.
    db.Insert("KPXF_CUSTOS_TVNCUSTO", {{"BDCODCENTRO", 2}, {"BDCODTPCC", 1002}, {"BDCODVER", 50}, {"BDREFINIVNCUSTO", 202601}});
    auto* tela = Create<TfrCadVerbasNaoCusto>(app.get(), 2, 1001, "Administração");
    tela->Show();
    FormDriver d(*tela);
    EXPECT_EQ(tela->Caption(), "Verbas Não do Centro de Custo: 1001 - ^Administração");
    EXPECT_EQ(tela->dbgVerbasNao->RegistroCount(), 0);
    d.Fill("edCodVerba", "60").Fill("edRefInicial", "02/2026");
    d.Key('S', ssCtrl);
    // The inner query sorts by centre because list() by itself promises no order; this puts 1001
    // ahead of 1002 in the text.
    EXPECT_EQ(db.QueryValue("select list(BDCODCENTRO || '.' || BDCODTPCC || '.' || BDCODVER || '.' || BDREFINIVNCUSTO, ';') "
                            "from (select * from KPXF_CUSTOS_TVNCUSTO order by BDCODTPCC)")
                  .AsString(),
              "2.1001.60.202602;2.1002.50.202601");
    EXPECT_EQ(tela->dbgVerbasNao->RegistroCount(), 1);
}

TEST_F(VerbasNaoGradeTest, AMemberWithoutItsEntityTellsSoAndDoesNotOpen) {
    dialogs.Expect(TMsgDlgType::mtInformation, "Nenhuma entidade informada para as verbas não.");
    // Created by class name, as the host does it, the screen gets no entity code; the lack of one
    // is noticed at Show() and not at creation.
    auto* tela = dynamic_cast<TForm*>(classes.CreateInstance("TfrCadVerbasNaoEmp", app.get()));
    ASSERT_NE(tela, nullptr) << "registered for the host";
    EXPECT_THROW(tela->Show(), EAbort);
}

}  // namespace
}  // namespace pm
