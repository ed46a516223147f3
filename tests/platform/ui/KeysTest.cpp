/*
 * Drives forms through FormDriver and checks where a key goes: to the form, the focused control, a
 * popup menu's shortcut or an edit's own filter. TfrTeclas writes what it sees into one log, so a
 * test compares the order of the calls as well as their targets. Handlers get the key by
 * reference, and setting it to zero keeps the press from going further, although the release still
 * arrives. The last test uses TfrEntradaTeste and checks the texts left in its edits instead of a
 * log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"

namespace pm {
namespace {

using ::testing::ElementsAre;

// A form that, as the base forms do, handles F5 and Ctrl+Shift+S itself when it previews keys.
class TfrTeclas : public TForm {
public:
    explicit TfrTeclas(TComponent* owner) : TForm(owner) {
        // edCampo is added before edOutro, and the tests count on that order: the first key
        // reaches edCampo and one Tab moves to edOutro.
        edCampo = Add<TEdit>("edCampo");
        edCampo->OnKeyDown = [this](TObject*, uint16_t& key, TShiftState) { log.push_back("campo " + std::to_string(key)); };
        edCampo->OnKeyUp = [this](TObject*, uint16_t& key, TShiftState) { log.push_back("solta campo " + std::to_string(key)); };
        edOutro = Add<TEdit>("edOutro");
        edOutro->OnKeyDown = [this](TObject*, uint16_t& key, TShiftState) { log.push_back("outro " + std::to_string(key)); };
        edOutro->OnKeyUp = [this](TObject*, uint16_t& key, TShiftState) { log.push_back("solta outro " + std::to_string(key)); };
    }
    std::vector<std::string> log;
    TEdit* edCampo;
    TEdit* edOutro;

protected:
    // Logs before clearing, so the entry keeps the real code (116 for VK_F5). The shift test is an
    // equality: S with Ctrl alone, or with a further modifier, passes through.
    void FormKeyDown(uint16_t& key, TShiftState shift) override {
        log.push_back("tela " + std::to_string(key));
        if (key == VK_F5 || (key == 'S' && shift == (ssCtrl | ssShift))) key = 0;
    }
};

class KeysTest : public UiTest {};

struct KeyCase {
    const char* name;
    bool preview;
    uint16_t key;
    TShiftState shift;
    std::vector<std::string> log;
};

TEST_F(KeysTest, KeyPreviewLetsTheFormSeeKeysBeforeTheControl) {
    const std::vector<KeyCase> cases = {
        {"F5 consumido pela tela", true, VK_F5, {}, {"tela 116", "solta campo 116"}},
        {"Ctrl+Shift+S consumido pela tela", true, 'S', ssCtrl | ssShift, {"tela 83", "solta campo 83"}},
        {"F9 segue para o campo", true, VK_F9, {}, {"tela 120", "campo 120", "solta campo 120"}},
        {"sem KeyPreview a tela não vê", false, VK_F5, {}, {"campo 116", "solta campo 116"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* form = Create<TfrTeclas>(app.get());
        form->SetKeyPreview(c.preview);
        form->Show();
        FormDriver(*form).Key(c.key, c.shift);
        EXPECT_EQ(form->log, c.log);
        // Without this the form would stay in the application while the next case sends its keys.
        form->Free();
    }
}

TEST_F(KeysTest, TheKeyReleaseReachesTheControlThatHasTheFocusByThen) {
    auto* form = Create<TfrTeclas>(app.get());
    form->Show();
    // The press goes to edCampo and moves the focus, so the release of the same key, code 9, lands
    // on edOutro.
    FormDriver(*form).Tab();
    EXPECT_THAT(form->log, ElementsAre("campo 9", "solta outro 9"));
}

TEST_F(KeysTest, AHandlerThatZeroesTheKeyStopsTheMove) {
    auto* form = Create<TfrTeclas>(app.get());
    // Only a carriage return is cleared, so Enter leaves the focus in place while the later Tab
    // still moves it.
    form->edCampo->OnKeyPress = [](TObject*, char32_t& key) {
        if (key == U'\r') key = 0;
    };
    form->Show();
    FormDriver d(*form);
    d.Enter();
    EXPECT_EQ(d.FocusedName(), "edCampo");
    d.Tab();
    EXPECT_EQ(d.FocusedName(), "edOutro");
}

TEST_F(KeysTest, AMenuShortcutWorksWhileItsControlHasTheFocus) {
    auto* form = Create<TfrTeclas>(app.get());
    auto* pmLista = form->Add<TPopupMenu>("pmLista");
    auto* miExclui = form->Add<TMenuItem>("miExclui");
    miExclui->SetCaption("Exclui");
    miExclui->SetShortCut(VK_DELETE);
    pmLista->Items()->Add(miExclui);
    int deleted = 0;
    miExclui->OnClick = [&deleted](TObject*) { ++deleted; };
    form->edOutro->SetPopupMenu(pmLista);
    form->Show();

    FormDriver d(*form);
    d.Key(VK_DELETE);
    EXPECT_EQ(deleted, 0) << "edCampo has no such menu";
    d.Tab().Key(VK_DELETE);
    EXPECT_EQ(deleted, 1);
    EXPECT_THAT(form->log, ::testing::Not(::testing::Contains("outro 46"))) << "the shortcut takes the key first";
    d.Popup("edOutro", "miExclui");
    EXPECT_EQ(deleted, 2);
    miExclui->SetEnabled(false);
    EXPECT_THROW(d.Menu("miExclui"), EUserActionRefused);
}

TEST_F(KeysTest, TypingGoesThroughTheEditsOwnFilter) {
    auto* form = Create<TfrEntradaTeste>(app.get());
    // With a limit of 4, "12a3b45" loses a and b to the filter and 5 to the length, which leaves
    // "1234".
    form->edCODEMP->SetMaxLength(4);
    form->Show();
    FormDriver d(*form);
    struct Typed {
        const char* control;
        const char* typed;
        const char* text;
    };
    // dtDATA drops typed slashes and puts its own after the second and fourth digit: "1/5/2026"
    // gives the digits 152026, hence "15/20/26". It stops at eight digits, so the final 99 is
    // lost. Type replaces the earlier text, as the two dtDATA cases in a row show.
    for (const Typed& t : std::vector<Typed>{
             {"edCODEMP", "12a3b45", "1234"},
             {"dtDATA", "1/5/2026", "15/20/26"},
             {"dtDATA", "0503202699", "05/03/2026"},
             // The number edit keeps every key: its exit check refuses what is not a number.
             {"edVALOR", "1.234,5", "1.234,5"},
         }) {
        SCOPED_TRACE(std::string(t.control) + " <- " + t.typed);
        d.Type(t.control, t.typed);
        EXPECT_EQ(d.Text(t.control), t.text);
    }
    d.Type("dtDATA", "05032026").KeyOn("dtDATA", VK_BACK);
    EXPECT_EQ(d.Text("dtDATA"), "05/03/202");
    d.KeyOn("dtDATA", VK_SPACE);
    EXPECT_EQ(d.Text("dtDATA"), "");
    // UiTest fixes the current date at 15 March 2026, so the expected text does not depend on the
    // day of the run.
    d.KeyOn("dtDATA", VK_F2);
    EXPECT_EQ(d.Text("dtDATA"), "15/03/2026") << "F2 brings the host's current date";
}

}  // namespace
}  // namespace pm
