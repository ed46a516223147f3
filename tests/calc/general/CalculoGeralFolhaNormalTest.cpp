/*
 * Runs the general payroll calculation of one month through its screen and checks what it leaves
 * behind: stored payrolls, dialogs, audit entries, eSocial events and the split over centres. A
 * case typically seeds companies, opens the screen, enters the company, declares the dialogs to
 * come, clicks spOK and then queries the tables; the dialogs have to be declared before the click
 * that raises them. TMotorComFalha is a real engine that goes wrong for chosen employees, and
 * TfrCalculoGeralComFalha puts it into the screen by overriding CriaMotor, so the rest of the run
 * stays the real one. The later fixtures seed a demo company for termination events and a company
 * with centre allocations for the apportionment.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "CalculoGeralTest.h"
#include "platform/core/CpfCnpj.h"
#include "platform/db/Filter.h"
#include "platform/db/Statement.h"
#include "platform/paycontrols/calculo/TRateioFolhaNormal.h"
#include "platform/vekcontrols/TLogEvent.h"
#include "platform/vekcontrols/TfrStatusProcesso.h"
#include "platform/staff/contract/TParCalculo.h"
#include "platform/staff/contract/TTabelasCalculo.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"

namespace pm {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Adds nothing to the shared fixture; it gives the suite its own name and serves as base for the
// termination fixture further down.
class CalculoGeralFolhaNormalTest : public test::CalculoGeralTest {};

// Checks the run against a second source: the screen stores the company, then the engine
// calculates each employee alone without storing, and the two totals of net pay must agree. The
// event and the audit entry of the same run are checked afterwards.
TEST_F(CalculoGeralFolhaNormalTest, TheDemoCompanyIsStoredWholeWithTheNetPayTheEngineGivesEachEmployee) {
    const TDemoResumo demo = Demo();
    TfrCalculoGeralFolhaNormal& tela = Abre();
    EXPECT_EQ(tela.Caption(), "Cálculo da folha normal geral");
    FormDriver d(tela);
    Digita(d, std::to_string(demo.empresa));
    // The dismissed employee is among those expected to be stored below, so the run has to include
    // the dismissed.
    d.Check("ckCalcularDemitidos", true);
    dialogs.Expect(TMsgDlgType::mtInformation, "Cálculo geral finalizado com sucesso!");
    d.Click("spOK");
    dialogs.VerifyAllShown();

    EXPECT_EQ(Armazenados(demo.empresa), demo.colaboradores);
    for (int colaborador : {demo.admitido, demo.demitido, demo.afastado})
        EXPECT_TRUE(Armazenado(demo.empresa, colaborador)) << colaborador;

    // Each employee alone through the engine, as the individual screen calculates him.
    Currency soma;
    auto motor = TCalculo_FolhaNormal::Create(db.Context(), nullptr, "dmRHEmpresaConsulta", "tbColCon_RH", "KPX_EMP_TCOLCON", 0, 0);
    // The engine is used here only to obtain figures. Together with the RollbackCalculo at the end
    // of each turn, this keeps the comparison from writing over the payrolls that the screen has
    // just stored and that SomaLiquido reads later.
    motor->pGravaCalculo(false);
    TInconsistenciasCalc problemas;
    motor->SetInconsistencia(problemas);
    TTabelasCalculo tabelas;
    for (int colaborador = 1; colaborador <= demo.colaboradores; ++colaborador) {
        TParCalculo par;
        par.wFiltraRescisoes = 1;
        // The screen has already stored this month for everyone, so the engine is told to
        // recalculate.
        par.wRecalcula = true;
        par.wIntermitentes = 1;
        motor->Select_Calc(TSelecaoCalculo::DoColaborador(kCompetencia, demo.empresa, colaborador)
                               .NoPeriodo(TDateTime_VEK::FromYmd(2026, 3, 1), TDateTime_VEK::FromYmd(2026, 3, 31)),
                           tabelas, par);
        // An assertion that ends the test, because Execute and the net pay below need a selected
        // employee.
        ASSERT_FALSE(motor->Eof()) << colaborador;
        motor->Execute();
        // The net pay is read before the rollback, while the calculation is still pending.
        soma += motor->GetIntCalc().GetLiquido();
        motor->RollbackCalculo();
    }
    // The streamed text is evaluated only when the expectation fails, which is when the list has
    // at least one item, so front() is not reached on an empty list.
    EXPECT_TRUE(problemas.Itens().empty()) << problemas.Textos().front();
    EXPECT_EQ(SomaLiquido(demo.empresa), soma);
    // Without this, a company whose payrolls were all zero on both sides would pass the comparison
    // above.
    EXPECT_GT(soma, Currency());

    // The termination of the month goes to the eSocial once stored, valid; nobody else's.
    Transaction leitura(db.Context().Connection(), DbContext::ReadOptions());
    // The query does not filter by type or employee, so the single row asserted below also proves
    // that no other employee of the company got an event.
    const DbRows eventos =
        leitura.Query("select BDCODTIPO, BDCODCOL, BDSTATUS, BDREFARQ, BDDATAEVENTO from KPX_ESOCIAL_TARQUIVO where BDCODEMP = ?",
                      {demo.empresa});
    leitura.Commit();
    ASSERT_EQ(eventos.rows.size(), 1u);
    EXPECT_EQ(eventos.rows[0][0].AsInt32(), 34);
    EXPECT_EQ(eventos.rows[0][1].AsInt32(), demo.demitido);
    EXPECT_EQ(eventos.rows[0][2].AsInt32(), 1) << "generated and valid against its schema";
    EXPECT_EQ(eventos.rows[0][3].AsInt32(), kCompetencia);
    EXPECT_EQ(eventos.rows[0][4].AsDate().GetAnoMes(), kCompetencia);

    const std::vector<std::string> log = Log(demo.empresa);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_THAT(log.front(), HasSubstr("Cálculo geral folha normal\nColaborador(es): 1, 2, 3"));
    EXPECT_THAT(log.front(), HasSubstr("\nCompetência: 03/2026\nCentro de custo: \n"));
}

// With 33 employees in company 1 and 3 in company 2, the expected batches are 1 to 31, then 32 and
// 33, then company 2 alone. The second batch is cut short by the change of company, not by its
// size.
TEST_F(CalculoGeralFolhaNormalTest, BatchesCommitBeforeThe32ndEmployeeAndAtEachChangeOfCompany) {
    Empresa(1, 33);
    Empresa(2, 3);
    // Recording starts before the screen runs, so that Lotes() covers each batch from the first
    // on.
    RegistraLotes();
    TfrCalculoGeralFolhaNormal& tela = Abre();
    FormDriver d(tela);
    // An empty company field makes the run cover both companies.
    Digita(d, "");
    dialogs.Expect(TMsgDlgType::mtInformation, "Cálculo geral finalizado com sucesso!");
    d.Click("spOK");
    std::vector<int> primeiro = Faixa(1, 1, 31);
    EXPECT_THAT(Lotes(), ElementsAre(primeiro, Faixa(1, 32, 33), Faixa(2, 1, 3)));
    // Company 1 was written in two batches, yet has a single entry: the audit goes by company, not
    // by commit.
    EXPECT_EQ(Log(1).size(), 1u) << "one audit entry per company and run";
    EXPECT_EQ(Log(2).size(), 1u);

    // Again, without recalculating: everyone is stored, nothing is calculated.
    dialogs.ExpectList({"Não foi realizado nenhum cálculo. Verifique se as folhas já estão calculadas!"});
    dialogs.Expect(TMsgDlgType::mtInformation, "Cálculo geral finalizado com sucesso!");
    d.Click("spOK");
    // Still the three batches of the first run, so the second one wrote none. The counter below
    // reads zero although the first run calculated 36 employees, which shows that it counts the
    // latest run only.
    EXPECT_EQ(Lotes().size(), 3u);
    EXPECT_EQ(tela.ContaCalculos(), 0);
}

// Shows that a write fault is treated differently from a calculation fault: it takes out the whole
// batch and ends the run. Employee 32 is lost with 33 because they share a batch, and company 2 is
// never started.
TEST_F(CalculoGeralFolhaNormalTest, ABatchTheDatabaseRefusesIsNamedWholeAndStopsTheRunKeepingTheBatchesBefore) {
    Empresa(1, 33);
    Empresa(2, 1);
    db.Execute("create exception E_TESTE 'disco cheio'");
    // Refuses the postings of employee 33 alone, so the batch of 1 to 31 commits before the fault
    // occurs.
    db.Execute("create trigger TR_FALHA for KPXF_EMP_TVERBAFN before insert as begin "
               "if (new.BDCODEMP = 1 and new.BDCODCOL = 33) then exception E_TESTE; end");
    TfrCalculoGeralFolhaNormal& tela = Abre();
    FormDriver d(tela);
    Digita(d, "");
    // The message quotes the position of the exception within the create trigger statement.
    // Counting the characters, the word exception starts at column 119, so a change to the
    // trigger's text or table name changes this expected message too.
    dialogs.ExpectList({"Erro ao gravar os cálculos da folha (Erro do banco de dados (detalhe: exception 1; E_TESTE; disco "
                        "cheio; At trigger 'TR_FALHA' line: 1, col: 119)). Empresa: 00001.",
                        "Cálculos não gravados (empresa/colaborador): 1/32, 1/33.",
                        "Cálculo interrompido antes de Empresa: 00002. Colaborador: 000001 - Colaborador 1. Este e os "
                        "colaboradores seguintes não foram calculados."});
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Armazenados(1), 31) << "the first batch stays";
    EXPECT_EQ(Armazenados(2), 0);
    ASSERT_EQ(Log(1).size(), 1u);
    // The line break directly after 31 is part of the check: it proves the list of employees ends
    // there and does not go on to 32 and 33.
    EXPECT_THAT(Log(1).front(), HasSubstr(", 30, 31\nCompetência")) << "the audit names the stored alone";
}

// An engine whose calculation of one employee goes wrong the way the case asks.
class TMotorComFalha : public TCalculo_FolhaNormal {
public:
    // Lancamentos: the postings do not balance; Cancela: the person presses Cancel meanwhile.
    enum class Falha { Excecao, Lancamentos, Cancela };
    // The set names the employees to spoil and may be empty, in which case the engine behaves as
    // the real one. FBuscaContab decides whether there is any accounting to check.
    TMotorComFalha(DbContext& db, std::set<int> colaboradores, Falha falha, bool contabiliza)
        : TCalculo_FolhaNormal(db, nullptr, "dmRHEmpresaConsulta", "tbColCon_RH", "KPX_EMP_TCOLCON", 0, 0),
          colaboradores_(std::move(colaboradores)), falha_(falha) {
        FBuscaContab = contabiliza;
    }
    // Calculates every employee in full first and then spoils only the chosen ones. An employee
    // outside the set returns at once with his result untouched.
    void Execute() override {
        TCalculo_FolhaNormal::Execute();
        if (!colaboradores_.count(GetCodCol())) return;
        // After the calculation is pending: nothing of it may reach the commit.
        if (falha_ == Falha::Excecao) throw Error("  disco cheio ");
        if (falha_ == Falha::Cancela) {
            // Cancelling neither throws nor alters the calculation, so the employee in hand is
            // still complete and gets stored. The run notices the request before it goes on to the
            // next one.
            cancela();
            return;
        }
        // Adds 100,00 to the debit side only. If debit and credit matched before, they now differ
        // by 100,00, which is the difference the screen asks about.
        GetContabilizacao().FValor_Debito += Currency::Parse("100,00");
    }
    // Has to be set before Execute runs with Falha::Cancela, since calling an empty std::function
    // throws. CriaMotor sets it whatever the fault.
    std::function<void()> cancela;

private:
    std::set<int> colaboradores_;
    Falha falha_;
};

// The real screen with only its engine replaced. It keeps the choice of fault as members because
// the engine is not created here but later, when CriaMotor is called.
class TfrCalculoGeralComFalha : public TfrCalculoGeralFolhaNormal {
public:
    // `contabiliza` false: an engine that posts no accounting, whose employees have no accounting check.
    TfrCalculoGeralComFalha(TComponent* owner, std::set<int> colaboradores, TMotorComFalha::Falha falha,
                            bool contabiliza = true)
        : TfrCalculoGeralFolhaNormal(owner), colaboradores_(std::move(colaboradores)), falha_(falha),
          contabiliza_(contabiliza) {
        // Rights and audit as the screen it stands for.
        SetPrivilegioForm("TfrCalculoGeralFolhaNormal");
        FLogEventCalc->SetForm("TfrCalculoGeralFolhaNormal");
    }

protected:
    std::unique_ptr<TCalculo> CriaMotor() override {
        // The set is copied, not moved, so the screen can build another engine with the same
        // faults.
        auto motor = std::make_unique<TMotorComFalha>(Servico<DbContext>(), colaboradores_, falha_, contabiliza_);
        // The lambda holds the screen's pointer and looks FStatus up only when called, so the
        // progress window need not exist yet when the engine is created. The screen has to outlive
        // the engine.
        motor->cancela = [this] { FStatus->Cancela(); };
        return motor;
    }

private:
    std::set<int> colaboradores_;
    TMotorComFalha::Falha falha_;
    bool contabiliza_;
};

// The run reads each company's stored payrolls of the month once: by an index on company and
// month, not along the key, which would walk the company's whole past.
TEST_F(CalculoGeralFolhaNormalTest, TheCompanysStoredMonthIsReadByCompanyAndMonth) {
    Transaction t(db.Context().Connection(), DbContext::ReadOptions());
    // Each pair is a query and the text its plan must contain. For the join, the expected text
    // includes the alias F, which ties the index to the payroll table and not just to any part of
    // the plan.
    const std::pair<const char*, const char*> leituras[] = {
        {"select BDCODCOL from KPXF_EMP_TFOLHANORMAL where BDCODEMP = ? and BDREFFN = ?", "IX_KPXF_EMP_TFOLHANORMAL_REF"},
        {"select distinct BDCODCOL from KPXF_EMP_TFOLHACOMP where BDCODEMP = ? and BDREFFN = ?", "IX_KPXF_EMP_TFOLHACOMP_REF"},
        {"select V.BDCODVER from KPXF_EMP_TFOLHANORMAL F join KPXF_EMP_TVERBAFN V on V.BDCODEMP = F.BDCODEMP and "
         "V.BDCODCOL = F.BDCODCOL and V.BDREFFN = F.BDREFFN where F.BDCODEMP = ? and F.BDREFFN = ? order by V.BDCODCOL, "
         "V.BDCODVER",
         "F INDEX (IX_KPXF_EMP_TFOLHANORMAL_REF)"},
        {"select BDVALVFND from KPXF_EMP_TVERBAFN_DET where BDCODEMP = ? and BDCODCOL = ? and BDREFFN = ? and BDCODVER = ?",
         "FK_KPXF_EMP_TVERBAFN_DET_VERBA"},
    };
    // Only the plan is looked at, so the parameters are given no values.
    for (const auto& [sql, indice] : leituras) EXPECT_THAT(Statement(t, sql).Plan(), HasSubstr(indice)) << sql;
    // The detail lines keep one index on the verba's key: the foreign key's.
    const DbRows indices = t.Query("select trim(I.RDB$INDEX_NAME), list(trim(S.RDB$FIELD_NAME), ',') from RDB$INDICES I "
                                   "join RDB$INDEX_SEGMENTS S on S.RDB$INDEX_NAME = I.RDB$INDEX_NAME where "
                                   "I.RDB$RELATION_NAME = 'KPXF_EMP_TVERBAFN_DET' group by 1");
    // The query groups by index name and so returns one row for each index. A second index on the
    // detail table, whatever its columns, would make this fail.
    ASSERT_EQ(indices.rows.size(), 1u);
    EXPECT_EQ(indices.rows[0][0].AsString(), "FK_KPXF_EMP_TVERBAFN_DET_VERBA");
    t.Commit();
}

// A month the engine refuses is a calculation that failed, whether the engine posts accounting or
// not: told as such, with no question, and the audit names only the employees stored.
TEST_F(CalculoGeralFolhaNormalTest, AMonthTheEngineRefusesIsACalculationErrorAndStaysOutOfTheAudit) {
    Empresa(1, 3);
    for (const bool contabiliza : {true, false}) {
        SCOPED_TRACE(contabiliza ? "accounting checked" : "no accounting");
        auto* tela = Create<TfrCalculoGeralComFalha>(app.get(), std::set<int>{}, TMotorComFalha::Falha::Excecao, contabiliza);
        tela->Show();
        FormDriver d(*tela);
        Digita(d, "1");
        // In the second pass employees 1 and 3 are already stored from the first. Without
        // recalculation they would be skipped, and the audit entry would not name them.
        d.Check("ckRecalculaFolhas", true);
        if (contabiliza)
            VerbaNaoCadastrada();
        else
            EsperaVerbaRecusada();
        d.Click("spOK");
        dialogs.VerifyAllShown();
        EXPECT_EQ(Armazenados(1), 2);
        EXPECT_FALSE(Armazenado(1, 2));
        ASSERT_FALSE(Log(1).empty());
        // The second pass adds its own entry for the same company, so the latest one is checked,
        // not the first.
        EXPECT_THAT(Log(1).back(), HasSubstr("Colaborador(es): 1, 3\n"));
        // The next pass creates a new screen of the same class, so this one is removed first.
        app->DestroyComponent(tela);
    }
}

// A fault in the calculation costs only the employee concerned. All five fit into one batch, yet
// 1, 2, 4 and 5 are stored, unlike a fault while writing, which loses the batch.
TEST_F(CalculoGeralFolhaNormalTest, AnEmployeeWhoseCalculationFailsIsNotStoredTheOthersAreAndHeIsNamed) {
    Empresa(1, 5);
    auto* tela = Create<TfrCalculoGeralComFalha>(app.get(), std::set<int>{3}, TMotorComFalha::Falha::Excecao);
    tela->Show();
    FormDriver d(*tela);
    Digita(d, "1");
    dialogs.ExpectList({"Erro no cálculo da folha (disco cheio). Empresa: 00001. Colaborador: 000003 - Colaborador 3.",
                        "Cálculos não gravados (empresa/colaborador): 1/3."});
    d.Click("spOK");
    for (int colaborador : {1, 2, 4, 5}) EXPECT_TRUE(Armazenado(1, colaborador)) << colaborador;
    EXPECT_FALSE(Armazenado(1, 3));
    // The postings are checked as well as the payroll, so that no half of employee 3's month is
    // left in the tables.
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_TVERBAFN where BDCODCOL = 3").AsInt32(), 0);
    EXPECT_TRUE(d.Get("spAviso").Visible());

    // Once the cause is gone, a new run of the month calculates him alone.
    app->DestroyComponent(tela);
    TfrCalculoGeralFolhaNormal& normal = Abre();
    FormDriver n(normal);
    Digita(n, "1");
    dialogs.Expect(TMsgDlgType::mtInformation, "Cálculo geral finalizado com sucesso!");
    n.Click("spOK");
    EXPECT_EQ(Armazenados(1), 5);
    // The other four are stored and recalculation is off, so only employee 3 is calculated.
    EXPECT_EQ(normal.ContaCalculos(), 1);
}

// The cancellation comes during employee 3. He is stored with 1 and 2 because his calculation was
// already finished, and the run stops before 4.
TEST_F(CalculoGeralFolhaNormalTest, CancellingInTheProgressWindowStoresWhatWasCalculatedAndStops) {
    Empresa(1, 5);
    auto* tela = Create<TfrCalculoGeralComFalha>(app.get(), std::set<int>{3}, TMotorComFalha::Falha::Cancela);
    tela->Show();
    FormDriver d(*tela);
    Digita(d, "1");
    dialogs.ExpectList({"Cálculo interrompido antes de Empresa: 00001. Colaborador: 000004 - Colaborador 4. Este e os "
                        "colaboradores seguintes não foram calculados."});
    dialogs.Expect(TMsgDlgType::mtInformation, "Processo cancelado pelo usuário!");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    for (int colaborador : {1, 2, 3}) EXPECT_TRUE(Armazenado(1, colaborador)) << colaborador;
    for (int colaborador : {4, 5}) EXPECT_FALSE(Armazenado(1, colaborador)) << colaborador;
    ASSERT_EQ(Log(1).size(), 1u);
    EXPECT_THAT(Log(1).front(), HasSubstr("Colaborador(es): 1, 2, 3\n"));
}

// Shared by the two cases below, which differ in the answer given. It names employee 3, the first
// with a difference in both.
constexpr const char* kPergunta =
    "Empresa: 00001. Colaborador: 000003 - Colaborador 3.\rExiste diferença na contabilização, a folha não será "
    "gravada.\rDeseja continuar para verificar todos os cálculo com diferença?";

TEST_F(CalculoGeralFolhaNormalTest, CancelarAtAnAccountingDifferenceKeepsTheEmployeesBeforeAndNamesWhatWasNotStored) {
    Empresa(1, 5);
    auto* tela = Create<TfrCalculoGeralComFalha>(app.get(), std::set<int>{3}, TMotorComFalha::Falha::Lancamentos);
    tela->Show();
    FormDriver d(*tela);
    Digita(d, "1");
    // The result codes do not follow the captions' meaning: mrYes belongs to "Cancelar" and stops
    // the run, mrNo belongs to "Continuar". Swapping them would turn this case into the next one.
    dialogs.Expect(TMsgDlgType::mtWarning, kPergunta, mrYes);  // "Cancelar"
    dialogs.ExpectList({"Diferença na contabilização da folha. Empresa: 00001. Colaborador: 000003 - Colaborador 3.",
                        "Cálculos não gravados (empresa/colaborador): 1/3.",
                        "Cálculo interrompido antes de Empresa: 00001. Colaborador: 000004 - Colaborador 4. Este e os "
                        "colaboradores seguintes não foram calculados."});
    d.Click("spOK");
    dialogs.VerifyAllShown();
    // The question is the first dialog shown, so it heads the history. The order of the buttons
    // matters too, as the first is the one that gives mrYes.
    EXPECT_EQ(dialogs.History().front().buttons, (std::vector<std::string>{"Cancelar", "Continuar"}));
    for (int colaborador : {1, 2}) EXPECT_TRUE(Armazenado(1, colaborador)) << colaborador;
    for (int colaborador : {3, 4, 5}) EXPECT_FALSE(Armazenado(1, colaborador)) << colaborador;
    ASSERT_EQ(Log(1).size(), 1u);
    EXPECT_THAT(Log(1).front(), HasSubstr("Colaborador(es): 1, 2\n"));
}

// Two employees have a difference but a single question is declared. The answer for employee 3
// also covers 4, who is only listed at the end, while 5 is still calculated and stored.
TEST_F(CalculoGeralFolhaNormalTest, ContinuarListsEveryLaterDifferenceWithoutAskingAndStoresTheRest) {
    Empresa(1, 5);
    auto* tela = Create<TfrCalculoGeralComFalha>(app.get(), std::set<int>{3, 4}, TMotorComFalha::Falha::Lancamentos);
    tela->Show();
    FormDriver d(*tela);
    Digita(d, "1");
    dialogs.Expect(TMsgDlgType::mtWarning, kPergunta, mrNo);  // "Continuar"
    dialogs.ExpectList({"Diferença na contabilização da folha. Empresa: 00001. Colaborador: 000003 - Colaborador 3.",
                        "Diferença na contabilização da folha. Empresa: 00001. Colaborador: 000004 - Colaborador 4.",
                        "Cálculos não gravados (empresa/colaborador): 1/3, 1/4."});
    d.Click("spOK");
    dialogs.VerifyAllShown();
    for (int colaborador : {1, 2, 5}) EXPECT_TRUE(Armazenado(1, colaborador)) << colaborador;
    for (int colaborador : {3, 4}) EXPECT_FALSE(Armazenado(1, colaborador)) << colaborador;
    EXPECT_THAT(Log(1).front(), HasSubstr("Colaborador(es): 1, 2, 5\n"));
}

// The checking centre checked employee 1's month: recalculated by hand, the centre is told the month
// changed (its "Manual" error) and loses the mark; the centre's own unattended run keeps it.
TEST_F(CalculoGeralFolhaNormalTest, ARecalculationByHandTakesTheCheckingCentresMarkOff) {
    Empresa(1, 2);
    // Only employee 1 gets a checking record. Employee 2 stays without one and serves as the
    // counterexample at the end.
    db.Insert("KQX_EMP_TCONFERENCIA_FOLHA", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFPROC", kCompetencia},
                                             {"BDCODAUTOTHREAD", 1}, {"BDCONFERIDO", "TRUE"}});
    // Queries the table again at each call, so it can be compared before and after the run by
    // hand.
    auto conferido = [&] {
        return db.QueryValue("select BDCONFERIDO from KQX_EMP_TCONFERENCIA_FOLHA where BDCODCOL = 1").AsString();
    };
    auto manuais = [&](int colaborador) {
        return db.QueryValue("select count(*) from KPX_EMP_TOCORRENCIA_COL where BDCODEMP = 1 and BDCODCOL = ? and "
                             "BDORIGEM = 'Manual'",
                             {colaborador})
            .AsInt32();
    };
    {
        TfrCalculoGeralFolhaNormal& tela = Abre();
        // Marks the run as unattended. No dialog is declared for it, not even the one that reports
        // success.
        tela.SetAutomatico(true);
        FormDriver d(tela);
        Digita(d, "1");
        d.Click("spOK");
        app->DestroyComponent(&tela);
    }
    EXPECT_EQ(conferido(), "TRUE") << "the centre's own run";
    TfrCalculoGeralFolhaNormal& tela = Abre();
    FormDriver d(tela);
    Digita(d, "1");
    // The unattended run has stored both employees, so without this box nothing would be
    // recalculated and the mark would have no reason to change.
    d.Check("ckRecalculaFolhas", true);
    dialogs.Expect(TMsgDlgType::mtInformation, "Cálculo geral finalizado com sucesso!");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(conferido(), "FALSE");
    EXPECT_EQ(manuais(1), 1);
    EXPECT_EQ(manuais(2), 0) << "a month the centre never checked";
}

// Deductions beyond the pay leave a negative month: stored, but the run that meets it lists it as a
// problem and never ends in success.
TEST_F(CalculoGeralFolhaNormalTest, ANegativePayrollIsAProblemOfTheRunNeverASuccess) {
    Empresa(1, 2);
    // A single posting of 5000 in the month for employee 2, enough to push his net pay below zero.
    // Employee 1 has none and stays normal.
    db.Insert("KPXF_EMP_TPLANLANC", {{"BDCODEMP", 1}, {"BDCODCOL", 2}, {"BDCODVER", 61},
                                     {"BDDATALANC", TDateTime_VEK::FromYmd(2026, 3, 10)}, {"BDCOMPLANC", kCompetencia},
                                     {"BDVALLANC", Currency::Parse("5000")}});
    TfrCalculoGeralFolhaNormal& tela = Abre();
    FormDriver d(tela);
    Digita(d, "1");
    dialogs.ExpectList({"Folha negativa. Empresa: 00001. Colaborador: 000002 - Colaborador 2."});
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_TRUE(d.Get("spAviso").Visible());
    // The payroll exists and is below zero: the problem is reported, but the employee is not left
    // out of storage.
    EXPECT_LT(db.QueryValue("select BDLIQUIDO from KPXF_EMP_TFOLHANORMAL where BDCODCOL = 2").AsCurrency(), Currency());
}

// The organisation of a CPF's links changed after it was made is told for the employee when it is
// in force in the competence, and not when it ended before or starts after it.
TEST_F(CalculoGeralFolhaNormalTest, AChangedOrganisationOfLinksInForceIsToldForItsEmployee) {
    // The bounds are year and month as one number, and an end of 0 means no end. With 202603 as
    // the competence, 202601 to 202602 fails on its end and 202604 to 0 fails on its start, so
    // neither gives a warning.
    struct Caso { int inicio; int fim; bool avisa; const char* porque; };
    const Caso casos[] = {
        {202601, 0, true, "open-ended, from before the competence"},
        {202603, 202603, true, "the competence alone"},
        {202601, 202602, false, "ended the month before"},
        {202604, 0, false, "starts the month after"},
    };
    int empresa = 0;
    for (const Caso& caso : casos) {
        // Each case has a company of its own, so a payroll or a link record from an earlier case
        // cannot affect it.
        Empresa(++empresa, 2);
        // The number passed combines company and employee: company 3, employee 2 gives 3002. The
        // masked text is used both in the inserted row and in the warning searched for, so the two
        // have to keep the same format.
        const std::string cpf = MaskCpf(test::FolhaNormalFixture::Cpf(empresa * 1000 + 2));
        db.Insert("KPXF_MVAUT", {{"BDCPF", cpf}, {"BDCODMVAUT", 1}, {"BDREFINI", caso.inicio}, {"BDREFFIM", caso.fim},
                                 {"BDMODIFICADO", "TRUE"}});
        TfrCalculoGeralFolhaNormal& tela = Abre();
        tela.SetAutomatico(true);
        FormDriver d(tela);
        Digita(d, std::to_string(empresa));
        d.Click("spOK");
        // The list belongs to the screen, so it is taken before the screen is destroyed.
        const std::vector<std::string> textos = tela.Inconsistencias->Textos();
        app->DestroyComponent(&tela);
        const std::string aviso = "Os múltiplos vínculos do CPF " + cpf + " foram alterados.";
        const auto avisos = std::count_if(textos.begin(), textos.end(),
                                          [&](const std::string& t) { return t.find(aviso) != std::string::npos; });
        // Counts the warnings instead of just looking for one, so a repeated warning fails as
        // well.
        EXPECT_EQ(avisos, caso.avisa ? 1 : 0) << caso.porque << ::testing::PrintToString(textos);
    }
}

// The run of the demo company unattended, as a task makes it: the list it leaves.
class TerminoGeralFolhaNormalTest : public CalculoGeralFolhaNormalTest {
protected:
    TerminoGeralFolhaNormalTest() : demo(Demo(5)) {}
    // Makes one unattended run and returns its list of problems. Recalculation is not switched on,
    // so a second call calculates only employees who are not stored. That is what lets one test
    // repeat a run after a fault, and why another empties the tables between its cases.
    std::vector<std::string> Calcula() {
        TfrCalculoGeralFolhaNormal& tela = Abre();
        tela.SetAutomatico(true);
        FormDriver d(tela);
        Digita(d, std::to_string(demo.empresa));
        d.Check("ckCalcularDemitidos", true);
        d.Click("spOK");
        std::vector<std::string> textos = tela.Inconsistencias->Textos();
        app->DestroyComponent(&tela);
        return textos;
    }
    // Returns the employee in column 0 and the status in column 1, for S-2299 events only. An
    // event of another type would not show up here.
    DbRows Eventos() {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        DbRows eventos = t.Query("select BDCODCOL, BDSTATUS from KPX_ESOCIAL_TARQUIVO where BDCODEMP = ? and BDCODTIPO = ?",
                                 {demo.empresa, kEvtS2299});
        t.Commit();
        return eventos;
    }
    const TDemoResumo demo;
};

// The payroll of the dismissed lands with his termination event or not at all: a fault writing the
// event keeps the batch out, so that the next run calculates him and asks for the event.
TEST_F(TerminoGeralFolhaNormalTest, AnEventThatCannotBeWrittenKeepsItsBatchOutAndTheNextRunStoresBoth) {
    db.Execute("create exception E_TESTE 'disco cheio'");
    db.Execute("create trigger TR_FALHA for KPX_ESOCIAL_TARQUIVO before insert as begin exception E_TESTE; end");
    // The fault concerns one employee's event, but the count of zero below shows that the whole
    // company went with it, since its employees share the batch.
    EXPECT_THAT(Calcula(), Contains(HasSubstr("Erro ao gravar os cálculos da folha (")));
    EXPECT_EQ(Armazenados(demo.empresa), 0);
    db.Execute("drop trigger TR_FALHA");
    EXPECT_THAT(Calcula(), Not(Contains(HasSubstr("Erro"))));
    EXPECT_EQ(Armazenados(demo.empresa), demo.colaboradores);
    const DbRows eventos = Eventos();
    ASSERT_EQ(eventos.rows.size(), 1u);
    EXPECT_EQ(eventos.rows[0][0].AsInt32(), demo.demitido);
    EXPECT_EQ(eventos.rows[0][1].AsInt32(), kStatusEvtGerado);
}

// The general run ends a worker's link as the individual screen does, by the table of categories:
// a public agent in a commission post (302) with the termination, one holding a mandate (304) with
// the end of a link without bond.
TEST_F(TerminoGeralFolhaNormalTest, APublicAgentEndsAsTheIndividualScreenEndsHim) {
    for (const auto& [categoria, evento] : {std::pair{302, kEvtS2299}, std::pair{304, kEvtS2399}}) {
        SCOPED_TRACE(categoria);
        // Empties the results of the previous case, for otherwise Calcula would find everyone
        // stored and calculate nothing. The details go before the postings they refer to by
        // foreign key, and the payrolls come last.
        for (const char* tabela : {"KPX_ESOCIAL_TARQUIVO", "KPXF_EMP_TVERBAFN_DET", "KPXF_EMP_TVERBAFN", "KPXF_EMP_TFOLHANORMAL"})
            db.Execute(std::string("delete from ") + tabela);
        db.Execute("update KPXF_EMP_TCOLCON_FGTSGPS set BDCATEGORIAESOCIAL = ? where BDCODEMP = ? and BDCODCOL = ?",
                   {categoria, demo.empresa, demo.demitido});
        Calcula();
        // All event types of the employee are joined into one text, so equality with a single code
        // also proves that there is exactly one event. Two would give a list with a comma.
        EXPECT_EQ(db.QueryValue("select list(BDCODTIPO) from KPX_ESOCIAL_TARQUIVO where BDCODEMP = ? and BDCODCOL = ?",
                                {demo.empresa, demo.demitido})
                      .AsString(),
                  std::to_string(evento));
    }
}

// An invalid event is no fault of the run: stored as invalid and listed, the payroll with it.
TEST_F(TerminoGeralFolhaNormalTest, AnInvalidEventIsStoredAsSuchAndListedAndThePayrollStays) {
    // Without a CPF the event cannot be valid, while the payroll can still be calculated.
    db.Execute("update KPX_EMP_TCOLCON set BDCPFCOL = '' where BDCODEMP = ? and BDCODCOL = ?", {demo.empresa, demo.demitido});
    EXPECT_THAT(Calcula(), Contains(HasSubstr("S-2299 do colaborador " + std::to_string(demo.demitido))));
    EXPECT_EQ(Armazenados(demo.empresa), demo.colaboradores);
    const DbRows eventos = Eventos();
    ASSERT_EQ(eventos.rows.size(), 1u);
    EXPECT_EQ(eventos.rows[0][1].AsInt32(), kStatusEvtInvalido);
}

}  // namespace
}  // namespace pm

namespace pm::test {
namespace {

// Employee 1 works for three centres of plan 5 evenly, employee 33 for centres 1 (70 %) and
// 2 (30 %); the others have no allocation.
class RateioGeralFolhaNormalTest : public CalculoGeralTest {
protected:
    // The 33 employees make two batches, 1 to 31 and 32 to 33, so each batch holds one employee
    // with allocations.
    RateioGeralFolhaNormalTest() {
        Empresa(1, 33);
        for (int ordem : {1, 2, 3}) Alocacao(1, ordem, nullptr);
        Alocacao(33, 1, "70");
        Alocacao(33, 2, "30");
    }
    // A null percentage is stored as a database null and stands for an even share. The order
    // doubles as the number of the centre within plan 5.
    void Alocacao(int colaborador, int ordem, const char* percentual) {
        db.Insert("KPXF_EMP_TPREPFN", {{"BDCODEMP", 1}, {"BDCODCOL", colaborador}, {"BDORDEM", ordem},
                                       {"BDDATAENTRADA", TDateTime_VEK::FromYmd(2025, 1, 1)}, {"BDCODCENTRO", 5},
                                       {"BDCODTPCC", ordem},
                                       {"BDPERCFN", percentual ? DbValue(Currency::Parse(percentual)) : DbValue()}});
    }
    // Reads one centre's part from the apportioned table; Gravado reads the whole from the
    // payroll. The tests compare the two.
    Currency Parte(int colaborador, int ordem, const char* coluna = "BDLIQUIDO") {
        return db.QueryValue(std::string("select ") + coluna + " from KPXF_EMP_TFOLHATOMADOR where BDCODEMP = 1 and "
                                 "BDCODCOL = ? and BDORDEM = ? and BDREFTOMADOR = ?",
                             {colaborador, ordem, kCompetencia})
            .AsCurrency();
    }
    Currency Gravado(int colaborador, const char* coluna = "BDLIQUIDO") {
        return db.QueryValue(std::string("select ") + coluna + " from KPXF_EMP_TFOLHANORMAL where BDCODEMP = 1 and "
                                 "BDCODCOL = ? and BDREFFN = ?",
                             {colaborador, kCompetencia})
            .AsCurrency();
    }
    int Linhas(const char* tabela) {
        return db.QueryValue(std::string("select count(*) from ") + tabela).AsInt32();
    }
};

TEST_F(RateioGeralFolhaNormalTest, EachBatchSplitsTheStoredPayrollOverTheCentresToTheCent) {
    Calcula("1");
    ASSERT_EQ(Armazenados(1), 33);
    EXPECT_EQ(Linhas("KPXF_EMP_TFOLHATOMADOR"), 3 + 2) << "one part per order in force, none without allocation";
    struct Caso {
        int colaborador;
        std::vector<Currency> percentuais;
    };
    // Three even shares come to 33,33, 33,33 and 33,34. The last percentage of each list is not
    // used for a calculation, because the last centre gets the remainder.
    for (const Caso& caso : {Caso{1, {Currency::Parse("33,33"), Currency::Parse("33,33"), Currency::Parse("33,34")}},
                             Caso{33, {Currency::FromInteger(70), Currency::FromInteger(30)}}}) {
        for (const char* coluna : {"BDLIQUIDO", "BDINSSFN", "BDBFGTSFN", "BDSALBASEFN"}) {
            SCOPED_TRACE(std::to_string(caso.colaborador) + " " + coluna);
            std::string destino = coluna;
            // The same figure ends in FN in the payroll and in FT in the apportioned table:
            // BDINSSFN becomes BDINSSFT. BDLIQUIDO has the same name in both, so it is left alone.
            if (destino != "BDLIQUIDO") destino.replace(destino.size() - 2, 2, "FT");
            const Currency total = Gravado(caso.colaborador, coluna);
            Currency soma;
            for (size_t i = 0; i < caso.percentuais.size(); ++i) {
                const Currency parte = Parte(caso.colaborador, static_cast<int>(i) + 1, destino.c_str());
                if (i + 1 < caso.percentuais.size()) {
                    // Every centre but the last gets its percentage rounded to cents. For a total
                    // of 100,01, two centres get 33,33 each and the last gets 33,35, although
                    // 33,34 % would give only 33,34; that cent is why it is checked through the
                    // sum.
                    EXPECT_EQ(parte, total.Percent(caso.percentuais[i], 2, RoundingRule::HalfUp));
                }
                EXPECT_EQ(parte, parte.Round2()) << "to the cent";
                soma += parte;
            }
            EXPECT_EQ(soma, total) << "the last centre takes what is left";
        }
    }
    // The same rule for a single posting: the parts of employee 33's lowest numbered one add up to
    // the value stored for it.
    EXPECT_EQ(db.QueryValue("select sum(BDVALVFT) from KPXF_EMP_TVERBATOMADOR where BDCODCOL = 33 and BDCODVER = "
                            "(select min(BDCODVER) from KPXF_EMP_TVERBAFN where BDCODCOL = 33)")
                  .AsCurrency(),
              db.QueryValue("select BDVALVFN from KPXF_EMP_TVERBAFN where BDCODCOL = 33 and BDCODVER = "
                            "(select min(BDCODVER) from KPXF_EMP_TVERBAFN where BDCODCOL = 33)")
                  .AsCurrency());
}

// The run apportions each batch from its calculations as it writes them: the parts must be those
// of apportioning the stored payroll afterwards, column by column.
TEST_F(RateioGeralFolhaNormalTest, TheBatchesPartsAreThoseOfTheStoredPayroll) {
    Calcula("1");
    // Turns both apportioned tables into lines of text in a fixed order, so that two states can be
    // compared as a whole. Nulls are written as a word, which keeps them apart from zero and from
    // empty text.
    auto partes = [&] {
        std::vector<std::string> linhas;
        for (const char* sql :
             {"select BDCODCOL, BDORDEM, BDDATAPGTOFT, BDALIQIRRFFT, BDLIQUIDO, BDSALBASEFT, BDBINSSFT, BDINSSFT, BDBFGTSFT, "
              "BDFGTSFT, BDBIRRFFT, BDIRRFFT, BDSALFAMFT, BDBRAISFT, BDDEPFT from KPXF_EMP_TFOLHATOMADOR order by 1, 2",
              "select BDCODCOL, BDORDEM, BDCODVER, BDREFVFT, BDVALVFT from KPXF_EMP_TVERBATOMADOR order by 1, 2, 3"}) {
            Transaction t(db.Context().Connection(), DbContext::ReadOptions());
            for (const DbRow& r : t.Query(sql).rows) {
                std::string linha;
                for (const DbValue& v : r) linha += (v.IsNull() ? std::string("null") : v.AsString()) + " ";
                linhas.push_back(linha);
            }
        }
        return linhas;
    };
    const std::vector<std::string> daExecucao = partes();
    // These two checks make sure there is something to compare; tables full of zeros would match
    // each other without proving anything.
    ASSERT_GT(db.QueryValue("select count(*) from KPXF_EMP_TVERBATOMADOR where BDCODCOL = 33 and BDVALVFT <> 0").AsInt32(), 2);
    EXPECT_GT(db.QueryValue("select count(*) from KPXF_EMP_TFOLHATOMADOR where BDINSSFT <> 0 and BDBFGTSFT <> 0 and "
                            "BDBIRRFFT <> 0 and BDSALBASEFT <> 0")
                  .AsInt32(),
              0);
    Transaction t(db.Context().Connection(), db.Context().WriteOptions());
    TRateioFolhaNormal rateio(db.Context());
    // Apportions again from the stored payrolls, over the parts the run wrote. The commit has to
    // come before partes() is called again, because that reads through transactions of its own.
    EXPECT_EQ(rateio.CalculaRateio(t, Filter().Where("BDCODEMP", 1), Filter(), kCompetencia), 2)
        << "employees 1 and 33, the two with allocations";
    t.Commit();
    EXPECT_EQ(partes(), daExecucao);
}

TEST_F(RateioGeralFolhaNormalTest, ARecalculationKeepsTheSentStatementOfACentreStillInForce) {
    Calcula("1");
    // Marks one part of employee 33, whose allocations do not change, and takes the third centre
    // away from employee 1. The recalculation has to keep the first and drop the second.
    db.Execute("update KPXF_EMP_TFOLHATOMADOR set BDIDDEMONSTRATIVO = 'FT1' where BDCODCOL = 33 and BDORDEM = 1");
    db.Execute("delete from KPXF_EMP_TPREPFN where BDCODCOL = 1 and BDORDEM = 3");
    TfrCalculoGeralFolhaNormal& tela = Abre();
    FormDriver d(tela);
    Digita(d, "1");
    d.Check("ckRecalculaFolhas", true);
    dialogs.Expect(TMsgDlgType::mtInformation, "Cálculo geral finalizado com sucesso!");
    d.Click("spOK");
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_TFOLHATOMADOR where BDIDDEMONSTRATIVO = 'FT1'").AsInt32(), 1);
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_TFOLHATOMADOR where BDCODCOL = 1").AsInt32(), 2)
        << "the centre no longer in force loses its part";
    // With two even centres left, their parts have to make up the whole net pay again, including
    // what the third one had.
    EXPECT_EQ(Parte(1, 1) + Parte(1, 2), Gravado(1));
}

TEST_F(RateioGeralFolhaNormalTest, ABatchWhoseApportionmentFailsIsNotStored) {
    db.Execute("create exception E_TESTE 'disco cheio'");
    // Fails in the table of apportioned postings, not in the payroll itself. The column in the
    // expected message is 124 because this table's name is five characters longer than the one in
    // the earlier test, where it is 119.
    db.Execute("create trigger TR_FALHA for KPXF_EMP_TVERBATOMADOR before insert as begin "
               "if (new.BDCODEMP = 1 and new.BDCODCOL = 33) then exception E_TESTE; end");
    TfrCalculoGeralFolhaNormal& tela = Abre();
    FormDriver d(tela);
    Digita(d, "1");
    dialogs.ExpectList({"Erro ao gravar os cálculos da folha (Erro do banco de dados (detalhe: exception 1; E_TESTE; disco "
                        "cheio; At trigger 'TR_FALHA' line: 1, col: 124)). Empresa: 00001.",
                        "Cálculos não gravados (empresa/colaborador): 1/32, 1/33."});
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Armazenados(1), 31) << "the first batch and its parts stay";
    // Employee 1 belongs to the first batch, so his three parts were committed before the fault in
    // the second.
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_TFOLHATOMADOR where BDCODCOL = 1").AsInt32(), 3);
    EXPECT_FALSE(Armazenado(1, 33)) << "the payroll lands with its apportionment or not at all";
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_TFOLHATOMADOR where BDCODCOL = 33").AsInt32(), 0);
}

}  // namespace
}  // namespace pm::test
