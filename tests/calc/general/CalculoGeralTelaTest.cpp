#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CalculoGeralTest.h"
#include <tuple>

#include "platform/screens/paycontrols/TDadosInconsFolha.h"
#include "platform/ui/TCheckBox.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"

namespace pm {
namespace {

using ::testing::ElementsAre;

class CalculoGeralTelaTest : public test::CalculoGeralTest {};

struct CasoBloqueio {
    const char* caso;
    const char* recurso;  // the screen locked (null: none)
    int usuario;          // the lock binds this user alone (0: everyone)
    const char* aviso;    // empty: company 1 is calculated
    const char* fechado = nullptr;  // the eSocial period of 03/2026 of company 1, closed ("TRUE") or reopened
};

TEST_F(CalculoGeralTelaTest, ALockedCompanyIsSkippedWithOneWarningPerRunAndTheOthersAreCalculated) {
    const CasoBloqueio casos[] = {
        {"lançamentos da folha", "frCalculoIndividualFolhaNormal", 0,
         "Empresa: 1 possui bloqueio para lançamentos contábeis nesta competência: 03/2026"},
        {"encerramento de exercício", "FRCALCULOGERALFOLHANORMAL", 0,
         "Empresa: 1 encerramento de exercício (zeramento) nesta competência: 03/2026"},
        {"bloqueio da usuária", "frCalculoIndividualFolhaNormal", 7,
         "Empresa: 1 possui bloqueio para lançamentos contábeis nesta competência: 03/2026"},
        {"bloqueio de outro usuário", "frCalculoIndividualFolhaNormal", 8, ""},
        {"bloqueio de outra tela", "frCalculoIndividual13Salario", 0, ""},
        {"período do eSocial fechado", nullptr, 0,
         "Empresa: 1 já realizou processo de fechamento do eSocial no período: 03/2026", "TRUE"},
        {"período do eSocial reaberto", nullptr, 0, "", "FALSE"},
    };
    Empresa(1, 3);
    Empresa(2, 2);
    for (const CasoBloqueio& c : casos) {
        SCOPED_TRACE(c.caso);
        db.Execute("delete from KPXF_EMP_TVERBAFN_DET");
        db.Execute("delete from KPXF_EMP_TVERBAFN");
        db.Execute("delete from KPXF_EMP_TFOLHANORMAL");
        db.Execute("delete from TBLOQLAN_USUARIO");
        db.Execute("delete from TBLOQLAN_EMPRESA");
        db.Execute("delete from TBLOQLAN");
        db.Execute("delete from KPX_ESOCIAL_TPERIODO");
        if (c.recurso) Bloqueia(1, c.recurso, c.usuario);
        if (c.fechado) db.Insert("KPX_ESOCIAL_TPERIODO", {{"BDCODEMP", 1}, {"BDPERAPUR", 202603}, {"BDFECHADO", c.fechado}});
        TfrCalculoGeralFolhaNormal& tela = Abre();
        FormDriver d(tela);
        Digita(d, "");
        // a closed period is offered its reopening first; refused, the company is skipped
        if (c.fechado && std::string(c.fechado) == "TRUE")
            dialogs.Expect(TMsgDlgType::mtConfirmation,
                           "O período 03/2026 do eSocial da empresa 1 está fechado.\r^Para calcular Folha normal é preciso "
                           "reabrir o período (evento S-1298).\r^Deseja gerar a reabertura do período?",
                           mrNo);
        if (*c.aviso)
            dialogs.ExpectList({c.aviso});
        else
            dialogs.Expect(TMsgDlgType::mtInformation, "Cálculo geral finalizado com sucesso!");
        d.Click("spOK");
        dialogs.VerifyAllShown();
        EXPECT_EQ(Armazenados(1), *c.aviso ? 0 : 3);
        EXPECT_EQ(Armazenados(2), 2);
        EXPECT_EQ(d.Get("spAviso").Visible(), *c.aviso != 0);
        app->DestroyComponent(&tela);
    }
}

TEST_F(CalculoGeralTelaTest, AnInactiveCompanyIsCalculatedOnlyWhenChosenAlone) {
    Empresa(1, 2);
    Empresa(2, 2);
    db.Insert("TEMPRESAS_REF", {{"BDCODEMP", 1}, {"BDREFEMP", 202602}, {"BDNOMEMP", "Empresa 1"}, {"BDSITEMP", "TRUE"}});
    Calcula("");
    EXPECT_EQ(Armazenados(1), 0) << "passed over without a message among all companies";
    EXPECT_EQ(Armazenados(2), 2);
    Calcula("1");
    EXPECT_EQ(Armazenados(1), 2);
}

TEST_F(CalculoGeralTelaTest, AnEmployeeWaitsForHisOtherLinkOfTheMonthAndTakesNoPlaceInTheBatch) {
    Empresa(1, 2);
    Empresa(2, 1);
    db.Insert("KPXF_EMP_TCOLCON_MVINC", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDCODMV", 1}, {"BDREFCOL", 202601},
                                         {"BDREFFIM", 0}, {"BDTIPOCALC", 0}, {"BDCODEMPVINC", 2}, {"BDCODCOLVINC", 1},
                                         {"BDCODTERVINC", 0}});
    TfrCalculoGeralFolhaNormal& tela = Abre();
    FormDriver d(tela);
    Digita(d, "1");
    dialogs.ExpectList({"O cálculo da folha normal do colaborador 1 da empresa 2 na competência 03/2026ainda não foi "
                        "gravado. Conforme está definido no processo de Múltiplo vínculo, é necessário calcular primeiro a "
                        "folha anterior. Empresa: 00001. Colaborador: 000001 - Colaborador 1."});
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(tela.ContaCalculos(), 1);
    EXPECT_FALSE(Armazenado(1, 1));
    EXPECT_TRUE(Armazenado(1, 2));
    app->DestroyComponent(&tela);

