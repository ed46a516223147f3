// The general loose-payroll run over a company's worksheet of a month: each type and entry date of
// an employee one payroll, paid as the individual screen pays it (a profit sharing by its own
// table), each landing before the next; the audit naming every employee stored, one of no net too;
// a dismissed employee never exported to the eSocial named; the period checked; the deletion.
#include <gmock/gmock.h>

#include "CalculoGeralTest.h"
#include "calc/general/TfrCalculoGeralFolhaAvulsa.h"
#include "calc/individual/CalculoIndividualUnits.h"
#include "platform/paycontrols/calculo/TCalculo_FolhaAvulsa.h"
#include "platform/paycontrols/model/TInconsistenciasCalc.h"
#include "platform/paycontrols/calculo_FolhaAvulsaFixture.h"
#include "platform/paycontrols/calculo/TTravaCalculoGeral.h"
#include "platform/screens/paycontrols/TDadosInconsFolha.h"

namespace pm::test {
namespace local_calc_general_CalculoGeralFolhaAvulsaTest {
namespace {

using namespace test::avulsa;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr const char* kTela = "TfrCalculoGeralFolhaAvulsa";
constexpr const char* kConfirma = "Todos os dados serão excluídos!\r^Deseja continuar o processo de exclusão?";

// Company 1 with employees 1 and 2 (3.000,00 a month) and the worksheet of March 2026: employee 1
// a profit sharing of 10.000,00 with alimony of 2.000,00 on 15/03 and a bonus of 500,00 on 20/03;
// employee 2 only an alimony of 100,00 on the bonus type on 20/03 (a payroll of no net).
class CalculoGeralFolhaAvulsaTest : public CalculoGeralTest {
protected:
    CalculoGeralFolhaAvulsaTest() {
        Grant(kTela, TPermissoes::Todas());
        host.SetUsuario({7, "Ana", true});
        Empresa(1, 2);
        Cadastra(db);
        LancaAvulsa(db, 1, kTipoPLR, kPLR, "10000,00", Dia(15));
        LancaAvulsa(db, 1, kTipoPLR, kPensaoAvulsa, "2000,00", Dia(15));
        LancaAvulsa(db, 1, kTipoGratificacao, kGratificacao, "500,00", Dia(20));
        LancaAvulsa(db, 2, kTipoGratificacao, kPensaoAvulsa, "100,00", Dia(20));
    }
    static TDateTime_VEK Dia(int dia, int mes = 3) { return TDateTime_VEK::FromYmd(2026, mes, dia); }
    TfrCalculoGeralFolhaAvulsa& AbreAvulsa() {
        auto* form = dynamic_cast<TfrCalculoGeralFolhaAvulsa*>(classes.CreateInstance(kTela, app.get()));
        if (form == nullptr) throw Error("TfrCalculoGeralFolhaAvulsa não abriu");
        form->Show();
        return *form;
    }
    static void Periodo(FormDriver& d, const char* empresa, const char* de = "01/03/2026", const char* ate = "31/03/2026") {
        d.Fill("edCODEMP", empresa).Fill("edDataIni", de).Fill("edDataFim", ate);
    }
    // The company's run over the period, as a person starts it, finishing with success.
    void CalculaComSucesso(FormDriver& d, const char* de = "01/03/2026", const char* ate = "31/03/2026") {
        Periodo(d, "1", de, ate);
        dialogs.Expect(TMsgDlgType::mtInformation, "Cálculo geral finalizado com sucesso!");
        d.Click("spOK");
        dialogs.VerifyAllShown();
    }
    Currency Avulsa(const char* coluna, int colaborador, int tipo, const TDateTime_VEK& data) {
        return db.QueryValue(std::string("select ") + coluna + " from KPXF_EMP_TFOLHAAVULSA where BDCODEMP = 1 and "
                             "BDCODCOL = ? and BDCODTCA = ? and BDDATAFA = ?",
                             {colaborador, tipo, data})
            .AsCurrency();
    }
    int Folhas() { return db.QueryValue("select count(*) from KPXF_EMP_TFOLHAAVULSA").AsInt32(); }
};

// The profit sharing, worked by hand: base 10.000,00 less the alimony 2.000,00 = 8.000,00 by the
// PLR table of 2026, 7,5 % - 573,06 = 26,94; no INSS, no FGTS; net 10.000,00 - 2.000,00 - 26,94.
TEST_F(CalculoGeralFolhaAvulsaTest, EachTypeAndDateIsAPayrollLandingAloneAndEveryStoredEmployeeIsAudited) {
    RegistraLotes("KPXF_EMP_TFOLHAAVULSA");
    FormDriver d(AbreAvulsa());
    CalculaComSucesso(d);
    EXPECT_EQ(Folhas(), 3);
    EXPECT_EQ(Avulsa("BDBIRRFFA", 1, kTipoPLR, Dia(15)), M("8000,00"));
    EXPECT_EQ(Avulsa("BDIRRFFA", 1, kTipoPLR, Dia(15)), M("26,94"));
    EXPECT_EQ(Avulsa("BDINSSFA", 1, kTipoPLR, Dia(15)), Currency());
    EXPECT_EQ(Avulsa("BDFGTSFA", 1, kTipoPLR, Dia(15)), Currency());
    EXPECT_EQ(Avulsa("BDLIQUIDO", 1, kTipoPLR, Dia(15)), M("7973,06"));
    // the bonus alone on its date: 7,5 % INSS of 500,00, its own entries only
    EXPECT_EQ(Avulsa("BDINSSFA", 1, kTipoGratificacao, Dia(20)) > Currency(), true);
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_TVERBAFA where BDCODCOL = 1 and BDCODTCA = 1 and BDCODVER = ?",
                            {kPLR})
                  .AsInt32(),
              0)
        << "the bonus does not pay the profit sharing's entries";
    EXPECT_THAT(Lotes(), ElementsAre(ElementsAre(1001), ElementsAre(1001), ElementsAre(1002)));
    // employee 2's payroll pays nothing, and is stored: the audit names him with the others
    EXPECT_LE(Avulsa("BDLIQUIDO", 2, kTipoGratificacao, Dia(20)), Currency());
    EXPECT_THAT(Log(1, kTela), ElementsAre("Cálculo geral folha avulsa\nColaborador(es): 1, 2\nTipo folha avulsa: Todos\n"
                                           "Período: 01/03/2026 Até: 31/03/2026\nCentro de custo: \nSindicato: \nClasse: \n"
                                           "Função: "));

