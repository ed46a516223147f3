/*
 * Exercises ownership in the component tree: lookup by name, name clashes, destruction order, weak
 * references and the choice of who answers a message box. The tests build forms under the
 * fixture's app and act on them directly or through a driver. Small local classes write to a log
 * held by reference, so the order of events can be read after the objects that wrote it are gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"

namespace pm {
namespace {

using ::testing::ElementsAre;

class ComponentTest : public UiTest {};

TEST_F(ComponentTest, ComponentsAreFoundByNameWithoutRegardToCase) {
    auto* form = Open<TfrEntradaTeste>();
    struct Lookup {
        const char* name;
        bool found;
    };
    for (const Lookup& l : std::vector<Lookup>{{"edCODEMP", true}, {"EDCODEMP", true}, {"edcodemp", true},
                                               {"edCODEMPX", false}, {"", false}}) {
        SCOPED_TRACE(l.name);
        // Comparing pointers covers both outcomes: a lookup that gives null or some other
        // component makes the left side false, which is what the rows with found = false want.
        EXPECT_EQ(form->FindComponent(l.name) == form->edCODEMP, l.found);
    }
    EXPECT_EQ(form->edCODEMP->ClassName(), "TEdit_Codigo_Padrao");
    EXPECT_EQ(form->ClassName(), "TfrEntradaTeste");
}

TEST_F(ComponentTest, NamesAreUniqueWithinAnOwnerOnly) {
    auto* form = Open<TfrEntradaTeste>();
    // The name differs from the existing edCODEMP only in case, so it clashes under the same rule
    // that lookup follows.
    EXPECT_THROW(form->Add<TEdit>("EDCODEMP"), Error);
    auto* other = Open<TfrEntradaTeste>();
    FormDriver(*form).Type("edCODEMP", "12");
    FormDriver(*other).Type("edCODEMP", "34");
    EXPECT_EQ(form->edCODEMP->Text(), "12") << "each screen owns its own controls";
    EXPECT_EQ(other->edCODEMP->Text(), "34");
    EXPECT_NE(form->edCODEMP, other->edCODEMP);
}

// Records the end of each control and what its screen could still see then.
class TfrFim : public TForm {
public:
    TfrFim(TComponent* owner, std::vector<std::string>& log) : TForm(owner), log_(log) {
        // These are plain edits that log nothing when they go; they give FormDestroy a component
        // to look up.
        for (const char* name : {"edPrimeiro", "edSegundo", "edTerceiro"}) {
            auto* edit = Add<TEdit>(name);
            edit->SetTag(static_cast<int>(log_.size()));
        }
    }
    // A derived destructor body runs before the base class destroys the owned components, so this
    // entry comes ahead of theirs.
    ~TfrFim() override { log_.push_back("destrutor da tela"); }

protected:
    void FormDestroy() override {
        log_.push_back(std::string("FormDestroy vê edSegundo: ") + (FindComponent("edSegundo") != nullptr ? "sim" : "não"));
    }

private:
    std::vector<std::string>& log_;
};

class TEditRastreado : public TEdit {
public:
    TEditRastreado(TComponent* owner, std::vector<std::string>& log, std::string name) : TEdit(owner), log_(log) {
        SetName(name);
    }
    // Name() can still be read here because the TEdit part is destroyed only after this body.
    ~TEditRastreado() override { log_.push_back("fim de " + Name()); }

private:
    std::vector<std::string>& log_;
};

TEST_F(ComponentTest, TheOwnerDestroysItsComponentsLastCreatedFirstAfterFormDestroy) {
    std::vector<std::string> log;
    auto* form = Create<TfrFim>(app.get(), log);
    Create<TEditRastreado>(form, log, "edA");
    Create<TEditRastreado>(form, log, "edB");
    form->Show();
    // The form has to go inside the test: it and its edits write to the local log from their
    // destructors, and that log would be dead if they were left for the app to destroy.
    form->Free();
    EXPECT_THAT(log, ElementsAre("FormDestroy vê edSegundo: sim", "destrutor da tela", "fim de edB", "fim de edA"));
    EXPECT_TRUE(app->OpenForms().empty());
}

TEST_F(ComponentTest, AWeakReferenceTurnsNullWhenItsComponentGoes) {
    auto* form = Open<TfrEntradaTeste>();
    TWeakRef<TEdit> ref(form->edCODCOL);
    EXPECT_EQ(ref.Get(), form->edCODCOL);
    form->edCODCOL->Free();
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_TRUE(form->edCODEMP->MasterEdits().empty()) << "no master was set on the company edit";
}

// A component that answers the boxes of what it owns, as an unattended task does.
class TTarefaTeste : public TComponent {
public:
    TTarefaTeste(TComponent* owner, IDialogService& service) : TComponent(owner), service_(service) {}
    IDialogService* OwnDialogService() const override { return &service_; }

private:
    IDialogService& service_;
};

TEST_F(ComponentTest, MessageBoxesGoToTheNearestOwnerThatAnswersThem) {
    ScriptedDialogs taskDialogs;
    auto* task = Create<TTarefaTeste>(app.get(), taskDialogs);
    // A box raised from this form's edit climbs from edit to form to task and is answered there;
    // the form below has no such task above it and reaches the fixture's dialogs.
    auto* driven = Create<TfrEntradaTeste>(task);
    auto* shown = Create<TfrEntradaTeste>(app.get());
    taskDialogs.Expect("Mensagem da tarefa");
    dialogs.Expect("Mensagem da tela");
    DlgInfOk(driven->edCODEMP, "Mensagem da tarefa");
    DlgInfOk(shown, "Mensagem da tela");

    // With no owner above it there is nobody to answer, so the call throws instead of showing a
    // box.
    auto orphan = CreateUnowned<TfrEntradaTeste>(nullptr);
    EXPECT_THROW(DlgInfOk(orphan.get(), "Ninguém responde"), Error);
}

}  // namespace
}  // namespace pm
