// The normal payroll's worksheet driven as a clerk drives it: one verba for every employee of a
// company, with the stored entries asked about, hours summed as a clock sums them, and the
// employees admitted after the date moved or told.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PlanilhaTestHost.h"
#include "entries/TfrPlanilhaLancamentos.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "platform/vekcontrols/TfrSimples_VEK.h"

namespace pm::test {
namespace {

class PlanilhaNormalTest : public PlanilhaTest {
protected:
    // Verba 40 on 05/03/2026 for every employee of company 1, reference 2,00.
    void Digita(FormDriver& d, const char* colaborador = "", const char* referencia = "2,00") {
        // An empty employee makes the run cover the whole company. The date is typed as bare
        // digits, day, month and year, so 05032026 is 05/03/2026.
        d.Fill("edCODEMP", "1").Fill("edCODCOL", colaborador).Fill("edDATALANC", "05032026");
        d.Fill("edCODVERBA", "40").Fill("edREFLANC", referencia);
    }
};

// Repeats one run for each way of answering, over the same two stored entries, and compares what
// each employee is left with.
TEST_F(PlanilhaNormalTest, EachAnswerToTheStoredEntriesOfARunOverTheCompany) {
    struct Caso {
        const char* nome;
        std::vector<int> respostas;  // one per question asked, in employee order
        const char* ana;             // employee 11 held 3,00
        const char* bruno;           // employee 12 held 1,00
        bool cancelou;
    };
    // The typed reference is 2,00. Adding gives Ana 3 + 2 = 5 and Bruno 1 + 2 = 3, replacing gives
    // 2 to either, and ignoring leaves 3 and 1. An answer for all settles the rest of the run, so
    // those cases list a single answer. Cancelling leaves the stored values as they were.
    const Caso casos[] = {
        {"somar, depois substituir", {mrYes, mrNo}, "05/03 5.0000 0.0000", "05/03 2.0000 0.0000", false},
        {"ignorar pergunta outra vez", {mrIgnore, mrYes}, "05/03 3.0000 0.0000", "05/03 3.0000 0.0000", false},
        {"somar todos", {mrYesToAll}, "05/03 5.0000 0.0000", "05/03 3.0000 0.0000", false},
        {"substituir todos", {mrNoToAll}, "05/03 2.0000 0.0000", "05/03 2.0000 0.0000", false},
        {"ignorar todos", {mrAbort}, "05/03 3.0000 0.0000", "05/03 1.0000 0.0000", false},
        {"cancelar", {mrCancel}, "05/03 3.0000 0.0000", "05/03 1.0000 0.0000", true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Each case must start from the same two rows and an empty log, or the sums and the log
        // count would carry over.
        db.Execute("delete from KPXF_EMP_TPLANLANC");
        db.Execute("delete from TLOG_EVENTOS");
        Armazena(11, "3");
        Armazena(12, "1");
        FormDriver d(Abre(kNormal));
        Digita(d);
        const std::string perguntas[] = {Pergunta(11, "Ana Souza", "com a referência 3,00"),
                                         Pergunta(12, "Bruno Lima", "com a referência 1,00")};
        // Announces as many questions as there are answers. Employees 13 and 14 have nothing
        // stored and are never asked about.
        for (size_t i = 0; i < caso.respostas.size(); ++i)
            dialogs.Expect(TMsgDlgType::mtConfirmation, perguntas[i], caso.respostas[i]);
        // The list of those admitted too late is expected in every case, the cancelled one
        // included.
        dialogs.ExpectList({kAdmitidoDepois});
        dialogs.Expect(TMsgDlgType::mtInformation, caso.cancelou ? "Processo cancelado pelo usuário!" : kSucesso);
        d.Click("spOK");
        dialogs.VerifyAllShown();
        const std::vector<std::string>& botoes = dialogs.History().front().buttons;
        EXPECT_THAT(botoes, ::testing::ElementsAre("Somar", "Substituir", "Ignorar", "Somar todos", "Substituir todos",
                                                   "Ignorar todos", "Cancelar"));

        EXPECT_EQ(Linha(11), caso.ana);
        EXPECT_EQ(Linha(12), caso.bruno);
        EXPECT_EQ(Linha(13), caso.cancelou ? "" : "05/03 2.0000 0.0000") << "a new row";
        EXPECT_EQ(Linha(14), caso.cancelou ? "" : "10/03 2.0000 0.0000") << "admitted on the 10th: his entry moves there";
        EXPECT_EQ(Linha(15), "") << "admitted in April: listed, nothing written";
        // One company means one audit entry, however many employees were written; a cancelled run
        // leaves none.
        EXPECT_EQ(db.QueryValue("select count(*) from TLOG_EVENTOS").AsInt32(), caso.cancelou ? 0 : 1);
        d.Close();
    }
}

// Just employee 12 has an entry beforehand, so he is the one under changed, while 11, 13 and 14
// are under inserted. Employee 15, admitted after the month, appears in neither.
TEST_F(PlanilhaNormalTest, TheAuditEntryOfTheCompanyListsWhomTheRunInsertedAndChanged) {
    Armazena(12, "1");
    FormDriver d(Abre(kNormal));
    Digita(d);
    dialogs.Expect(TMsgDlgType::mtConfirmation, Pergunta(12, "Bruno Lima", "com a referência 1,00"), mrYes);
    dialogs.ExpectList({kAdmitidoDepois});
    dialogs.Expect(TMsgDlgType::mtInformation, kSucesso);
    d.Click("spOK");
    EXPECT_EQ(Log(1),
              "Colaborador(es) [Incluidos]: 11, 13, 14\nColaborador(es) [Alterados]: 12\n"
              "Data de lançamento: 05/03/2026\nVerba: 40 - Horas extras 50%\nReferência: 2,00\nValor: 0,00\n"
              "Zerar verba: Não\nSindicato: Todos\nClasse: Todos");
    EXPECT_EQ(db.QueryValue("select BDTIPOACAO from TLOG_EVENTOS").AsInt32(), 4);
    EXPECT_EQ(db.QueryValue("select BDDADOSPRINCIPAIS from TLOG_EVENTOS").AsString(), "BDCODEMP=1");
    // Joins four columns with slashes so that one comparison covers them; the filter on employee
    // 13 keeps the list to a single row. The third part, 202603, is the month of the date typed.
    EXPECT_EQ(db.QueryValue("select list(BDORIGEMLANC || '/' || BDCODTIPO || '/' || BDCOMPLANC || '/' || BDCONTRCOL) "
                            "from KPXF_EMP_TPLANLANC where BDCODCOL = 13")
                  .AsString(),
              "7/1/202603/0");
}

// Adds a typed reference to a stored one for an hourly verba and for one that is not, and checks
// the shorter set of buttons on the way.
TEST_F(PlanilhaNormalTest, OneEmployeeIsAskedWithFourButtonsAndHoursAddAsAClock) {
    // The company keeps references in hours as hours and minutes; verba 40 is paid by the hour.
    db.Insert("KPXF_BASE_TEMPCALC", {{"BDCODEMP", 1}, {"BDREFEMP", 202001}, {"BDREFHOREMP", "TRUE"}});
    struct Caso {
        int verba;
        const char* descricao;
        const char* armazenada;
        const char* digitada;
        const char* gravada;
    };
    // 07:30 + 01:45 is 09:15; verba 10 is not paid by the hour: 1,30 + 0,45 = 1,75.
    for (const Caso& caso : {Caso{40, "Horas extras 50%", "7,30", "01:45", "9,15"},
                             Caso{10, "Comissões", "1,30", "0,45", "1,75"}}) {
        // Hours are stored with the minutes as decimals, so 7,30 is seven and a half hours. Added
        // as plain numbers, 7,30 and 1,45 would give 8,75; carrying at 60 minutes gives 9,15.
        // Verba 10 does use the plain sum.
        SCOPED_TRACE(caso.verba);
        db.Execute("delete from KPXF_EMP_TPLANLANC");
        // Inserted directly rather than through Armazena because the verba varies and the origin
        // must be 8, which the question words as "a partir do cartão ponto".
        db.Insert("KPXF_EMP_TPLANLANC", {{"BDCODEMP", 1}, {"BDCODCOL", 11}, {"BDCODVER", caso.verba},
                                          {"BDDATALANC", TDateTime_VEK::FromYmd(2026, 3, 5)}, {"BDCOMPLANC", 202603},
                                          {"BDREFLANC", Currency::Parse(caso.armazenada)}, {"BDVALLANC", Currency()},
                                          {"BDORIGEMLANC", 8}});
        FormDriver d(Abre(kNormal));
        d.Fill("edCODEMP", "1").Fill("edCODCOL", "11").Fill("edDATALANC", "05032026");
        d.Fill("edCODVERBA", std::to_string(caso.verba)).Fill("edREFLANC", caso.digitada);
        // For an hourly verba the field keeps showing the reference with a colon, as typed.
        if (caso.verba == 40) {
            EXPECT_EQ(d.Text("edREFLANC"), "01:45");
        }
        dialogs.Expect(TMsgDlgType::mtConfirmation,
                       "O colaborador 11 - Ana Souza\nda empresa 1 - Alfa Comércio Ltda\njá possui a verba " +
                           std::to_string(caso.verba) + " - " + caso.descricao + " lançada no dia 05/03/2026 " +
                           "com a referência " + caso.armazenada + "\na partir do cartão ponto\n\nO que fazer?",
                       mrYes);
        dialogs.Expect(TMsgDlgType::mtInformation, kSucesso);
        d.Click("spOK");
        // With one employee there is no rest of the run to decide for, so the three answers for
        // all are absent.
        EXPECT_THAT(dialogs.History().front().buttons, ::testing::ElementsAre("Somar", "Substituir", "Ignorar", "Cancelar"));
        EXPECT_EQ(db.QueryValue("select BDREFLANC from KPXF_EMP_TPLANLANC where BDCODCOL = 11").AsString(),
                  caso.gravada);
        d.Close();
    }
}

}  // namespace
}  // namespace pm::test

namespace pm::test {
namespace {

// The stored entry is dated before the admission on 10/03. The test shows first how the date field
// treats that employee alone, then what a run over the company does with his row.
TEST_F(PlanilhaNormalTest, AStoredEntryOfAnEmployeeAdmittedLaterInTheMonthMovesToTheAdmission) {
    Armazena(14, "3");
    FormDriver d(Abre(kNormal));
    d.Fill("edCODEMP", "1").Fill("edCODCOL", "14");
    // Typed alone, the date before his admission is refused as soon as it is left.
    dialogs.Expect(TMsgDlgType::mtWarning, "A data de lançamento não pode ser menor que a data de admissão");
    d.Fill("edDATALANC", "05032026");
    dialogs.VerifyAllShown();
    EXPECT_EQ(d.FocusedName(), "edDATALANC");
    // Leaves the refused date backwards so that the employee can be emptied. No further warning is
    // expected on the way.
    d.ShiftTab();
    // With no employee given, the same date is accepted, as the run now covers the company and
    // deals with admissions one by one.
    d.Fill("edCODCOL", "").Fill("edDATALANC", "05032026").Fill("edCODVERBA", "40").Fill("edREFLANC", "2,00");
    dialogs.Expect(TMsgDlgType::mtConfirmation, Pergunta(14, "Diego Rocha", "com a referência 3,00"), mrYesToAll);
    dialogs.ExpectList({kAdmitidoDepois});
    dialogs.Expect(TMsgDlgType::mtInformation, kSucesso);
    d.Click("spOK");
    // 3 + 2 = 5, dated on the day of the admission instead of the 5th.
    EXPECT_EQ(Linha(14), "10/03 5.0000 0.0000") << "the stored row itself, summed and moved; no second row";
}

TEST_F(PlanilhaNormalTest, AFailingCompanyWritesNothingOfItAndReportsNoSuccess) {
    // The exception must exist before the trigger that names it can be created.
    db.Execute("create exception E_PLANILHA_BLOQUEADA 'Colaborador bloqueado'");
    db.Execute(
        "create trigger TR_PLANILHA_BLOQUEADA for KPXF_EMP_TPLANLANC before insert as begin "
        "if (new.BDCODCOL = 13) then exception E_PLANILHA_BLOQUEADA; end");
    // Employees 11, 12, 13 and 14 would all get a new row, but the trigger refuses 13. Since the
    // count at the end must be 0, the rows of the others have to be undone with his.
    FormDriver d(Abre(kNormal));
    Digita(d);
    // The column number in the detail is a position within the trigger's text above, so rewording
    // that text changes this message as well.
    dialogs.Expect(TMsgDlgType::mtError,
                   "Os lançamentos da empresa 1 não foram gravados: Erro do banco de dados (detalhe: exception 1; "
                   "E_PLANILHA_BLOQUEADA; Colaborador bloqueado; At trigger 'TR_PLANILHA_BLOQUEADA' line: 1, col: 112)");
    // The list of late admissions still follows the error, but no success message is announced.
    dialogs.ExpectList({kAdmitidoDepois});
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_TPLANLANC").AsInt32(), 0)
        << "the company lands whole or not at all";
    EXPECT_EQ(Log(1), "");
}

// Employee 16 left on 02/03 and the entry is dated 05/03. The run tells the clerk and goes on
// without a question, so the row is written.
TEST_F(PlanilhaNormalTest, TheTerminationOfTheOneEmployeeTypedIsOnlyANotice) {
    FormDriver d(Abre(kNormal));
    d.Fill("edCODEMP", "2").Fill("edCODCOL", "16").Fill("edDATALANC", "05032026");
    d.Fill("edCODVERBA", "40").Fill("edREFLANC", "2,00");
    dialogs.Expect(TMsgDlgType::mtInformation, "A data do lançamento é posterior a data da rescisão (02/03/2026).");
    dialogs.Expect(TMsgDlgType::mtInformation, kSucesso);
    d.Click("spOK");
    EXPECT_EQ(Linha(16), "05/03 2.0000 0.0000");
    // A run for one employee starts its audit text with a bare "[Incluido]", without the list of
    // codes that a run over the company gives.
    EXPECT_EQ(Log(2), "[Incluido]\nData de lançamento: 05/03/2026\nVerba: 40 - Horas extras 50%\nReferência: 2,00\n"
                      "Valor: 0,00\nZerar verba: Não\nSindicato: Todos\nClasse: Todos");
}

// Types five verbas one after another into the same worksheet and looks at the message, the text
// kept, the field's error state and where the focus ends.
TEST_F(PlanilhaNormalTest, WhatTheVerbaFieldDoesWithTheVerbasThatHaveRulesOfTheirOwn) {
    const std::string pensao =
        "^Para que os dados de pensão alimentícia sejam enviadas corretamente para a DIRF/eSocial, os valores e as "
        "informações do beneficiários devem ser lançados no menu:\n^Lançamento da pensão: ^Lançamentos/diversos/"
        "pensão alimentícia;\n^Cadastro beneficiário: ^Cadastros/beneficiários de pensão alimentícia;";
    struct Caso {
        const char* verba;
        TMsgDlgType tipo;
        std::string mensagem;  // empty: none
        const char* fica;      // what the field keeps
        bool inconsistente;
    };
    // Three outcomes are told apart: cleared without an error (61), kept and accepted with or
    // without a notice (60 and 200), and kept but marked inconsistent after a warning (400 and
    // 300).
    const Caso casos[] = {
        {"61", TMsgDlgType::mtInformation, "", "", false},  // consigned loan: cleared without a word
        {"60", TMsgDlgType::mtInformation, pensao, "60", false},
        {"400", TMsgDlgType::mtWarning,
         "Verba com classificação de salário família não pode ser lançada pela planilha de lançamentos.", "400", true},
        {"300", TMsgDlgType::mtWarning,
         "A verba 300 não pode ser lançada por esta planilha: escolha uma verba das classificações 0, 7, 9.001, "
         "9.050.0, 9.050.1, 9.002.1.",
         "300", true},
        {"200", TMsgDlgType::mtInformation, "", "200", false},
    };
    FormDriver d(Abre(kNormal));
    d.Fill("edCODEMP", "1").Fill("edCODCOL", "11").Fill("edDATALANC", "05032026");
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.verba);
        // A case without a message announces nothing.
        if (!caso.mensagem.empty()) dialogs.Expect(caso.tipo, caso.mensagem);
        d.Fill("edCODVERBA", caso.verba);
        dialogs.VerifyAllShown();
        EXPECT_EQ(d.Text("edCODVERBA"), caso.fica);
        EXPECT_EQ(d.Get<TEdit>("edCODVERBA").Inconsistente(), caso.inconsistente);
        // The focus stays in the field when the verba was refused or cleared, and has moved on
        // when it was accepted. Verba 61 is the case that needs the second condition: it leaves no
        // error, yet the field is empty.
        EXPECT_EQ(d.FocusedName() == "edCODVERBA", caso.inconsistente || std::string(caso.fica).empty());
    }
    // A refused verba does not run.
    dialogs.Expect(TMsgDlgType::mtWarning,
                   "Verba com classificação de salário família não pode ser lançada pela planilha de lançamentos.");
    // The last case left 200 in the field, so 400 is a new value and warns once more. OK then adds
    // its own message instead of running.
    d.Fill("edCODVERBA", "400");
    dialogs.Expect(TMsgDlgType::mtInformation, "Verba inválida: corrija o código da verba.");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_TPLANLANC").AsInt32(), 0);
}

// The absence entry a "Sim" would open, as the installation that has it registers it: what it was
// handed, and it closes as the person closes it.
struct TLancamentoFaltasVisto {
    // Counts the openings, so that a screen opened twice for one answer would show.
    int aberturas = 0;
    std::string empresa, colaborador;
};
// Global for the same reason as any record of a screen the loader creates: the test has no
// instance to ask. Nothing resets it, so the count of one relies on a single test opening this
// screen.
TLancamentoFaltasVisto gFaltas;
class TfrLancamentoFaltas : public TfrSimples_VEK {
public:
    using TfrSimples_VEK::TfrSimples_VEK;
    // Notes the first two items of the list, company and employee, which show whom the absence
    // entry was opened for.
    void SetListaObj(const TListaObj& lista) override {
        TfrSimples_VEK::SetListaObj(lista);
        ++gFaltas.aberturas;
        if (const auto* e = lista.As<TEdit>(0)) gFaltas.empresa = e->Text();
        if (const auto* c = lista.As<TEdit>(1)) gFaltas.colaborador = c->Text();
    }
};

// The absence question's "Sim" opens the absence entry: it is asked only where the installation
// has that screen. Without it an absence verba is a plain entry and the audit entry records no
// answer; with it, "Sim" opens it on the employee and empties the verba when it closes, "Não"
// goes on as a plain entry and the answer goes into the audit entry.
TEST_F(PlanilhaNormalTest, TheAbsenceQuestionIsAskedOnlyWhereTheAbsenceEntryExists) {
    // The text is needed twice, for the answer yes and for the answer no.
    const char* pergunta =
        "Atenção!\n\n^Deseja que esta falta seja considerada para a perda do período aquisitivo de férias e/ou dos avos "
        "do 13º salário do colaborador?\n\nPara que as faltas sejam corretamente registradas e impactem os avos de "
        "férias e do 13º salário, é necessário realizar o lançamento por meio da opção \"^Lançamento de Faltas\". "
        "\n\n^Deseja abrir o lançamento agora?";
    {
        // The absence screen is not registered at this point, so verba 50 goes through like any
        // other and the audit text ends at the class line.
        FormDriver d(Abre(kNormal));
        d.Fill("edCODEMP", "1").Fill("edCODCOL", "11").Fill("edDATALANC", "05032026").Fill("edCODVERBA", "50");
        EXPECT_TRUE(dialogs.History().empty()) << "no question that leads nowhere";
        EXPECT_EQ(d.Text("edCODVERBA"), "50");
        d.Fill("edREFLANC", "1");
        dialogs.Expect(TMsgDlgType::mtInformation, kSucesso);
        d.Click("spOK");
        dialogs.VerifyAllShown();
        EXPECT_THAT(Log(1), ::testing::EndsWith("\nClasse: Todos"));
        d.Close();
    }
    // Registration comes after the first worksheet has closed, so the worksheet opened next is the
    // one that finds the screen. The permission is granted as well.
    classes.RegisterUnit(TPackageUnit{
        "uLancamentoFaltasTeste",
        TRegisteredClass{"TfrLancamentoFaltas", TClassKind::Screen, "Lançamento de faltas",
                         [](TComponent* owner) { return TOwnedPtr<TComponent>(new TfrLancamentoFaltas(owner)); }, {}, {}}});
    Grant("TfrLancamentoFaltas", TPermissoes::Todas());
    // Empties the entries and the log of the first part, so the same verba and date raise no
    // question about a stored entry and Log(1) reads the second run.
    db.Execute("delete from KPXF_EMP_TPLANLANC");
    db.Execute("delete from TLOG_EVENTOS");
    FormDriver d(Abre(kNormal));
    d.Fill("edCODEMP", "1").Fill("edCODCOL", "11").Fill("edDATALANC", "05032026");
    dialogs.Expect(TMsgDlgType::mtConfirmation, pergunta, mrYes);
    d.Fill("edCODVERBA", "50");
    dialogs.VerifyAllShown();
    EXPECT_EQ(gFaltas.aberturas, 1);
    EXPECT_EQ(gFaltas.empresa, "1");
    EXPECT_EQ(gFaltas.colaborador, "11");
    TForm* faltas = app->FindOpenForm("TfrLancamentoFaltas");
    ASSERT_NE(faltas, nullptr);
    // The verba is emptied on the closing of the absence entry. Messages are processed afterwards
    // so that the worksheet has reacted before its field is read.
    faltas->Close();
    app->ProcessMessages();
    EXPECT_EQ(d.Text("edCODVERBA"), "") << "the absence went to its own entry";
    EXPECT_EQ(d.FocusedName(), "edCODVERBA");
    // Typing the verba again asks again; an earlier yes is not remembered. With no the field keeps
    // 50 and the run goes on.
    dialogs.Expect(TMsgDlgType::mtConfirmation, pergunta, mrNo);
    d.Fill("edCODVERBA", "50").Fill("edREFLANC", "1");
    dialogs.Expect(TMsgDlgType::mtInformation, kSucesso);
    d.Click("spOK");
    dialogs.VerifyAllShown();
    // The answer is the last line of the audit text, after the class line that ended it in the
    // first part.
    EXPECT_THAT(Log(1), ::testing::EndsWith(
                            "\nDeseja que essa falta seja contabilizada para perca de avos de férias do colaborador? : Não"));
}

// Ticks the box, makes the reference non-zero and then zero again, and at last stores an entry
// with the box ticked.
TEST_F(PlanilhaNormalTest, ZerarVerbaIsOfferedOnlyWhileReferenceAndValueAreZero) {
    FormDriver d(Abre(kNormal));
    d.Fill("edCODEMP", "1").Fill("edCODCOL", "11").Fill("edDATALANC", "05032026").Fill("edCODVERBA", "40");
    EXPECT_TRUE(d.Enabled("ckZerarVerba"));
    d.Check("ckZerarVerba", true);
    d.Fill("edREFLANC", "2");
    // A reference of 2 does two things to the box: it is disabled and loses its tick, so a hidden
    // tick cannot go into the entry.
    EXPECT_FALSE(d.Enabled("ckZerarVerba"));
    EXPECT_FALSE(d.Checked("ckZerarVerba"));
    d.Fill("edREFLANC", "0").Fill("edVALLANC", "0");
    EXPECT_TRUE(d.Enabled("ckZerarVerba"));
    // Going back to zero offers the box again but does not bring the tick back; it has to be set
    // anew.
    EXPECT_FALSE(d.Checked("ckZerarVerba"));
    d.Check("ckZerarVerba", true);
    dialogs.Expect(TMsgDlgType::mtInformation, kSucesso);
    d.Click("spOK");
    EXPECT_EQ(db.QueryValue("select BDZERARVERBA from KPXF_EMP_TPLANLANC where BDCODCOL = 11").AsString(), "TRUE");
}

TEST_F(PlanilhaNormalTest, WhatARunRefusesBeforeItStarts) {
    struct Caso {
        const char* empresa;
        const char* data;
        const char* verba;
        const char* referencia;
        TMsgDlgType tipo;
        const char* mensagem;
    };
    // Each row leaves out one required field and fills the others, so the message can come from
    // that field alone. No employee is typed, which is not among the things refused.
    const Caso casos[] = {
        {"", "05032026", "40", "1", TMsgDlgType::mtInformation, "Informe a empresa"},
        {"1", "05032026", "", "1", TMsgDlgType::mtInformation, "Informe o código da verba"},
        {"1", "", "40", "1", TMsgDlgType::mtInformation, "Informe a data do lançamento"},
    };
    // A fresh worksheet for each case keeps the fields of the previous one out of it.
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.mensagem);
        FormDriver d(Abre(kNormal));
        d.Fill("edCODEMP", caso.empresa).Fill("edDATALANC", caso.data).Fill("edCODVERBA", caso.verba);
        d.Fill("edREFLANC", caso.referencia);
        dialogs.Expect(caso.tipo, caso.mensagem);
        d.Click("spOK");
        dialogs.VerifyAllShown();
        d.Close();
    }
    {
        // Typed and not left: the edit's own check has not run.
        FormDriver d(Abre(kNormal));
        // Type is used for the reference instead of Fill so that the field is not left. With its
        // two commas the text is not a number, and it is the run that has to notice and put the
        // focus back on the field.
        d.Fill("edCODEMP", "1").Fill("edDATALANC", "05032026").Fill("edCODVERBA", "40").Type("edREFLANC", "2,0,0");
        dialogs.Expect(TMsgDlgType::mtInformation, "Referência inválida.");
        d.Click("spOK");
        dialogs.VerifyAllShown();
        EXPECT_EQ(d.FocusedName(), "edREFLANC");
    }
    // Checked once after all the cases: none of the refused runs may have left a row behind.
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_TPLANLANC").AsInt32(), 0);
}

