// The groups of pay items of the termination receipt as a clerk keeps them: the register with its
// classification checks and the restore of the built-in configuration, the consult of the groups
// and the list of a group's pay items; and a program killed in the middle of a restore or of a
// list stored.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/screens/staff/StaffModuleClasses.h"
#include "platform/staff/managers/ConfiguracaoRescisaoMTEPadrao.h"
#include "platform/ui/EAbort.h"
#include "platform/ui/TEdit_Codigo_Padrao.h"
#include "platform/ui/TListView.h"
#include "platform/vekcontrols/TLogEvent.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "platform/vekcontrols/TfrSimples_VEK.h"
#include "platform/vekcontrols/UserPasswords.h"
#include "support/ChildProcess.h"
#include "support/ChildScreen.h"
#include "support/DbScreenTest.h"
#include "support/TestEngineLock.h"
#include "termination/TerminationUnits.h"
#include "termination/TfrCadConfiguracaoRescisaoMTE.h"
#include "termination/TfrCadVerbasConfigRescisaoMTE.h"
#include "termination/TfrConsultaGrupoRescisaoMTE.h"

namespace pm {
namespace local_termination_ConfiguracaoRescisaoMTETest {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Cad = TfrCadConfiguracaoRescisaoMTE;

// These class names are the keys for loading, finding or scripting a form. kCadastro and kVerbas
// are also the BDFORM values by which Auditoria picks the log entries.
constexpr const char* kCadastro = "TfrCadConfiguracaoRescisaoMTE";
constexpr const char* kConsulta = "TfrConsultaGrupoRescisaoMTE";
constexpr const char* kVerbas = "TfrCadVerbasConfigRescisaoMTE";
constexpr const char* kConfirmacao = "TfrSegurancaSoVek";
constexpr const char* kExclui = "Deseja realmente excluir esse registro?";
// Only the start of the log text. The trailing space matters, since the test appends the user
// straight after it.
constexpr const char* kRestaurada = "Configurações padrões de modelos de rescisão foram restauradas pelo usuário: ";

// One list of units for both the fixture and the child processes, so a killed child runs the same
// screens as the tests that inspect its database.
std::vector<TPackageUnit> Unidades() {
    std::vector<TPackageUnit> unidades = TerminationUnits();
    for (const TPackageUnit& unit : StaffVerbaUnits()) unidades.push_back(unit);
    return unidades;
}

// The built-in configuration written as the restore writes it.
void Restaura(DbContext& db) {
    // The restore works inside the caller's transaction and its rows count only from the Commit
    // on, so a caller decides whether the whole configuration is kept.
    Transaction t(db.Connection(), db.WriteOptions());
    RestauraConfiguracaoRescisaoMTE(t);
    t.Commit();
}

// Ana keeps the receipt's set-up; Bruno (8) may also erase it.
class ConfiguracaoRescisaoMTETest : public test::DbScreenTest {
protected:
    // Every test starts from the built-in configuration on a seeded database, with all rights on
    // the register for the signed-in user. Tests that need the confirmation by a second person
    // narrow those rights with another Grant.
    ConfiguracaoRescisaoMTETest() : DbScreenTest(test::TestDatabase::Content::Seeded) {
        for (const TPackageUnit& unit : Unidades()) classes.RegisterUnit(unit);
        Grant(Cad::kDireito, TPermissoes::Todas());
        // Restaurar types this same password, so the two must change together.
        CadastraUsuario(db.Context(), 8, "Bruno", false, "senha-do-bruno", 1000);
        rights.Grant(8, Cad::kDireito, 0, TPermissoes::Todas());
        Restaura(db.Context());
    }