    // again: stored, passed over
    d.Fill("edCODCOL", "1");
    dialogs.Expect(TMsgDlgType::mtInformation, "Nenhum cálculo foi realizado!");
    d.Click("spOK");
    dialogs.VerifyAllShown();
}

TEST_F(CalculoGeralFolhaAvulsaTest, ADismissedEmployeeNeverExportedToTheESocialIsAnErrorOfTheRun) {
    db.Execute("update TEMPRESAS set BDEXPINIESOCIAL = 'TRUE' where BDCODEMP = 1");
    db.Insert("KPX_ESOCIAL_TFASEAMENTO", {{"BDCODEMP", 1}, {"BDGRUPO", 2}});
    db.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", 1}, {"BDCODCOL", 2}, {"BDDATARESCISAO", Dia(25)}, {"BDREFRESCISAO", 202603}});
    TfrCalculoGeralFolhaAvulsa& tela = AbreAvulsa();
    FormDriver d(tela);
    Periodo(d, "1");
    dialogs.ExpectList({"Empresa: 1 - Colaboradores demitidos não integrados com o eSocial: 2 - Colaborador 2 - Motivo: Não "
                        "foi realizada a exportação da segunda fase desse colaborador."});
    d.Click("spOK");
    dialogs.VerifyAllShown();
}

TEST_F(CalculoGeralFolhaAvulsaTest, ThePeriodIsCheckedBeforeTheRunAndTheDeletionTakesThePeriodsPayrollsOfTheTypes) {
    TfrCalculoGeralFolhaAvulsa& tela = AbreAvulsa();
    FormDriver d(tela);
    struct Caso {
        const char *de, *ate, *mensagem;
    };
    for (const Caso& c : {Caso{"20/03/2026", "10/03/2026", "A data final não pode ser menor que a data inicial!"},
                          Caso{"", "31/03/2026", "Data inicial não informada!"},
                          Caso{"01/03/2026", "", "Data final não informada!"}}) {
        SCOPED_TRACE(c.mensagem);
        Periodo(d, "1", c.de, c.ate);
        dialogs.Expect(TMsgDlgType::mtWarning, c.mensagem);
        d.Click("spOK");
        dialogs.VerifyAllShown();
    }
    EXPECT_EQ(Folhas(), 0);
    Periodo(d, "1");
    dialogs.Expect(TMsgDlgType::mtInformation, "Cálculo geral finalizado com sucesso!");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    ASSERT_EQ(Folhas(), 3);
    // the bonus type alone is deleted
    d.Fill("edCODTCA", std::to_string(kTipoGratificacao));
    dialogs.Expect(TMsgDlgType::mtConfirmation, kConfirma, mrYes);
    dialogs.Expect(TMsgDlgType::mtInformation, "Processo de exclusão realizado com sucesso!");
    d.Click("spExcluir");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Folhas(), 1);
    EXPECT_EQ(Avulsa("BDIRRFFA", 1, kTipoPLR, Dia(15)), M("26,94"));
    const std::vector<std::string> log = Log(1, kTela, 2);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log.front(), "Exclusão geral folha avulsa\nColaborador(es): Todos\nTipo folha avulsa: 1 - Gratificação\n"
                           "Período: 01/03/2026 Até: 31/03/2026\nCentro de custo: \nSindicato: \nClasse: \nFunção: \n"
                           "Recalcula folhas já gravadas no mês Não");
}

