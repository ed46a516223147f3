// The FGTS values for termination purposes as a person meets them: the termination entered from
// the normal payroll of March 2026, the month saved, the entry opened again and its FGTS button
// pressed; the base typed, left, confirmed; then the termination row, the payroll's on-line
// postings and the re-posting request read back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "calc/individual/FolhaNormalIndividualTest.h"
#include "platform/paycontrols/calculo_Fixture.h"
#include "platform/paycontrols/model/TBasesResc.h"
#include "platform/screens/paycontrols/TContabilizacaoSaldoFGTSMgr.h"
#include "platform/screens/paycontrols/TObjetoNaLista.h"
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "platform/ui/TEdit_Codigo_Padrao.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TfrStatusProcesso.h"
#include "support/ChildProcess.h"
#include "support/ChildScreen.h"
#include "support/TestEngineLock.h"
#include "termination/TerminationUnits.h"
#include "termination/TfrCalculoMultaFGTS.h"
#include "termination/TfrLancaRescisaoCalculo.h"

namespace pm::test {
namespace local_termination_ValoresFinsRescisoriosTest {
namespace {

Currency M(const char* text) { return Currency::Parse(text); }

class ValoresFinsRescisoriosTest : public FolhaNormalIndividualTest {
protected:
    static constexpr int kPlano = 5;

    ValoresFinsRescisoriosTest() {
        for (const TPackageUnit& unit : TerminationUnits()) classes.RegisterUnit(unit);
        Grant(TfrLancaRescisaoCalculo::kDireito, TPermissoes::Todas());
        Lotado();
        // employee 21: 3.000,00 since 03/10/2022, 3 years and 5 months by 13/03/2026
        TColaboradorContrato c = FolhaNormalFixture::Colaborador(21, "3000,00");
        c.admissao = TDateTime_VEK::FromYmd(2022, 10, 3);
        Grava(c);
        db.Insert("KPXF_EMP_TPREPFN", {{"BDCODEMP", 1}, {"BDCODCOL", 21}, {"BDDATAENTRADA", TDateTime_VEK::FromYmd(2022, 10, 3)},
                                       {"BDCODCENTRO", 9}, {"BDCODTPCC", 1}});
        // February's stored payroll: its 240,00 of FGTS not yet deposited go with the termination
        db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", 1}, {"BDCODCOL", 21}, {"BDREFFN", 202602}, {"BDFGTSFN", M("240,00")}});
        // the company posts on-line in plan 5, every formula configured
        db.Execute("update or insert into KPXF_BASE_TEMPVINC (BDCODEMP, BDREFEMP, BDCODPLANOONLINE) values (1, 202001, ?) matching "
                   "(BDCODEMP, BDREFEMP)",
                   {kPlano});
        db.Execute("insert into TCONF_CONTAS_ONLINE (BDCODEMP, BDSISTEMA, BDREFINICIAL, BDFORMULA, BDORDEM, BDCONTADEB, "
                   "BDCONTACRED) select 1, 2, 202001, 'VERBA' || BDCODVER, 1, 3100, 2100 from KPX_BASE_TVERBAS");
        for (const char* f : {"LIQUIDO", "FGTS", "MULTAFGTS"}) Configura(f, 3200, 2200);
    }

    void Configura(const char* formula, int debito, int credito) {
        db.Insert("TCONF_CONTAS_ONLINE", {{"BDCODEMP", 1}, {"BDSISTEMA", 2}, {"BDREFINICIAL", 202001}, {"BDFORMULA", formula},
                                          {"BDORDEM", 1}, {"BDCONTADEB", debito}, {"BDCONTACRED", credito}});
    }

    TfrLancaRescisaoCalculo& AbreRescisao(FormDriver& calculo) {
        calculo.KeyOn("sgVerbas", 'R', ssCtrl | ssShift);
        for (int i = 0; i < calculo.Form().ComponentCount(); ++i)
            if (auto* d = dynamic_cast<TfrLancaRescisaoCalculo*>(calculo.Form().Components(i))) return *d;
        throw Error("a rescisão não abriu");
    }
    static TfrCalculoMultaFGTS& AbreValores(FormDriver& rescisao) {
        rescisao.Click("spCalcMultaFGTS");
        for (int i = 0; i < rescisao.Form().ComponentCount(); ++i)
            if (auto* d = dynamic_cast<TfrCalculoMultaFGTS*>(rescisao.Form().Components(i)); d && d->Visible()) return *d;
        throw Error("os valores para fins rescisórios não abriram");
    }

    // Employee 21's termination on 13/03/2026 for the reason, with February's FGTS, entered from
    // March's payroll, which is then saved with it.
    void RescisaoGravada(FormDriver& calculo, const char* motivo = "1") {
        Digita(calculo, "21");
        {
            FormDriver d(AbreRescisao(calculo));
            d.Fill("edDATANOTIF", "13/03/2026").Fill("edCODPRES", motivo).Fill("edDATARESCISAO", "13/03/2026");
            d.Check("ckCALCFGTSMESANT", true);
            EXPECT_FALSE(d.Enabled("spCalcMultaFGTS")) << "no termination stored yet";
            d.Click("spConfirmar");
            dialogs.VerifyAllShown();
        }
        calculo.Click("spOK");
        dialogs.VerifyAllShown();
    }