    // Gives each row as one text, its columns joined by "|" and a null written as "<null>", so
    // that whole rows compare in one line. A row of '56.1' and null becomes "56.1|<null>". It
    // reads in a transaction of its own and so sees only what was committed before the call.
    std::vector<std::string> Textos(const std::string& sql, const DbParams& params = {}) {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        std::vector<std::string> textos;
        for (const DbRow& r : t.Query(sql, params).rows) {
            std::string linha;
            // The separator goes before each column but the first, so a row of one column is the
            // bare value.
            for (size_t i = 0; i < r.size(); ++i) linha += (i ? "|" : "") + (r[i].IsNull() ? std::string("<null>") : r[i].AsString());
            textos.push_back(linha);
        }
        t.Commit();
        return textos;
    }
    int Conta(const std::string& sql, const DbParams& params = {}) { return db.QueryValue(sql, params).AsInt32(); }
    // The description comes first and the complement's key near the end, so a test that cannot
    // know that key compares only the start of the text.
    std::string Grupo(int chave) {
        auto linhas = Textos("select BDDESCRICAO, BDCLASSIFICACAO, BDIMPZERADO, BDCODCOMPHIST, BDPADRAO from "
                             "KPX_BASE_MTE_TCONFRESC where BDCHAVECONF = ?",
                             {chave});
        return linhas.empty() ? "<none>" : linhas[0];
    }
    // Ordered by the number and not by its text: 70003 comes after 780, where as text it would
    // come before 701.
    std::vector<std::string> VerbasDoGrupo(int chave) {
        return Textos("select BDCODVER from KPX_BASE_MTE_TVERBASCONF where BDCHAVECONF = ? order by BDCODVER", {chave});
    }
    // Everything the restore writes, as one text per table: what must stay whole when it fails.
    std::vector<std::string> Configuracao() {
        // Each of the three queries has a fixed order, so two snapshots differ only when some row
        // differs. The complements of other systems are included, since a failed restore must not
        // touch those either.
        std::vector<std::string> tudo = Textos(
            "select BDCHAVECONF, BDDESCRICAO, BDCLASSIFICACAO, BDIMPZERADO, BDINCSUBGRUPO, BDFIXA, BDCODCOMPHIST, BDPADRAO "
            "from KPX_BASE_MTE_TCONFRESC order by BDCHAVECONF");
        for (auto& l : Textos("select BDCHAVECONF, BDCODVER from KPX_BASE_MTE_TVERBASCONF order by 1, 2")) tudo.push_back(l);
        for (auto& l : Textos("select BDCODCOMPHIST, BDCODSIS, BDAPELIDO, BDCOMPLEMENTO from TCOMPLEMENTO_HIST order by 1"))
            tudo.push_back(l);
        return tudo;
    }
    // The entries come in the order of their log key, so a test can check the sequence as well as
    // the number of them.
    std::vector<std::string> Auditoria(const char* classe, int tipo) {
        return Textos("select BDTEXTO from TLOG_EVENTOS where BDFORM = ? and BDTIPOACAO = ? order by BDCODLOG", {classe, tipo});
    }
    FormDriver Cadastro() { return FormDriver(*TPackages_Padrao_VEK::CarregaForm(kCadastro, app.get())); }
    // In the confirmation, a person types a login and a password and presses OK.
    void Confirma(const std::string& login, const std::string& senha) {
        // The login and password are captured by value because the script runs later, when the
        // confirmation opens, after this method has returned.
        modals.On(kConfirmacao, [login, senha](FormDriver& c) { c.Fill("edUsuario", login).Fill("edSenha", senha).Click("btOK"); });
    }
    // The answers are prepared before the click, because the click runs the question, the
    // confirmation and the restore in one go. It suits tests where the signed-in user lacks the
    // right to erase; with all rights the restore asks for no second person.
    void Restaurar(FormDriver& d) {
        dialogs.Expect(TMsgDlgType::mtConfirmation, Cad::kPerguntaRestaura, mrYes);
        Confirma("bruno", "senha-do-bruno");
        d.Click("spRestauraVerbaPadrao");
        dialogs.VerifyAllShown();
    }
};

TEST_F(ConfiguracaoRescisaoMTETest, ANewGroupIsOnlyASubGroupOfAGroupThatAcceptsThem) {
    FormDriver d = Cadastro();
    EXPECT_EQ(d.Form().Caption(), "Cadastro de grupos de verbas para rescisão - MTE");
    // The built-in groups use the keys 1 to 17 and go on from 19, so 18 is the gap left in the
    // sequence.
    d.Fill("edChaveConf", "18");
    EXPECT_TRUE(d.Enabled("spConfigVerbas")) << "key 18 is free for a group of the users";
    EXPECT_FALSE(d.Visible("lbGrupoPadrao"));
    d.Fill("edDescricao", "Horas extras 60%");
    // One case for each way to be refused. 57 exists but takes no subgroups, 200 is no registered
    // field, 50 already belongs to group 1, 56.1.1 goes one level too deep, and 117.1 has no
    // parent 117. A plain number thus fails whether it is registered or not, and only a subgroup
    // can pass.
    struct {
        const char* classificacao;
        const char* mensagem;
    } recusadas[] = {{"57.1", Cad::kNaoAceitaSubgrupo},
                     {"200", Cad::kNaoCadastrado},
                     {"50", Cad::kJaCadastrado},
                     {"56.1.1", Cad::kSubgrupoDeSubgrupo},
                     {"117.1", Cad::kNaoCadastrado}};
    for (const auto& c : recusadas) {
        SCOPED_TRACE(c.classificacao);
        // Expected before the field is filled, because Fill also leaves the field and that is what
        // sets off the check.
        dialogs.Expect(TMsgDlgType::mtInformation, c.mensagem);
        d.Fill("edClassificacao", c.classificacao);
        dialogs.VerifyAllShown();
        EXPECT_EQ(d.FocusedName(), "edClassificacao") << "the focus stays on the classification";
    }
    // Saved straight from the field: told once, nothing stored.
    d.Type("edClassificacao", "57.1");
    // Type leaves the cursor in the field, so the check has not run yet when OK is clicked. The
    // single message expected stands for the check made by leaving the field and by saving
    // together.
    dialogs.Expect(TMsgDlgType::mtInformation, Cad::kNaoAceitaSubgrupo);
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Grupo(18), "<none>");
    // 56 is group 7, one of those that accept subgroups, and no default uses 56.1. The focus
    // moving on to the complement shows that the check let it through.
    d.Fill("edClassificacao", "56.1");
    EXPECT_EQ(d.FocusedName(), "edCODCOMPHIST");
    d.Check("ckImpZerado", true);
    d.Click("spOK");
    // The complement left empty is stored as null and not as zero, and the last column marks the
    // group as one of the users and not a default.
    EXPECT_EQ(Grupo(18), "Horas extras 60%|56.1|TRUE|<null>|FALSE");
    // A second 56.1 would print the field twice.
    d.Click("spNovo");
    d.Fill("edDescricao", "Outra");
    dialogs.Expect(TMsgDlgType::mtInformation, Cad::kJaCadastrado);
    d.Fill("edClassificacao", "56.1");
    dialogs.VerifyAllShown();
}

TEST_F(ConfiguracaoRescisaoMTETest, ADefaultGroupKeepsItsClassificationAndCannotBeDeleted) {
    FormDriver d = Cadastro();
    d.Fill("edChaveConf", "1");
    EXPECT_EQ(d.Text("edDescricao"), "Saldo de");
    EXPECT_TRUE(d.Visible("lbGrupoPadrao"));
    EXPECT_TRUE(d.Get("lbGrupoPadrao").FontBold());
    // The classification ties a default group to its field on the receipt, so it is locked
    // together with the deletion, while the description stays open to the clerk.
    for (const char* c : {"edClassificacao", "lbClassificacao", "spExcluir"}) EXPECT_FALSE(d.Enabled(c)) << c;
    EXPECT_TRUE(d.Enabled("edDescricao"));
    EXPECT_EQ(d.FocusedName(), "edDescricao");
    d.Fill("edDescricao", "Saldo de salário");
    d.Check("ckImpZerado", false);
    d.Click("spOK");
    // Only the start is compared, because the complement's key that follows is given by the
    // database.
    EXPECT_THAT(Grupo(1), ::testing::StartsWith("Saldo de salário|50|FALSE|"));
    // No question is queued for this key: with the button disabled, the shortcut must do nothing
    // at all, not even ask.
    d.KeyOn("edDescricao", VK_DELETE, ssCtrl);
    // Whatever else deletes it (a task driving the screen) is refused too.
    dialogs.Expect(TMsgDlgType::mtInformation, Cad::kPadraoNaoExclui);
    // Calls the deletion directly, past the disabled button, so the refusal has to come from the
    // deletion itself.
    EXPECT_FALSE(dynamic_cast<Cad&>(d.Form()).fcConfig->Exclui(false));
    dialogs.VerifyAllShown();
    EXPECT_THAT(Grupo(1), ::testing::StartsWith("Saldo de salário|50|"));
    EXPECT_THAT(VerbasDoGrupo(1), ElementsAre("701", "780", "70003"));

    // A group of the users is deleted with its pay items.
    Transaction t(db.Context().Connection(), db.Context().WriteOptions());
    // The insert leaves BDPADRAO out, so the group counts as one of the users and can be deleted.
    t.Execute("insert into KPX_BASE_MTE_TCONFRESC (BDCHAVECONF, BDDESCRICAO, BDCLASSIFICACAO) values (100, 'Extra', '95.2')");
    t.Execute("insert into KPX_BASE_MTE_TVERBASCONF (BDCHAVECONF, BDCODVER) values (100, 40)");
    // Committed before the key is typed, or the register would not find group 100.
    t.Commit();
    d.Fill("edChaveConf", "100");
    EXPECT_TRUE(d.Enabled("spExcluir"));
    // An empty start matches whatever the question says; only its type and the answer matter to
    // this test.
    dialogs.ExpectStart(TMsgDlgType::mtConfirmation, "", mrYes);
    d.Click("spExcluir");
    EXPECT_EQ(Grupo(100), "<none>");
    EXPECT_THAT(VerbasDoGrupo(100), IsEmpty()) << "no pay item is left for the next group on key 100";
}

TEST_F(ConfiguracaoRescisaoMTETest, RestoringTwiceGivesTheDefaultsAndLeavesOtherComplementsAlone) {
    // Takes from Ana the right to erase that the fixture gave her, so each restore has to be
    // confirmed by someone who holds it.
    Grant(Cad::kDireito, {TPrivilegio::Consulta, TPrivilegio::Alteracao});
    Transaction t(db.Context().Connection(), db.Context().WriteOptions());
    // The changes below cover what a restore must undo: a group of the users with its pay item, an
    // extra pay item in a default group and an edited default. The complement of system 5 is the
    // one thing it must leave as it is.
    t.Execute("insert into KPX_BASE_MTE_TCONFRESC (BDCHAVECONF, BDDESCRICAO, BDCLASSIFICACAO) values (18, 'Extra', '56.1')");
    t.Execute("insert into KPX_BASE_MTE_TVERBASCONF (BDCHAVECONF, BDCODVER) values (18, 40)");
    t.Execute("insert into KPX_BASE_MTE_TVERBASCONF (BDCHAVECONF, BDCODVER) values (1, 41)");
    t.Execute("update KPX_BASE_MTE_TCONFRESC set BDDESCRICAO = 'Mudado', BDIMPZERADO = 'FALSE' where BDCHAVECONF = 1");
    t.Execute("insert into TCOMPLEMENTO_HIST (BDCODSIS, BDAPELIDO, BDCOMPLEMENTO) values (5, 'OUTRO', 'de outro sistema')");
    // Kept by a nickname written in lower case: found, and rewritten.
    t.Execute("update TCOMPLEMENTO_HIST set BDAPELIDO = 'fervenc_vek', BDCOMPLEMENTO = 'velho' where BDAPELIDO = 'FERVENC_VEK'");
    t.Commit();
    // Taken before the restore to prove that the complement is rewritten in place. Deleting and
    // inserting it again would give another key, and the checks in the loop compare with this one.
    const int fervenc = Conta("select BDCODCOMPHIST from TCOMPLEMENTO_HIST where BDAPELIDO = 'fervenc_vek'");

    FormDriver d = Cadastro();
    // The first round starts from the altered configuration and the second from the defaults
    // themselves, so rows doubled by a repeated restore would show in the counts.
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        Restaurar(d);
        EXPECT_EQ(modals.Runs(kConfirmacao), vez) << "Ana may not erase the configuration: Bruno confirms";
        EXPECT_EQ(Conta("select count(*) from KPX_BASE_MTE_TCONFRESC"), 74);
        EXPECT_EQ(Conta("select count(*) from KPX_BASE_MTE_TCONFRESC where BDPADRAO = 'TRUE' and BDFIXA = 'FALSE'"), 74);
        EXPECT_EQ(Conta("select count(*) from KPX_BASE_MTE_TCONFRESC where BDIMPZERADO = 'TRUE'"), 28);
        // The classification is text, so it sorts as text and "112" comes before "56".
        EXPECT_THAT(Textos("select BDCLASSIFICACAO from KPX_BASE_MTE_TCONFRESC where BDINCSUBGRUPO = 'TRUE' order by 1"),
                    ElementsAre("112", "114", "115", "56", "66", "67", "95"));
        EXPECT_EQ(Grupo(18), "<none>");
        EXPECT_EQ(Conta("select count(*) from KPX_BASE_MTE_TVERBASCONF"), 60);
        // Pay item 41, added to group 1 above, is gone again.
        EXPECT_THAT(VerbasDoGrupo(1), ElementsAre("701", "780", "70003"));
        // Counted for system 2 alone, so the complement of system 5 does not enter. Still nine
        // after the second round means that existing ones were found and not added again.
        EXPECT_EQ(Conta("select count(*) from TCOMPLEMENTO_HIST where BDCODSIS = 2"), 9);
        EXPECT_THAT(Textos("select BDCODSIS, BDCOMPLEMENTO from TCOMPLEMENTO_HIST where BDAPELIDO = 'OUTRO'"),
                    ElementsAre("5|de outro sistema"));
        // Found by the nickname in capitals and with the old key: the lower-case nickname was
        // corrected in the same row.
        EXPECT_EQ(Conta("select BDCODCOMPHIST from TCOMPLEMENTO_HIST where BDAPELIDO = 'FERVENC_VEK'"), fervenc);
        // Groups 17 and 19 point to the same complement, so a change to its text changes both
        // fields of the receipt.
        EXPECT_EQ(Grupo(17), "Férias Venc. Per. Aquis.|66|TRUE|" + std::to_string(fervenc) + "|TRUE");
        EXPECT_EQ(Grupo(19), "Férias Vencidas Dobro|67|FALSE|" + std::to_string(fervenc) + "|TRUE");
        // The complement's key is looked up by nickname, since its number depends on the database
        // and cannot be written into the test.
        EXPECT_EQ(Grupo(1), "Saldo de|50|TRUE|" + std::to_string(Conta("select BDCODCOMPHIST from TCOMPLEMENTO_HIST "
                                                                         "where BDAPELIDO = 'DIASRESC_VEK'")) +
                                "|TRUE");
        EXPECT_EQ(Conta("select count(*) from KPX_BASE_MTE_TCONFRESC where BDCODCOMPHIST is not null"), 10);
        // The runs of spaces are part of the stored text and are compared exactly.
        EXPECT_THAT(Textos("select BDCOMPLEMENTO from TCOMPLEMENTO_HIST where BDAPELIDO = '13SALEXERC_VEK'"),
                    ElementsAre("*QUEBRALINHA           -           /12 avos"));
    }
    // Checked after the loop: one entry for each restore, two in all, with the name of the person
    // who confirmed.
    EXPECT_THAT(Auditoria(kCadastro, taProcesso),
                ElementsAre(std::string(kRestaurada) + "7 Bruno", std::string(kRestaurada) + "7 Bruno"));
}

