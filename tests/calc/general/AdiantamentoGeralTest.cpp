// The general salary advance of 15/03/2026 as a clerk runs it: the demo company, the question
// about another advance of the month, Cancel in the middle, and the deletion of the date.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CalculoGeralTest.h"
#include "calc/general/TfrCalculoGeralAdiantamentoSalarial.h"
#include "platform/paycontrols/calculo/TCalculo.h"
#include "platform/ui/Events.h"
#include "platform/vekcontrols/TLogEvent.h"
#include "platform/vekcontrols/UserPasswords.h"
#include "platform/vekcontrols/TfrStatusProcesso.h"

namespace pm::test {
namespace {

using ::testing::HasSubstr;
// Drives the general salary advance screen as a user would, filling fields and clicking buttons,
// then reads the advance, verba and log tables to see what the run left behind. Each test prepares
// a company, opens the screen, queues the dialogs it expects and only then clicks, because the
// answers must be waiting when the screen asks. The runs cover calculation, repetition, deletion,
// cancelling, minimum days worked, proposed dates and unattended mode. This name is shared by the
// permission grant, the creation of the form and the log queries, so the three must stay in step.
constexpr const char* kTela = "TfrCalculoGeralAdiantamentoSalarial";

class AdiantamentoGeralTest : public CalculoGeralTest {
protected:
    // Full permissions are granted in the constructor, so they are in place before a test body
    // opens the screen.
    AdiantamentoGeralTest() { Grant(kTela, TPermissoes::Todas()); }

