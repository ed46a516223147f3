/*
 * Runs process screens through their OK button and checks the order of the steps, where messages
 * go, and what is left in the event log and in the task write-off table. Two small processes
 * override the hooks of TfrProcesso_Padrao_VEK: one records its steps and can be made to fail, ask
 * or call back, the other registers companies to write off. The same click covers both ways of
 * running. In automatic mode messages become occurrences and no form opens, while for a person
 * they are dialogs beside a progress window.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/db/DbRows.h"
#include "platform/db/DbContext.h"
#include "platform/db/Transaction.h"
#include "platform/vekcontrols/TBaixaTarefa.h"
#include "platform/vekcontrols/TLogEvent.h"
#include "platform/vekcontrols/TfrStatusProcesso.h"
#include "platform/vekcontrols/TfrProcesso_Padrao_VEK.h"
#include "support/DbScreenTest.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"

namespace pm {
namespace {

using ::testing::ElementsAre;

// A process over three employees of a company, as the module writes its processes.
class TfrProcessoTeste : public TfrProcesso_Padrao_VEK {
public:
    explicit TfrProcessoTeste(TComponent* owner) : TfrProcesso_Padrao_VEK(owner) {
        SetCaption("Processo de teste");
        edCODEMP = Add<TEdit_Codigo_Padrao>("edCODEMP");
    }
    TEdit_Codigo_Padrao* edCODEMP;
    std::vector<std::string> passos;
    // Called for each employee before the occurrence and the progress step, so a test can look at
    // or act on the run from inside it. Left empty, it is skipped.
    std::function<void(int)> aoProcessar;
    bool falha = false;
    bool pergunta = false;

protected:
    // FLogEvent is used right after the base FormCreate, which must have made it by then.
    void FormCreate() override {
        TfrProcesso_Padrao_VEK::FormCreate();
        FLogEvent->GravarLog(true);
    }
    // A refusal by the base check ends here without the company warning. Returning false keeps the
    // later hooks from running, so passos stays empty.
    bool PodeIniciarProcesso() override {
        if (!TfrProcesso_Padrao_VEK::PodeIniciarProcesso()) return false;
        if (!edCODEMP->ValorInformado()) {
            DlgWarOk(this, "Informe a empresa!");
            return false;
        }
        return true;
    }
    void InicioProcesso() override {
        TfrProcesso_Padrao_VEK::InicioProcesso();
        passos.push_back("InicioProcesso");
    }
    // This hook and the next only record their turn, which fixes the expected order:
    // InicioProcesso, CreateDAO, SelectProcesso, Processo, FimProcesso.
    void CreateDAO() override { passos.push_back("CreateDAO"); }
    void SelectProcesso() override { passos.push_back("SelectProcesso"); }
    // Goes through employees 1 to 3, then asks or fails if told to, and only at the end fills the
    // log entry and reports success. Leaving early by any path therefore skips the success entry.
    void Processo() override {
        // Bar 0 gets a maximum of 3, matched by one Incrementa(0) per employee.
        FStatus->SetMaximo(0, 3);
        for (int colaborador = 1; colaborador <= 3; ++colaborador) {
            // Cancelling takes effect only at this check. A cancel during employee 2 still lets
            // that employee finish, with its occurrence, and stops before employee 3.
            if (Cancelado()) return;
            passos.push_back("colaborador " + std::to_string(colaborador));
            if (aoProcessar) aoProcessar(colaborador);
            if (colaborador == 2) Inconsistencias->Add_Atencao("Colaborador 2 sem salário no mês");
            FStatus->Incrementa(0);
            FStatus->Update();
        }
        // In automatic mode this call does not come back with an answer: the run ends as a fault
        // that carries the question's text. For a person, anything but Yes ends the step quietly.
        if (pergunta && DlgConfSimNao(this, "Deseja recalcular as folhas?") != mrYes) return;
        // Thrown before the log data is set, so the error entry has an empty key part, hence the
        // two spaces in "3  | Erro no processo".
        if (falha) throw Error("Falha ao gravar o colaborador 3");
        FLogEvent->SetDadosPrincipais("BDCODEMP", edCODEMP->ValorInteger());
        FLogEvent->AddAcao("Processo de teste: 3 colaborador(es)");
        DlgInfOk(this, "Processo concluído!");
    }
    // The tests expect this step last after success, a fault and a cancel alike, so it must not
    // rely on Processo having finished.
    void FimProcesso() override {
        TfrProcesso_Padrao_VEK::FimProcesso();
        passos.push_back("FimProcesso");
    }
};

class ProcessoTest : public test::DbScreenTest {
protected:
    void SetUp() override { Grant("TfrProcessoTeste", TPermissoes{TPrivilegio::Execucao}); }
    // Reads only this form's entries, in the order of their codes, each as "type keys | text". A
    // finished run gives type 4 and a failed one type 3 in the cases below.
    std::vector<std::string> Log() {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        DbRows rows = t.Query("select BDTIPOACAO, BDDADOSPRINCIPAIS, BDTEXTO from TLOG_EVENTOS where BDFORM = 'TfrProcessoTeste' order by BDCODLOG");
        std::vector<std::string> out;
        for (size_t i = 0; i < rows.rows.size(); ++i)
            out.push_back(rows.At(i, "BDTIPOACAO").AsString() + " " + rows.At(i, "BDDADOSPRINCIPAIS").AsString() + " | " +
                          rows.At(i, "BDTEXTO").AsString());
        return out;
    }
};

// A task runs the screen without showing it: nobody is there to answer a box.
TEST_F(ProcessoTest, RunUnattendedItsMessagesGoToTheOccurrenceListAndNoDialogAppears) {
    struct Caso {
        const char* nome;
        bool falha;
        bool pergunta;
        bool concluido;
        std::vector<std::string> ocorrencias;
        std::vector<std::string> log;
    };
    const std::vector<Caso> casos = {
        {"ran to the end", false, false, true,
         {"Colaborador 2 sem salário no mês", "Processo concluído!"},
         {"4 BDCODEMP=1 | Processo de teste: 3 colaborador(es)"}},
        {"stopped by a fault", true, false, false,
         {"Colaborador 2 sem salário no mês", "Falha ao gravar o colaborador 3"},
         {"3  | Erro no processo: Falha ao gravar o colaborador 3"}},
        {"a question nobody decided", false, true, false,
         {"Colaborador 2 sem salário no mês", "Pergunta sem resposta na execução automática: Deseja recalcular as folhas?"},
         {"3  | Erro no processo: Pergunta sem resposta na execução automática: Deseja recalcular as folhas?"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases share one database, so the entries of the previous case must go before its log
        // is compared.
        db.Execute("delete from TLOG_EVENTOS");
        // Created with the application as owner but not opened, as a task would do; this is what
        // lets the check for open forms below expect none.
        auto* processo = Create<TfrProcessoTeste>(app.get());
        processo->SetAutomatico(true);
        processo->falha = c.falha;
        processo->pergunta = c.pergunta;
        processo->edCODEMP->SetText("1");
        processo->spOK->Click();
        // The success message, the fault and the unanswered question each end up in the list after
        // the occurrence of employee 2, in the order they arose.
        EXPECT_EQ(processo->Inconsistencias->Textos(), c.ocorrencias);
        // The steps are the same in all three cases because the fault and the question come only
        // after the third employee.
        EXPECT_THAT(processo->passos, ElementsAre("InicioProcesso", "CreateDAO", "SelectProcesso", "colaborador 1",
                                                  "colaborador 2", "colaborador 3", "FimProcesso"));
        EXPECT_EQ(Log(), c.log);
        EXPECT_TRUE(app->OpenForms().empty()) << "no progress window either";
        EXPECT_EQ(dialogs.History().size(), 0u);
        processo->Free();
    }
}

TEST_F(ProcessoTest, RunByAPersonTheStepsTellAndTheEndAlwaysComes) {
    auto* processo = Open<TfrProcessoTeste>();
    FormDriver d(*processo);

    dialogs.Expect(TMsgDlgType::mtWarning, "Informe a empresa!");
    // With no company filled the check refuses, and the warning is the only effect of the click.
    d.Click("spOK");
    EXPECT_TRUE(processo->passos.empty()) << "nothing runs before the checks pass";

    d.Fill("edCODEMP", "1");
    std::vector<bool> janelaAberta;
    // FStatus exists only while the process runs, so the callback is the place to see the window.
    // The pointer is tested first, and the callback stays set for the failing run further down.
    processo->aoProcessar = [&](int) { janelaAberta.push_back(processo->FStatus != nullptr && processo->FStatus->Visible()); };
    dialogs.Expect(TMsgDlgType::mtInformation, "Processo concluído!");
    // For a person the success message is a dialog of its own, so the list holds only the
    // occurrence of employee 2.
    dialogs.ExpectList({"Colaborador 2 sem salário no mês"});
    d.Click("spOK");
    EXPECT_THAT(janelaAberta, ElementsAre(true, true, true));
    EXPECT_EQ(processo->FStatus, nullptr) << "the progress window goes at the end";
    EXPECT_EQ(processo->passos.back(), "FimProcesso");

    processo->passos.clear();
    processo->falha = true;
    // The fault is shown as an error box, but the occurrences gathered before it are still listed
    // and the screen stays open and active.
    dialogs.Expect(TMsgDlgType::mtError, "Falha ao gravar o colaborador 3");
    dialogs.ExpectList({"Colaborador 2 sem salário no mês"});
    d.Click("spOK");
    EXPECT_EQ(processo->passos.back(), "FimProcesso");
    EXPECT_EQ(app->ActiveForm(), processo);
}

TEST_F(ProcessoTest, TheCancelOfTheProgressWindowEndsTheRun) {
    auto* processo = Open<TfrProcessoTeste>();
    FormDriver d(*processo);
    d.Fill("edCODEMP", "1");
    // Presses the progress window's own button while employee 2 is being handled, so the flag is
    // seen at the top of the third turn.
    processo->aoProcessar = [&](int colaborador) {
        if (colaborador == 2) FormDriver(*processo->FStatus).Click("btCancelar");
    };
    // The occurrence is listed even though the run was cancelled, since it was added after the
    // click but before the next check.
    dialogs.ExpectList({"Colaborador 2 sem salário no mês"});
    dialogs.Expect(TMsgDlgType::mtInformation, "Processo cancelado pelo usuário!");
    d.Click("spOK");
    EXPECT_THAT(processo->passos, ElementsAre("InicioProcesso", "CreateDAO", "SelectProcesso", "colaborador 1",
                                              "colaborador 2", "FimProcesso"));
    EXPECT_TRUE(Log().empty()) << "a cancelled run wrote no entry of a finished one";
}

TEST_F(ProcessoTest, WithoutTheRightToRunNothingRuns) {
    // Granting again replaces the right to execute given in SetUp; the right to consult alone does
    // not allow a run.
    Grant("TfrProcessoTeste", TPermissoes{TPrivilegio::Consulta});
    auto* processo = Open<TfrProcessoTeste>();
    FormDriver d(*processo);
    dialogs.Expect(TMsgDlgType::mtWarning, "Usuário sem permissão para executar este processo!");
    // The company is filled so that the missing right is the only thing that can stop the run.
    d.Fill("edCODEMP", "1").Click("spOK");
    EXPECT_TRUE(processo->passos.empty());
}

}  // namespace
}  // namespace pm

namespace pm {
namespace {

// A company process that writes off its task for each company it processed.
class TfrProcessoBaixaTeste : public TfrProcesso_Padrao_VEK {
public:
    explicit TfrProcessoBaixaTeste(TComponent* owner) : TfrProcesso_Padrao_VEK(owner) {}
    std::vector<int> empresas;
    bool baixa = true;
    bool falha = false;

protected:
    // The base class asks these four hooks whether to write off and with what complement, date and
    // obligation; the values come back in the rows the test reads.
    bool ExecutaBaixaTarefa() override { return baixa; }
    std::string ComplementoTarefa() override { return "Mensal"; }
    TDateTime_VEK DataBaixaTarefa() override { return TDateTime_VEK::FromYmd(2026, 3, 31); }
    int ObrigacaoBaixaTarefa() override { return 19; }
    // Registering a company only notes it for later. The fault comes after the registrations, so a
    // failed run proves that rows are written only once the process has ended well.
    void Processo() override {
        for (int e : empresas) RegistraEmpresaBaixaTarefa(e);
        if (falha) throw Error("Falha no processo");
    }
};

class BaixaTarefaTest : public test::DbScreenTest {
protected:
    void SetUp() override { Grant("TfrProcessoBaixaTeste", TPermissoes{TPrivilegio::Execucao}); }
};

TEST_F(BaixaTarefaTest, AConcludedRunWritesOffEachCompanyItProcessedOnceAndAFailedRunNone) {
    struct Caso {
        const char* nome;
        bool baixa;
        bool falha;
        std::vector<int> empresas;
        std::vector<int> baixadas;
    };
    // In the first case company 1 is registered twice, {1, 2, 1}, and must still give a single
    // row, {1, 2}.
    const Caso casos[] = {
        {"two companies, one registered twice", true, false, {1, 2, 1}, {1, 2}},
        {"the screen writes off nothing", false, false, {1, 2}, {}},
        {"a failed run writes off nothing", true, true, {1, 2}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db.Execute("delete from TBAIXA_TAREFA");
        auto* p = Create<TfrProcessoBaixaTeste>(app.get());
        p->SetAutomatico(true);
        p->empresas = c.empresas;
        p->baixa = c.baixa;
        p->falha = c.falha;
        p->spOK->Click();
        std::vector<int> baixadas;
        // Looks the companies up one by one for 202603, the month of the write-off date. A
        // duplicate row would show as a repeated number in baixadas.
        for (int e : {1, 2})
            for (const TBaixaTarefaRegistro& b : TBaixaTarefa::Consulta(db.Context(), e, 202603)) {
                baixadas.push_back(b.empresa);
                EXPECT_EQ(b.classe, "TfrProcessoBaixaTeste");
                EXPECT_EQ(b.complemento, "Mensal");
                EXPECT_EQ(b.obrigacao, 19);
                EXPECT_EQ(b.tipo, 'O');
                EXPECT_EQ(b.tipoImpressao, ptNenhum);
                EXPECT_EQ(b.data, TDateTime_VEK::FromYmd(2026, 3, 31));
                EXPECT_EQ(b.usuario, "Ana");
            }
        EXPECT_EQ(baixadas, c.baixadas);
        p->Free();
    }
}

TEST_F(BaixaTarefaTest, WritingOffAgainKeepsOneRowAndTheServiceItsOwn) {
    auto* tela = Create<TfrProcessoBaixaTeste>(app.get());
    const TDateTime_VEK fim = TDateTime_VEK::FromYmd(2026, 3, 31);
    // Four calls leave three rows. The second repeats the first with another print type, note and
    // file name, so it updates that row; a service or another employee gets a row of its own.
    TBaixaTarefa::Obrigacao(*tela, ptNenhum, 1, fim, "TfrExportacaoCaged", "", 19, "", "CAGED.txt", 0);
    TBaixaTarefa::Obrigacao(*tela, ptArquivo, 1, fim, "TfrExportacaoCaged", "", 19, "de novo", "CAGED2.txt", 0);
    TBaixaTarefa::Servico(*tela, ptNenhum, 1, fim, "TfrExportacaoCaged", "", 19, false, "", 0);
    TBaixaTarefa::Obrigacao(*tela, ptNenhum, 1, fim, "TfrExportacaoCaged", "", 19, "", "", 55);
    const auto baixas = TBaixaTarefa::Consulta(db.Context(), 1, 202603);
    ASSERT_EQ(baixas.size(), 3u);
    // The rows come back as obligation for employee 0, obligation for 55, then service, although
    // the service was written before the row of 55.
    EXPECT_EQ(baixas[0].tipo, 'O');
    EXPECT_EQ(baixas[0].colaborador, 0);
    EXPECT_EQ(baixas[0].arquivo, "CAGED2.txt");
    EXPECT_EQ(baixas[0].tipoImpressao, ptArquivo);
    EXPECT_EQ(baixas[1].colaborador, 55);
    EXPECT_EQ(baixas[2].tipo, 'S');
    // The false passed to Servico is stored as not concluded.
    EXPECT_FALSE(baixas[2].concluido);
    EXPECT_TRUE(TBaixaTarefa::Consulta(db.Context(), 1, 202602).empty());
    // A write-off needs a company and a date: company 0 and a default-constructed date are both
    // refused with an Error.
    EXPECT_THROW(TBaixaTarefa::Obrigacao(*tela, ptNenhum, 0, fim, "X", "", 19, "", "", 0), Error);
    EXPECT_THROW(TBaixaTarefa::Obrigacao(*tela, ptNenhum, 1, TDateTime_VEK(), "X", "", 19, "", "", 0), Error);
    tela->Free();
}

}  // namespace
}  // namespace pm