TEST_F(ConfiguracaoRescisaoMTETest, NoOrNoConfirmationLeavesTheConfigurationUntouched) {
    Grant(Cad::kDireito, {TPrivilegio::Consulta, TPrivilegio::Alteracao});
    // Without this edit the configuration would already equal the defaults, and a restore that ran
    // by mistake would go unnoticed.
    db.Execute("update KPX_BASE_MTE_TCONFRESC set BDDESCRICAO = 'Mudado' where BDCHAVECONF = 1");
    const auto antes = Configuracao();
    FormDriver d = Cadastro();
    dialogs.Expect(TMsgDlgType::mtConfirmation, Cad::kPerguntaRestaura, mrNo);
    d.Click("spRestauraVerbaPadrao");
    // The question comes first, so a No ends the matter before a password is asked for.
    EXPECT_EQ(modals.Runs(kConfirmacao), 0);
    dialogs.Expect(TMsgDlgType::mtConfirmation, Cad::kPerguntaRestaura, mrYes);
    modals.On(kConfirmacao, [](FormDriver& c) { c.Click("btCancelar"); });
    d.Click("spRestauraVerbaPadrao");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Configuracao(), antes);
    EXPECT_THAT(Auditoria(kCadastro, taProcesso), IsEmpty());
}

TEST_F(ConfiguracaoRescisaoMTETest, ARestoreRefusedHalfWayLeavesTheOldConfigurationWholeAndSaysSo) {
    // The edited name and the extra group make the old configuration differ from the defaults, so
    // a restore that was partly kept cannot pass for the old state.
    db.Execute("update KPX_BASE_MTE_TCONFRESC set BDDESCRICAO = 'Mudado' where BDCHAVECONF = 1");
    db.Execute("insert into KPX_BASE_MTE_TCONFRESC (BDCHAVECONF, BDDESCRICAO, BDCLASSIFICACAO) values (18, 'Extra', '56.1')");
    db.Execute("insert into KPX_BASE_MTE_TVERBASCONF (BDCHAVECONF, BDCODVER) values (18, 40)");
    db.Execute("create exception E_GRUPO_RECUSADO 'grupo recusado'");
    // The 40th statement: the delete, then the groups 1 to 17 and 19 to 40.
    db.Execute("create trigger T_GRUPO_RECUSADO for KPX_BASE_MTE_TCONFRESC before insert or update as begin "
               "if (new.BDCHAVECONF = 40) then exception E_GRUPO_RECUSADO; end");
    // Taken once all the changes are in, so it holds exactly what the failed restore has to leave.
    const auto antes = Configuracao();
    FormDriver d = Cadastro();
    dialogs.Expect(TMsgDlgType::mtConfirmation, Cad::kPerguntaRestaura, mrYes);
    // Only the start is fixed, because the engine's own text follows it; the check on the dialog
    // history looks for that part.
    dialogs.ExpectStart(TMsgDlgType::mtError, Cad::kNaoRestaurou);
    d.Click("spRestauraVerbaPadrao");
    dialogs.VerifyAllShown();
    EXPECT_THAT(dialogs.History().back().text, ::testing::HasSubstr("grupo recusado"));
    // The rows deleted at the start of the restore must be back too, group 18 among them, not just
    // the new ones gone.
    EXPECT_EQ(Configuracao(), antes);
    EXPECT_THAT(Auditoria(kCadastro, taProcesso), IsEmpty());
    EXPECT_EQ(app->FindOpenForm("TfrStatusProcesso"), nullptr) << "the progress window is closed";
}