// A period over February and March 2026: each payroll is its date's month. Employee 1 has February's
// normal payroll stored (3.000,00, INSS 248,60) and a bonus of 6.000,00 on 20/02, worked by hand:
// INSS of February over 9.000,00, capped at 8.475,55: 1.621,00 x 7,5 % + 1.281,84 x 9 % +
// 1.451,43 x 12 % + 4.121,28 x 14 % = 988,0914, 988,09, less the 248,60 withheld = 739,49. IRRF of February (the normal
// payroll is paid in March): 6.000,00 - 739,49 = 5.260,51 x 27,5 % - 908,73 = 537,91; the 2026
// reduction for 6.000,00 of income, 978,62 - 0,133145 x 6.000,00 = 179,75, leaves 358,16. March's
// bonus of 500,00 has no normal payroll in its competence: 7,5 % = 37,50, and no IRRF.
TEST_F(CalculoGeralFolhaAvulsaTest, APeriodOverTwoMonthsCalculatesEachPayrollInItsOwnMonth) {
    LancaAvulsa(db, 1, kTipoGratificacao, kGratificacao, "6000,00", Dia(20, 2));
    db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFFN", 202602}, {"BDBINSSFN", M("3000,00")},
                                        {"BDINSSFN", M("248,60")}});
    FormDriver d(AbreAvulsa());
    CalculaComSucesso(d, "01/02/2026", "31/03/2026");
    EXPECT_EQ(Folhas(), 4);
    EXPECT_EQ(Avulsa("BDBINSSFA", 1, kTipoGratificacao, Dia(20, 2)), M("6000,00"));
    EXPECT_EQ(Avulsa("BDINSSFA", 1, kTipoGratificacao, Dia(20, 2)), M("739,49"));
    EXPECT_EQ(Avulsa("BDBIRRFFA", 1, kTipoGratificacao, Dia(20, 2)), M("5260,51"));
    EXPECT_EQ(Avulsa("BDIRRFFA", 1, kTipoGratificacao, Dia(20, 2)), M("358,16"));
    EXPECT_EQ(Avulsa("BDINSSFA", 1, kTipoGratificacao, Dia(20)), M("37,50"));
    EXPECT_EQ(Avulsa("BDIRRFFA", 1, kTipoGratificacao, Dia(20)), Currency());
    EXPECT_EQ(Avulsa("BDIRRFFA", 1, kTipoPLR, Dia(15)), M("26,94"));
    EXPECT_THAT(Log(1, kTela), ElementsAre(HasSubstr("Período: 01/02/2026 Até: 31/03/2026")));

    // the deletion takes the period's payrolls of both months
    dialogs.Expect(TMsgDlgType::mtConfirmation, kConfirma, mrYes);
    dialogs.Expect(TMsgDlgType::mtInformation, "Processo de exclusão realizado com sucesso!");
    d.Click("spExcluir");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Folhas(), 0);
}

