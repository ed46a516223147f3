/*
 * Drives the income-tax entry screen through its controls and then reads the stored rows back with
 * plain SQL, so each check covers both what the user sees and what the database keeps. The fixture
 * seeds the payment rule and a holiday, opens the screen and supplies the typing and reading
 * helpers. Dialog answers and modal scripts are queued before the click that triggers them,
 * because the click runs through them before it returns. The later tests put a second workstation
 * on the same database, and run this same binary as a child process that is killed in the middle
 * of an alimony save.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "ConsultaFichaIRTest.h"
#include "platform/db/DbRows.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "records/TfrCadFichaIR.h"
#include "support/ChildProcess.h"
#include "support/ChildScreen.h"
#include "support/TestEngineLock.h"

namespace pm {
namespace local_records_CadFichaIRTest {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

// Inherits the database, the application and the dialog and modal queues from the query screen's
// fixture, and adds what the entry screen needs. Beneficiaries are not seeded by default, since
// one test depends on the employee having none.
class CadFichaIRTest : public test::ConsultaFichaIRTest {
protected:
    CadFichaIRTest() {
        // paid by the fifth working day of the next month; a national holiday on Monday 02/03/2026
        db.Insert("KPXF_BASE_TEMPCALC", {{"BDCODEMP", 1}, {"BDREFEMP", 202001}, {"BDPAGEMP", 2}, {"BDPAGEMPCONTR", 2}});
        db.Insert("TFERIADOSNOVO", {{"BDCODFERI", 9901}, {"BDDESCFERI", "Feriado"}, {"BDDATAFERI", D(2, 3, 2026)}});
    }
    void Beneficiarios() {
        db.Insert("KPX_EMP_TCOLCON_BENEF", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDCODBENEF", 1}, {"BDNOMEBENEF", "Filha"}});
        db.Insert("KPX_EMP_TCOLCON_BENEF", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDCODBENEF", 2}, {"BDNOMEBENEF", "Filho"}});
    }
    // Creates the screen by its registered class name. A failure throws instead of using ASSERT_*,
    // because a gtest fatal assertion can't be used in a function that returns a value.
    FormDriver Entrada() {
        auto* tela = dynamic_cast<TForm*>(classes.CreateInstance("TfrCadFichaIR", app.get()));
        if (tela == nullptr) throw Error("a entrada da ficha de IR não abriu");
        tela->Show();
        return FormDriver(*tela);
    }
    // A new row of employee 1 as Ana types it, up to the alimony.
    static void NovaLinha(FormDriver& d, int posicao, const char* competencia) {
        // The empty edCODFIR asks for a new row instead of loading a stored one. The kind is
        // picked before the competence because the payment date is proposed from both, and callers
        // read edDATAFIR right after this returns.
        d.Fill("edCODEMP", "1").Fill("edCODCOL", "1").Fill("edCODFIR", "");
        d.PickIndex("cbTIPOCALCFIR2", posicao);
        d.Fill("edREFFIR", competencia);
    }
    // Reads the row in a transaction of its own, so it sees what the screen committed. Callers
    // index by the order of the select: 0 kind, 1 competence, 2 tax month, 5 alimony, 6 BDCCFIR.
    // Reordering the columns breaks them without a compile error.
    DbRow Linha(int codigo) {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        const DbRows r = t.Query("select BDTIPOCALCFIR, BDREFFIR, BDREFIRFIR, BDDATAFIR, BDBASEIRFIR, BDPENALIMFIR, BDCCFIR "
                                 "from KPXF_EMP_TFICHAIRRF where BDCODEMP = 1 and BDCODCOL = 1 and BDCODFIR = ?",
                                 {codigo});
        t.Commit();
        if (r.rows.empty()) throw Error("a linha não foi gravada");
        return r.rows.front();
    }
    // Flattens each alimony row into one string with the columns separated by spaces and a null
    // shown as "-". The order by makes the result comparable with ElementsAre, which checks the
    // sequence too.
    std::vector<std::string> Pensoes() {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        const DbRows r = t.Query("select BDCODFIR, BDCODBENEF, BDVALPEND, BDTIPOPEND, BDREFPAGPEND, BDFICHA, BDCOMPPEND "
                                 "from KPXF_EMP_TFIPENSAO_DEP order by BDCODFIR, BDCODBENEF");
        t.Commit();
        std::vector<std::string> linhas;
        for (const DbRow& l : r.rows) {
            std::string s;
            for (const DbValue& v : l) s += (s.empty() ? "" : " ") + (v.IsNull() ? std::string("-") : v.AsString());
            linhas.push_back(s);
        }
        return linhas;
    }
    // The keys must arrive filled and locked, because the alimony belongs to the row just saved.
    // Each spOK stores one beneficiary and leaves the screen ready for the next, so one opening
    // records 300 + 200.
    static ModalScripts::Script DoisBeneficiarios() {
        return [](FormDriver& p) {
            EXPECT_EQ(p.Form().Caption(), "Cadastro de pensão alimentícia");
            EXPECT_FALSE(p.Enabled("edCODEMP"));
            EXPECT_FALSE(p.Enabled("edCODFIR"));
            p.Fill("edCODBENEF", "1").Fill("edVALPEND", "300,00").Click("spOK");
            p.Fill("edCODBENEF", "2").Fill("edVALPEND", "200,00").Click("spOK");
            p.Close();
        };
    }
};

// Position 0 of the kind list is stored as code 9000. The competence stays 202602, while the tax
// month follows the payment date 07/03/2026 and becomes 202603.
TEST_F(CadFichaIRTest, TheNormalPayrollIsProposedTheFifthDayCountedAndTheTaxMonthIsThePayments) {
    FormDriver d = Entrada();
    EXPECT_EQ(d.Form().Caption(), "Cadastro de ^IR");
    NovaLinha(d, 0, "02/2026");
    // 01/03 a Sunday, 02/03 a holiday: Tuesday to Saturday
    EXPECT_EQ(d.Text("edDATAFIR"), "07/03/2026");
    d.Fill("edBASEIRFIR", "3000,00").Click("spOK");
    const DbRow l = Linha(1);
    EXPECT_EQ(l[0].AsInt32(), 9000);
    EXPECT_EQ(l[1].AsInt32(), 202602);
    EXPECT_EQ(l[2].AsInt32(), 202603);
    EXPECT_EQ(l[6].AsInt32(), 0);

    // a December paid in January is January's tax
    d.Click("spNovo");
    // 01/01/2027 is a Friday and does not count: Saturday 02 and then Monday 04 to Thursday 07
    // make the five days, so the tax month crosses into 202701.
    NovaLinha(d, 0, "12/2026");
    EXPECT_EQ(d.Text("edDATAFIR"), "07/01/2027");
    d.Click("spOK");
    EXPECT_EQ(Linha(2)[2].AsInt32(), 202701);

    // the advance on the 20th, the 13th salary on 20/12; another kind proposes nothing
    d.Click("spNovo");
    NovaLinha(d, 6, "04/2026");
    EXPECT_EQ(d.Text("edDATAFIR"), "20/04/2026");
    // Cancelling between kinds drops the unsaved entry, so each proposal starts from an empty date
    // and not from the previous kind's.
    d.Click("spCancelar");
    d.Click("spNovo");
    NovaLinha(d, 8, "04/2026");
    EXPECT_EQ(d.Text("edDATAFIR"), "20/12/2026");
    d.Click("spCancelar");
    d.Click("spNovo");
    NovaLinha(d, 9, "04/2026");
    EXPECT_EQ(d.Text("edDATAFIR"), "");
    d.Click("spCancelar");

    // a stored row left by its competence keeps its date
    d.Fill("edCODFIR", "1");
    EXPECT_EQ(d.Text("edDATAFIR"), "07/03/2026");
    d.Focus("edREFFIR").Tab();
    EXPECT_EQ(d.Text("edDATAFIR"), "07/03/2026");
}

TEST_F(CadFichaIRTest, TwoBeneficiariesOf300And200Make500OnTheRow) {
    Beneficiarios();
    FormDriver d = Entrada();
    NovaLinha(d, 0, "02/2026");
    // The 450 typed differs from the 500 the beneficiaries add up to, so the checks below show
    // which of the two amounts the row ends up with.
    d.Fill("edBASEIRFIR", "3000,00").Fill("edPENALIMFIR", "450,00");
    dialogs.Expect(TMsgDlgType::mtConfirmation, TfrCadFichaIR::kPerguntaPensao, mrYes);
    modals.On("TfrCadPensaoFichaIR", DoisBeneficiarios());
    d.Click("spOK");
    EXPECT_EQ(modals.Runs("TfrCadPensaoFichaIR"), 1);
    EXPECT_EQ(Linha(1)[5].AsCurrency(), Currency::Parse("500"));
    EXPECT_EQ(d.Text("edPENALIMFIR"), "500,00") << "the entry shows what the row holds";
    // Read the first string as row 1, beneficiary 1, value 300, kind 9000, tax month 202603,
    // BDFICHA false, competence 202602. Kind and both months are the ones of the row the alimony
    // hangs on.
    EXPECT_THAT(Pensoes(), ElementsAre("1 1 300 9000 202603 FALSE 202602", "1 2 200 9000 202603 FALSE 202602"));

    // a beneficiary's value changed from the button: the row follows in the same save
    modals.On("TfrCadPensaoFichaIR", [](FormDriver& p) { p.Fill("edCODBENEF", "2").Fill("edVALPEND", "50,00").Click("spOK").Close(); });
    // Only beneficiary 2 changes, from 200 to 50, so the row is recomputed as 300 + 50 = 350.
    d.Click("spColaborador");
    EXPECT_EQ(Linha(1)[5].AsCurrency(), Currency::Parse("350"));
}

TEST_F(CadFichaIRTest, AlimonyWithoutABeneficiaryAndRRAWithoutItsPeriodAreRefused) {
    FormDriver d = Entrada();
    NovaLinha(d, 0, "02/2026");
    d.Fill("edPENALIMFIR", "100,00");
    // Beneficiarios() was not called here, so employee 1 has nobody to receive the 100 and nothing
    // may be stored.
    dialogs.Expect(TMsgDlgType::mtWarning, TfrCadFichaIR::kSemBeneficiario);
    d.Click("spOK");
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_TFICHAIRRF").AsInt32(), 0);
    EXPECT_EQ(d.FocusedName(), "edCODFIR");

    // The alimony goes back to zero so that the next refusal can only come from the RRA period.
    d.Fill("edPENALIMFIR", "0");
    d.PickIndex("cbTIPOCALCFIR2", 3);
    ASSERT_TRUE(d.Enabled("ckRRA"));
    d.Check("ckRRA", true);
    EXPECT_EQ(d.Caption("lbBASEIRFIR"), "Rendimento tributável RRA:");
    EXPECT_TRUE(d.Enabled("edCODPERRRA"));
    // rfind with position 0 returns 0 only when the hint starts with this text, so the rest of the
    // hint is free to change.
    EXPECT_EQ(d.Get<TLabel>("imInfoRRA").Hint().rfind("Atenção! \r\nQuando selecionado tipo folha complementar RRA", 0), 0u);
    dialogs.Expect(TMsgDlgType::mtWarning, TfrCadFichaIR::kPeriodoRRAObrigatorio);
    d.Click("spOK");
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_TFICHAIRRF").AsInt32(), 0);
    // another kind: no RRA
    d.PickIndex("cbTIPOCALCFIR2", 7);
    EXPECT_FALSE(d.Enabled("ckRRA"));
    EXPECT_FALSE(d.Checked("ckRRA"));
    EXPECT_EQ(d.Caption("lbBASEIRFIR"), "Rendimento tributável:");
    EXPECT_TRUE(d.Enabled("edCODFERFIR"));
    // the 13th advance leaves only what is paid apart open
    d.PickIndex("cbTIPOCALCFIR2", 11);
    EXPECT_FALSE(d.Enabled("edBASEIRFIR"));
    EXPECT_FALSE(d.Enabled("edCODFERFIR"));
    EXPECT_TRUE(d.Enabled("edPENALIMFIR"));
    EXPECT_TRUE(d.Enabled("edJUROSMORAFIR"));
}

// Code 9099 has a place in the list, position 11. Code 123 has none and must show as -1: falling
// back to some position would rewrite the row as another kind on the next save.
TEST_F(CadFichaIRTest, AStoredKindShowsAtItsPositionAndAnUnknownOneIsNotTurnedIntoAnother) {
    Ficha(1, 1, 9099, 202611, D(30, 11, 2026), "0", "0", "0", "0");
    Ficha(1, 2, 123, 202603, D(6, 4, 2026), "100", "0", "0", "0");
    FormDriver d = Entrada();
    d.Fill("edCODEMP", "1").Fill("edCODCOL", "1").Fill("edCODFIR", "1");
    EXPECT_EQ(d.Get<TComboBox>("cbTIPOCALCFIR2").ItemIndex(), 11);
    d.Fill("edCODFIR", "2");
    EXPECT_EQ(d.Get<TComboBox>("cbTIPOCALCFIR2").ItemIndex(), -1);
    d.Fill("edBASEIRFIR", "150,00");
    dialogs.Expect(TMsgDlgType::mtWarning, "O campo ^Tipo é obrigatório!");
    d.Click("spOK");
    EXPECT_EQ(Linha(2)[0].AsInt32(), 123) << "the row keeps its code until a kind is chosen";
}

// Two workstations typing a row each for the same employee: each alimony belongs to its own row.
TEST_F(CadFichaIRTest, TwoWorkstationsSavingAtOnceEachAttachTheAlimonyToTheirOwnRow) {
    Beneficiarios();
    // A second application on the same database, with its own user, dialog queue and modal queue.
    // Its screens must be scripted through outra and daOutra, not through the fixture's members.
    test::ChildScreenHost outra(db.Settings(), {.usuario = {7, "Ana", false}, .units = FichasFinanceirasUnits(), .rights = true});
    FormDriver a = Entrada();
    FormDriver b(*TPackages_Padrao_VEK::CarregaForm("TfrCadFichaIR", outra.app.get()));
    NovaLinha(a, 0, "02/2026");
    a.Fill("edPENALIMFIR", "10,00");
    dialogs.Expect(TMsgDlgType::mtConfirmation, TfrCadFichaIR::kPerguntaPensao, mrNo);
    a.Click("spOK");
    NovaLinha(b, 0, "03/2026");
    b.Fill("edPENALIMFIR", "10,00");
    outra.dialogs.Expect(TMsgDlgType::mtConfirmation, TfrCadFichaIR::kPerguntaPensao, mrNo);
    b.Click("spOK");
    // Everything below relies on the two screens holding different rows, so the test stops here if
    // the codes collide.
    ASSERT_EQ(a.Text("edCODFIR"), "1");
    ASSERT_EQ(b.Text("edCODFIR"), "2");
    ModalScripts daOutra(*outra.app);
    daOutra.On("TfrCadPensaoFichaIR", [](FormDriver& p) { p.Fill("edCODBENEF", "1").Fill("edVALPEND", "70,00").Click("spOK").Close(); });
    modals.On("TfrCadPensaoFichaIR", [](FormDriver& p) { p.Fill("edCODBENEF", "2").Fill("edVALPEND", "40,00").Click("spOK").Close(); });
    // The second row's screen saves first and the first row's last. An alimony attached to the
    // latest row, instead of the one the screen holds, would land on the wrong side here.
    b.Click("spColaborador");
    a.Click("spColaborador");
    EXPECT_EQ(Linha(1)[5].AsCurrency(), Currency::Parse("40"));
    EXPECT_EQ(Linha(2)[5].AsCurrency(), Currency::Parse("70"));
    // Each alimony carries the months of its own row: competence 202602 is paid in March, 202603
    // in April.
    EXPECT_THAT(Pensoes(), ElementsAre("1 2 40 9000 202603 FALSE 202602", "2 1 70 9000 202604 FALSE 202603"));
}

// The child: with its database set, this binary saves a beneficiary's alimony, held half-way.
constexpr const char* kBancoDoFilho = "PM_FICHA_IR_PENSAO_BANCO";
constexpr const char* kNoMeio = "pensao-pela-metade";
// Printed after the click on spOK has returned, so it tells the parent that the save went through
// to its end.
constexpr const char* kFim = "pensao-gravada";

// In an ordinary run the environment variable is absent and this test skips itself. It does its
// work when the test below starts the binary again with the variable pointing at the prepared
// database.
TEST(CadPensaoFichaIRFilho, GravaUmBeneficiario) {
    const char* banco = std::getenv(kBancoDoFilho);
    if (banco == nullptr) GTEST_SKIP() << "the child of the interruption test";
    const ConnectionSettings settings = test::ChildSettings(banco);
    test::MidwayHold parada(settings, kNoMeio);
    test::ChildScreenHost filho(settings, {.usuario = {1, "Suporte", true}, .units = FichasFinanceirasUnits()});
    TListaObj lista;
    lista.Add(nullptr);
    for (const char* v : {"1", "1", "202602", "0", "0", "1", "9000", "202603"}) lista.AddString(v);
    FormDriver p(*TPackages_Padrao_VEK::CarregaFormParams("TfrCadPensaoFichaIR", filho.app.get(), lista));
    p.Fill("edCODBENEF", "1").Fill("edVALPEND", "300,00").Click("spOK");
    parada.Release();
    std::cout << kFim << std::endl;
}

TEST_F(CadFichaIRTest, AnAlimonySaveKilledHalfWayLeavesTheRowAndItsBeneficiariesAgreeing) {
    Beneficiarios();
    Ficha(1, 1, 9000, 202602, D(6, 3, 2026), "3000", "0", "0", "0");
    test::MidwayHold::Prepare(db);
    // The trigger fires when the save reaches the row's update. The generator's step is visible to
    // other connections before any commit, which reveals the progress, and the update of T_TRAVA
    // then waits for as long as another transaction holds that record.
    db.Execute("create trigger T_ESPERA for KPXF_EMP_TFICHAIRRF before update as declare x bigint; begin "
               "x = gen_id(G_PROGRESSO, 1); update T_TRAVA set ID = ID; end");
    db.CloseContext();
    {
        // Runs the very binary under test, filtered to the child's single test. The inner block
        // ends the process object before the database is read again.
        test::ChildProcess processo(fs::read_symlink("/proc/self/exe").string(),
                                    {"--gtest_filter=CadPensaoFichaIRFilho.GravaUmBeneficiario"},
                                    {{"HOME=" + db.Folder().string(), std::string(kBancoDoFilho) + "=" + db.Path(),
                                      test::SeparateEngineLock()}});
        ASSERT_TRUE(test::MidwayHold::KillAt(processo, kNoMeio, kFim));
    }
    // Neither half may survive alone: no beneficiary row, and an alimony still at zero on the tax
    // row.
    EXPECT_THAT(Pensoes(), ElementsAre());
    EXPECT_EQ(Linha(1)[5].AsCurrency(), Currency());
}

}  // namespace
}  // namespace
}  // namespace pm
