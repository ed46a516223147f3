/*
 * Drives the screen that links a pay item to its negative counterparts in KPX_BASE_TNEGATESOCIAL,
 * which opens locked for a user without the right to change it. A double click on the notice
 * lbDescricao releases it, either at once when the current user holds that right or after another
 * user confirms with login and password. The tests follow that path: open, release, edit the list,
 * press OK, then read the links and the log back. Confirma() only scripts the confirmation dialog,
 * so it has to be called before the double click that opens it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ESocialVerbasTestHost.h"
#include "frame/verbas/esocial/TfrCadVerbasNegativasESocial.h"
#include "platform/ui/EAbort.h"
#include "platform/vekcontrols/TLogEvent.h"
#include "platform/vekcontrols/UserPasswords.h"

namespace pm {
namespace local_frame_verbas_VerbasNegativasTest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kTela = "TfrCadVerbasNegativasESocial";
constexpr const char* kConfirmacao = "TfrSegurancaSoVek";

// The overtime (40) has two negative counterparts, the absences and the delays. Bruno (8) may change
// the screen; Carla (9) only use it.
class VerbasNegativasTest : public test::ESocialVerbasTest {
protected:
    VerbasNegativasTest() {
        // The alteration right is left out on purpose of the test: its absence is what makes the
        // screen open locked.
        Grant(kTela, {TPrivilegio::Consulta, TPrivilegio::Execucao});
        db.Insert("KPX_BASE_TNEGATESOCIAL", {{"BDCODVER", 40}, {"BDCODVERNEG", 50}});
        db.Insert("KPX_BASE_TNEGATESOCIAL", {{"BDCODVER", 40}, {"BDCODVERNEG", 51}});
        CadastraUsuario(db.Context(), 8, "Bruno", false, "senha-do-bruno", 1000);
        CadastraUsuario(db.Context(), 9, "Carla", false, "senha-da-carla", 1000);
        // Bruno holds the alteration right alone and Carla the two others, so the outcome of a
        // release shows that Alteracao decides it and not the mere access to the screen.
        rights.Grant(8, kTela, 0, {TPrivilegio::Alteracao});
        rights.Grant(9, kTela, 0, {TPrivilegio::Consulta, TPrivilegio::Execucao});
    }

    TfrCadVerbasNegativasESocial& Abre() {
        TForm* tela = AbreLista(kTela, "40");
        // Checked before the cast, since the pointer is dereferenced there. A screen of another
        // class would make the reference cast throw.
        if (tela == nullptr) throw Error("a tela não abriu");
        return dynamic_cast<TfrCadVerbasNegativasESocial&>(*tela);
    }
    std::vector<int> Negativas() {
        return Codigos("select BDCODVERNEG from KPX_BASE_TNEGATESOCIAL where BDCODVER = 40 order by BDCODVERNEG");
    }
    std::vector<std::string> Auditoria(int tipo) {
        return Textos("select BDTEXTO from TLOG_EVENTOS where BDFORM = ? and BDTIPOACAO = ? order by BDCODLOG", {kTela, tipo});
    }
    // In the confirmation, a person types a login and a password and presses OK (then Cancel,
    // when the dialog stays open).
    void Confirma(const std::string& login, const std::string& senha, const char* recusa = nullptr) {
        // The script runs later, when the dialog opens, so login and senha are captured by value;
        // references to the parameters would be dangling by then.
        modals.On(kConfirmacao, [this, login, senha, recusa](FormDriver& c) {
            c.Fill("edUsuario", login).Fill("edSenha", senha);
            if (recusa != nullptr) dialogs.Expect(TMsgDlgType::mtWarning, recusa);
            c.Click("btOK");
            // A refusal leaves the dialog open, and without this Cancel the modal would not end.
            if (recusa != nullptr) c.Click("btCancelar");
        });
    }
};

TEST_F(VerbasNegativasTest, TheScreenOpensLockedAndStaysLockedForWhoeverMayNotReleaseIt) {
    auto& tela = Abre();
    FormDriver d(tela);
    EXPECT_EQ(d.Caption("lbDescricao"), TfrCadVerbasNegativasESocial::kAviso);
    EXPECT_TRUE(d.Get("lbDescricao").FontBold());
    EXPECT_EQ(d.FocusedName(), "lvDados");
    EXPECT_EQ(d.Get<TListView>("lvDados").ItemIndex(), 0);
    for (const char* botao : {"spConsulta", "spOK", "spCancelar"}) EXPECT_FALSE(d.Enabled(botao)) << botao;
    d.KeyOn("lvDados", VK_F9);
    EXPECT_EQ(modals.Runs("TfrConsultaVerbasCheck"), 0) << "F9 acts only once released";

    // The two attempts fail for different reasons: Carla gives a valid password but lacks the
    // right, while Bruno has the right but gives a wrong password.
    Confirma("Carla", "senha-da-carla", "O usuário informado não tem permissão para esta liberação!");
    d.DblClick("lbDescricao");
    Confirma("Bruno", "senha-errada", "Usuário ou senha inválidos!");
    d.DblClick("lbDescricao");
    EXPECT_EQ(modals.Runs(kConfirmacao), 2);
    EXPECT_TRUE(tela.Bloqueada());
    EXPECT_FALSE(d.Enabled("spOK"));
    // Calls the store directly, past the disabled button, to show that the lock is held by the
    // store itself and not just by the buttons.
    EXPECT_FALSE(tela.ExecutaAlgumProcesso()) << "nothing is stored while locked, whoever asks";
    EXPECT_THAT(Negativas(), ElementsAre(50, 51));
    EXPECT_THAT(Auditoria(taProcesso), IsEmpty());
}

TEST_F(VerbasNegativasTest, ReleasedByAUserWithTheRightTheEmptyListDeletesEveryLinkAndLogsTheRemovedOnes) {
    auto& tela = Abre();
    FormDriver d(tela);
    // Typed in lower case although the user is registered as "Bruno": the login is matched without
    // regard to case.
    Confirma("bruno", "senha-do-bruno");
    d.DblClick("lbDescricao");
    EXPECT_FALSE(tela.Bloqueada());
    for (const char* botao : {"spConsulta", "spOK", "spCancelar"}) EXPECT_TRUE(d.Enabled(botao)) << botao;
    // The entry names user 8, who confirmed, and not the user who opened the screen.
    EXPECT_THAT(Auditoria(taProcesso),
                ElementsAre("Configuração de verbas negativas liberada para alteração pelo usuário 8 - Bruno"));

    // Two links are stored and each Delete removes one row after its own question. The second
    // works without a new selection, so a row stays selected after the first.
    for (int i = 0; i < 2; ++i) {
        dialogs.Expect("Deseja realmente excluir esse registro?", mrYes);
        d.KeyOn("lvDados", VK_DELETE);
    }
    EXPECT_FALSE(d.Enabled("spExcluir")) << "no row is left to remove";
    d.Click("spOK");
    // An empty list is a valid one to store: it removes both links instead of being taken as
    // nothing to do.
    EXPECT_THAT(Negativas(), IsEmpty());
    EXPECT_THAT(Auditoria(taAlteracao), ElementsAre("Lista de verbas excluídas\n"
                                                    "Chave de configuração - 40\n"
                                                    "Código da verba - Descrição da verba\n"
                                                    "             50 - Faltas\n"
                                                    "             51 - Atrasos"));
    EXPECT_EQ(Conta("select count(*) from KPX_ESOCIAL_TARQUIVO"), 0) << "no eSocial event is asked for here";
}

TEST_F(VerbasNegativasTest, AUserWhoMayChangeTheScreenReleasesItHimselfAndAddsCounterparts) {
    // Gives the current user the alteration right that the constructor withheld.
    Grant(kTela, TPermissoes::Todas());
    auto& tela = Abre();
    FormDriver d(tela);
    d.DblClick("lbDescricao");
    // No confirmation was scripted, and none may run: the double click alone releases the screen
    // for this user.
    EXPECT_EQ(modals.Runs(kConfirmacao), 0);
    EXPECT_FALSE(tela.Bloqueada());
    Seleciona({"0.006.0.0.002  41 - Horas extras 100%"});
    d.KeyOn("lvDados", VK_F9);
    d.Click("spOK");
    // The new link 41 joins the two seeded ones, which the store must not lose.
    EXPECT_THAT(Negativas(), ElementsAre(41, 50, 51));
}

TEST_F(VerbasNegativasTest, WithoutTheCodeOfThePayItemTheScreenTellsSoAndDoesNotOpen) {
    dialogs.Expect(TMsgDlgType::mtInformation, "Não existe código de rubrica informado!");
    // The same message as for the other list screen, given while the screen opens; EAbort then
    // ends the opening and leaves no form behind.
    EXPECT_THROW(AbreLista(kTela, ""), EAbort);
    EXPECT_EQ(app->FindOpenForm(kTela), nullptr);
}

}  // namespace
}  // namespace
}  // namespace pm