    // Once the other link is stored, the company's next run takes him.
    Calcula("2");
    Calcula("1");
    EXPECT_TRUE(Armazenado(1, 1));
}

TEST_F(CalculoGeralTelaTest, TheRunNeedsACompetence) {
    Empresa(1, 1);
    TfrCalculoGeralFolhaNormal& tela = Abre();
    FormDriver d(tela);
    EXPECT_EQ(d.Text("edReferencia"), "03/2026") << "it starts at the login competence";
    d.Fill("edCODEMP", "1").Fill("edReferencia", "");
    dialogs.Expect(TMsgDlgType::mtWarning, "Competência não informada!");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(d.FocusedName(), "edReferencia");
    EXPECT_EQ(Armazenados(1), 0);
}

TEST_F(CalculoGeralTelaTest, KeepingTheVerbasNeedsRecalculationAndTheCompetenceTakesTheFgtsOptionAway) {
    TfrCalculoGeralFolhaNormal& tela = Abre();
    FormDriver d(tela);
    EXPECT_FALSE(d.Get("ckManterVerbas").Enabled());
    d.Check("ckRecalculaFolhas", true);
    EXPECT_TRUE(d.Get("ckManterVerbas").Enabled());
    d.Check("ckManterVerbas", true);
    d.Check("ckRecalculaFolhas", false);
    EXPECT_FALSE(d.Get("ckManterVerbas").Enabled());
    EXPECT_FALSE(d.Checked("ckManterVerbas"));

    tela.ckIndivFgts->SetChecked(true);
    d.Fill("edReferencia", "03/2026");
    EXPECT_FALSE(d.Get("ckIndivFgts").Visible());
    EXPECT_FALSE(d.Checked("ckIndivFgts"));
}

TEST_F(CalculoGeralTelaTest, TheEmployeeFilterOpensOnlyForOneCompanyAndAStoredMonthIsCalculatedAgainOnlyWhenAsked) {
    Empresa(1, 3);
    Calcula("1");
    TfrCalculoGeralFolhaNormal& tela = Abre();
    FormDriver d(tela);
    // Opened from the menu, the run starts on the person's company.
    EXPECT_EQ(d.Text("edCODEMP"), "1");
    EXPECT_TRUE(d.Get("edCODCOL").Enabled());
    d.Fill("edCODEMP", "");
    EXPECT_FALSE(d.Get("edCODCOL").Enabled());
    d.Fill("edCODEMP", "1");
    ASSERT_TRUE(d.Get("edCODCOL").Enabled());
    d.Fill("edCODCOL", "2").Fill("edReferencia", "03/2026");
    // Ten hours of overtime at 50 % entered after the month was stored.
    db.Insert("KPXF_EMP_TPLANLANC", {{"BDCODEMP", 1}, {"BDCODCOL", 2}, {"BDCODVER", 40},
                                     {"BDDATALANC", TDateTime_VEK::FromYmd(2026, 3, 10)}, {"BDCOMPLANC", kCompetencia},
                                     {"BDREFLANC", Currency::Parse("10")}});
    // Stored already: calculated again only when asked to.
    dialogs.ExpectList({"Não foi realizado nenhum cálculo. Verifique se as folhas já estão calculadas!"});
    dialogs.Expect(TMsgDlgType::mtInformation, "Cálculo geral finalizado com sucesso!");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(tela.ContaCalculos(), 0);
    d.Check("ckRecalculaFolhas", true);
    dialogs.Expect(TMsgDlgType::mtInformation, "Cálculo geral finalizado com sucesso!");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(tela.ContaCalculos(), 1);
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_TVERBAFN where BDCODEMP = 1 and BDCODCOL <> 2 and BDCODVER = 40")
                  .AsInt32(),
              0);
    // 3.000,00 x 15 / 220 = 204,5454... -> 204,55
    EXPECT_EQ(db.QueryValue("select sum(BDVALVFN) from KPXF_EMP_TVERBAFN where BDCODEMP = 1 and BDCODCOL = 2 and BDCODVER = 40")
                  .AsCurrency(),
              Currency::Parse("204,55"));
}