// Employee 1's loose payroll of the bonus type dated 25/03, calculated alone as the individual
// screen calculates it (the 1st to the 25th), paid the bonus entered for 20/03: 500,00, INSS 7,5 %
// = 37,50, net 462,50. The month's general run then makes no payroll of 20/03 for him: only his
// profit sharing of 15/03 and employee 2's payroll of 20/03 are new.
TEST_F(CalculoGeralFolhaAvulsaTest, AnEntryAStoredLoosePayrollPaidMakesNoPayrollOfItsDate) {
    {
        TInconsistenciasCalc inconsistencias;
        auto motor = TCalculo_FolhaAvulsa::Create(db.Context(), nullptr, "dmRHEmpresaConsulta", "tbColCon_RH",
                                                  "KPX_EMP_TCOLCON", 0, 0);
        motor->pGravaCalculo(false);
        motor->SetInconsistencia(inconsistencias);
        motor->SetCodTCA(kTipoGratificacao);
        motor->SetDataPagto(Dia(25));
        TParCalculo par;
        par.wFiltraRescisoes = par.wFiltraTransferencias = 99;
        par.wRecalcula = true;
        TTabelasCalculo tabelas;
        motor->Select_Calc(TSelecaoCalculo::DoColaborador(202603, 1, 1)
                               .NoPeriodo(TDateTime_VEK::FromYmd(2026, 3, 1), TDateTime_VEK::FromYmd(2026, 3, 25)),
                           tabelas, par);
        motor->Execute();
        motor->CommitCalculo();
        ASSERT_THAT(inconsistencias.Textos(), ::testing::IsEmpty());
    }
    ASSERT_EQ(Avulsa("BDLIQUIDO", 1, kTipoGratificacao, Dia(25)), M("462,50"));
    FormDriver d(AbreAvulsa());
    CalculaComSucesso(d);
    EXPECT_EQ(Folhas(), 3);
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_TFOLHAAVULSA where BDCODCOL = 1 and BDCODTCA = ? and BDDATAFA = ?",
                            {kTipoGratificacao, Dia(20)})
                  .AsInt32(),
              0)
        << "the 20th's bonus was paid by the payroll of the 25th";
    EXPECT_EQ(Avulsa("BDLIQUIDO", 1, kTipoPLR, Dia(15)), M("7973,06"));
}

// A period over the turn of the year takes each month's own tables. The bonus of 6.000,00 on
// 20/12/2025 by the 2025 INSS bands: 1.518,00 x 7,5 % + 1.275,88 x 9 % + 1.396,95 x 12 % +
// 1.809,17 x 14 % = 649,597, 649,60; IRRF of 2025, no reduction yet: (6.000,00 - 649,60) x
// 27,5 % - 908,73 = 562,63. The bonus of 500,00 on 20/01/2026 by the 2026 bands: 37,50.
TEST_F(CalculoGeralFolhaAvulsaTest, APeriodOverTheTurnOfTheYearTakesEachMonthsTables) {
    LancaAvulsa(db, 1, kTipoGratificacao, kGratificacao, "6000,00", TDateTime_VEK::FromYmd(2025, 12, 20));
    LancaAvulsa(db, 1, kTipoGratificacao, kGratificacao, "500,00", Dia(20, 1));
    FormDriver d(AbreAvulsa());
    CalculaComSucesso(d, "01/12/2025", "31/01/2026");
    EXPECT_EQ(Folhas(), 2);
    EXPECT_EQ(Avulsa("BDINSSFA", 1, kTipoGratificacao, TDateTime_VEK::FromYmd(2025, 12, 20)), M("649,60"));
    EXPECT_EQ(Avulsa("BDIRRFFA", 1, kTipoGratificacao, TDateTime_VEK::FromYmd(2025, 12, 20)), M("562,63"));
    EXPECT_EQ(Avulsa("BDINSSFA", 1, kTipoGratificacao, Dia(20, 1)), M("37,50"));
}

