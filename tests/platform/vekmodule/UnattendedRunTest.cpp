/*
 * Runs screens without a user: values given as JSON are typed into the controls, questions are
 * answered from the values, and what the screen reports is collected into an outcome. Three small
 * screens defined here serve as subjects: a process with many kinds of control, a report, and a
 * process that closes itself. The runner opens a screen, fills it and executes it, either in one
 * call or step by step for a task that drives the screen itself. The tests also check that the
 * host's company, competence and dialogs are restored and that no form stays open.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/ui/EAbort.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataset.h"
#include "platform/report/ReportFiles.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TfrProcesso_Padrao_VEK.h"
#include "platform/vekcontrols/TfrRelatorio_Empresa_Padrao.h"
#include "platform/vekmodule/TUnattendedRun.h"
#include "support/DbScreenTest.h"
#include "support/TestScreens.h"

namespace pm {
namespace local_platform_vekmodule_UnattendedRunTest {
namespace {

using nlohmann::ordered_json;

// A process with a control of each kind a task fills; its run tells what it found in them and
// in the host's context.
class TfrProcessoValoresTeste : public TfrProcesso_Padrao_VEK {
public:
    // Builds the controls that the tests address by name. The order of the items matters, since
    // the tests also choose by position: "Valor" is 1 in cbForma and "Anual" is 1 in rgTipo.
    explicit TfrProcessoValoresTeste(TComponent* owner) : TfrProcesso_Padrao_VEK(owner) {
        SetCaption("Processo de valores");
        edCODEMP = Add<TEdit>("edCODEMP");
        edReferencia = Add<TEdit_Competencia_VEK>("edReferencia");
        ckDemitidos = Add<TCheckBox>("ckDemitidos");
        cbForma = Add<TComboBox>("cbForma");
        for (const char* item : {"Percentual", "Valor", "Percentual proporcional"}) cbForma->Items().Add(item);
        rgTipo = Add<TRadioGroup>("rgTipo");
        for (const char* item : {"Mensal", "Anual"}) rgTipo->Items().Add(item);
        edConfirmado = Add<TEdit>("edConfirmado");
        // Asks for confirmation when the field is left with a value in it. Without an explicit yes
        // Abort rejects the value, which is how a run meets both a question and a refusal while it
        // is still filling the screen.
        edConfirmado->OnExit = [this](TObject*) {
            if (edConfirmado->GetExitAcima() || edConfirmado->Text().empty()) return;
            if (DlgConfSimNao(this, "Confirma o valor " + edConfirmado->Text() + "?", TMsgDlgBtn::mbNo) != mrYes) Abort();
        };
        edDesligado = Add<TEdit>("edDesligado");
        // Disabled on purpose, so that giving it a value must be refused: a user could not type
        // there either.
        edDesligado->SetEnabled(false);
        edPagamento = Add<TEdit_Date_Padrao_VEK>("edPagamento");
        // Restricts the field to Monday to Friday, which makes it refuse a date that is valid as a
        // date, such as a Saturday.
        edPagamento->SetSegundaASexta(true);
    }

    TEdit* edCODEMP;
    TEdit_Competencia_VEK* edReferencia;
    TCheckBox* ckDemitidos;
    TComboBox* cbForma;
    TRadioGroup* rgTipo;
    TEdit* edConfirmado;
    TEdit* edDesligado;
    TEdit_Date_Padrao_VEK* edPagamento;

protected:
    // Puts the contents of the controls and the host's company and competence into a single
    // informative line. One comparison thus shows both what was typed and what context the process
    // saw while running.
    void Processo() override {
        const THostContext& host = HostOf(*this);
        Inconsistencias->Add_Informativo("empresa " + edCODEMP->Text() + " (host " + std::to_string(host.Empresa()) +
                                         "), competência " + edReferencia->Text() + " (host " +
                                         std::to_string(host.WP_REFERENCIA()) + "), demitidos " +
                                         (ckDemitidos->Checked() ? "sim" : "não") + ", forma " +
                                         std::to_string(cbForma->ItemIndex()) + ", tipo " + std::to_string(rgTipo->ItemIndex()) +
                                         ", confirmado " + edConfirmado->Text());
    }
};

// A report of the company and competence typed: one line, its file named after them, what goes
// wrong while writing in its list as the report screens put it.
class TfrRelatorioValoresTeste : public TfrRelatorio_Empresa_Padrao {
public:
    explicit TfrRelatorioValoresTeste(TComponent* owner) : TfrRelatorio_Empresa_Padrao(owner) {
        SetCaption("Relatório de valores");
        edREFFN = Add<TEdit_Date_Padrao_VEK>("edREFFN");
        // Makes the date field a competence field; the value 202511 must then appear in it as
        // 11/2025.
        edREFFN->SetTipo(TTipoData::tdCompetencia);
    }
    TEdit_Date_Padrao_VEK* edREFFN;

    // The export name is set before the base handler runs, because the handler produces the file.
    // The two message lists are copied into the visible list afterwards, when they hold what
    // happened during the writing.
    void spPreviaImpressaoClick(TObject* sender) override {
        Inconsistencias_Padrao_Rel->Clear();
        setExportFileName("Valores_" + edCODEMP->Text());
        TfrRelatorio_Empresa_Padrao::spPreviaImpressaoClick(sender);
        for (const auto& t : FListaErros) Inconsistencias_Padrao_Rel->Add_Erro(t);
        for (const auto& t : FListaInformativos) Inconsistencias_Padrao_Rel->Add_Informativo(t);
    }

protected:
    // The field is declared before the row is appended, and the row's single value fills it. The
    // name "Dados" ties three places together: the dataset, the master band's source and the
    // bracketed expression in the text; changing one alone would break the link.
    void MontaRelatorio(report::Report& r) override {
        dados_.AddField("TEXTO", DbValue::Kind::Text, 80);
        dados_.Append(DbRow{DbValue("empresa " + edCODEMP->Text() + ", competência " + edREFFN->Text())});
        r.AddDataset(dados_);
        r.master.dataset = "Dados";
        r.master.band.height = 6;
        r.master.band.AddText(0, 0, 150, 5, "[Dados.TEXTO]");
    }

private:
    report::ReportDataset dados_{"Dados"};
};

// A process that closes itself when it ends, as the table download does, its result told in a box.
class TfrProcessoFechaSozinhoTeste : public TfrProcesso_Padrao_VEK {
public:
    explicit TfrProcessoFechaSozinhoTeste(TComponent* owner) : TfrProcesso_Padrao_VEK(owner) { SetCaption("Fecha sozinho"); }

protected:
    // The base finishes first, then the result is told, and the screen closes last, so the runner
    // has to record the box and the ending before its screen goes away.
    void FimProcesso() override {
        TfrProcesso_Padrao_VEK::FimProcesso();
        DlgInfOk(this, "Resultado: 2 tabelas importadas");
        Close();
    }
};

// Registers the three screens and grants the user their rights; a screen without a grant is
// refused on opening, as a test below shows. The helpers run the process with a JSON text and
// return its outcome or its refusal.
class UnattendedRunTest : public test::DbScreenTest {
protected:
    UnattendedRunTest() {
        classes.RegisterUnit(ClassUnit<TfrProcessoValoresTeste>("uProcessoValoresTeste", TClassKind::Process, "Valores"));
        Grant("TfrProcessoValoresTeste", TPermissoes::Todas());
        classes.RegisterUnit(ClassUnit<TfrRelatorioValoresTeste>("uRelatorioValoresTeste", TClassKind::Report, "Valores"));
        Grant("TfrRelatorioValoresTeste", TPermissoes::Todas());
        classes.RegisterUnit(ClassUnit<TfrProcessoFechaSozinhoTeste>("uProcessoFechaSozinhoTeste", TClassKind::Process, "Fecha"));
        Grant("TfrProcessoFechaSozinhoTeste", TPermissoes::Todas());
    }

    // The class is named in lower case, so the lookup must ignore case. "teste" is the label that
    // messages about badly formed JSON would carry.
    TUnattendedOutcome Run(const std::string& values) {
        TUnattendedRun run(*app, TUnattendedRun::ReadParameters(values, "teste"));
        return run.Run("tfrprocessovaloresteste");
    }
    // The message of the run's refusal.
    std::string Refusal(const std::string& values) {
        // A run that is accepted by mistake is recorded as a failure with its values and gives an
        // empty text, so the remaining cases still run.
        try {
            Run(values);
        } catch (const Error& e) {
            return e.what();
        }
        ADD_FAILURE() << "accepted: " << values;
        return {};
    }
};

TEST_F(UnattendedRunTest, EachKindOfControlTakesItsValueAndTheRunHasItsOwnCompanyAndCompetence) {
    struct Case {
        std::string values;
        std::string found;
    };
    // The first case sets company 5 and competence 202511 both in the fields and in the host. In
    // the second, "2;4" is a list and no single company, so the field takes the text while the
    // host stays at 1. In the third, choices not given stay at -1, and the question asked by
    // edConfirmado is answered from "respostas".
    const Case cases[] = {
        {R"({"ckDemitidos": "TRUE", "cbForma": "valor", "rgTipo": "Anual", "referencia": "202511", "cod_empresa": 5})",
         "empresa 5 (host 5), competência 11/2025 (host 202511), demitidos sim, forma 1, tipo 1, confirmado "},
        {R"({"cod_empresa": "2;4", "ckDemitidos": false, "cbForma": 2, "rgTipo": 0, "cod_processo": "15"})",
         "empresa 2;4 (host 1), competência  (host 202603), demitidos não, forma 2, tipo 0, confirmado "},
        {R"({"ckDemitidos": true, "edConfirmado": "7", "respostas": {"Confirma o valor 7?": "Sim"}})",
         "empresa  (host 1), competência  (host 202603), demitidos sim, forma -1, tipo -1, confirmado 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.values);
        const TUnattendedOutcome outcome = Run(c.values);
        EXPECT_TRUE(outcome.Succeeded());
        ASSERT_FALSE(outcome.occurrences.empty());
        // The process writes its line during execution, after any question asked while filling, so
        // it is the last occurrence and not the first.
        EXPECT_EQ(outcome.occurrences.back().texto, c.found);
        // The company and competence of a run are only lent to the host. They and the dialogs must
        // be back afterwards, or the next case would start from this one's values.
        EXPECT_EQ(host.Empresa(), 1) << "the host's company comes back";
        EXPECT_EQ(host.WP_REFERENCIA(), 202603);
        EXPECT_EQ(host.Dialogs(), &dialogs);
    }
    // The answer is written "sim" here and the button is "Sim", so answers match regardless of
    // case, and the occurrence shows the button's own caption. It stands first because the
    // question comes up while the screen is being filled.
    const TUnattendedOutcome answered = Run(R"({"edConfirmado": "7", "respostas": {"Confirma o valor 7?": "sim"}})");
    EXPECT_EQ(answered.occurrences.front().texto, "Confirma o valor 7? [Sim]") << "the answer is in the occurrences";
    EXPECT_TRUE(app->OpenForms().empty()) << "the screen goes with the run";
}

TEST_F(UnattendedRunTest, AValueAControlCannotTakeIsRefusedNamingIt) {
    struct Case {
        std::string values;
        std::string refusal;
    };
    // The refusals arise at different stages: a value that does not fit its control, a disabled
    // field, a field's own rule, and a question answered with no, without an answer or with an
    // answer of the wrong type. On choices by position, cbForma has three items, so 2 is the last
    // valid position and 3 is refused.
    const Case cases[] = {
        {R"({"cbForma": "Fixo"})", "\"cbForma\" não tem o item \"Fixo\""},
        {R"({"cbForma": 3})", "\"cbForma\" não tem o item 3 (tem 3, contados de 0: \"Percentual\", \"Valor\", \"Percentual proporcional\")"},
        {R"({"ckDemitidos": "sim"})", "\"ckDemitidos\" espera true ou false, não \"sim\""},
        {R"({"rgTipo": true})", "\"rgTipo\" espera o texto de um item ou sua posição a partir de 0, não true"},
        // every mistake of the values at once, nothing typed
        {R"({"cbForma": "Fixo", "edNaoHa": 1, "ckDemitidos": 2})",
         "\"cbForma\" não tem o item \"Fixo\" (itens: \"Percentual\", \"Valor\", \"Percentual proporcional\")\n  - \"edNaoHa\" "
         "não é um valor desta classe\n  - \"ckDemitidos\" espera true ou false, não 2"},
        {R"({"edDesligado": "1"})", "O valor de \"edDesligado\" não pôde ser informado: edDesligado está desabilitado"},
        {R"({"edReferencia": "13/2025"})", "\"edReferencia\" espera uma competência AAAAMM ou \"MM/AAAA\", não \"13/2025\""},
        // a date of its kind that the field itself refuses, with the field's own words (05/12/2026 is a Saturday)
        {R"({"edPagamento": "05/12/2026"})",
         "\"edPagamento\" recusou o valor \"05/12/2026\": Data inválida! Informe um dia de segunda a sexta-feira."},
        {R"({"edConfirmado": "7", "respostas": {"Confirma o valor 7?": "Não"}})",
         "\"edConfirmado\" recusou o valor \"7\": Confirma o valor 7? [Não]"},
        {R"({"edConfirmado": "7"})",
         "Pergunta sem resposta nos parâmetros ao informar \"edConfirmado\": \"Confirma o valor 7?\""},
        {R"({"edConfirmado": "7", "respostas": {"Confirma o valor 7?": 1}})",
         "\"respostas\" (Respostas às perguntas da tela: {\"pergunta como aparece\": \"botão\"}) espera um objeto {\"pergunta como "
         "aparece\": \"botão\"}, não {\"Confirma o valor 7?\":1}"},
        {R"({"respostas": "Sim"})", "\"respostas\" deve ser um objeto: {\"pergunta como aparece\": \"botão\"}"},
        {R"({"edCODEMP": null})", "\"edCODEMP\" espera um texto, não null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.values);
        // Only a part of the message is compared, so a case can state the part that matters and
        // leave out the surrounding text.
        EXPECT_THAT(Refusal(c.values), ::testing::HasSubstr(c.refusal));
        // A refusal must clean up like a finished run: the form is closed and the host has its own
        // dialogs back, even when the refusal came in the middle of the filling.
        EXPECT_TRUE(app->OpenForms().empty());
        EXPECT_EQ(host.Dialogs(), &dialogs);
    }
}

// A process gone with its own close at its end still tells the run how it ended and what it said.
TEST_F(UnattendedRunTest, AProcessThatClosesItselfKeepsItsOutcome) {
    // No values are given, so the outcome depends only on what the process itself does.
    TUnattendedRun run(*app, TUnattendedRun::ReadParameters("{}", "teste"));
    const TUnattendedOutcome outcome = run.Run("TfrProcessoFechaSozinhoTeste");
    // The runner must notice that its form is gone and give no pointer to it; the outcome
    // therefore has to be held by the runner and not read from the screen at the end.
    EXPECT_EQ(run.Screen(), nullptr) << "the screen closed itself";
    EXPECT_TRUE(outcome.Succeeded());
    // An information box has nothing to decide, so it needs no entry in "respostas"; its text
    // becomes an occurrence without a button after it.
    ASSERT_EQ(outcome.occurrences.size(), 1u);
    EXPECT_EQ(outcome.occurrences.front().texto, "Resultado: 2 tabelas importadas");
}

// A task that drives a register opens and fills it through the runner and goes on itself; the
// register's rights are the user's.
TEST_F(UnattendedRunTest, AScreenThatIsNoProcessIsOpenedAndFilledForTheTaskToGoOn) {
    // Registered without a grant, so the first attempt to open it must fail on the user's rights,
    // before any value is typed.
    classes.RegisterUnit(ClassUnit<test::TfrCadMensagemTeste>("uCadMensagemTeste", TClassKind::Screen, "Cadastro de mensagens"));
    const ordered_json values = ordered_json::parse(R"({"edCODMEN": 12, "edDESCMEN": "Feliz aniversário", "mmTXTMEN": "Parabéns!"})");
    try {
        TUnattendedRun run(*app, values);
        run.Open("TfrCadMensagemTeste");
        ADD_FAILURE() << "opened without a right";
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "O usuário 7 (Ana) não tem direito de abrir TfrCadMensagemTeste (Cadastro de mensagens) na empresa 1");
    }
    // Inclusion and consultation are enough here, since the test adds one record and changes none.
    Grant("TfrCadMensagemTeste", TPermissoes{TPrivilegio::Inclusao, TPrivilegio::Consulta});
    {
        // The block ends the runner's life before the database and the list of open forms are
        // checked. Within it the order is open, then fill, then use of the screen.
        TUnattendedRun run(*app, values);
        run.Open("TfrCadMensagemTeste");
        run.Fill();
        FormDriver d(*run.Screen());
        EXPECT_EQ(d.Text("mmTXTMEN"), "Parabéns!");
        // Execute is refused for a class registered as a plain screen, but the form stays open and
        // filled, so the click on spOK below can still save the record.
        try {
            run.Execute();
            ADD_FAILURE() << "a register ran as a process";
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()), "A tela TfrCadMensagemTeste não é um processo: não há o que executar");
        }
        d.Click("spOK");
    }
    // Reads the saved record back from the table, which shows that the filled values passed
    // through the register's own saving and were not merely shown on the screen.
    EXPECT_EQ(db.QueryValue("select BDDESCMEN || '/' || BDTXTMEN from KPX_BASE_TMENSAGENS where BDCODMEN = 12").AsString(),
              "Feliz aniversário/Parabéns!");
    EXPECT_TRUE(app->OpenForms().empty());
}

// A report run by a task writes its PDF into the task's folder, with no dialog, the competence
// typed into its competence field; a button it lacks, or no folder, is told.
TEST_F(UnattendedRunTest, AReportWritesItsPdfIntoTheTasksFolder) {
    // The report asks for a company, so one is created, with its name recorded from 202001 on,
    // earlier than the 202511 the report is run for.
    db.Execute("insert into TEMPRESAS (BDCODEMP) values (1)");
    db.Insert("TEMPRESAS_REF", {{"BDCODEMP", 1}, {"BDREFEMP", 202001}, {"BDNOMEMP", "Empresa de teste"}});
    const std::filesystem::path pasta = test::MakeTempFolder();
    // The first two values carry the task's general names, not those of controls; the runner must
    // bring them into the report's company and competence fields.
    ordered_json values{{"cod_empresa", 1}, {"referencia", 202511}, {"diretorio_rel", pasta.string()}};
    {
        TUnattendedRun run(*app, values);
        const TUnattendedOutcome outcome = run.Run("TfrRelatorioValoresTeste");
        EXPECT_TRUE(outcome.Succeeded());
        // The name comes from the report's export name, "Valores_" plus the company typed, and the
        // folder from the task's values: company 1 gives Valores_1.pdf.
        const std::string arquivo = (pasta / "Valores_1.pdf").string();
        EXPECT_EQ(outcome.arquivos, std::vector<std::string>{arquivo});
        ASSERT_FALSE(outcome.occurrences.empty());
        EXPECT_EQ(outcome.occurrences.back().texto, "Arquivo gerado: " + arquivo);
        // Reads the text out of the finished PDF, so the check covers the way from the JSON number
        // 202511, through the field, to "11/2025" on the page.
        EXPECT_NE(test::PdfText(arquivo).find("empresa 1, competência 11/2025"), std::string::npos) << test::PdfText(arquivo);
        try {
            run.Press("spImprimir");
            ADD_FAILURE() << "pressed a button the report lacks";
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()), "O relatório TfrRelatorioValoresTeste não tem o botão \"spImprimir\"");
        }
    }
    // The same run without a folder. It is the report that complains, not the check of the values,
    // so the result is an outcome with one error and no file, and no exception is thrown.
    values.erase("diretorio_rel");
    TUnattendedRun run(*app, values);
    const TUnattendedOutcome semPasta = run.Run("TfrRelatorioValoresTeste");
    EXPECT_FALSE(semPasta.concluded);
    EXPECT_TRUE(semPasta.arquivos.empty());
    ASSERT_EQ(semPasta.Count(TTipoInconsistencia::Erro), 1);
    EXPECT_EQ(semPasta.occurrences.back().texto, "Informe a pasta de exportação!");
    // Confirms that the scripted dialogs have been used up; the missing folder was told through
    // the outcome's occurrences.
    dialogs.VerifyAllShown();
    std::filesystem::remove_all(pasta);
}

TEST_F(UnattendedRunTest, TheTextOfTheValuesIsReadAsJsonAndItsMistakePlaced) {
    EXPECT_EQ(TUnattendedRun::ReadParameters("{\"a\": 1, \"b\": \"x\"}", "t").dump(), "{\"a\":1,\"b\":\"x\"}")
        << "the order of the text is kept";
    struct Case {
        std::string text;
        std::string refusal;
    };
    // Positions count from 1 and follow the line breaks in the text. In the second case the third
    // line is two blanks, "b" in columns 3 to 5, a blank, and then the 2 in column 7, where a
    // colon was due. The third text is valid JSON but no object, so it gets a message of its own
    // without a position.
    const Case cases[] = {
        {"", "tarefa 3: o conteúdo não é JSON válido (linha 1, coluna 1)"},
        {"{\"a\": 1,\n\n  \"b\" 2}", "tarefa 3: o conteúdo não é JSON válido (linha 3, coluna 7)"},
        {"\"a\"", "tarefa 3: os parâmetros devem ser um objeto JSON ({\"nome\": valor, ...})"},
    };
    for (const Case& c : cases) {
        try {
            TUnattendedRun::ReadParameters(c.text, "tarefa 3");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()), c.refusal);
        }
    }
}

}  // namespace
}  // namespace
}  // namespace pm