    // The form is owned by app; a test that opens several in a loop destroys each one itself. A
    // failed creation or a wrong type throws, which stops the test before a null form is used.
    TfrCalculoGeralAdiantamentoSalarial& AbreAdiantamento() {
        auto* form = dynamic_cast<TfrCalculoGeralAdiantamentoSalarial*>(classes.CreateInstance(kTela, app.get()));
        if (form == nullptr) throw Error("a tela geral de adiantamento não abriu");
        form->Show();
        return *form;
    }
    // A percentage typed for everybody is explained once it is left.
    void DigitaAdiantamento(FormDriver& d, const std::string& empresa, const char* valor) {
        // The percentage is filled last and apart from the other fields, since leaving it non-zero
        // brings up the notice, which has to be queued first. "0" means the employees' own
        // percentages apply, and no notice is expected.
        d.Fill("edCODEMP", empresa).Fill("edDataAd", "15/03/2026").Fill("edDataAdContr", "15/03/2026");
        if (std::string(valor) != "0")
            dialogs.Expect(TMsgDlgType::mtInformation,
                           "Quando o campo \"^Percentual\" é informado, as configurações de percentuais de adiantamento "
                           "salarial do cadastro de colaborador e os lançamentos de valores fixos são ignoradas.\r^Para "
                           "utilizar as configurações individuais (^Percentual no cadastro e/ou lançamento de valores), "
                           "deve-se deixar o campo \"^Percentual\" em branco ou com 0,00");
        d.Fill("edValPerAd", valor);
        // Checked here so that the notice is tied to leaving the field and not to the later click
        // on spOK.
        dialogs.VerifyAllShown();
    }
    // The administrator's dialog answered by Carlos.
    void Autoriza() {
        CadastraUsuario(db.Context(), 9, "Carlos", true, "segredo-do-carlos", 1000);
        // Registers a handler and opens nothing: the administrator's dialog appears during the
        // click on spExcluir, so this must be called before it.
        modals.On("TfrSeguranca", [](FormDriver& s) { s.Fill("edUsuario", "carlos").Fill("edSenha", "segredo-do-carlos").Click("btOK"); });
    }
    // Counts the advances of 15/03/2026 alone, so rows a test inserts for the 5th or the 20th do
    // not enter the number.
    int Adiantamentos(int empresa) {
        return db.QueryValue("select count(*) from KPXF_EMP_TADSAL where BDCODEMP = ? and BDDATAAD = ?",
                             {empresa, TDateTime_VEK::FromYmd(2026, 3, 15)})
            .AsInt32();
    }
    // Looks at no date, unlike Adiantamentos: an employee given an advance of another day by the
    // test's own setup would also answer true.
    bool Adiantado(int empresa, int colaborador) {
        return db.QueryValue("select count(*) from KPXF_EMP_TADSAL where BDCODEMP = ? and BDCODCOL = ?", {empresa, colaborador})
                   .AsInt32() > 0;
    }
    std::vector<std::string> LogAdiantamento(int empresa) {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        // Ordered by the log's code so that back() is the latest entry, which the deletion check
        // relies on.
        DbRows rows = t.Query("select BDTEXTO from TLOG_EVENTOS where BDFORM = ? and BDCODEMP = ? order by BDCODLOG",
                              {std::string(kTela), empresa});
        t.Commit();
        std::vector<std::string> log;
        for (const DbRow& r : rows.rows) log.push_back(r[0].AsString());
        return log;
    }
};

TEST_F(AdiantamentoGeralTest, TheDemoCompanysAdvanceIsStoredWholeAndDeletedByDate) {
    const TDemoResumo demo = Demo();
    FormDriver d(AbreAdiantamento());
    DigitaAdiantamento(d, std::to_string(demo.empresa), "40");
    dialogs.Expect(TMsgDlgType::mtInformation, "Cálculo geral finalizado com sucesso!");
    d.Click("spOK");
    dialogs.VerifyAllShown();

    // Every advance is 40 % of the month's salary, its verba beside it; those admitted after the
    // date and the one terminated in the month (not chosen) have none.
    const int armazenados = Adiantamentos(demo.empresa);
    EXPECT_GT(armazenados, 25) << "more than one batch";
    EXPECT_FALSE(Adiantado(demo.empresa, demo.demitido));
    // Counts the rows that break a rule, so 0 is the good result. The net must equal 40 % of the
    // base in cents, for instance 1.234,56 * 0.4 = 493,824, kept as 493,82, and must not differ
    // from the sum of its verbas.
    const int errados = db.QueryValue(
                              "select count(*) from KPXF_EMP_TADSAL A where A.BDCODEMP = ? and (A.BDLIQUIDO <> "
                              "cast(A.BDSALBASEAD * 0.4 as numeric(18,2)) or A.BDLIQUIDO <> (select sum(V.BDVALVAD) "
                              "from KPXF_EMP_TVERBAAD V where V.BDCODEMP = A.BDCODEMP and V.BDCODCOL = A.BDCODCOL and "
                              "V.BDDATAAD = A.BDDATAAD))",
                              {demo.empresa})
                              .AsInt32();
    EXPECT_EQ(errados, 0);
    const auto log = LogAdiantamento(demo.empresa);
    // The whole run leaves one entry naming its employees, not one entry for each of them.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_THAT(log[0], HasSubstr("Cálculo geral adiantamento salarial\nColaborador(es): 1, 2, "));
    EXPECT_THAT(log[0], HasSubstr("\nData adiantamento: 15/03/2026\nData adiantamento pró labore: 15/03/2026\n"
                                  "Forma: Percentual\nPercentual: 40,00\n"));

    // A second run skips them, already stored at the date.
    dialogs.Expect(TMsgDlgType::mtInformation, "Cálculo geral finalizado com sucesso!");
    d.Click("spOK");
    // The same count as after the first run shows that no advance was added or lost.
    EXPECT_EQ(Adiantamentos(demo.empresa), armazenados);

    // The deletion of the date takes them all, verbas with them.
    Autoriza();
    dialogs.Expect("Todos os dados serão excluídos!\r^Deseja continuar o processo de exclusão?", mrYes);
    dialogs.Expect(TMsgDlgType::mtInformation, "Processo de exclusão realizado com sucesso!");
    d.Click("spExcluir");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Adiantamentos(demo.empresa), 0);
    // Counted over the whole table, so no verba may be left without its advance.
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_TVERBAAD").AsInt32(), 0);
    EXPECT_THAT(LogAdiantamento(demo.empresa).back(), HasSubstr("Exclusão geral adiantamento salarial"));
}

TEST_F(AdiantamentoGeralTest, TheDeletionFollowsTheFiltersAndKeepsOtherDates) {
    Empresa(1, 4);
    // With the typed percentage at 0, this 30 % in each employee's record is what the run uses;
    // 900,00 below is 30 % of 3.000,00.
    db.Execute("update KPXF_EMP_TCOL_CALC set BDPERCADISAL = 30 where BDCODEMP = 1");
    FormDriver d(AbreAdiantamento());
    DigitaAdiantamento(d, "1", "0");
    dialogs.Expect(TMsgDlgType::mtInformation, "Cálculo geral finalizado com sucesso!");
    d.Click("spOK");
    EXPECT_EQ(Adiantamentos(1), 4);
    EXPECT_EQ(db.QueryValue("select max(BDLIQUIDO) from KPXF_EMP_TADSAL").AsCurrency(), M("900,00")) << "each one's 30 %";
    // one of them also on the 20th
    db.Execute("insert into KPXF_EMP_TADSAL (BDCODEMP, BDCODCOL, BDDATAAD, BDREFAD, BDLIQUIDO) values (1, 2, '2026-03-20', "
               "202603, 100)");
    // Narrows the deletion to employee 2 while the date stays 15/03, so both filters have
    // something to spare: the other three employees and his own advance of the 20th.
    d.Fill("edCODCOL", "2");
    Autoriza();
    dialogs.Expect("Todos os dados serão excluídos!\r^Deseja continuar o processo de exclusão?", mrYes);
    dialogs.Expect(TMsgDlgType::mtInformation, "Processo de exclusão realizado com sucesso!");
    d.Click("spExcluir");
    EXPECT_FALSE(db.QueryValue("select count(*) from KPXF_EMP_TADSAL where BDCODCOL = 2 and BDDATAAD = '2026-03-15'").AsInt32());
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_TADSAL where BDCODCOL = 2").AsInt32(), 1) << "the 20th stays";
    EXPECT_EQ(Adiantamentos(1), 3) << "the others are not in the filter";
}

// The run pressed Cancel on while it calculates employee `ate`.
class TfrAdiantamentoCancelado : public TfrCalculoGeralAdiantamentoSalarial {
public:
    // The subclass has a class name of its own, so it is pointed at the real screen's name for its
    // privileges and its log; the fixture's grant was made under that name.
    TfrAdiantamentoCancelado(TComponent* owner, int ate) : TfrCalculoGeralAdiantamentoSalarial(owner), ate_(ate) {
        SetPrivilegioForm(kTela);
        FLogEventCalc->SetForm(kTela);
    }

protected:
    void Processo() override {
        TfrCalculoGeralAdiantamentoSalarial::Processo();
        // Cancel comes after the inherited calculation, so employee ate_ is still calculated and
        // the run stops before the next one. With ate_ 25, number 26 is the one named in the
        // notice.
        if (Motor().GetCodCol() == ate_) FStatus->Cancela();
    }

private:
    // Code of the last employee to be calculated before the cancel takes effect.
    int ate_;
};

TEST_F(AdiantamentoGeralTest, CancelInTheMiddleKeepsWhatWasCalculatedWholeAndNamesTheRest) {
    Empresa(1, 30);
    auto* tela = Create<TfrAdiantamentoCancelado>(app.get(), 25);
    tela->Show();
    FormDriver d(*tela);
    DigitaAdiantamento(d, "1", "40");
    dialogs.ExpectList({"Cálculo interrompido antes de Empresa: 00001. Colaborador: 000026 - Colaborador 26. Este e os "
                        "colaboradores seguintes não foram calculados."});
    dialogs.Expect(TMsgDlgType::mtInformation, "Processo cancelado pelo usuário!");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Adiantamentos(1), 25) << "the batch committed on the way and the one pending at the stop";
    // 25 and 26 are the two sides of the stop: the last one calculated must be stored and the
    // first one left out must not.
    for (int colaborador : {1, 21, 22, 25}) EXPECT_TRUE(Adiantado(1, colaborador)) << colaborador;
    for (int colaborador : {26, 30}) EXPECT_FALSE(Adiantado(1, colaborador)) << colaborador;
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_TVERBAAD").AsInt32(), 25);
}