    Currency Lancado(const char* formula) {
        return Valor("select sum(BDVALOR) from VW_UNION_CONS_CONTABILIZACAO_FN where BDCODEMP = 1 and BDCODCOL = 21 and "
                     "BDREF = 202603 and BDFORMULA = ?",
                     {std::string(formula)});
    }
    std::vector<std::string> Textos(const std::string& sql) {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        const DbRows r = t.Query(sql);
        t.Commit();
        std::vector<std::string> v;
        for (const DbRow& l : r.rows) v.push_back(l[0].AsString());
        return v;
    }
    // Leaves the dialog as the person who typed a base and answers that the change may go.
    void SaiSemGravar(FormDriver& v) {
        dialogs.Expect(TMsgDlgType::mtConfirmation, "Foram realizadas alterações nos valores e não foram salvas. \n\nDeseja "
                                                    "realmente sair sem salvar as alterações?", mrYes);
        v.Click("spCancelar");
        dialogs.VerifyAllShown();
    }
    std::string LogDaTela() {
        DbValue v = db.QueryValue("select first 1 BDTEXTO from TLOG_EVENTOS where BDFORM = 'TfrCalculoMultaFGTS' order by BDCODLOG desc");
        return v.IsNull() ? std::string() : v.AsString();
    }
};

// The termination payroll deposits 8 % of the 13 days' 1.300,00 and of the 39 days of notice
// (30 + 3 x 3), 3.900,00: 416,00; and 8 % of the 13th's 4/12, 1.000,00: 80,00. The month's FGTS is
// 496,00, February's 240,00. The statement shows 11.018,47: the base typed is 11.018,47 + 240,00 +
// 496,00 = 11.754,47, the fine 40 % of it, 4.701,79.
TEST_F(ValoresFinsRescisoriosTest, TheTypedBaseIsStoredWithItsBalanceAndTheMonthIsPostedAgain) {
    FormDriver calculo(Abre());
    RescisaoGravada(calculo);
    EXPECT_EQ(Valor("select BDFGTSFN from KPXF_EMP_TFOLHANORMAL where BDCODCOL = 21 and BDREFFN = 202603"), M("416,00"));
    EXPECT_EQ(Valor("select BDFGTS13FN from KPXF_EMP_TFOLHANORMAL where BDCODCOL = 21 and BDREFFN = 202603"), M("80,00"));
    FormDriver rescisao(AbreRescisao(calculo));
    ASSERT_TRUE(rescisao.Enabled("spCalcMultaFGTS"));
    FormDriver v(AbreValores(rescisao));
    EXPECT_FALSE(rescisao.Form().Enabled()) << "the entry waits for the dialog";
    EXPECT_EQ(v.Form().Caption(), "Valores para fins rescisórios");
    EXPECT_EQ(v.Text("edMesAnt"), "240,00");
    EXPECT_EQ(v.Text("edMesResc"), "496,00");
    EXPECT_EQ(v.Text("edValoresDecimo"), "0,00");
    EXPECT_EQ(v.Text("edBaseResc"), "736,00") << "no balance yet: the month and February";
    EXPECT_EQ(v.Caption("pnMulta"), "40%");
    EXPECT_EQ(v.FocusedName(), "edBaseResc");
    EXPECT_FALSE(v.Visible("lbMsgOrigBase"));
    v.Fill("edBaseResc", "11.754,47");
    EXPECT_EQ(v.Text("edSaldo"), "11.018,47");
    EXPECT_EQ(v.Text("edMulta"), "4.701,79");
    dialogs.Expect(TMsgDlgType::mtInformation, "Recontabilização finalizada com sucesso!");
    v.Click("spConfirmar");
    dialogs.VerifyAllShown();
    EXPECT_FALSE(v.Form().Visible());
    EXPECT_TRUE(rescisao.Form().Enabled());
    EXPECT_EQ(rescisao.Text("edSALDOFGTS"), "11.018,47");

    EXPECT_EQ(Valor("select BDBASEMULTAFGTS from KPX_EMP_TRESCISAO where BDCODCOL = 21"), M("11.754,47"));
    EXPECT_EQ(Valor("select BDSALDOFGTS from KPX_EMP_TRESCISAO where BDCODCOL = 21"), M("11.018,47"));
    EXPECT_EQ(Conta("select BDORIGEMVALFGTS from KPX_EMP_TRESCISAO where BDCODCOL = 21"), 0);
    EXPECT_EQ(Lancado("MULTAFGTS"), M("4.701,79"));
    EXPECT_EQ(Lancado("FGTS"), M("496,00"));
    EXPECT_EQ(Lancado("LIQUIDO"),
              Valor("select BDLIQUIDO from KPXF_EMP_TFOLHANORMAL where BDCODCOL = 21 and BDREFFN = 202603"));
    EXPECT_EQ(Lancado("VERBA1"), M("1.300,00")) << "the 13 days' salary";
    // one link per stored calculation posted: the month's, and its apportionment to the lotação's taker
    EXPECT_EQ(Conta("select count(*) from KQMB_BASE_LINK_CONT_ONLINE where BDCODCOL = 21 and BDREFLINK = 202603"),
              1 + Conta("select count(*) from KPXF_EMP_TFOLHATOMADOR where BDCODCOL = 21 and BDREFTOMADOR = 202603"));
    EXPECT_EQ(Conta("select count(*) from KQMB_EMP_TLAN_ONLINE L where not exists (select 1 from KQMB_BASE_LINK_CONT_ONLINE K "
                    "where K.BDCODLINK = L.BDCODLINK)"),
              0)
        << "every posting has its link";
    EXPECT_EQ(Conta("select count(*) from KQMB_EMP_TRECONTABILIZACAO where BDCODEMP = 1 and BDDATAINI = '2026-03-01' and "
                    "BDDATAFIN = '2026-03-31' and BDCOUSUPROC = ? and BDCODRESPROC is null",
                    {host.Usuario().codigo}),
              1);
    EXPECT_THAT(Textos("select BDNOME from KQMB_EMP_TRECONTABILIZACAO_PROC where BDCODSIS = 2 order by BDNOME"),
                ::testing::ElementsAre("Folha normal", "Folha normal intermitente"));
    EXPECT_EQ(LogDaTela(), "*** Valores para fins rescisórios ***\nValor da base para fins rescisórios inserido manualmente:\n"
                           "VALOR: 11.754,47");

    // a base changed later moves the fine of the postings there are
    FormDriver outra(AbreValores(rescisao));
    EXPECT_EQ(outra.Text("edBaseResc"), "11.754,47");
    EXPECT_EQ(outra.Text("edSaldo"), "11.018,47");
    outra.Fill("edBaseResc", "12.000,00");
    EXPECT_EQ(outra.Text("edMulta"), "4.800,00");
    outra.Click("spConfirmar");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Lancado("MULTAFGTS"), M("4.800,00"));
    EXPECT_EQ(Conta("select count(*) from KQMB_EMP_TRECONTABILIZACAO"), 1) << "the postings were only updated";
    EXPECT_EQ(LogDaTela(), "*** Valores para fins rescisórios ***\nValor da base para fins rescisórios alterado manualmente:\n"
                           "DE: R$ 11.754,47 PARA: R$ 12.000,00");
    rescisao.Close();
    calculo.Close();
}


// Under FGTS Digital the 13th advance paid in the month (1.500,00: 120,00 of FGTS) is shown apart
// and taken off the month's 496,00; before the company's start the month stays whole and nothing
// is shown apart. The same base leaves the same balance and the same fine either way.
TEST_F(ValoresFinsRescisoriosTest, TheThirteenthAdvanceIsToldApartOnlyUnderFgtsDigital) {
    db.Insert("KPXF_EMP_TA13SAL", {{"BDCODEMP", 1}, {"BDCODCOL", 21}, {"BDREFA13", 202603}, {"BDFGTSA13", M("120,00")}});
    FormDriver calculo(Abre());
    RescisaoGravada(calculo);
    struct Caso {
        const char* inicioFGTSDigital;
        const char* decimo;
        const char* mes;
    };
    for (const Caso& c : {Caso{"2024-03-01", "120,00", "376,00"}, Caso{"2026-04-01", "0,00", "496,00"}}) {
        db.Execute("update or insert into KPX_ESOCIAL_TFASEAMENTO (BDCODEMP, BDDATAFGTSDIGITAL) values (1, ?) matching (BDCODEMP)",
                   {TDateTime_VEK::Parse(std::string(c.inicioFGTSDigital).substr(8, 2) + "/" +
                                         std::string(c.inicioFGTSDigital).substr(5, 2) + "/" +
                                         std::string(c.inicioFGTSDigital).substr(0, 4))});
        FormDriver rescisao(AbreRescisao(calculo));
        FormDriver v(AbreValores(rescisao));
        EXPECT_EQ(v.Text("edValoresDecimo"), c.decimo) << c.inicioFGTSDigital;
        EXPECT_EQ(v.Text("edMesResc"), c.mes) << c.inicioFGTSDigital;
        v.Fill("edBaseResc", "11.754,47");
        EXPECT_EQ(v.Text("edSaldo"), "11.018,47") << c.inicioFGTSDigital;
        EXPECT_EQ(v.Text("edMulta"), "4.701,79") << c.inicioFGTSDigital;
        SaiSemGravar(v);
        rescisao.Close();
    }
    calculo.Close();
}

// The agreement of CLT art. 484-A halves the fine: 20 % of 11.754,47 = 2.350,89.
TEST_F(ValoresFinsRescisoriosTest, TheAgreementOfArticle484AFinesTwentyPerCent) {
    FormDriver calculo(Abre());
    RescisaoGravada(calculo);
    db.Execute("update KPX_EMP_TRESCISAO set BDCODPRES = 10 where BDCODCOL = 21");
    FormDriver rescisao(AbreRescisao(calculo));
    FormDriver v(AbreValores(rescisao));
    EXPECT_EQ(v.Caption("pnMulta"), "20%");
    v.Fill("edBaseResc", "11.754,47");
    EXPECT_EQ(v.Text("edMulta"), "2.350,89");
    dialogs.Expect(TMsgDlgType::mtInformation, "Recontabilização finalizada com sucesso!");
    v.Click("spConfirmar");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Lancado("MULTAFGTS"), M("2.350,89"));
    rescisao.Close();
    calculo.Close();
}

// A resignation deposits no rescission FGTS: the values are stored, nothing is posted again and
// the person is told why.
TEST_F(ValoresFinsRescisoriosTest, AResignationIsStoredWithoutRepostingAndTheNoteSaysWhy) {
    FormDriver calculo(Abre());
    RescisaoGravada(calculo, "3");
    FormDriver rescisao(AbreRescisao(calculo));
    FormDriver v(AbreValores(rescisao));
    EXPECT_EQ(v.Text("edMesResc"), "0,00");
    v.Fill("edBaseResc", "11.000,00");
    dialogs.ExpectList({"O processo de recontabilização não foi efetuado pois não há cálculo de multa para este motivo de "
                        "rescisão."});
    v.Click("spConfirmar");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Valor("select BDBASEMULTAFGTS from KPX_EMP_TRESCISAO where BDCODCOL = 21"), M("11.000,00"));
    EXPECT_EQ(Conta("select count(*) from KQMB_EMP_TLAN_ONLINE"), 0);
    EXPECT_EQ(Conta("select count(*) from KQMB_EMP_TRECONTABILIZACAO"), 0);
    rescisao.Close();
    calculo.Close();
}