TEST_F(ConfiguracaoRescisaoMTETest, TheConsultShowsTheFieldNumbersAndTheCurrentGroupsPayItems) {
    auto* consulta = TPackages_Padrao_VEK::CarregaForm(kConsulta, app.get());
    ASSERT_NE(consulta, nullptr);
    FormDriver d(*consulta);
    EXPECT_EQ(consulta->Caption(), "Consulta de grupos para recibo de rescisão MTE 1621");
    const auto linhas = LinhasDaGrade(*consulta);
    // Stops the test here on a wrong count, since the checks below read the first row directly.
    ASSERT_EQ(linhas.size(), 74u);
    EXPECT_THAT(linhas[0], ::testing::StartsWith("1 | Saldo de | 50 | Sim | "));
    EXPECT_THAT(linhas[0], ::testing::EndsWith(" | *DIASLIQRESC dias *QUEBRALINHA(líquido de *FALTAS_DSR /faltas e DSR)"));
    // Finds the first row showing a classification, or -1. The separators on both sides are part
    // of the search, so "95" does not stop at the row of "95.1".
    const auto linha = [&](const std::string& classificacao) {
        for (size_t i = 0; i < linhas.size(); ++i)
            if (linhas[i].find(" | " + classificacao + " | ") != std::string::npos) return static_cast<int>(i);
        return -1;
    };
    // In the order of the receipt: 95, 95.1, 96 ... 112, 112.1, 112.2, 113.
    EXPECT_EQ(linha("95.1"), linha("95") + 1);
    EXPECT_EQ(linha("96"), linha("95.1") + 1);
    EXPECT_EQ(linha("112.1"), linha("112") + 1);
    // One is added because the grid counts its heading as row 0, while linha counts only the rows
    // of data. Group 112 has no pay items of its own; those shown further on belong to its
    // subgroup 112.1.
    d.SelectCell("grGrid_Padrao_VEK", 0, linha("112") + 1);
    EXPECT_THAT(LinhasDaGrade(*consulta, "grGridAggregate"), IsEmpty());
    d.SelectCell("grGrid_Padrao_VEK", 0, linha("112.1") + 1);
    EXPECT_THAT(LinhasDaGrade(*consulta, "grGridAggregate"), ElementsAre("91002 | ", "91020 | ", "91100 | "));

    // A default group stays.
    d.SelectCell("grGrid_Padrao_VEK", 0, linha("112.1") + 1);
    // The consult refuses with a warning and a text of its own, unlike the register, which gives
    // an information.
    dialogs.Expect(TMsgDlgType::mtWarning, TfrConsultaGrupoRescisaoMTE::kPadraoNaoExclui);
    d.Click("spExcluir");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Conta("select count(*) from KPX_BASE_MTE_TCONFRESC"), 74);
}