TEST_F(AdiantamentoGeralTest, AnotherAdvanceOfTheMonthIsAskedAboutAndIgnoreAllSkipsTheRest) {
    Empresa(1, 3);
    for (int colaborador : {1, 2})
        db.Execute("insert into KPXF_EMP_TADSAL (BDCODEMP, BDCODCOL, BDDATAAD, BDREFAD, BDLIQUIDO) values (1, ?, "
                   "'2026-03-05', 202603, 100)",
                   {colaborador});
    FormDriver d(AbreAdiantamento());
    DigitaAdiantamento(d, "1", "40");
    // Queued once although employees 1 and 2 both have an advance on the 5th: mrNoToAll skips
    // employee 1 and answers for employee 2 as well, leaving employee 3 as the only new advance.
    dialogs.Expect(TMsgDlgType::mtConfirmation,
                   "O colaborador 1 - Colaborador 1 possui adiantamento salarial na mesma competência: 03/2026. \rO que "
                   "deseja fazer?",
                   mrNoToAll);
    dialogs.Expect(TMsgDlgType::mtInformation, "Cálculo geral finalizado com sucesso!");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Adiantamentos(1), 1) << "only the one without another advance in the month";
    EXPECT_TRUE(Adiantado(1, 3));
}

// Employee 2 admitted on 20/03 works 11 days of March before the advance of the 25th; the company
// asks 15. The minimum proposed is told; cleared to 0, the company's own keeps him out silently.
TEST_F(AdiantamentoGeralTest, FewerDaysWorkedThanTheMinimumKeepTheAdvanceBack) {
    Empresa(1, 2);
    db.Execute("update KPX_EMP_TCOLCON set BDDATAADMCOL = '2026-03-20' where BDCODEMP = 1 and BDCODCOL = 2");
    db.Insert("KPXF_BASE_TEMPPROP", {{"BDCODEMP", 1}, {"BDREFEMP", 202601}, {"BDDIASTRABADI", 15}});
    // With "15" the screen's own minimum rejects employee 2 and says so; with "0" the company's 15
    // still rejects him, but the run ends with the plain success message.
    for (const char* minimo : {"15", "0"}) {
        SCOPED_TRACE(minimo);
        // Each pass starts from empty tables: a stored advance would be skipped by the run, and
        // employee 1's row from the first pass would satisfy the check of the second.
        db.Execute("delete from KPXF_EMP_TVERBAAD");
        db.Execute("delete from KPXF_EMP_TADSAL");
        TfrCalculoGeralAdiantamentoSalarial& tela = AbreAdiantamento();
        FormDriver d(tela);
        d.Fill("edCODEMP", "1");
        EXPECT_EQ(d.Text("edDiasTrab"), "15") << "the company's minimum proposed";
        d.Fill("edDataAd", "25/03/2026").Fill("edDataAdContr", "25/03/2026").Fill("edValPerAd", "0");
        // Filled after the company, because choosing the company is what puts the proposed 15 in
        // this field.
        d.Fill("edDiasTrab", minimo);
        // The typed percentage is 0, so the 40 % has to be in the employees' records before the
        // click.
        db.Execute("update KPXF_EMP_TCOL_CALC set BDPERCADISAL = 40 where BDCODEMP = 1");
        if (std::string(minimo) == "15")
            dialogs.ExpectList({"Colaborador Colaborador 2 possui menos dias trabalhados que o configurado na filtro para "
                                "receber adiantamento."});
        else
            dialogs.Expect(TMsgDlgType::mtInformation, "Cálculo geral finalizado com sucesso!");
        d.Click("spOK");
        dialogs.VerifyAllShown();
        EXPECT_TRUE(Adiantado(1, 1));
        EXPECT_FALSE(Adiantado(1, 2));
        app->DestroyComponent(&tela);
    }
}