// An apprentice deposits 2 %: of the 13 days' 702,43 (1.621,00 x 13 / 30) and the 33 days of
// notice, 1.783,10: 49,71; of the 13th's 4/12, 540,33: 10,81. February's 32,42 (2 % of 1.621,00).
// The base 1.200,00 leaves 1.200,00 - 60,52 - 32,42 = 1.107,06; the fine is 40 % of 1.200,00.
TEST_F(ValoresFinsRescisoriosTest, AnApprenticesDepositsAreTwoPerCent) {
    TColaboradorContrato c = FolhaNormalFixture::Colaborador(22, "1621,00");
    c.admissao = TDateTime_VEK::FromYmd(2025, 3, 3);
    c.categoriaESocial = 103;
    Grava(c);
    db.Insert("KPXF_EMP_TPREPFN", {{"BDCODEMP", 1}, {"BDCODCOL", 22}, {"BDDATAENTRADA", TDateTime_VEK::FromYmd(2025, 3, 3)},
                                   {"BDCODCENTRO", 9}, {"BDCODTPCC", 1}});
    db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", 1}, {"BDCODCOL", 22}, {"BDREFFN", 202602}, {"BDFGTSFN", M("32,42")}});
    FormDriver calculo(Abre());
    Digita(calculo, "22");
    {
        FormDriver d(AbreRescisao(calculo));
        d.Fill("edDATANOTIF", "13/03/2026").Fill("edCODPRES", "1").Fill("edDATARESCISAO", "13/03/2026");
        d.Check("ckCALCFGTSMESANT", true);
        d.Click("spConfirmar");
        dialogs.VerifyAllShown();
    }
    calculo.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Valor("select BDFGTSFN from KPXF_EMP_TFOLHANORMAL where BDCODCOL = 22 and BDREFFN = 202603"), M("49,71"));
    EXPECT_EQ(Valor("select BDFGTS13FN from KPXF_EMP_TFOLHANORMAL where BDCODCOL = 22 and BDREFFN = 202603"), M("10,81"));
    FormDriver rescisao(AbreRescisao(calculo));
    FormDriver v(AbreValores(rescisao));
    EXPECT_EQ(v.Text("edMesResc"), "60,52");
    EXPECT_EQ(v.Text("edMesAnt"), "32,42");
    v.Fill("edBaseResc", "1.200,00");
    EXPECT_EQ(v.Text("edSaldo"), "1.107,06");
    EXPECT_EQ(v.Text("edMulta"), "480,00");
    SaiSemGravar(v);
    rescisao.Close();
    calculo.Close();
}