// Freezes the employee, switches the increment on and runs four times with the same date, verba
// and reference.
TEST_F(PlanilhaNormalTest, TheIncrementMovesTheFrozenEmployeeToTheNextOneAfterEachRun) {
    // Fixes the month that decides who is in the list of employees, here March 2026.
    host.SetRefMicro(202603);
    FormDriver d(Abre(kNormal));
    d.Fill("edCODEMP", "1");
    // The increment is offered once an employee is frozen, so the click on the label has to come
    // first.
    EXPECT_FALSE(d.Enabled("spIncrementarColaborador"));
    d.Click("lbCODCOLCON");
    EXPECT_EQ(d.Text("edCODCOL"), "11") << "frozen on the company's first employee";
    EXPECT_EQ(d.FocusedName(), "edDATALANC");
    d.Click("spIncrementarColaborador");
    // On 31/03 the four employees have all been admitted, so no entry is moved and no list of late
    // admissions is expected.
    d.Fill("edDATALANC", "31032026").Fill("edCODVERBA", "40").Fill("edREFLANC", "1");
    // Elisa, admitted in April, is not in the list of March; at its end the field keeps the last.
    for (const char* seguinte : {"12", "13", "14", "14"}) {
        // The employees written are 11, 12, 13 and 14, and the field shows 12, 13, 14 and 14 after
        // each. The last run has no next employee, so the field stays on 14.
        dialogs.Expect(TMsgDlgType::mtInformation, kSucesso);
        d.Click("spOK");
        EXPECT_EQ(d.Text("edCODCOL"), seguinte);
    }
    EXPECT_EQ(Linha(11), "31/03 1.0000 0.0000");
    EXPECT_EQ(Linha(14), "31/03 1.0000 0.0000");
}

}  // namespace
}  // namespace pm::test