TEST(ClassificacaoMostrada, TheFieldNumberWithoutItsPadding) {
    // Leading zeros go from each part separately, and a second part of zeros goes together with
    // its dot: "050.000" gives "50". Zeros at the end count, so "112.010" gives "112.10" and not
    // "112.1", which is another field. A text that is not a number, such as "5a.1", stays as it
    // is.
    for (auto [guardada, mostrada] : {std::pair{"095.001", "95.1"}, {"050.000", "50"}, {"112.010", "112.10"},
                                      {"56.1", "56.1"}, {"50", "50"}, {"5a.1", "5a.1"}})
        EXPECT_EQ(TfrConsultaGrupoRescisaoMTE::ClassificacaoMostrada(guardada), mostrada) << guardada;
}

// Group 7 ("56", overtime) fed by the two overtime pay items of the chart.
class VerbasDoGrupoTest : public ConfiguracaoRescisaoMTETest {
protected:
    VerbasDoGrupoTest() {
        // The base class has already run the restore, so group 7 exists and whatever pay items it
        // received must go first, leaving exactly 40 and 41.
        db.Execute("delete from KPX_BASE_MTE_TVERBASCONF where BDCHAVECONF = 7");
        for (int verba : {40, 41}) db.Insert("KPX_BASE_MTE_TVERBASCONF", {{"BDCHAVECONF", 7}, {"BDCODVER", verba}});
    }
    // The list of the group opened from the register, as its button opens it.
    FormDriver Lista(FormDriver& cadastro, const char* chave = "7") {
        // The key has to be filled before the button is clicked, since the list opens for the
        // group shown in the register.
        cadastro.Fill("edChaveConf", chave);
        cadastro.Click("spConfigVerbas");
        return FormDriver(Aberta(kVerbas));
    }
    void Seleciona(std::vector<std::string> itens) {
        // Only prepares the choice: the items are ticked when the selection opens, so this must be
        // called before F9 is pressed in the list.
        modals.On("TfrConsultaVerbasCheck", [itens](FormDriver& s) {
            for (const std::string& item : itens) s.Tick("clVerbas", item, true);
            s.Click("btOK");
        });
    }
    // The codes as the screen lists them, in the order of the list and with unsaved changes;
    // VerbasDoGrupo reads what is stored, ordered by number.
    static std::vector<std::string> Itens(FormDriver& d) {
        std::vector<std::string> itens;
        auto& lista = d.Get<TListView>("lvDados");
        for (int i = 0; i < lista.Count(); ++i) itens.push_back(lista.Items(i)->Caption());
        return itens;
    }
};