// A base below the month plus the previous month is refused; a lock of the month stores nothing.
TEST_F(ValoresFinsRescisoriosTest, ABaseBelowTheDepositsAndALockedMonthStoreNothing) {
    FormDriver calculo(Abre());
    RescisaoGravada(calculo);
    FormDriver rescisao(AbreRescisao(calculo));
    FormDriver v(AbreValores(rescisao));
    v.Fill("edBaseResc", "735,99");
    EXPECT_EQ(v.Text("edSaldo"), "0,00");
    dialogs.Expect(TMsgDlgType::mtWarning, "O valor da base não pode ser menor que a soma do mês da rescisão e do mês anterior, "
                                           "verifique o valor informado!");
    v.Click("spConfirmar");
    dialogs.VerifyAllShown();
    EXPECT_TRUE(v.Form().Visible());
    EXPECT_EQ(v.FocusedName(), "edBaseResc");

    db.Insert("TBLOQLAN", {{"BDCODBLQ", 1}, {"BDRECURSO", TfrLancaRescisaoCalculo::kDireito}});
    db.Insert("TBLOQLAN_EMPRESA", {{"BDCODEMP", 1}, {"BDCODBLQ", 1}, {"BDCODBLE", 1},
                                   {"BDDATAINICIAL", TDateTime_VEK::FromYmd(2026, 3, 1)},
                                   {"BDDATAFINAL", TDateTime_VEK::FromYmd(2026, 3, 31)}});
    v.Fill("edBaseResc", "11.754,47");
    dialogs.ExpectList({"A empresa possui bloqueio de lançamentos e não foi possível fazer a recontabilização!"});
    v.Click("spConfirmar");
    dialogs.VerifyAllShown();
    EXPECT_TRUE(db.QueryValue("select BDBASEMULTAFGTS from KPX_EMP_TRESCISAO where BDCODCOL = 21").IsNull());
    EXPECT_EQ(Conta("select count(*) from KQMB_EMP_TLAN_ONLINE"), 0);
    // leaving with the base changed asks first; No keeps the dialog
    dialogs.Expect(TMsgDlgType::mtConfirmation, "Foram realizadas alterações nos valores e não foram salvas. \n\nDeseja realmente "
                                                "sair sem salvar as alterações?", mrNo);
    v.Click("spCancelar");
    dialogs.VerifyAllShown();
    EXPECT_TRUE(v.Form().Visible());
    dialogs.Expect(TMsgDlgType::mtConfirmation, "Foram realizadas alterações nos valores e não foram salvas. \n\nDeseja realmente "
                                                "sair sem salvar as alterações?", mrYes);
    v.Click("spCancelar");
    dialogs.VerifyAllShown();
    EXPECT_FALSE(v.Form().Visible());
    rescisao.Close();
    calculo.Close();
}