// The locks of a period over two months are each month's: February's postings locked refuse the
// run and the deletion of a company typed; February's eSocial period closed keeps February's
// payroll out and still calculates March's.
TEST_F(CalculoGeralFolhaAvulsaTest, EachMonthOfThePeriodHasItsOwnLocks) {
    LancaAvulsa(db, 1, kTipoGratificacao, kGratificacao, "6000,00", Dia(20, 2));
    db.Insert("TBLOQLAN", {{"BDCODBLQ", 1}, {"BDRECURSO", "frCalculoIndividualFolhaAvulsa"}});
    db.Insert("TBLOQLAN_EMPRESA", {{"BDCODEMP", 1}, {"BDCODBLQ", 1}, {"BDCODBLE", 1}, {"BDDATAINICIAL", Dia(1, 2)},
                                   {"BDDATAFINAL", Dia(28, 2)}});
    TfrCalculoGeralFolhaAvulsa& tela = AbreAvulsa();
    FormDriver d(tela);
    const char* semPermissao = "Ana, você não tem permissão para fazer lançamentos nesta conta para este período. Verifique o "
                               "bloqueio de contas contábeis.";
    Periodo(d, "1", "01/02/2026", "31/03/2026");
    dialogs.Expect(TMsgDlgType::mtInformation, semPermissao);
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Folhas(), 0);
    // March alone is free
    Periodo(d, "1");
    dialogs.Expect(TMsgDlgType::mtInformation, "Cálculo geral finalizado com sucesso!");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    ASSERT_EQ(Folhas(), 3);
    Periodo(d, "1", "01/02/2026", "31/03/2026");
    dialogs.Expect(TMsgDlgType::mtConfirmation, kConfirma, mrYes);
    dialogs.Expect(TMsgDlgType::mtInformation, semPermissao);
    d.Click("spExcluir");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Folhas(), 3) << "nothing deleted";

    db.Execute("delete from TBLOQLAN_EMPRESA");
    db.Execute("delete from TBLOQLAN");
    db.Execute("delete from KPXF_EMP_TFOLHAAVULSA");
    db.Insert("KPX_ESOCIAL_TPERIODO", {{"BDCODEMP", 1}, {"BDPERAPUR", 202602}, {"BDFECHADO", "TRUE"}});
    dialogs.Expect(TMsgDlgType::mtConfirmation,
                   "O período 02/2026 do eSocial da empresa 1 está fechado.\r^Para calcular Folha avulsa é preciso reabrir o "
                   "período (evento S-1298).\r^Deseja gerar a reabertura do período?",
                   mrNo);
    dialogs.ExpectList({"Empresa: 1 já realizou processo de fechamento do eSocial no período: 02/2026"});
    dialogs.Expect(TMsgDlgType::mtInformation, "Cálculo geral finalizado com inconsistências!");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Folhas(), 3) << "March's payrolls calculated, February's left out";
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_TFOLHAAVULSA where BDDATAFA < ?", {Dia(1)}).AsInt32(), 0);
}

// Another run holding the company's loose payrolls of February refuses a run over February and
// March, though the latter's hidden competence is March: it calculates nothing.
TEST_F(CalculoGeralFolhaAvulsaTest, ARunOverTwoMonthsIsRefusedWhileAnotherHoldsEitherMonth) {
    LancaAvulsa(db, 1, kTipoGratificacao, kGratificacao, "6000,00", Dia(20, 2));
    DbContext outra(db.Settings());
    TTravaCalculoGeral outraExecucao(outra, 9, "Bruno");
    ASSERT_FALSE(outraExecucao.Trava("frCalculoIndividualFolhaAvulsa", 1, 202602).has_value());
    TfrCalculoGeralFolhaAvulsa& tela = AbreAvulsa();
    FormDriver d(tela);
    Periodo(d, "1", "01/02/2026", "31/03/2026");
    dialogs.ExpectListStart({"Empresa: 1 está sendo calculada (folha avulsa, 02/2026)"});
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Folhas(), 0);
    outraExecucao.Libera();
}

// A problem of February's payroll in a run over February and March opens the individual screen
// at February.
TEST_F(CalculoGeralFolhaAvulsaTest, AProblemOpensTheIndividualScreenAtThePayrollsOwnMonth) {
    LancaAvulsa(db, 2, kTipoGratificacao, 9999, "10,00", Dia(20, 2));
    TfrCalculoGeralFolhaAvulsa& tela = AbreAvulsa();
    FormDriver d(tela);
    Periodo(d, "1", "01/02/2026", "31/03/2026");
    tela.SetAutomatico(true);
    d.Click("spOK");
    const TInconsistencias_VEK& lista = *tela.Inconsistencias;
    int achados = 0;
    for (int i = 0; i < lista.Count(); ++i)
        if (const auto* dados = lista.Items(i).listaCorrecao.As<TDadosInconsFolha>(0); dados != nullptr && dados->FCodCol == 2) {
            ++achados;
            EXPECT_EQ(lista.Items(i).classeCorrecao, "TfrCalculoIndividualFolhaAvulsa");
            EXPECT_EQ(dados->FRefFN, 202602) << lista.Items(i).texto;
        }
    EXPECT_GT(achados, 0) << ::testing::PrintToString(lista.Textos());
}