TEST_F(VerbasDoGrupoTest, APayItemRemovedAndAddedAgainIsLoggedInBothParts) {
    FormDriver cadastro = Cadastro();
    FormDriver d = Lista(cadastro);
    EXPECT_EQ(d.Form().Caption(), "Configuração de verbas para recibo de rescisão ^TRCT");
    EXPECT_EQ(d.FocusedName(), "lvDados");
    EXPECT_THAT(Itens(d), ElementsAre("40", "41"));
    EXPECT_EQ(d.Get<TListView>("lvDados").ItemIndex(), 0);
    EXPECT_TRUE(d.Enabled("spExcluir"));
    dialogs.Expect(kExclui, mrYes);
    // Removes 40, the item selected when the list opened.
    d.KeyOn("lvDados", VK_DELETE);
    Seleciona({"0.001.1.0.001  1 - Salário mensal", "0.006.0.0.001  40 - Horas extras 50%"});
    d.KeyOn("lvDados", VK_F9);
    // Chosen items go to the end in the order picked, so 40 returns behind 41 and 1 and not to its
    // old place.
    EXPECT_THAT(Itens(d), ElementsAre("41", "1", "40"));
    EXPECT_THAT(VerbasDoGrupo(7), ElementsAre("40", "41")) << "nothing is stored before OK";
    d.Click("spOK");
    EXPECT_EQ(app->FindOpenForm(kVerbas), nullptr) << "the list closes once stored";
    EXPECT_THAT(VerbasDoGrupo(7), ElementsAre("1", "40", "41"));
    // One entry with both parts. The first names what was removed, even though 40 came back; the
    // second names the whole list as stored, with 41, which was never taken out. The codes are
    // aligned to the right under a heading of 15 characters: 13 spaces before "40" and 14 before
    // "1".
    EXPECT_THAT(Auditoria(kVerbas, taAlteracao), ElementsAre("Lista de verbas excluídas\n"
                                                             "Chave de configuração - 7\n"
                                                             "Código da verba - Descrição da verba\n"
                                                             "             40 - Horas extras 50%\n"
                                                             "Lista de verbas incluídas\n"
                                                             "Chave de configuração - 7\n"
                                                             "Código da verba - Descrição da verba\n"
                                                             "             41 - Horas extras 100%\n"
                                                             "              1 - Salário mensal\n"
                                                             "             40 - Horas extras 50%"));
}