// A re-posting that fails undoes everything the confirmation wrote, the base too, and any error,
// one or two, says the run was incomplete.
TEST_F(ValoresFinsRescisoriosTest, AFailedRepostingLeavesTheOldBaseAndPostings) {
    FormDriver calculo(Abre());
    RescisaoGravada(calculo);
    FormDriver rescisao(AbreRescisao(calculo));
    {
        FormDriver v(AbreValores(rescisao));
        v.Fill("edBaseResc", "11.754,47");
        dialogs.Expect(TMsgDlgType::mtInformation, "Recontabilização finalizada com sucesso!");
        v.Click("spConfirmar");
        dialogs.VerifyAllShown();
    }
    db.Execute("delete from KQMB_EMP_TLAN_ONLINE where BDFORMULA = 'MULTAFGTS'");  // so that the next base re-posts
    const int postagens = Conta("select count(*) from KQMB_EMP_TLAN_ONLINE");
    const auto semContas = [](const char* formula, const char* descricao) {
        return std::string("Contabilização on-line: a fórmula ") + formula + " (" + descricao +
               ") não tem conta de débito e de crédito configuradas; o valor não foi contabilizado.";
    };
    struct Caso {
        std::vector<const char*> formulas;
        std::vector<std::string> erros;
    };
    for (const Caso& c : {Caso{{"MULTAFGTS"}, {semContas("MULTAFGTS", "Multa do FGTS")}},
                          Caso{{"MULTAFGTS", "FGTS"}, {semContas("FGTS", "FGTS do mês"), semContas("MULTAFGTS", "Multa do FGTS")}}}) {
        for (const char* f : c.formulas) db.Execute("delete from TCONF_CONTAS_ONLINE where BDFORMULA = ?", {std::string(f)});
        FormDriver v(AbreValores(rescisao));
        v.Fill("edBaseResc", "12.500,00");
        dialogs.Expect(TMsgDlgType::mtInformation, "Processo executado incompletamente. Verifique as inconsistências.");
        dialogs.ExpectList(c.erros);
        v.Click("spConfirmar");
        dialogs.VerifyAllShown();
        EXPECT_TRUE(v.Form().Visible()) << "the person may mend the accounts and confirm again";
        EXPECT_EQ(Valor("select BDBASEMULTAFGTS from KPX_EMP_TRESCISAO where BDCODCOL = 21"), M("11.754,47"));
        EXPECT_EQ(Conta("select count(*) from KQMB_EMP_TLAN_ONLINE"), postagens) << "the old postings stay";
        EXPECT_EQ(Conta("select count(*) from KQMB_EMP_TRECONTABILIZACAO"), 1) << "no request for a run that failed";
        EXPECT_EQ(db.QueryValue("select rdb$get_context('USER_TRANSACTION', 'RECONTABILIZA') from RDB$DATABASE").IsNull(), true);
        dialogs.Expect(TMsgDlgType::mtConfirmation, "Foram realizadas alterações nos valores e não foram salvas. \n\nDeseja realmente "
                                                    "sair sem salvar as alterações?", mrYes);
        v.Click("spCancelar");
        dialogs.VerifyAllShown();
    }
    rescisao.Close();
    calculo.Close();
}