// A payroll that pays nothing and holds no verba is a warning: the run ends saying it had some.
TEST_F(CalculoGeralFolhaAvulsaTest, ARunWithWarningsEndsSayingSo) {
    LancaAvulsa(db, 2, kTipoGratificacao, kGratificacao, "0,00", Dia(22));
    TfrCalculoGeralFolhaAvulsa& tela = AbreAvulsa();
    FormDriver d(tela);
    Periodo(d, "1", "22/03/2026", "22/03/2026");
    dialogs.ExpectList({"Colaborador sem verbas associadas. Empresa: 00001. Colaborador: 000002 - Colaborador 2. Folha "
                        "avulsa: 0001 - Gratificação. Data: 22/03/2026"});
    dialogs.Expect(TMsgDlgType::mtInformation, "Cálculo geral finalizado com inconsistências!");
    d.Click("spOK");
    dialogs.VerifyAllShown();
}

// The demo company's bonus of 20/03/2026 for every employee: the run stores each as the individual
// screen calculates it (three compared: a plain one, the apprentice and the one on leave).
class CalculoGeralFolhaAvulsaDemoTest : public CalculoGeralTest {
protected:
    CalculoGeralFolhaAvulsaDemoTest() {
        for (const TPackageUnit& unit : CalculoIndividualUnits()) classes.RegisterUnit(unit);
        Grant(kTela, TPermissoes::Todas());
        Grant("TfrCalculoIndividualFolhaAvulsa", TPermissoes::Todas());
    }
    std::string LiquidoIndividual(int empresa, int colaborador) {
        auto* form = dynamic_cast<TForm*>(classes.CreateInstance("TfrCalculoIndividualFolhaAvulsa", app.get()));
        form->Show();
        FormDriver d(*form);
        d.Fill("edCODEMP", std::to_string(empresa)).Fill("edCODCOL", std::to_string(colaborador));
        d.Fill("edCODTCA", std::to_string(kTipoGratificacao)).Fill("edREFFN", "20/03/2026");
        const std::string liquido = d.Caption("pnLiquido");
        d.Close();
        return liquido;
    }
    int Folhas(int empresa) {
        return db.QueryValue("select count(*) from KPXF_EMP_TFOLHAAVULSA where BDCODEMP = ?", {empresa}).AsInt32();
    }
};

TEST_F(CalculoGeralFolhaAvulsaDemoTest, TheDemoCompanyAgreesWithTheIndividualScreen) {
    const TDemoResumo demo = Demo();
    Cadastra(db);
    std::vector<int> lancados;
    for (int c = 1; c <= demo.colaboradores; ++c) {
        if (c == demo.contribuinte || c == demo.demitido) continue;
        LancaAvulsa(db, c, kTipoGratificacao, kGratificacao, "800,00", TDateTime_VEK::FromYmd(2026, 3, 20), demo.empresa);
        lancados.push_back(c);
    }
    const int colaboradores[] = {2, demo.aprendiz, demo.afastado};
    std::vector<std::string> individuais;
    for (int c : colaboradores) individuais.push_back(LiquidoIndividual(demo.empresa, c));
    ASSERT_EQ(Folhas(demo.empresa), 0) << "the individual screens saved nothing";
    TfrCalculoGeralFolhaAvulsa& tela = *dynamic_cast<TfrCalculoGeralFolhaAvulsa*>(classes.CreateInstance(kTela, app.get()));
    tela.Show();
    FormDriver d(tela);
    d.Fill("edCODEMP", std::to_string(demo.empresa)).Fill("edDataIni", "01/03/2026").Fill("edDataFim", "31/03/2026");
    dialogs.Expect("Cálculo geral finalizado com sucesso!");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Folhas(demo.empresa), static_cast<int>(lancados.size()));
    for (size_t i = 0; i < std::size(colaboradores); ++i)
        EXPECT_EQ(db.QueryValue("select BDLIQUIDO from KPXF_EMP_TFOLHAAVULSA where BDCODEMP = ? and BDCODCOL = ?",
                                {demo.empresa, colaboradores[i]})
                      .AsCurrency()
                      .ToString(2),
                  individuais[i])
            << colaboradores[i];
    app->DestroyComponent(&tela);
}

}  // namespace
}  // namespace
}  // namespace pm::test
