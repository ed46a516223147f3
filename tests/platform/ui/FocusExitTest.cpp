/*
 * Checks the rules for moving focus: which checks run when an edit is left, who can hold the focus
 * back, and what Tab can reach. Forms log what their handlers saw, and tests compare that log with
 * the focus after each step taken through FormDriver. Leaving forwards runs the edit's own check
 * and then OnExit, while leaving upwards skips the check but still calls OnExit with GetExitAcima
 * set. The last tests cover posted keys, which wait in the app's queue until the running handler
 * has returned, and the consult screen that relies on them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"

namespace pm {
namespace {

using ::testing::ElementsAre;

class FocusExitTest : public UiTest {};

// How the date edit is left, and what its OnExit and its own check must then do.
struct LeaveCase {
    const char* how;
    std::function<void(FormDriver&)> leave;
    const char* exitLog;     // what OnExit recorded
    const char* focusAfter;  // where the focus went
};

TEST_F(FocusExitTest, ExitChecksRunOnlyWhenTheEditIsLeftForwards) {
    // Esc counts as leaving upwards, like Shift+Tab and the up arrow. A click on another field
    // counts as forwards and goes to the field clicked, where the keys go to the neighbour of
    // dtDATA.
    const std::vector<LeaveCase> cases = {
        {"Tab", [](FormDriver& d) { d.Tab(); }, "dtDATA checa", "edVALOR"},
        {"Enter", [](FormDriver& d) { d.Enter(); }, "dtDATA checa", "edVALOR"},
        {"seta para baixo", [](FormDriver& d) { d.Down(); }, "dtDATA checa", "edVALOR"},
        {"clique em outro campo", [](FormDriver& d) { d.Focus("ckATIVO"); }, "dtDATA checa", "ckATIVO"},
        {"Shift+Tab", [](FormDriver& d) { d.ShiftTab(); }, "dtDATA acima", "edCODCOL"},
        {"Esc", [](FormDriver& d) { d.Esc(); }, "dtDATA acima", "edCODCOL"},
        {"seta para cima", [](FormDriver& d) { d.Up(); }, "dtDATA acima", "edCODCOL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // Every row gets its own form, so neither the log nor the exit flag of one way of leaving
        // carries over to the next.
        auto* form = Open<TfrEntradaTeste>();
        FormDriver d(*form);
        d.Type("dtDATA", "15032026");
        EXPECT_THAT(form->log, ElementsAre("edCODEMP checa ")) << "clicking into the date left the company forwards";
        EXPECT_EQ(d.Text("dtDATA"), "15/03/2026");
        // The log already holds the exit from the company edit, whose text was empty; clearing it
        // leaves only what the leave under test writes.
        form->log.clear();
        c.leave(d);
        EXPECT_THAT(form->log, ElementsAre(c.exitLog));
        EXPECT_EQ(d.FocusedName(), c.focusAfter);
        // The flag stays readable after the edit has been left, and it must agree with the branch
        // OnExit took.
        EXPECT_EQ(form->dtDATA->GetExitAcima(), std::string(c.exitLog) == "dtDATA acima");
        form->Free();
    }
}

TEST_F(FocusExitTest, AnInvalidDateIsRefusedOnlyWhenLeftForwards) {
    auto* form = Open<TfrEntradaTeste>();
    FormDriver d(*form);
    // The digits become 31/02/2026, a complete date that does not exist.
    d.Type("dtDATA", "31022026");
    form->log.clear();

    dialogs.Expect(TMsgDlgType::mtWarning, "Data inválida!");
    d.Tab();
    EXPECT_EQ(d.FocusedName(), "dtDATA");
    EXPECT_TRUE(form->dtDATA->Inconsistente());
    EXPECT_TRUE(form->log.empty()) << "OnExit must not run on a refused value";

    d.ShiftTab();  // upwards: no check, no message, the handler is told
    EXPECT_EQ(d.FocusedName(), "edCODCOL");
    EXPECT_THAT(form->log, ElementsAre("dtDATA acima"));
}

TEST_F(FocusExitTest, AnExitHandlerKeepsTheFocusBySettingItBack) {
    auto* form = Open<TfrEntradaTeste>();
    FormDriver d(*form);
    dialogs.Expect("Empresa 999 não existe.");
    // Fill types the code and tries to move on. The handler shows its box and sets the focus back,
    // so the edit keeps the focus and the second Fill can correct it.
    d.Fill("edCODEMP", "999");
    EXPECT_EQ(d.FocusedName(), "edCODEMP");

    d.Fill("edCODEMP", "12");
    EXPECT_EQ(d.FocusedName(), "edCODCOL");
    EXPECT_THAT(form->log, ElementsAre("edCODEMP checa 999", "edCODEMP checa 12"));
}

TEST_F(FocusExitTest, AnExitHandlerKeepsTheFocusByAborting) {
    auto* form = Open<TfrEntradaTeste>();
    // This replaces the handler the form came with. GetExitAcima has to be set before OnExit runs,
    // or the handler could not let the person go back. Abort shows no box, so none is queued.
    form->edCODCOL->OnExit = [form](TObject*) {
        if (!form->edCODCOL->GetExitAcima() && !form->edCODCOL->ValorInformado()) Abort();
    };
    FormDriver d(*form);
    d.Focus("edCODCOL").Tab();
    EXPECT_EQ(d.FocusedName(), "edCODCOL");
    d.ShiftTab();
    EXPECT_EQ(d.FocusedName(), "edCODEMP");
}

TEST_F(FocusExitTest, AToolButtonTakesNoFocusSoTheEditIsNotLeft) {
    auto* form = Open<TfrEntradaTeste>();
    FormDriver d(*form);
    // The click handler sees the text just typed although the edit was never left, so its exit
    // check has not run on that text.
    d.Type("edCODEMP", "12").Click("spOK");
    EXPECT_THAT(form->log, ElementsAre("spOK 12"));
    EXPECT_EQ(d.FocusedName(), "edCODEMP");
}

TEST_F(FocusExitTest, APushButtonIsClickedOnlyWhenTheEditLetTheFocusGo) {
    auto* form = Open<TfrEntradaTeste>();
    FormDriver d(*form);
    dialogs.Expect("Empresa 999 não existe.");
    // A push button takes the focus first, which runs the edit's exit check. For 999 the focus is
    // held and the click is dropped, so btGravar appears once in the log, after the check of 5.
    d.Type("edCODEMP", "999").Click("btGravar");
    d.Type("edCODEMP", "5").Click("btGravar");
    EXPECT_THAT(form->log, ElementsAre("edCODEMP checa 999", "edCODEMP checa 5", "btGravar"));
    EXPECT_EQ(d.FocusedName(), "btGravar");
}

TEST_F(FocusExitTest, AScreenDrivenWithoutBeingShownMovesItsFocusSilently) {
    // As a task drives a screen: it sets values, moves the focus and calls the handlers itself.
    auto* form = Create<TfrEntradaTeste>(app.get());
    EXPECT_TRUE(form->dtDATA->CanFocus());
    // On a form not shown, SetFocus only records the active control. FocusedControl stays null,
    // and no exit handler runs when the choice moves on.
    form->edCODEMP->SetFocus();
    form->edCODEMP->Vale(12);
    form->dtDATA->SetFocus();
    EXPECT_TRUE(form->log.empty()) << "no exit handler runs on a screen that is not shown";
    EXPECT_EQ(form->ActiveControl(), form->dtDATA);
    EXPECT_EQ(form->FocusedControl(), nullptr);
    // Whoever drives the form this way has to call the handler itself to get the check that
    // leaving the edit would have run.
    form->edCODEMPExit(form->edCODEMP);
    EXPECT_THAT(form->log, ElementsAre("edCODEMP checa 12"));
    EXPECT_THROW(FormDriver(*form).Type("edCODEMP", "1"), EUserActionRefused) << "a person cannot reach it";

    // Show focuses the recorded active control; only when none was chosen does a form start on its
    // first control.
    form->Show();
    EXPECT_EQ(FormDriver(*form).FocusedName(), "dtDATA") << "shown, it focuses the control chosen meanwhile";
}

// Controls a person cannot reach are skipped by Tab: disabled, hidden, on a page not shown.
class TfrPaginas : public TForm {
public:
    // The order of the Add calls is the tab order. The first page added is the active one, so
    // edPrimeira can be reached and edSegunda cannot.
    explicit TfrPaginas(TComponent* owner) : TForm(owner) {
        edA = Add<TEdit>("edA");
        edDesabilitado = Add<TEdit>("edDesabilitado");
        edDesabilitado->SetEnabled(false);
        edOculto = Add<TEdit>("edOculto");
        edOculto->SetVisible(false);
        pcDados = Add<TPageControl>("pcDados");
        tsPrimeira = Add<TTabSheet>("tsPrimeira", pcDados);
        tsSegunda = Add<TTabSheet>("tsSegunda", pcDados);
        edPrimeira = Add<TEdit>("edPrimeira", tsPrimeira);
        edSegunda = Add<TEdit>("edSegunda", tsSegunda);
        edB = Add<TEdit>("edB");
    }
    TEdit *edA, *edDesabilitado, *edOculto, *edPrimeira, *edSegunda, *edB;
    TPageControl* pcDados;
    TTabSheet *tsPrimeira, *tsSegunda;
};

TEST_F(FocusExitTest, TabOrderSkipsWhatAPersonCannotReachAndWraps) {
    auto* form = Open<TfrPaginas>();
    FormDriver d(*form);
    EXPECT_EQ(d.FocusedName(), "edA") << "showing a form focuses its first control";
    std::vector<std::string> visited;
    // Three controls can be reached, so the fourth Tab proves that the order wraps and repeats.
    for (int i = 0; i < 4; ++i) {
        d.Tab();
        visited.push_back(d.FocusedName());
    }
    EXPECT_THAT(visited, ElementsAre("edPrimeira", "edB", "edA", "edPrimeira"));

    // The loop ended on edPrimeira, which sits on the page about to be hidden, so changing the
    // page has to move the focus as well.
    d.SelectTab("pcDados", "tsSegunda");
    EXPECT_EQ(d.FocusedName(), "edSegunda") << "the focus left the page that went away";
    EXPECT_FALSE(form->edPrimeira->CanFocus());
    EXPECT_THROW(d.Focus("edPrimeira"), EUserActionRefused);
    EXPECT_THROW(d.Type("edDesabilitado", "x"), EUserActionRefused);
}

// A screen whose only reachable control is one edit (a file name beside disabled fields): Tab
// wraps back to it, as to any control from the last, and leaves it nothing refused.
class TfrUmCampo : public TForm {
public:
    explicit TfrUmCampo(TComponent* owner) : TForm(owner) {
        edArquivo = Add<TEdit>("edArquivo");
        edDesabilitado = Add<TEdit>("edDesabilitado");
        edDesabilitado->SetEnabled(false);
        edArquivo->OnExit = [this](TObject*) { saidas.push_back(edArquivo->Text()); };
    }
    TEdit *edArquivo, *edDesabilitado;
    std::vector<std::string> saidas;
};

TEST_F(FocusExitTest, TabFromTheOnlyReachableControlWrapsBackToIt) {
    auto* form = Open<TfrUmCampo>();
    FormDriver d(*form);
    d.Type("edArquivo", "/tmp/servicos.csv").Tab();
    EXPECT_EQ(d.FocusedName(), "edArquivo");
    // The search goes once round from the given control and comes to that control last, so a lone
    // reachable control finds itself in both directions. A null start begins at the first control,
    // and a disabled control may be the start though never the result.
    EXPECT_EQ(form->FindNextControl(form->edArquivo, true), form->edArquivo);
    EXPECT_EQ(form->FindNextControl(form->edArquivo, false), form->edArquivo);
    EXPECT_EQ(form->FindNextControl(nullptr, true), form->edArquivo);
    EXPECT_EQ(form->FindNextControl(form->edDesabilitado, true), form->edArquivo);
    form->edArquivo->SetEnabled(false);
    EXPECT_EQ(form->FindNextControl(form->edArquivo, true), nullptr) << "nothing reachable: nowhere to go";
}

TEST_F(FocusExitTest, APostedEnterReachesItsControlAfterTheHandlerReturns) {
    auto* form = Open<TfrEntradaTeste>();
    form->edCODCOL->OnKeyDown = [form](TObject*, uint16_t& key, TShiftState) {
        if (key == VK_RETURN) form->log.push_back("edCODCOL recebe Enter");
    };
    form->edCODCOL->OnExit = [form](TObject*) { form->log.push_back("edCODCOL checa " + form->edCODCOL->Text()); };
    // The posted Enter is only queued here, so the log entry after it is written before the edit
    // receives the key.
    form->spOK->OnClick = [this, form](TObject*) {
        form->edCODCOL->SetText("42");
        form->edCODCOL->SetFocus();
        app->PostKey(form->edCODCOL, VK_RETURN);
        form->log.push_back("fim do clique");
    };
    FormDriver d(*form);
    d.Type("edCODEMP", "1").Click("spOK");
    // Clicking the tool button did not leave edCODEMP; the SetFocus in the handler did, which
    // gives the first entry. Once the handler has ended, the Enter reaches edCODCOL and moves on
    // from it, which runs its OnExit and leaves the focus on dtDATA.
    EXPECT_THAT(form->log, ElementsAre("edCODEMP checa 1", "fim do clique", "edCODCOL recebe Enter", "edCODCOL checa 42"));
    EXPECT_EQ(d.FocusedName(), "dtDATA");
    EXPECT_EQ(app->PendingMessages(), 0u);
}

TEST_F(FocusExitTest, APostedKeyForAControlThatWentAwayIsDropped) {
    auto* form = Open<TfrEntradaTeste>();
    // The key is still queued when its target is freed, so the queue must drop it instead of
    // delivering it to a dead control.
    form->spOK->OnClick = [this, form](TObject*) {
        app->PostKey(form->edCODCOL, VK_RETURN);
        form->edCODCOL->Free();
    };
    FormDriver d(*form);
    d.Click("spOK");
    EXPECT_EQ(app->PendingMessages(), 0u);
    EXPECT_EQ(form->FindComponent("edCODCOL"), nullptr);
}

// A consult returns its row as the suite's consults do: it writes the code into the opener's
// edit, closes, focuses that edit and posts an Enter, so the opener resolves it as if typed.
class TfrConsultaCodigos : public TForm {
public:
    explicit TfrConsultaCodigos(TComponent* owner) : TForm(owner) {
        SetCaption("Consulta de códigos");
        sgLista = Add<TStringGrid>("sgLista");
        sgLista->SetColCount(2);
        sgLista->SetRowCount(3);
        // With no fixed column the codes in column 0 can be selected; row 0 remains above the
        // data, so the codes are in rows 1 and 2.
        sgLista->SetFixedCols(0);
        sgLista->SetCells(0, 1, "7");
        sgLista->SetCells(0, 2, "8");
        btOK = Add<TButton>("btOK");
        // The text is set before the Enter is posted, so the opener's exit check sees the chosen
        // code. The key is posted rather than sent because this handler, and the modal form around
        // it, must finish first.
        btOK->OnClick = [this](TObject*) {
            destino->SetText(sgLista->Cells(0, sgLista->Row()));
            SetModalResult(mrOk);
            destino->SetFocus();
            TApplication::For(*this).PostKey(destino, VK_RETURN);
        };
    }
    TStringGrid* sgLista;
    TButton* btOK;
    // Points to an edit of the opener and is not owned here. It has to be set before the form is
    // shown, because btOK uses it without a null check.
    TEdit_Codigo_Padrao* destino = nullptr;
};

// Stands in for the class registry: it receives the edit to fill, followed by its master edits,
// creates the consult and runs it to its end.
class ConsultOpener : public IClassOpener {
public:
    bool OpenConsult(std::string_view className, TComponent* owner, const std::vector<TObject*>& objects) override {
        EXPECT_EQ(className, "TfrConsultaCodigos");
        // The first object is the edit that receives the code, so the masters are one fewer than
        // the objects passed.
        masters = objects.size() - 1;
        auto* consult = Create<TfrConsultaCodigos>(owner);
        consult->destino = dynamic_cast<TEdit_Codigo_Padrao*>(objects.at(0));
        // Returns only once btOK has set the modal result, so the consult can be freed right after
        // it.
        consult->ShowModal();
        consult->Free();
        return true;
    }
    size_t masters = 0;
};

TEST_F(FocusExitTest, AConsultReturnsItsRowThroughAPostedEnter) {
    ConsultOpener opener;
    // The app is given only the address, so the opener must live until the F9 below has been
    // handled.
    app->SetClassOpener(&opener);
    auto* form = Open<TfrEntradaTeste>();
    form->edCODCOL->SetConsulta("TfrConsultaCodigos");
    form->edCODCOL->OnExit = [form](TObject*) { form->log.push_back("edCODCOL checa " + form->edCODCOL->Text()); };
    // The script has to be registered before F9, since it runs while ShowModal is waiting and is
    // what closes the consult.
    modals.On("TfrConsultaCodigos", [form](FormDriver& consult) {
        EXPECT_FALSE(form->Enabled()) << "the opener waits behind its consult";
        consult.SelectCell("sgLista", 0, 2).Click("btOK");
        // Written after btOK's handler has returned but before the posted Enter is handled, so it
        // falls between the two checks in the log.
        form->log.push_back("consulta fechou");
    });

    FormDriver d(*form);
    // Fill leaves the company edit forwards, which logs its check and puts the focus on edCODCOL,
    // where F9 opens the consult named above.
    d.Fill("edCODEMP", "1").Key(VK_F9);
    EXPECT_EQ(opener.masters, 1u) << "the company edit goes with the employee edit";
    EXPECT_EQ(d.Text("edCODCOL"), "8");
    EXPECT_THAT(form->log, ElementsAre("edCODEMP checa 1", "consulta fechou", "edCODCOL checa 8"));
    EXPECT_EQ(d.FocusedName(), "dtDATA");
    EXPECT_TRUE(form->Enabled());
}

}  // namespace
}  // namespace pm