// The person presses Cancel on the progress window while the month is being posted again: the
// run is undone, the base and the old postings stay, and the dialog waits to be confirmed again.
TEST_F(ValoresFinsRescisoriosTest, CancellingTheRepostingLeavesTheOldBaseAndPostings) {
    FormDriver calculo(Abre());
    RescisaoGravada(calculo);
    FormDriver rescisao(AbreRescisao(calculo));
    {
        FormDriver v(AbreValores(rescisao));
        v.Fill("edBaseResc", "11.754,47");
        dialogs.Expect(TMsgDlgType::mtInformation, "Recontabilização finalizada com sucesso!");
        v.Click("spConfirmar");
        dialogs.VerifyAllShown();
    }
    db.Execute("delete from KQMB_EMP_TLAN_ONLINE where BDFORMULA = 'MULTAFGTS'");  // so that the next base re-posts
    const int postagens = Conta("select count(*) from KQMB_EMP_TLAN_ONLINE");
    bool cancelou = false;
    app->SetHostPump([this, &cancelou] {
        auto* status = dynamic_cast<TfrStatusProcesso*>(app->FindOpenForm("TfrStatusProcesso"));
        if (cancelou || status == nullptr || status->Texto(0) != "Recontabilizando...") return;
        cancelou = true;
        FormDriver(*status).Click("btCancelar");
    });
    FormDriver v(AbreValores(rescisao));
    v.Fill("edBaseResc", "12.500,00");
    dialogs.Expect(TMsgDlgType::mtInformation, "Processo executado incompletamente. Verifique as inconsistências.");
    dialogs.ExpectList({"Processo cancelado pelo usuário: nada foi recontabilizado."});
    v.Click("spConfirmar");
    dialogs.VerifyAllShown();
    app->SetHostPump(nullptr);
    EXPECT_TRUE(cancelou);
    EXPECT_TRUE(v.Form().Visible());
    EXPECT_EQ(Valor("select BDBASEMULTAFGTS from KPX_EMP_TRESCISAO where BDCODCOL = 21"), M("11.754,47"));
    EXPECT_EQ(Conta("select count(*) from KQMB_EMP_TLAN_ONLINE"), postagens);
    EXPECT_EQ(Conta("select count(*) from KQMB_EMP_TLAN_ONLINE where BDFORMULA = 'MULTAFGTS'"), 0);
    EXPECT_EQ(Conta("select count(*) from KQMB_EMP_TRECONTABILIZACAO"), 1) << "no request for a cancelled run";
    // confirmed again without cancelling, the new base goes with its fine
    dialogs.Expect(TMsgDlgType::mtInformation, "Recontabilização finalizada com sucesso!");
    v.Click("spConfirmar");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Valor("select BDBASEMULTAFGTS from KPX_EMP_TRESCISAO where BDCODCOL = 21"), M("12.500,00"));
    EXPECT_EQ(Lancado("MULTAFGTS"), M("5.000,00"));
    rescisao.Close();
    calculo.Close();
}

// The caller's bases follow the typing while the dialog is open; leaving without confirming gives
// them back the balance they had, confirming leaves them the new one.
TEST_F(ValoresFinsRescisoriosTest, TheCallersBalanceComesBackWhenTheDialogIsLeftUnconfirmed) {
    {
        FormDriver calculo(Abre());
        RescisaoGravada(calculo);
        calculo.Close();
    }
    TBasesResc bases;
    bases.FSaldoFGTS = M("123,45");
    const auto abre = [&] {
        auto* empresa = Create<TEdit_Codigo_Padrao>(app.get());
        empresa->SetText("1");
        TListaObj lista;
        lista.AddString("1");
        lista.AddString("21");
        lista.AddBoolean(true);
        lista.AddString("202603");
        lista.Add(empresa);
        lista.Add(nullptr);
        lista.Add(nullptr);
        lista.Add(std::make_shared<TObjetoNaLista<TBasesResc>>(bases));
        auto* form = dynamic_cast<TfrCalculoMultaFGTS*>(classes.CreateInstance("TfrCalculoMultaFGTS", app.get()));
        if (form == nullptr) throw Error("os valores para fins rescisórios não abriram");
        form->SetListaObj(lista);
        form->Show();
        return form;
    };
    {
        FormDriver v(*abre());
        v.Fill("edBaseResc", "11.754,47");
        EXPECT_EQ(bases.FSaldoFGTS, M("11.018,47"));
        SaiSemGravar(v);
        EXPECT_EQ(bases.FSaldoFGTS, M("123,45"));
    }
    FormDriver v(*abre());
    v.Fill("edBaseResc", "11.754,47");
    dialogs.Expect(TMsgDlgType::mtInformation, "Recontabilização finalizada com sucesso!");
    v.Click("spConfirmar");
    dialogs.VerifyAllShown();
    EXPECT_FALSE(v.Form().Visible());
    EXPECT_EQ(bases.FSaldoFGTS, M("11.018,47"));
    EXPECT_EQ(bases.FBaseRescisao, M("11.754,47"));
}