TEST_F(VerbasDoGrupoTest, AnEmptyListDeletesTheGroupsPayItemsAndLogsOnlyTheRemovedOnes) {
    FormDriver cadastro = Cadastro();
    FormDriver d = Lista(cadastro);
    // Picks the last item, 41, to see where the selection goes when nothing follows the removed
    // one.
    d.SelectItem("lvDados", 1);
    dialogs.Expect(kExclui, mrYes);
    d.Click("spExcluir");
    EXPECT_EQ(d.Get<TListView>("lvDados").ItemIndex(), 0) << "the new last item is selected";
    dialogs.Expect(kExclui, mrYes);
    d.KeyOn("lvDados", VK_DELETE, ssCtrl);
    EXPECT_EQ(d.Get<TListView>("lvDados").ItemIndex(), -1);
    EXPECT_FALSE(d.Enabled("spExcluir"));
    // With the list empty the key must do nothing: no third question is queued for it.
    d.KeyOn("lvDados", VK_DELETE);
    dialogs.VerifyAllShown();
    d.Click("spOK");
    EXPECT_THAT(VerbasDoGrupo(7), IsEmpty());
    // The removed items appear in the order of their removal, 41 before 40. The part for included
    // items is left out altogether, since the list is empty.
    EXPECT_THAT(Auditoria(kVerbas, taAlteracao), ElementsAre("Lista de verbas excluídas\n"
                                                             "Chave de configuração - 7\n"
                                                             "Código da verba - Descrição da verba\n"
                                                             "             41 - Horas extras 100%\n"
                                                             "             40 - Horas extras 50%"));
    // A group without pay items, nothing removed: nothing to log.
    FormDriver vazia = Lista(cadastro);
    EXPECT_THAT(Itens(vazia), IsEmpty());
    vazia.Click("spOK");
    // Still the single entry of the store before.
    EXPECT_EQ(Auditoria(kVerbas, taAlteracao).size(), 1u);
}

TEST_F(VerbasDoGrupoTest, AStoreRefusedHalfWayLeavesTheGroupsPayItemsAndTheListAsEdited) {
    db.Execute("create exception E_VERBA_RECUSADA 'verba recusada'");
    // Pay item 41 was stored already, so this can only fire because OK writes the whole list anew.
    // 40 comes before it, so a first insert has succeeded by the time of the refusal.
    db.Execute("create trigger T_VERBA_RECUSADA for KPX_BASE_MTE_TVERBASCONF before insert as begin "
               "if (new.BDCODVER = 41) then exception E_VERBA_RECUSADA; end");
    FormDriver cadastro = Cadastro();
    FormDriver d = Lista(cadastro);
    Seleciona({"0.001.1.0.001  1 - Salário mensal"});
    d.KeyOn("lvDados", VK_F9);
    // Any error text is accepted at this point; the next check looks for the engine's message in
    // it.
    dialogs.ExpectStart(TMsgDlgType::mtError, "");
    d.Click("spOK");
    EXPECT_THAT(dialogs.History().back().text, ::testing::HasSubstr("verba recusada"));
    ASSERT_NE(app->FindOpenForm(kVerbas), nullptr);
    // The added item is still on the screen, so the clerk can try again without choosing it anew.
    EXPECT_THAT(Itens(d), ElementsAre("40", "41", "1"));
    EXPECT_THAT(VerbasDoGrupo(7), ElementsAre("40", "41"));
    EXPECT_THAT(Auditoria(kVerbas, taAlteracao), IsEmpty());
}

TEST_F(VerbasDoGrupoTest, WithoutAKeyTheListTellsSoAndDoesNotOpen) {
    // A bare screen whose key field is left empty stands in for the register, and the list
    // receives that field as its parameter.
    auto* origem = Open<TfrSimples_VEK>();
    auto* edChave = origem->Add<TEdit_Codigo_Padrao>("edChave");
    TListaObj lista;
    lista.Add(edChave);
    dialogs.Expect(TMsgDlgType::mtInformation, TfrCadVerbasConfigRescisaoMTE::kSemChave);
    // The message alone is not enough: the opening ends by throwing EAbort, which the caller has
    // to let through or catch, and no half-opened list may remain.
    EXPECT_THROW(TPackages_Padrao_VEK::CarregaFormParams(kVerbas, origem, lista), EAbort);
    EXPECT_EQ(app->FindOpenForm(kVerbas), nullptr);
}

// The children: with their database set, this binary restores the defaults, or stores group 7's
// list, as a clerk does; the script stops (the child holds the row its trigger waits on) and tells.
constexpr const char* kBancoDoFilho = "PM_TRCT_GRUPOS_BANCO";
// The two marks in the child's output by which the parent tells where it stands: stopped in the
// middle, or run to its end.
constexpr const char* kNoMeio = "trct-pela-metade";
constexpr const char* kFim = "trct-gravado";

TEST(ConfiguracaoRescisaoFilho, RestauraOPadrao) {
    const char* banco = std::getenv(kBancoDoFilho);
    // In an ordinary run of the suite the variable is not set, and the test is skipped. Only
    // MataNoMeio sets it.
    if (banco == nullptr) GTEST_SKIP() << "the child of the interruption test";
    const ConnectionSettings settings = test::ChildSettings(banco);
    test::MidwayHold parada(settings, kNoMeio);
    test::ChildScreenHost filho(settings, {.usuario = {1, "Suporte", true}, .units = Unidades()});
    // Only the question is answered. No confirmation is prepared, so this user must be able to
    // restore without a second person.
    filho.dialogs.Expect(TMsgDlgType::mtConfirmation, Cad::kPerguntaRestaura, mrYes);
    FormDriver d(*TPackages_Padrao_VEK::CarregaForm(kCadastro, filho.app.get()));
    d.Click("spRestauraVerbaPadrao");
    // Reached only if nothing held the restore back; in a good run the parent kills the process
    // during the click above.
    parada.Release();
    std::cout << kFim << std::endl;
}

