/*
 * Checks both the message box helpers and the scripted dialogs that answer them in tests. A test
 * queues the boxes it expects, calls a helper or clicks a button, and reads the returned answer or
 * the history of boxes shown. Several tests are about failing: they wrap a call in
 * EXPECT_NONFATAL_FAILURE, which passes only if that call reports one failure containing the given
 * text. The last part checks how exceptions that leave an event handler reach the person.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/core/EExceptionTratadaInformativa_VEK.h"

namespace pm {
namespace {

class DialogsTest : public UiTest {
protected:
    TfrEntradaTeste* form = nullptr;
    void SetUp() override { form = Open<TfrEntradaTeste>(); }
};

// One helper call with the kind, answer and button titles it must produce. The rows for yes and no
// give the answers as the plain numbers 6 and 7, so they also pin the values callers receive.
struct HelperCase {
    const char* name;
    std::function<int(const TComponent*)> call;
    TMsgDlgType type;
    int answer;
    std::vector<std::string> buttons;
};

TEST_F(DialogsTest, TheHelpersAskWithTheirKindAndButtons) {
    const std::vector<HelperCase> cases = {
        {"DlgInfOk", [](const TComponent* s) { return DlgInfOk(s, "Texto"); }, TMsgDlgType::mtInformation, mrOk, {"OK"}},
        {"DlgWarOk", [](const TComponent* s) { return DlgWarOk(s, "Texto"); }, TMsgDlgType::mtWarning, mrOk, {"OK"}},
        {"DlgConfSimNao sim", [](const TComponent* s) { return DlgConfSimNao(s, "Texto"); }, TMsgDlgType::mtConfirmation, 6, {"Sim", "Não"}},
        {"DlgConfSimNao não", [](const TComponent* s) { return DlgConfSimNao(s, "Texto"); }, TMsgDlgType::mtConfirmation, 7, {"Sim", "Não"}},
        {"MessageDlgVEK erro", [](const TComponent* s) { return MessageDlgVEK(s, "Texto", TMsgDlgType::mtError, {TMsgDlgBtn::mbOK, TMsgDlgBtn::mbCancel}); },
         TMsgDlgType::mtError, mrCancel, {"OK", "Cancelar"}},
        {"MessageDlgVEK com títulos", [](const TComponent* s) {
             // Titles pair with buttons by position and change only what is shown: choosing the
             // one titled Ignorar still returns mrIgnore.
             return MessageDlgVEK(s, "Texto", TMsgDlgType::mtConfirmation,
                                  {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbIgnore, TMsgDlgBtn::mbCancel},
                                  {"Somar", "Substituir", "Ignorar", "Cancelar"});
         },
         TMsgDlgType::mtConfirmation, mrIgnore, {"Somar", "Substituir", "Ignorar", "Cancelar"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The scripted answer is what the helper must hand back unchanged.
        dialogs.Expect(c.type, "Texto", c.answer);
        EXPECT_EQ(c.call(form), c.answer);
        // back() on an empty history is undefined, so the test stops here if no box was recorded.
        ASSERT_FALSE(dialogs.History().empty());
        EXPECT_EQ(dialogs.History().back().buttons, c.buttons);
        EXPECT_EQ(dialogs.History().back().type, c.type);
    }
    // Two titles for one button are rejected. No box is queued, so the call must throw before
    // asking anything.
    EXPECT_THROW(MessageDlgVEK(form, "Texto", TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes}, {"Sim", "Não"}), Error);
}

TEST_F(DialogsTest, TheOpenFileDialogGivesThePathChosenOrNothing) {
    dialogs.ExpectOpenFile("Arquivos de texto (*.txt)|*.txt", "/tmp/AUXILIAR.TXT");
    EXPECT_EQ(DlgAbreArquivo(form, "Arquivos de texto (*.txt)|*.txt"), std::optional<std::string>("/tmp/AUXILIAR.TXT"));
    // An empty optional stands for a person who cancels, and the helper passes it on as no path.
    dialogs.ExpectOpenFile("Arquivos de texto (*.txt)|*.txt", std::nullopt);
    EXPECT_EQ(DlgAbreArquivo(form, "Arquivos de texto (*.txt)|*.txt"), std::nullopt);
    EXPECT_NONFATAL_FAILURE(DlgAbreArquivo(form, "*.*"), "Escolha de arquivo inesperada (filtro \"*.*\")");
}

TEST_F(DialogsTest, AnUnexpectedBoxFailsTheTestWithItsText) {
    EXPECT_NONFATAL_FAILURE(DlgWarOk(form, "Informe o código da verba"),
                            "Mensagem inesperada (aviso): \"Informe o código da verba\"");
    dialogs.Expect("Informe a data do lançamento");
    // A mismatch does not use up the expectation: the failure names what was awaited, and the
    // verification that follows still reports it as not shown.
    EXPECT_NONFATAL_FAILURE(DlgWarOk(form, "Informe o código da verba"), "esperada: mensagem \"Informe a data do lançamento\"");
    EXPECT_NONFATAL_FAILURE(dialogs.VerifyAllShown(), "não apareceu");
    // The text matches this time and only the kind differs, a warning where an error was awaited,
    // which is enough to fail.
    dialogs.Expect(TMsgDlgType::mtError, "Texto");
    EXPECT_NONFATAL_FAILURE(DlgWarOk(form, "Texto"), "Mensagem inesperada (aviso)");
    EXPECT_NONFATAL_FAILURE(dialogs.VerifyAllShown(), "não apareceu: erro \"Texto\"");
}

TEST_F(DialogsTest, AnExpectedBoxThatNeverCameFailsTheTest) {
    dialogs.Expect("Processo realizado com sucesso!");
    EXPECT_NONFATAL_FAILURE(dialogs.VerifyAllShown(), "Mensagem esperada não apareceu: mensagem \"Processo realizado com sucesso!\"");
}

TEST_F(DialogsTest, TheTextMatchesAsWrittenOrAsShown) {
    // In the text shown the caret is gone and #SISTEMA# has become the product name. The first
    // expectation uses the written form and the second the shown form, and either matches the same
    // call; the answers come back in the order queued.
    const std::string written = "^Deseja abrir o lançamento no #SISTEMA# agora?";
    dialogs.Expect(written, mrYes);
    dialogs.Expect("Deseja abrir o lançamento no PayModule agora?", mrNo);
    EXPECT_EQ(DlgConfSimNao(form, written), mrYes);
    EXPECT_EQ(DlgConfSimNao(form, written), mrNo);
    EXPECT_EQ(dialogs.History().back().rendered, "Deseja abrir o lançamento no PayModule agora?");
}

// An exception to raise inside a click and the box it must bring up. When shown is false the type
// and text are not used.
struct ExceptionCase {
    const char* name;
    std::function<void()> raise;
    bool shown;
    TMsgDlgType type;
    const char* text;
};

TEST_F(DialogsTest, AnExceptionInAHandlerIsShownAsTheSuiteShowsIt) {
    const std::vector<ExceptionCase> cases = {
        {"falha", [] { throw Error("Falha ao gravar o cálculo"); }, true, TMsgDlgType::mtError, "Falha ao gravar o cálculo"},
        {"parada informativa", [] { throw EExceptionTratadaInformativa_VEK("Não há dados a serem impressos!"); }, true,
         TMsgDlgType::mtInformation, "Não há dados a serem impressos!"},
        {"Abort", [] { Abort(); }, false, TMsgDlgType::mtError, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The handler holds the row by reference, which is sound because the click happens within
        // the same pass of the loop.
        form->spOK->OnClick = [&c](TObject*) { c.raise(); };
        if (c.shown) dialogs.Expect(c.type, c.text);
        // Click must return normally: the exception is turned into a box on the way. Abort ends
        // the handler without one, and as nothing is queued for it, a box would fail the test.
        FormDriver(*form).Click("spOK");
        dialogs.VerifyAllShown();
    }
}

}  // namespace
}  // namespace pm