// Confirming the base the FGTS Digital guide brought is recorded as an inclusion and keeps its origin.
TEST_F(ValoresFinsRescisoriosTest, TheSameBaseConfirmedKeepsTheOriginOfTheGuide) {
    FormDriver calculo(Abre());
    RescisaoGravada(calculo);
    db.Execute("update KPX_EMP_TRESCISAO set BDBASEMULTAFGTS = ?, BDORIGEMVALFGTS = 1 where BDCODCOL = 21", {M("11.754,47")});
    FormDriver rescisao(AbreRescisao(calculo));
    FormDriver v(AbreValores(rescisao));
    EXPECT_TRUE(v.Visible("lbMsgOrigBase"));
    EXPECT_EQ(v.Text("edBaseResc"), "11.754,47");
    EXPECT_EQ(v.Text("edSaldo"), "11.018,47");
    dialogs.Expect(TMsgDlgType::mtInformation, "Recontabilização finalizada com sucesso!");
    v.Click("spConfirmar");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Conta("select BDORIGEMVALFGTS from KPX_EMP_TRESCISAO where BDCODCOL = 21"), 1);
    EXPECT_EQ(LogDaTela(), "*** Valores para fins rescisórios ***\nValor da base para fins rescisórios inserido manualmente:\n"
                           "VALOR: 11.754,47");
    rescisao.Close();
    calculo.Close();
}

// The re-posting writes the pending postings in blocks of 5000 and replaces the old ones: with the
// support switch on, each block written leaves one dump, numbered on from the dumps already there,
// and one more for each of the four payroll kinds at its end. Nothing the run wrote earlier in
// the run is taken by the replacement of the old postings.
TEST_F(ValoresFinsRescisoriosTest, TheRepostingWritesInBlocksOf5000AndReplacesOnlyTheOldPostings) {
    host.SetSetting("debug.projeto", "TRUE");
    host.SetSetting("debug.pasta", (db.Folder() / "debug").string());
    TUsuario administrador = host.Usuario();
    administrador.administrador = true;
    host.SetUsuario(administrador);
    const std::filesystem::path dumps = db.Folder() / "debug" / "recontabilizacao";
    const auto arquivos = [&dumps] {
        int n = 0;
        if (std::filesystem::exists(dumps))
            for ([[maybe_unused]] const auto& f : std::filesystem::directory_iterator(dumps)) ++n;
        return n;
    };
    db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", 1}, {"BDCODCOL", 21}, {"BDREFFN", 202603}, {"BDLIQUIDO", M("0,00")}});
    // someone else's postings of the month stay
    db.Execute("insert into KQMB_EMP_TLAN_ONLINE (BDCODEMP, BDCHAVE, BDTIPOINT, BDTABELA, BDCODCOL, BDREF, BDFORMULA, BDVALOR, "
               "BDTRANSACAO) values (1, -1, 200, 'KPXF_EMP_TFOLHANORMAL', 20, 202603, 'LIQUIDO', 5, 0)");
    FormDriver calculo(Abre());
    calculo.Fill("edCODEMP", "1");
    struct Caso {
        int verbas;
        int blocos;
    };
    int antes = 0;
    for (const Caso& c : {Caso{4999, 0}, Caso{5000, 1}, Caso{10001, 2}}) {
        db.Execute("delete from KPXF_EMP_TVERBAFN where BDCODCOL = 21");
        db.Execute("execute block (n integer = ?) as declare i integer = 0; begin while (i < n) do begin "
                   "update or insert into KPX_BASE_TVERBAS (BDCODVER, BDDESCVER, BDCLAVER, BDTIPOCODVER) values (100000 + :i, 'Verba', '7.' || (100000 + :i), 0) "
                   "matching (BDCODVER); insert into KPXF_EMP_TVERBAFN (BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, BDVALVFN) values "
                   "(1, 21, 202603, 100000 + :i, 1); i = i + 1; end end",
                   {c.verbas});
        db.Execute("delete from TCONF_CONTAS_ONLINE where BDFORMULA starting with 'VERBA'");
        db.Execute("insert into TCONF_CONTAS_ONLINE (BDCODEMP, BDSISTEMA, BDREFINICIAL, BDFORMULA, BDORDEM, BDCONTADEB, "
                   "BDCONTACRED) select 1, 2, 202001, 'VERBA' || BDCODVER, 1, 3100, 2100 from KPX_BASE_TVERBAS");
        TInconsistencias_VEK lista(nullptr);
        auto mgr = TContabilizacaoSaldoFGTSMgr::CreateMgr(db.Context(), &calculo.Form());
        mgr->FEdit = &calculo.Get<TEdit_Codigo_Padrao>("edCODEMP");
        mgr->FCodCol = 21;
        mgr->FReferencia = 202603;
        mgr->Inconsistencias = &lista;
        dialogs.Expect(TMsgDlgType::mtInformation, "Recontabilização finalizada com sucesso!");
        mgr->Executa();
        dialogs.VerifyAllShown();
        EXPECT_EQ(Conta("select count(*) from KQMB_EMP_TLAN_ONLINE where BDCODCOL = 21"), c.verbas) << c.verbas;
        EXPECT_EQ(Conta("select count(*) from KQMB_BASE_LINK_CONT_ONLINE where BDCODCOL = 21"), 1) << c.verbas;
        EXPECT_EQ(Conta("select count(*) from KQMB_EMP_TLAN_ONLINE where BDCODCOL = 20"), 1) << c.verbas;
        EXPECT_EQ(arquivos() - antes, 4 + c.blocos) << c.verbas;
        antes = arquivos();
    }
    EXPECT_TRUE(std::filesystem::exists(dumps / "00000.sql"));
    EXPECT_EQ(std::filesystem::status(dumps).permissions() & std::filesystem::perms::all, std::filesystem::perms::owner_all);
    calculo.Close();
}