// The dates proposed for the working month are days the banks open: in November 2026 the 20th,
// the company's day for both its employees and its contributors, is a national holiday.
TEST_F(AdiantamentoGeralTest, TheProposedDatesAvoidTheNationalHolidays) {
    Empresa(1, 1);
    // The working month is set before the screen opens and the company is filled, as the proposed
    // dates are worked out from it.
    host.SetWP_REFERENCIA(202611);
    FormDriver d(AbreAdiantamento());
    d.Fill("edCODEMP", "1");
    // 20/11/2026 is a Friday, so the bank day before it is Thursday the 19th; the proposal moves
    // back, not forward to the next week.
    EXPECT_EQ(d.Text("edDataAd"), "19/11/2026");
    EXPECT_EQ(d.Text("edDataAdContr"), "19/11/2026");
}

// Employee 2 is on sick leave the whole of March: the employees with situations calculated, his
// days worked are none, below the company's 15, and he gets no advance by days worked; employee 1
// gets his 40 %.
TEST_F(AdiantamentoGeralTest, AnEmployeeOnLeaveTheWholeMonthWorkedNoDays) {
    Empresa(1, 2);
    db.Insert("KPXF_BASE_TEMPPROP", {{"BDCODEMP", 1}, {"BDREFEMP", 202601}, {"BDDIASTRABADI", 15}});
    // The leave starts on 14/02 and no end is filled in, so it covers the whole of March.
    db.Insert("KPX_EMP_TSITCOL", {{"BDCODEMP", 1}, {"BDCODCOL", 2}, {"BDCODSIT", 1},
                                  {"BDDATAINISIT", TDateTime_VEK::FromYmd(2026, 2, 14)},
                                  {"BDDATAINISEFIP", TDateTime_VEK::FromYmd(2026, 3, 1)}});
    TfrCalculoGeralAdiantamentoSalarial& tela = AbreAdiantamento();
    FormDriver d(tela);
    // The minimum days field is left alone here, so the company's 15 is what employee 2 is
    // measured against.
    d.Fill("edCODEMP", "1").Fill("edDataAd", "15/03/2026").Fill("edDataAdContr", "15/03/2026").Fill("edValPerAd", "0");
    d.Check("ckCalcularSituacoes", true);
    db.Execute("update KPXF_EMP_TCOL_CALC set BDPERCADISAL = 40 where BDCODEMP = 1");
    dialogs.ExpectList({"Colaborador Colaborador 2 possui menos dias trabalhados que o configurado na filtro para "
                        "receber adiantamento."});
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_TRUE(Adiantado(1, 1));
    EXPECT_FALSE(Adiantado(1, 2));
    app->DestroyComponent(&tela);
}