TEST(ConfiguracaoRescisaoFilho, GravaAListaDoGrupo) {
    const char* banco = std::getenv(kBancoDoFilho);
    if (banco == nullptr) GTEST_SKIP() << "the child of the interruption test";
    const ConnectionSettings settings = test::ChildSettings(banco);
    test::MidwayHold parada(settings, kNoMeio);
    test::ChildScreenHost filho(settings, {.usuario = {1, "Suporte", true}, .units = Unidades()});
    ModalScripts modals(*filho.app);
    // The list becomes 40, 41 and 1. Choosing an item makes it differ from the stored one, so a
    // store that went through would show.
    modals.On("TfrConsultaVerbasCheck",
              [](FormDriver& s) { s.Tick("clVerbas", "0.001.1.0.001  1 - Salário mensal", true).Click("btOK"); });
    FormDriver cadastro(*TPackages_Padrao_VEK::CarregaForm(kCadastro, filho.app.get()));
    cadastro.Fill("edChaveConf", "7").Click("spConfigVerbas");
    FormDriver d(*filho.app->FindOpenForm(kVerbas));
    d.KeyOn("lvDados", VK_F9).Click("spOK");
    parada.Release();
    // std::endl also flushes, so the mark reaches the parent at once and does not wait in a
    // buffer.
    std::cout << kFim << std::endl;
}

class ConfiguracaoRescisaoInterrompida : public VerbasDoGrupoTest {
protected:
    // Killed while it waits inside the engine, with the file closed here: its locks are its own.
    void MataNoMeio(const char* filho) {
        db.CloseContext();
        // Starts this same binary again through its own link in /proc, with a filter that picks a
        // single child test. The database path in the environment is what keeps that test from
        // skipping itself.
        test::ChildProcess processo(fs::read_symlink("/proc/self/exe").string(),
                                    {std::string("--gtest_filter=ConfiguracaoRescisaoFilho.") + filho},
                                    {{"HOME=" + db.Folder().string(), std::string(kBancoDoFilho) + "=" + db.Path(),
                                      test::SeparateEngineLock()}});
        ASSERT_TRUE(test::MidwayHold::KillAt(processo, kNoMeio, kFim));
    }
};

TEST_F(ConfiguracaoRescisaoInterrompida, ARestoreKilledHalfWayLeavesTheOldConfiguration) {
    db.Execute("update KPX_BASE_MTE_TCONFRESC set BDDESCRICAO = 'Mudado' where BDCHAVECONF = 1");
    db.Execute("insert into KPX_BASE_MTE_TCONFRESC (BDCHAVECONF, BDDESCRICAO, BDCLASSIFICACAO) values (18, 'Extra', '56.1')");
    // Must come before the trigger: its body names G_PROGRESSO and T_TRAVA, and the engine needs
    // both to exist when the trigger is created.
    test::MidwayHold::Prepare(db);
    // At group 40 the delete and 38 groups (1 to 17 and 19 to 39) are already written but not
    // committed. A generator moves outside any transaction, so its step can be seen from another
    // connection while the update of T_TRAVA waits.
    db.Execute("create trigger T_ESPERA for KPX_BASE_MTE_TCONFRESC before insert or update as declare x bigint; begin "
               "if (new.BDCHAVECONF = 40) then begin x = gen_id(G_PROGRESSO, 1); update T_TRAVA set ID = ID; end end");
    // Read before the child starts, as the measure for what must be found after the kill.
    const auto antes = Configuracao();
    MataNoMeio("RestauraOPadrao");
    EXPECT_EQ(Configuracao(), antes) << "no statement of the killed restore stays";
    EXPECT_THAT(Auditoria(kCadastro, taProcesso), IsEmpty());
}

TEST_F(ConfiguracaoRescisaoInterrompida, AListKilledWhileStoredLeavesTheGroupsPayItems) {
    test::MidwayHold::Prepare(db);
    // Waits at 41, when the old rows are deleted and 40 is written again, so the kill falls
    // between two inserts of the same list.
    db.Execute("create trigger T_ESPERA for KPX_BASE_MTE_TVERBASCONF before insert as declare x bigint; begin "
               "if (new.BDCODVER = 41) then begin x = gen_id(G_PROGRESSO, 1); update T_TRAVA set ID = ID; end end");
    MataNoMeio("GravaAListaDoGrupo");
    // Item 1, chosen by the child, is missing and both old ones are back: the delete was undone
    // along with the inserts.
    EXPECT_THAT(VerbasDoGrupo(7), ElementsAre("40", "41"));
    EXPECT_THAT(Auditoria(kVerbas, taAlteracao), IsEmpty());
}

}  // namespace
}  // namespace
}  // namespace pm