TEST_F(CalculoGeralTelaTest, KeepingTheVerbasRecalculatesWithTheStoredVerbasAloneAndWithoutItTakesTheNewEntries) {
    Empresa(1, 2);
    Calcula("1");
    db.Insert("KPXF_EMP_TPLANLANC", {{"BDCODEMP", 1}, {"BDCODCOL", 2}, {"BDCODVER", 40},
                                     {"BDDATALANC", TDateTime_VEK::FromYmd(2026, 3, 10)}, {"BDCOMPLANC", kCompetencia},
                                     {"BDREFLANC", Currency::Parse("10")}});
    auto horasExtras = [this] {
        return db.QueryValue("select count(*) from KPXF_EMP_TVERBAFN where BDCODEMP = 1 and BDCODCOL = 2 and BDCODVER = 40")
            .AsInt32();
    };
    const Currency liquido = SomaLiquido(1);
    TfrCalculoGeralFolhaNormal& tela = Abre();
    FormDriver d(tela);
    Digita(d, "1");
    d.Check("ckRecalculaFolhas", true).Check("ckManterVerbas", true);
    dialogs.Expect(TMsgDlgType::mtInformation, "Cálculo geral finalizado com sucesso!");
    d.Click("spOK");
    EXPECT_EQ(tela.ContaCalculos(), 2);
    EXPECT_EQ(horasExtras(), 0) << "the month keeps the verbas it had";
    EXPECT_EQ(SomaLiquido(1), liquido);

    d.Check("ckManterVerbas", false);
    dialogs.Expect(TMsgDlgType::mtInformation, "Cálculo geral finalizado com sucesso!");
    d.Click("spOK");
    EXPECT_EQ(horasExtras(), 1);
    EXPECT_GT(SomaLiquido(1), liquido);
}

TEST_F(CalculoGeralTelaTest, OpenedWithACompanyEditTheScreenTakesItsCompanyAndWaitsForTheEmployee) {
    Empresa(1, 1);
    auto* empresa = Create<TEdit_Codigo_Search_VEK>(app.get());
    empresa->Vale(1);
    auto* tela = dynamic_cast<TfrCalculoGeralFolhaNormal*>(classes.CreateInstance("TfrCalculoGeralFolhaNormal", app.get()));
    ASSERT_NE(tela, nullptr);
    tela->SetListaObj(TListaObj{empresa});
    tela->Show();
    FormDriver d(*tela);
    EXPECT_EQ(d.Get<TEdit>("edCODEMP").Text(), "1");
    EXPECT_EQ(tela->edCODEMP->Descricao(), "Empresa 1");
    EXPECT_TRUE(d.Get("edCODCOL").Enabled());
}

TEST_F(CalculoGeralTelaTest, AnEmployeeTheEngineRefusesIsListedWithHisIndividualCalculationToFixIt) {
    Empresa(1, 3);
    VerbaNaoCadastrada();
    TfrCalculoGeralFolhaNormal& tela = Abre();
    FormDriver d(tela);
    Digita(d, "1");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Armazenados(1), 2);
    const TItemInconsistencia& item = tela.Inconsistencias->Items(0);
    EXPECT_EQ(item.classeCorrecao, "TfrCalculoIndividualFolhaNormal");
    auto* dados = item.listaCorrecao.As<TDadosInconsFolha>(0);
    ASSERT_NE(dados, nullptr);
    EXPECT_EQ(std::tuple(dados->FCodEmp, dados->FCodCol, dados->FRefFN), std::tuple(1, 2, kCompetencia));
}

TEST_F(CalculoGeralTelaTest, UnattendedTheMessagesGoToTheOccurrencesAndNoQuestionIsAsked) {
    Empresa(1, 2);
    Empresa(2, 2);
    Bloqueia(1, "frCalculoIndividualFolhaNormal");
    TfrCalculoGeralFolhaNormal& tela = Abre();
    tela.SetAutomatico(true);
    FormDriver d(tela);
    Digita(d, "");
    d.Click("spOK");
    EXPECT_THAT(tela.Inconsistencias->Textos(),
                ElementsAre("Empresa: 1 possui bloqueio para lançamentos contábeis nesta competência: 03/2026"));
    EXPECT_EQ(Armazenados(2), 2);
    EXPECT_EQ(Log(2).front().substr(0, 35), "Cálculo geral folha normal (Tolve)");
}

}  // namespace
}  // namespace pm