// Unattended nobody is asked: each employee with another advance of the month is calculated, with
// an occurrence; a task may give another answer.
TEST_F(AdiantamentoGeralTest, UnattendedTheRunsParameterAnswersTheSameMonthQuestion) {
    Empresa(1, 3);
    db.Execute("update KPXF_EMP_TCOL_CALC set BDPERCADISAL = 30 where BDCODEMP = 1");
    for (int colaborador : {1, 2})
        db.Execute("insert into KPXF_EMP_TADSAL (BDCODEMP, BDCODCOL, BDDATAAD, BDREFAD, BDLIQUIDO) values (1, ?, "
                   "'2026-03-05', 202603, 100)",
                   {colaborador});
    const std::string ocorrencia = "O colaborador já possui adiantamento salarial na mesma competência 03/2026";
    for (const auto resposta : {TfrCalculoGeralAdiantamentoSalarial::TRespostaMesmoMes::Continuar,
                                TfrCalculoGeralAdiantamentoSalarial::TRespostaMesmoMes::IgnorarTodos}) {
        db.Execute("delete from KPXF_EMP_TVERBAAD");
        // Only the 15th is cleared between passes; the advances of the 5th must survive, since
        // they are what raises the question again in the second pass.
        db.Execute("delete from KPXF_EMP_TADSAL where BDDATAAD = '2026-03-15'");
        TfrCalculoGeralAdiantamentoSalarial& tela = AbreAdiantamento();
        tela.SetAutomatico(true);
        // The answer has to be set before ExecutaProcesso, which runs without a click and without
        // any dialog being queued.
        tela.FRespostaAutomaticaMesmoMes = resposta;
        FormDriver d(tela);
        d.Fill("edCODEMP", "1").Fill("edDataAd", "15/03/2026").Fill("edDataAdContr", "15/03/2026");
        tela.ExecutaProcesso();
        // The occurrences are read before the form that holds them is destroyed at the end of the
        // pass.
        const auto textos = tela.Inconsistencias->Textos();
        if (resposta == TfrCalculoGeralAdiantamentoSalarial::TRespostaMesmoMes::Continuar) {
            // Continuar calculates all three and notes employees 1 and 2, hence two occurrences;
            // IgnorarTodos settles it at employee 1, hence one occurrence and just employee 3
            // stored.
            EXPECT_EQ(Adiantamentos(1), 3);
            EXPECT_EQ(std::count(textos.begin(), textos.end(), ocorrencia), 2);
        } else {
            EXPECT_EQ(Adiantamentos(1), 1) << "only the one without another advance";
            EXPECT_EQ(std::count(textos.begin(), textos.end(), ocorrencia), 1) << "answered once for all";
        }
        app->DestroyComponent(&tela);
    }
}

}  // namespace
}  // namespace pm::test