namespace pm::test {
namespace {

// Runs over two companies at once while an import is under way, with one entry already stored for
// employee 11.
TEST_F(PlanilhaNormalTest, SeveralCompaniesGetOneAuditEntryEachAndAnImportReplacesWithoutAsking) {
    Armazena(11, "3");
    // Set before the worksheet is opened. The effect shows below: the stored 3 becomes 2, as with
    // the answer that replaces, but without the question.
    host.SetEstaImportandoConcorrentes(true);
    TForm& tela = Abre(kNormal);
    // What the companies' multi-selection (F11) leaves.
    dynamic_cast<TfrPlanilhaLancamentos&>(tela).SetEmpresasSelecionadas({1, 2});
    FormDriver d(tela);
    // The company field is left alone, since the companies come from the selection set above.
    d.Fill("edDATALANC", "05032026").Fill("edCODVERBA", "40").Fill("edREFLANC", "2,00");
    // Employee 15 belongs to company 1 and is listed once; the run ends with one success message,
    // not one for each company.
    dialogs.ExpectList({kAdmitidoDepois});
    dialogs.Expect(TMsgDlgType::mtInformation, kSucesso);
    d.Click("spOK");
    EXPECT_EQ(Linha(11), "05/03 2.0000 0.0000") << "replaced, no question during an import";
    EXPECT_EQ(Linha(16), "05/03 2.0000 0.0000") << "terminated in the month: still takes the entry";
    EXPECT_THAT(Log(1), ::testing::StartsWith("Colaborador(es) [Incluidos]: 12, 13, 14\n"
                                              "Colaborador(es) [Alterados]: 11\n"));
    // Company 2 has nobody changed, so its text goes from the inserted straight to the date,
    // without an empty line for the changed.
    EXPECT_THAT(Log(2), ::testing::StartsWith("Colaborador(es) [Incluidos]: 16\nData de lançamento"));
}

}  // namespace
}  // namespace pm::test
