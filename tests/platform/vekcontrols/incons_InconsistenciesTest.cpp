/*
 * Checks an inconsistency list in two settings: a screen used by a person, and a task that runs
 * with nobody present. In the first, a button fills the list and executes it, the scripted dialog
 * may choose an item, and the item's class name and parameters lead to the screen that fixes it.
 * In the second, a task owns the screens and supplies its own dialog service, so messages and
 * lists become occurrences and questions go to a deciding function. The same process screen serves
 * both settings, which shows that the owner alone changes where its output goes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TUnattendedDialogs.h"
#include "ui_ScreenFixture.h"

namespace pm {
namespace local_platform_vekcontrols_incons_InconsistenciesTest {
namespace {

using ::testing::ElementsAre;

// The screen that fixes an item: it is opened with the company and employee of the item.
class TfrCadColaboradorTeste : public TfrSimples_VEK {
public:
    explicit TfrCadColaboradorTeste(TComponent* owner) : TfrSimples_VEK(owner) { edCODCOL = Add<TEdit_Codigo_Padrao>("edCODCOL"); }
    // Position 1 of the list carries the employee code, after the company at position 0. If that
    // place is missing or holds another class, the edit is left as it was. For the list {1, 12}
    // the edit receives 12.
    void SetListaObj(const TListaObj& lista) override {
        TfrSimples_VEK::SetListaObj(lista);
        if (auto* codigo = lista.As<TInteger_VEK>(1)) edCODCOL->Vale(codigo->GetValor());
    }
    TEdit_Codigo_Padrao* edCODCOL;
};

class TfrProcessoTeste : public TfrSimples_VEK {
public:
    explicit TfrProcessoTeste(TComponent* owner) : TfrSimples_VEK(owner) {
        Inconsistencia = Create<TInconsistencias_VEK>(this);
        Inconsistencia->SetName("Inconsistencia");
        spOK = Add<TSpeedButton>("spOK");
        spOK->OnClick = [this](TObject*) {
            // Without this, a second click would add the three items again to those of the first.
            Inconsistencia->Clear();
            // Only this item names a screen and its parameters, so it is the one that can be
            // corrected. The two added below carry text alone.
            Inconsistencia->Add_Erro("Colaborador 12 sem contrato na competência.", "TfrCadColaboradorTeste",
                                     {std::make_shared<TInteger_VEK>(1), std::make_shared<TInteger_VEK>(12)});
            Inconsistencia->Add_Atencao("Empresa: 1 está inativa para cálculo de folha normal nesta competência: 03/2026");
            Inconsistencia->Add_Informativo("^Cálculo geral finalizado.");
            Inconsistencia->Execute();
        };
    }
    TInconsistencias_VEK* Inconsistencia;
    TSpeedButton* spOK;
};

class InconsistenciesTest : public ScreenTest {
protected:
    void SetUp() override {
        // The item stores the screen as a class name, so the class has to be registered before an
        // item can open it.
        classes.RegisterUnit(ClassUnit<TfrCadColaboradorTeste>("uCadColaboradorTeste", TClassKind::Screen, "Colaboradores"));
    }
};

TEST_F(InconsistenciesTest, TheListCountsItsItemsByKind) {
    auto* form = Open<TfrProcessoTeste>();
    FormDriver d(*form);
    // The expectation has to come before the click, because the list is shown inside the button's
    // handler.
    dialogs.ExpectList({"Colaborador 12 sem contrato na competência.",
                        "Empresa: 1 está inativa para cálculo de folha normal nesta competência: 03/2026",
                        "^Cálculo geral finalizado."});
    d.Click("spOK");
    // A reference to the live list, so the checks after Clear see the emptied object and not a
    // snapshot.
    const TInconsistencias_VEK& list = *form->Inconsistencia;
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Count(TTipoInconsistencia::Erro), 1);
    EXPECT_EQ(list.Count(TTipoInconsistencia::Atencao), 1);
    EXPECT_EQ(list.Count(TTipoInconsistencia::Informativo), 1);
    EXPECT_TRUE(list.TemErros());
    EXPECT_EQ(list.Items(0).classeCorrecao, "TfrCadColaboradorTeste");
    form->Inconsistencia->Clear();
    form->Inconsistencia->Execute();  // empty: nothing is shown
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Count(TTipoInconsistencia::Erro), 0);
    EXPECT_FALSE(list.TemErros());
    // The count by kind starts again from zero after Clear: this warning makes 1, not 2.
    form->Inconsistencia->Add_Atencao("Outra.");
    EXPECT_EQ(list.Count(TTipoInconsistencia::Atencao), 1);
}

TEST_F(InconsistenciesTest, ChoosingAnItemOpensTheScreenThatFixesIt) {
    auto* form = Open<TfrProcessoTeste>();
    // The last argument, 0, chooses the first item, which is the error that names a screen.
    dialogs.ExpectList({"Colaborador 12 sem contrato na competência.",
                        "Empresa: 1 está inativa para cálculo de folha normal nesta competência: 03/2026",
                        "Cálculo geral finalizado."},
                       0);
    FormDriver(*form).Click("spOK");
    auto* fix = dynamic_cast<TfrCadColaboradorTeste*>(app->FindOpenForm("TfrCadColaboradorTeste"));
    ASSERT_NE(fix, nullptr);
    EXPECT_EQ(fix->edCODCOL->Text(), "12");
    // The correcting screen is owned by the screen that holds the list, not by the application.
    EXPECT_EQ(fix->Owner(), form);
    EXPECT_FALSE(form->Inconsistencia->Corrige(1)) << "a warning without a screen opens nothing";
}

class UnattendedTest : public ScreenTest {
protected:
    // The task receives this fixture while questions and answer are not yet constructed. That
    // works because the constructor only stores the reference in a lambda; Decide runs later, when
    // a question is asked.
    UnattendedTest() : task(Create<TTarefa>(app.get(), *this)) {}

    // A task owns the screens it drives and answers their boxes itself.
    class TTarefa : public TComponent {
    public:
        // The dialog service writes into ocorrencias, so that member has to be declared before
        // dialogs: members are initialised in the order of their declaration.
        TTarefa(TComponent* owner, UnattendedTest& test)
            : TComponent(owner),
              ocorrencias(Create<TInconsistencias_VEK>(this)),
              dialogs(*ocorrencias, "Folha Teste", [&test](const TDialogRequest& r) { return test.Decide(r); }) {}
        // The const_cast is needed because the method is const while the caller gets a service it
        // can change.
        IDialogService* OwnDialogService() const override { return const_cast<TUnattendedDialogs*>(&dialogs); }
        TInconsistencias_VEK* ocorrencias;
        TUnattendedDialogs dialogs;
    };

    // The text is recorded before the answer is returned, so a question whose answer is then
    // rejected still appears in questions.
    int Decide(const TDialogRequest& request) {
        questions.push_back(request.text);
        return answer;
    }

    TTarefa* task;
    std::vector<std::string> questions;
    int answer = mrYes;
};

TEST_F(UnattendedTest, MessagesBecomeOccurrencesAndQuestionsAreAnsweredByTheTask) {
    auto* screen = Create<TfrProcessoTeste>(task);  // created, never shown
    // The leading caret is dropped from the stored text, and in the next message #SISTEMA# becomes
    // the name given to the service, "Folha Teste".
    EXPECT_EQ(DlgWarOk(screen, "^Empresa sem o imposto vinculado"), mrOk);
    EXPECT_EQ(DlgInfOk(screen, "Filial sem matriz no #SISTEMA#"), mrOk);
    MessageDlgVEK(screen, "Falha ao emitir a guia", TMsgDlgType::mtError, {TMsgDlgBtn::mbOK});
    EXPECT_EQ(DlgConfSimNao(screen, "Deseja continuar?"), mrYes);
    // The confirmation offers only yes and no, so mrAbort matches neither button and the call
    // throws.
    answer = mrAbort;
    EXPECT_THROW(DlgConfSimNao(screen, "Deseja gravar?"), Error) << "an answer that is not a button is a fault";
    screen->spOK->Click();  // the screen's own list goes to the occurrences too

    const TInconsistencias_VEK& occ = *task->ocorrencias;
    // Seven entries in the order they arose. An answered question is stored with the caption of
    // its button, "[Sim]", while "Deseja gravar?" is absent because its answer was rejected.
    EXPECT_THAT(occ.Textos(), ElementsAre("Empresa sem o imposto vinculado", "Filial sem matriz no Folha Teste",
                                          "Falha ao emitir a guia", "Deseja continuar? [Sim]",
                                          "Colaborador 12 sem contrato na competência.",
                                          "Empresa: 1 está inativa para cálculo de folha normal nesta competência: 03/2026",
                                          "Cálculo geral finalizado."));
    EXPECT_EQ(occ.Items(0).tipo, TTipoInconsistencia::Atencao);
    EXPECT_EQ(occ.Items(2).tipo, TTipoInconsistencia::Erro);
    EXPECT_EQ(occ.Items(4).tipo, TTipoInconsistencia::Erro);
    EXPECT_THAT(questions, ElementsAre("Deseja continuar?", "Deseja gravar?"));
    EXPECT_TRUE(dialogs.History().empty()) << "nothing reached the person's dialogs";
    EXPECT_FALSE(task->dialogs.Interactive());
}

TEST_F(UnattendedTest, AQuestionTheTaskDoesNotDecideIsAFault) {
    TInconsistencias_VEK* occ = Create<TInconsistencias_VEK>(app.get());
    // No deciding function is passed here, unlike in the task's own service.
    TUnattendedDialogs silent(*occ, "Folha Teste");
    TDialogRequest request;
    request.type = TMsgDlgType::mtConfirmation;
    request.text = "Deseja excluir?";
    request.buttons = {{"Sim", mrYes}, {"Não", mrNo}};
    // A try block is used because the text of the error is checked too, including the question it
    // quotes.
    try {
        silent.Show(request);
        ADD_FAILURE() << "a question was answered by a guess";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Pergunta sem resposta na execução automática: Deseja excluir?");
    }
    EXPECT_EQ(occ->Count(), 0);
}

TEST_F(UnattendedTest, NobodyChoosesAFileInAnUnattendedRun) {
    auto* screen = Create<TfrProcessoTeste>(task);
    // The screen belongs to the task, so the request for a file reaches the task's service. It
    // throws instead of returning an empty name, and leaves neither a dialog nor an occurrence.
    EXPECT_THROW(DlgAbreArquivo(screen, "Arquivos de texto (*.txt)|*.txt"), Error);
    EXPECT_TRUE(dialogs.History().empty());
    EXPECT_EQ(task->ocorrencias->Count(), 0);
}

}  // namespace
}  // namespace
}  // namespace pm