constexpr const char* kBancoDoFilho = "PM_VALORES_RESCISORIOS_BANCO";
constexpr const char* kPontoDoFilho = "PM_VALORES_RESCISORIOS_PONTO";

// The child: employee 21's values for termination purposes opened, a new base typed and
// confirmed; the process kills itself (SIGKILL) inside the confirmation: at "confirma", once the
// base is written and the re-posting started; at "recontabiliza", once the normal payroll's old
// postings were deleted and its new ones written, while the taker's are being read.
TEST(ValoresFinsRescisoriosFilho, ConfirmaEMorre) {
    const char* banco = std::getenv(kBancoDoFilho);
    const char* ponto = std::getenv(kPontoDoFilho);
    if (banco == nullptr || ponto == nullptr) GTEST_SKIP() << "the child of the interruption tests";
    ChildScreenHost filho(ChildSettings(banco), {.usuario = {1, "Suporte", true}, .units = TerminationUnits(), .empresa = 1});
    const bool depoisDaFolha = std::string(ponto) == "recontabiliza";
    filho.app->SetHostPump([&filho, depoisDaFolha] {
        auto* status = dynamic_cast<TfrStatusProcesso*>(filho.app->FindOpenForm("TfrStatusProcesso"));
        if (status && status->Texto(0) == "Recontabilizando..." && (!depoisDaFolha || status->Posicao(0) >= 25)) ::raise(SIGKILL);
    });
    auto* empresa = Create<TEdit_Codigo_Padrao>(filho.app.get());
    empresa->SetText("1");
    TListaObj lista;
    lista.AddString("1");
    lista.AddString("21");
    lista.AddBoolean(true);
    lista.AddString("202603");
    lista.Add(empresa);
    lista.Add(nullptr);
    lista.Add(nullptr);
    lista.Add(nullptr);
    auto* form = dynamic_cast<TfrCalculoMultaFGTS*>(filho.classes.CreateInstance("TfrCalculoMultaFGTS", filho.app.get()));
    ASSERT_NE(form, nullptr);
    form->SetListaObj(lista);
    form->Show();
    FormDriver v(*form);
    v.Fill("edBaseResc", "15.000,00");
    v.Click("spConfirmar");
    FAIL() << "the child kills itself before it gets here";
}

// Killed in the middle of a confirmation, the termination keeps its old base and balance and the
// month its old postings, links and request; the flag of the re-posting lived only in the run.
TEST_F(ValoresFinsRescisoriosTest, KilledWhileConfirmingOrRepostingLeavesTheOldBaseAndPostings) {
    {
        FormDriver calculo(Abre());
        RescisaoGravada(calculo);
        FormDriver rescisao(AbreRescisao(calculo));
        FormDriver v(AbreValores(rescisao));
        v.Fill("edBaseResc", "11.754,47");
        dialogs.Expect(TMsgDlgType::mtInformation, "Recontabilização finalizada com sucesso!");
        v.Click("spConfirmar");
        dialogs.VerifyAllShown();
        rescisao.Close();
        calculo.Close();
    }
    // postings without the fine's line: the next base posts the month again
    db.Execute("delete from KQMB_EMP_TLAN_ONLINE where BDFORMULA = 'MULTAFGTS'");
    const auto estado = [this] {
        return std::vector<std::string>{
            Valor("select BDBASEMULTAFGTS from KPX_EMP_TRESCISAO where BDCODCOL = 21").ToString(2),
            Valor("select BDSALDOFGTS from KPX_EMP_TRESCISAO where BDCODCOL = 21").ToString(2),
            std::to_string(Conta("select count(*) from KQMB_EMP_TLAN_ONLINE")),
            Valor("select sum(BDVALOR) from KQMB_EMP_TLAN_ONLINE").ToString(2),
            std::to_string(Conta("select max(BDCHAVE) from KQMB_EMP_TLAN_ONLINE")),
            std::to_string(Conta("select count(*) from KQMB_BASE_LINK_CONT_ONLINE")),
            std::to_string(Conta("select count(*) from KQMB_EMP_TRECONTABILIZACAO")),
            std::to_string(Conta("select count(*) from TLOG_EVENTOS"))};
    };
    const std::vector<std::string> antes = estado();
    ASSERT_EQ(antes[0], "11.754,47");
    for (const char* ponto : {"confirma", "recontabiliza"}) {
        db.CloseContext();
        ChildProcess filho(std::filesystem::read_symlink("/proc/self/exe").string(), {"--gtest_filter=ValoresFinsRescisoriosFilho.*"},
                           {{std::string(kBancoDoFilho) + "=" + db.Path(), std::string(kPontoDoFilho) + "=" + ponto,
                             "HOME=" + db.Folder().string(), SeparateEngineLock()}});
        ASSERT_TRUE(filho.EndsWithin(std::chrono::minutes(2))) << ponto;
        EXPECT_EQ(filho.EndingSignal(), SIGKILL) << ponto << ": " << filho.Output();
        EXPECT_EQ(estado(), antes) << ponto;
    }
}
}  // namespace
}  // namespace
}  // namespace pm::test
