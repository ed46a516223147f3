/*
 * Checks modal screens from the opening click to the state left afterwards. TfrDona's button
 * creates a TfrFilha, runs ShowModal and keeps the result; the script registered in modals for the
 * child's class plays the user while that call is still running. So a test registers its scripts
 * and expected dialogs first, clicks next, and then looks at results, enabled flags and the
 * application's active, modal and open forms. Further tests cover a missing script or runner,
 * nesting, and a form destroyed by its own close.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"

namespace pm {
namespace {

// Selects the step at which TfrFilha throws: in FormShow, in btFalha's click or in FormClose.
// Nenhuma lets all three pass.
enum class Falha { Nenhuma, AoMostrar, NoBotao, AoFechar };

class TfrFilha : public TForm {
public:
    TfrFilha(TComponent* owner, Falha falha) : TForm(owner), falha_(falha) {
        SetCaption("Tela filha");
        edNome = Add<TEdit>("edNome");
        btOK = Add<TButton>("btOK");
        btOK->SetModalResult(mrOk);
        btFalha = Add<TButton>("btFalha");
        // Throws for NoBotao only; in the other cases the click does nothing, so one script can
        // press btFalha and then btOK whatever the case.
        btFalha->OnClick = [this](TObject*) {
            if (falha_ == Falha::NoBotao) throw Error("Falha no tratador da filha");
        };
    }
    TEdit* edNome;
    TButton* btOK;
    TButton* btFalha;

protected:
    void FormShow() override {
        if (falha_ == Falha::AoMostrar) throw Error("Falha ao mostrar a filha");
    }
    void FormClose(TCloseAction& action) override {
        if (falha_ == Falha::AoFechar) throw Error("Falha ao fechar a filha");
        TForm::FormClose(action);
    }

private:
    Falha falha_;
};

// Opens its child modally from a push button, as a screen opens a dialog of its own.
class TfrDona : public TForm {
public:
    explicit TfrDona(TComponent* owner) : TForm(owner) {
        SetCaption("Tela dona");
        edCodigo = Add<TEdit>("edCodigo");
        btAbre = Add<TButton>("btAbre");
        btAbre->OnClick = [this](TObject*) {
            // falha is read at the click, so a test can set it after Open. The child must outlive
            // ShowModal and is freed only once that has returned.
            auto* filha = Create<TfrFilha>(this, falha);
            resultado = filha->ShowModal();
            filha->Free();
        };
    }
    TEdit* edCodigo;
    TButton* btAbre;
    Falha falha = Falha::Nenhuma;
    int resultado = -1;
};

class ModalTest : public UiTest {};

TEST_F(ModalTest, TheOwnerIsDisabledWhileItsModalChildIsOpen) {
    auto* dona = Open<TfrDona>();
    auto* outra = Open<TfrEntradaTeste>();
    // This body runs inside the click on btAbre below, before ShowModal has returned, which is
    // when the other screens are disabled.
    modals.On("TfrFilha", [&](FormDriver& filha) {
        EXPECT_FALSE(dona->Enabled());
        EXPECT_FALSE(outra->Enabled()) << "every other screen waits for the modal one";
        EXPECT_EQ(app->ModalForm(), &filha.Form());
        EXPECT_THROW(FormDriver(*dona).Type("edCodigo", "1"), EUserActionRefused);
        filha.Type("edNome", "Ana").Click("btOK");
    });
    FormDriver d(*dona);
    d.Click("btAbre");
    EXPECT_EQ(dona->resultado, mrOk);
    EXPECT_TRUE(dona->Enabled());
    EXPECT_TRUE(outra->Enabled());
    EXPECT_EQ(app->ActiveForm(), dona) << "the screen that opened the modal one is active again";
    EXPECT_EQ(d.FocusedName(), "btAbre");
    EXPECT_EQ(app->ModalForm(), nullptr);
}

struct FailureCase {
    const char* where;
    Falha falha;
    const char* message;
};

TEST_F(ModalTest, TheOwnerIsEnabledAgainAlsoWhenTheChildFails) {
    const std::vector<FailureCase> cases = {
        {"ao mostrar", Falha::AoMostrar, "Falha ao mostrar a filha"},
        {"no tratador de um botão", Falha::NoBotao, "Falha no tratador da filha"},
        {"ao fechar", Falha::AoFechar, "Falha ao fechar a filha"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        auto* dona = Open<TfrDona>();
        dona->falha = c.falha;
        modals.On("TfrFilha", [](FormDriver& filha) { filha.Click("btFalha").Click("btOK"); });
        dialogs.Expect(TMsgDlgType::mtError, c.message);
        if (c.falha == Falha::AoFechar) {
            // The close step fails when OK is pressed and again when the script ends; the model
            // then cancels the screen and reports that it was left open.
            dialogs.Expect(TMsgDlgType::mtError, c.message);
            dialogs.Expect(TMsgDlgType::mtError, "A tela modal TfrFilha \"Tela filha\" continuou aberta ao fim do roteiro");
        }
        FormDriver(*dona).Click("btAbre");
        dialogs.VerifyAllShown();
        EXPECT_TRUE(dona->Enabled());
        EXPECT_EQ(app->ActiveForm(), dona);
        EXPECT_EQ(app->ModalForm(), nullptr);
        EXPECT_EQ(app->OpenForms(), std::vector<TForm*>{dona}) << "the child is not left on screen";
        // Frees this case's owner so that the next OpenForms comparison again finds exactly one
        // form.
        dona->Free();
    }
}

TEST_F(ModalTest, AModalScreenWithoutAScriptFailsTheTestWithItsClassAndCaption) {
    auto* dona = Open<TfrDona>();
    // EXPECT_NONFATAL_FAILURE turns the expected failure into a pass, and itself fails if the
    // click reports none or more than one.
    EXPECT_NONFATAL_FAILURE(FormDriver(*dona).Click("btAbre"), "Tela modal sem roteiro: TfrFilha \"Tela filha\"");
    EXPECT_EQ(dona->resultado, mrCancel);
    EXPECT_TRUE(dona->Enabled());
}

TEST_F(ModalTest, AScriptThatLeavesItsScreenOpenFailsTheTest) {
    auto* dona = Open<TfrDona>();
    // The lower-case name still serves TfrFilha, and Runs finds it under the other spelling: class
    // names are matched without regard to case.
    modals.On("tfrfilha", [](FormDriver& filha) { filha.Type("edNome", "Ana"); });
    EXPECT_NONFATAL_FAILURE(FormDriver(*dona).Click("btAbre"), "não fechou a tela");
    EXPECT_EQ(modals.Runs("TfrFilha"), 1);
    EXPECT_EQ(dona->resultado, mrCancel);
}

TEST_F(ModalTest, WithoutAModalRunnerShowModalIsAFault) {
    // Declared before bare so that it is destroyed after the application that was given its
    // address.
    ScriptedDialogs ownDialogs;
    auto bare = CreateUnowned<TApplication>();
    bare->SetDialogService(&ownDialogs);
    auto* filha = Create<TfrFilha>(bare.get(), Falha::Nenhuma);
    try {
        filha->ShowModal();
        ADD_FAILURE() << "ShowModal ran without a runner";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Tela modal sem roteiro: TfrFilha \"Tela filha\"");
    }
    EXPECT_FALSE(filha->Visible());
    EXPECT_EQ(bare->ModalForm(), nullptr);
}

TEST_F(ModalTest, ModalScreensNestAndEachOwnerComesBack) {
    auto* dona = Open<TfrDona>();
    modals.On("TfrFilha", [&](FormDriver& filha) {
        // Owned by the child's form, so no Free is needed here. The chain is four screens deep:
        // dona, filha, neta (a TfrDona) and bisneta (a TfrFilha again).
        auto* neta = Create<TfrDona>(&filha.Form());
        neta->SetCaption("Neta");
        // Registered while the first TfrFilha script is still running, so it serves the next
        // screen of that class, bisneta.
        modals.On("TfrFilha", [&](FormDriver& bisneta) {
            EXPECT_FALSE(filha.Form().Enabled());
            EXPECT_FALSE(neta->Enabled());
            EXPECT_FALSE(dona->Enabled());
            bisneta.Click("btOK");
        });
        // The grandchild is shown modally too and opens its own child.
        modals.On("TfrDona", [](FormDriver& d) {
            // Click returns only after bisneta has closed; the result set next then ends neta with
            // mrYes.
            d.Click("btAbre");
            d.Form().SetModalResult(mrYes);
        });
        EXPECT_EQ(neta->ShowModal(), mrYes);
        EXPECT_TRUE(filha.Form().Enabled());
        // neta's end gives back only the screen that opened it: filha is still modal, so dona has
        // to wait.
        EXPECT_FALSE(dona->Enabled());
        filha.Form().Close();
    });
    FormDriver(*dona).Click("btAbre");
    EXPECT_EQ(dona->resultado, mrCancel) << "Close on a modal screen answers mrCancel";
    EXPECT_TRUE(dona->Enabled());
}

TEST_F(ModalTest, ClosingWithFreeDestroysTheScreenAfterTheHandler) {
    bool destroyed = false;
    auto* livre = Open<TfrEntradaTeste>();
    livre->OnClose = [](TObject*, TCloseAction& action) { action = TCloseAction::caFree; };
    livre->OnDestroy = [&destroyed](TObject*) { destroyed = true; };
    // livre is still valid after Close inside this handler, because caFree puts the destruction
    // off. Once Click has returned the pointer is dangling, so the checks at the end use only
    // destroyed and app.
    livre->spOK->OnClick = [&](TObject*) {
        livre->Close();
        EXPECT_FALSE(destroyed) << "the handler still runs on its screen";
        EXPECT_FALSE(livre->Visible());
    };
    FormDriver(*livre).Click("spOK");
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(app->FindOpenForm("TfrEntradaTeste"), nullptr);
}

}  // namespace
}  // namespace pm

