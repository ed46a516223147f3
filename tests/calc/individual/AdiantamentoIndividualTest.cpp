// The salary advance of one employee as a clerk works it: the date suggested, the form and value
// chosen, the grid calculating, the save, the month's payroll deducting it, the stored advance
// reopened and deleted; an advance after the termination shown only and a new one refused.
#include <gmock/gmock.h>

#include "FolhaNormalIndividualTest.h"
#include "calc/general/CalculoGeralUnits.h"
#include "entries/PlanilhaUnits.h"
#include "platform/screens/paycontrols/TfrConsultaBasesPadrao.h"
#include "platform/ui/Events.h"
#include "platform/ui/TStatusBar.h"
#include "calc/individual/LinhasConsultaBases.h"

namespace pm::test {
namespace local_calc_individual_AdiantamentoIndividualTest {
namespace {

using ::testing::HasSubstr;
using C = TStringGrid_Calculo;

constexpr int kAdiantamento = 92010, kDescontoAdiantamento = 70;
constexpr const char* kAdiantamentoTela = "TfrCalculoIndividualAdiantamentoSalarial";

class AdiantamentoIndividualTest : public FolhaNormalIndividualTest {
protected:
    AdiantamentoIndividualTest() { Grant(kAdiantamentoTela, TPermissoes::Todas()); }

    TForm& AbreAdiantamento() {
        auto* form = dynamic_cast<TForm*>(classes.CreateInstance(kAdiantamentoTela, app.get()));
        if (form == nullptr) throw Error("a tela de adiantamento não abriu");
        form->Show();
        return *form;
    }

    // Employee, form, value and date typed; leaving the date forwards enters the grid.
    static void DigitaAdiantamento(FormDriver& d, const char* forma, const std::string& valor, const std::string& data) {
        d.Fill("edCODEMP", "1").Fill("edCODCOL", "20");
        d.Pick("cbForma", forma);
        d.Fill("edValPerAd", valor).Fill("edREFFN", data);
    }

    Currency Adiantamento(const char* data) {
        return Valor("select BDLIQUIDO from KPXF_EMP_TADSAL where BDCODEMP = 1 and BDCODCOL = 20 and BDDATAAD = ?",
                     {TDateTime_VEK::Parse(data)});
    }

    std::vector<std::string> LogAdiantamento() {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        DbRows rows = t.Query("select BDTEXTO from TLOG_EVENTOS where BDFORM = ? order by BDCODLOG", {std::string(kAdiantamentoTela)});
        t.Commit();
        std::vector<std::string> log;
        for (const DbRow& r : rows.rows) log.push_back(r[0].AsString());
        return log;
    }
};

TEST_F(AdiantamentoIndividualTest, AClerkCalculatesSavesAndTheMonthsPayrollDeductsIt) {
    {
        FormDriver d(AbreAdiantamento());
        EXPECT_EQ(d.Caption("lbREFFN"), "Data:");
        EXPECT_EQ(d.Text("edREFFN"), "20/03/2026") << "the company pays its advances on the 20th of the working month";
        DigitaAdiantamento(d, "1 - Percentual", "40", "15/03/2026");
        EXPECT_EQ(d.FocusedName(), "sgVerbas");
        const int linha = Linha(d, kAdiantamento);
        ASSERT_GT(linha, 0) << "the engine calculated the advance on entering the grid";
        EXPECT_EQ(d.Cell("sgVerbas", C::colProvento, linha), "1.200,00");
        EXPECT_EQ(d.Caption("pnLiquido"), "1.200,00");
        EXPECT_EQ(d.Caption("pnSalarioBase"), "3.000,00");
        EXPECT_FALSE(d.Enabled("spRecalcularFolha"));
        EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TADSAL"), 0) << "stored only by the save";

        // another percentage, then F5 in the grid
        d.Fill("edValPerAd", "30");
        d.Get<TWinControl>("sgVerbas").UserFocus();
        d.Key(VK_F5);
        EXPECT_EQ(d.Cell("sgVerbas", C::colProvento, Linha(d, kAdiantamento)), "900,00");
        d.Fill("edValPerAd", "40");
        d.Get<TWinControl>("sgVerbas").UserFocus();
        d.Key(VK_F5);
        d.Key('S', ssCtrl);
        EXPECT_EQ(Adiantamento("15/03/2026"), M("1200,00"));
        d.Close();
    }
    const auto log = LogAdiantamento();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "[Inclusão] Cálculo de adiantamento salarial individual\nEmpresa: 1 - Empresa de teste\n"
                      "Colaborador: 20 - Colaborador 20\nData: 15/03/2026\nForma: 1 - Percentual\nPercentual: 40,00\n"
                      "Líquido: 1.200,00");

    // March's payroll: 3.000,00 - INSS 248,60 - the advance 1.200,00 = 1.551,40.
    {
        FormDriver d(Abre());
        Digita(d);
        EXPECT_EQ(d.Cell("sgVerbas", C::colDesconto, Linha(d, kDescontoAdiantamento)), "1.200,00");
        EXPECT_EQ(d.Caption("pnLiquido"), "1.551,40");
        d.Close();
    }

    // A second advance of the month is told with the first; the stored one reopens as stored.
    {
        FormDriver d(AbreAdiantamento());
        dialogs.Expect("Existe outro adiantamento salarial calculado para esse colaborador, na mesma competência:\r15/03/2026");
        DigitaAdiantamento(d, "2 - Valor", "100", "25/03/2026");
        EXPECT_EQ(d.Cell("sgVerbas", C::colProvento, Linha(d, kAdiantamento)), "100,00");
        d.Close();
    }
    FormDriver d(AbreAdiantamento());
    DigitaAdiantamento(d, "2 - Valor", "0", "15/03/2026");
    EXPECT_EQ(d.Get<TStatusBar>("sbStatus").SimpleText(), "Cálculo gravado.");
    EXPECT_EQ(d.Text("edValPerAd"), "40,00") << "the stored advance shows its form and percentage";
    EXPECT_EQ(d.Get<TComboBox>("cbForma").ItemIndex(), 0);
    dialogs.Expect("Confirma a exclusão do cálculo gravado?", mrYes);
    d.Click("spExcluir");
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TADSAL") + Conta("select count(*) from KPXF_EMP_TVERBAAD"), 0);
    EXPECT_THAT(LogAdiantamento().back(), HasSubstr("[Exclusão] Cálculo de adiantamento salarial individual"));
    d.Close();
}

// The percentage changed after the calculation and the save pressed at once: what is stored is the
// advance of the percentage shown, calculated anew; so too over a stored advance reopened. The
// advance withholds nothing: 3.000,00 x 30 % = 900,00, x 40 % = 1.200,00, x 25 % = 750,00.
TEST_F(AdiantamentoIndividualTest, ASaveAfterThePercentageChangedStoresTheAdvanceOfTheNewPercentage) {
    {
        FormDriver d(AbreAdiantamento());
        DigitaAdiantamento(d, "1 - Percentual", "30", "15/03/2026");
        ASSERT_EQ(d.Cell("sgVerbas", C::colProvento, Linha(d, kAdiantamento)), "900,00");
        d.Fill("edValPerAd", "40");
        d.Click("spOK");
        EXPECT_EQ(Adiantamento("15/03/2026"), M("1200,00"));
        EXPECT_EQ(Valor("select BDVALPERCAD from KPXF_EMP_TADSAL where BDCODCOL = 20"), M("40,00"));
        EXPECT_EQ(d.Cell("sgVerbas", C::colProvento, Linha(d, kAdiantamento)), "1.200,00") << "the grid shows what was stored";
        d.Close();
    }
    FormDriver d(AbreAdiantamento());
    DigitaAdiantamento(d, "1 - Percentual", "0", "15/03/2026");
    ASSERT_EQ(d.Get<TStatusBar>("sbStatus").SimpleText(), "Cálculo gravado.");
    ASSERT_EQ(d.Text("edValPerAd"), "40,00");
    d.Fill("edValPerAd", "25");
    d.Click("spOK");
    EXPECT_EQ(Adiantamento("15/03/2026"), M("750,00"));
    EXPECT_EQ(Valor("select BDVALVAD from KPXF_EMP_TVERBAAD where BDCODVER = ?", {kAdiantamento}), M("750,00"));
    EXPECT_THAT(LogAdiantamento().back(), HasSubstr("[Alteração] Cálculo de adiantamento salarial individual"));
    EXPECT_THAT(LogAdiantamento().back(), HasSubstr("Percentual: 25,00\nLíquido: 750,00"));
    d.Close();
}

// A stored advance is found by its day: 15/03/2026 reopens as stored (3.000,00 x 40 % = 1.200,00 on
// the salary base 3.000,00, nothing withheld), while 16/03/2026 of the same month is a new advance
// calculated with its own percentage (3.000,00 x 30 % = 900,00).
TEST_F(AdiantamentoIndividualTest, AStoredAdvanceReopensOnItsOwnDayOnly) {
    {
        FormDriver d(AbreAdiantamento());
        DigitaAdiantamento(d, "1 - Percentual", "40", "15/03/2026");
        d.Click("spOK");
        ASSERT_EQ(Adiantamento("15/03/2026"), M("1200,00"));
        d.Close();
    }
    {
        FormDriver d(AbreAdiantamento());
        DigitaAdiantamento(d, "1 - Percentual", "0", "15/03/2026");
        EXPECT_EQ(d.Get<TStatusBar>("sbStatus").SimpleText(), "Cálculo gravado.");
        EXPECT_EQ(d.Cell("sgVerbas", C::colProvento, Linha(d, kAdiantamento)), "1.200,00");
        EXPECT_EQ(d.Caption("pnSalarioBase"), "3.000,00") << "the bases the advance stored";
        EXPECT_EQ(d.Caption("pnLiquido"), "1.200,00");
        d.Close();
    }
    FormDriver d(AbreAdiantamento());
    dialogs.Expect("Existe outro adiantamento salarial calculado para esse colaborador, na mesma competência:\r15/03/2026");
    DigitaAdiantamento(d, "1 - Percentual", "30", "16/03/2026");
    EXPECT_NE(d.Get<TStatusBar>("sbStatus").SimpleText(), "Cálculo gravado.");
    EXPECT_EQ(d.Cell("sgVerbas", C::colProvento, Linha(d, kAdiantamento)), "900,00");
    d.Close();
}

// The IR base panel opens the real consult of the advance of 15/03/2026: the vacation paid on
// 02/03/2026 (2.000,00, INSS 150,00 and IR 20,00 withheld) is another payment of its IR month.
TEST_F(AdiantamentoIndividualTest, TheBasesPanelOpensTheAdvancesConsultWithTheMonthsOtherPayments) {
    for (const TPackageUnit& unit : CalculoGeralUnits()) classes.RegisterUnit(unit);
    Grant("TfrConsultaBasesAdiantamento", TPermissoes::Todas());
    db.Insert("KPXF_EMP_TFICHAIRRF", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDCODFIR", 914}, {"BDTIPOCALCFIR", 3},
                                      {"BDREFFIR", 202603}, {"BDREFIRFIR", 202603}, {"BDDATAFIR", TDateTime_VEK::FromYmd(2026, 3, 2)},
                                      {"BDBASEIRFIR", M("2000,00")}, {"BDVALINSSFIR", M("150,00")}, {"BDVALIRFIR", M("20,00")}});
    FormDriver d(AbreAdiantamento());
    DigitaAdiantamento(d, "1 - Percentual", "40", "15/03/2026");
    ASSERT_EQ(d.FocusedName(), "sgVerbas");
    d.SelectTab("pcCalculo", "tsBases").Click("pnBaseIRN");
    auto* c = dynamic_cast<TfrConsultaBasesPadrao*>(app->FindOpenForm("TfrConsultaBasesAdiantamento"));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetTipoCalculo(), 4);
    const auto outras = LinhasDaBase(c->BaseIRRF(), 23150);
    using L = std::pair<std::string, Currency>;
    EXPECT_THAT(outras, ::testing::ElementsAre(L("Férias com pagamento em: 02/03/2026", M("2000,00")),
                                               L(" INSS 02/03/2026", M("150,00")), L(" IR 02/03/2026", M("20,00"))));
    FormDriver(*c).Close();
    d.Close();
}

// The date suggested is a day the banks open: the 20th of November 2026 is a national holiday.
TEST_F(AdiantamentoIndividualTest, TheSuggestedDateIsNoHoliday) {
    host.SetWP_REFERENCIA(202611);
    FormDriver d(AbreAdiantamento());
    EXPECT_EQ(d.Text("edREFFN"), "19/11/2026");
}

TEST_F(AdiantamentoIndividualTest, TheEmployeesFixedAmountWinsOverTheFormTyped) {
    db.Insert("KPXF_EMP_TADSAL_FIXO", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDREFADSAL", 202602}, {"BDVALORADSAL", M("650,00")}});
    db.Insert("KPXF_EMP_TADSAL_FIXO", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDREFADSAL", 202605}, {"BDVALORADSAL", M("999,00")}});
    FormDriver d(AbreAdiantamento());
    DigitaAdiantamento(d, "1 - Percentual", "40", "15/03/2026");
    EXPECT_EQ(d.Cell("sgVerbas", C::colProvento, Linha(d, kAdiantamento)), "650,00");
    EXPECT_EQ(d.Get<TComboBox>("cbForma").ItemIndex(), 1) << "the fixed amount is a value";
    EXPECT_EQ(d.Caption("lbValPerAd"), "Valor:");
    EXPECT_EQ(d.Text("edValPerAd"), "650,00");
    d.Close();
}

TEST_F(AdiantamentoIndividualTest, AfterTheTerminationANewAdvanceIsRefusedAndAStoredOneOnlyShown) {
    {
        FormDriver d(AbreAdiantamento());
        DigitaAdiantamento(d, "1 - Percentual", "40", "20/03/2026");
        d.Key('S', ssCtrl);
        d.Close();
    }
    db.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDCODPRES", 2},
                                    {"BDDATARESCISAO", TDateTime_VEK::FromYmd(2026, 3, 18)}, {"BDREFRESCISAO", 202603}});
    FormDriver d(AbreAdiantamento());
    dialogs.Expect("Esse colaborador/contribuinte possui cálculo de adiantamento salarial posterior a data da rescisão:\r"
                   "-^Data do adiantamento: 20/03/2026\r-^Data da rescisão: 18/03/2026\r\r"
                   "^Não é permitido recalcular o adiantamento salarial com a rescisão lançada.");
    DigitaAdiantamento(d, "1 - Percentual", "40", "20/03/2026");
    EXPECT_EQ(d.Cell("sgVerbas", C::colProvento, Linha(d, kAdiantamento)), "1.200,00") << "the stored advance is shown";
    EXPECT_FALSE(d.Enabled("spOK"));
    EXPECT_TRUE(d.Enabled("spExcluir")) << "it may still be deleted";

    dialogs.Expect("Esse colaborador/contribuinte já foi desligado da empresa (18/03/2026)");
    d.Fill("edREFFN", "25/03/2026");
    EXPECT_EQ(d.FocusedName(), "edREFFN");
    EXPECT_EQ(Linha(d, kAdiantamento), -1);
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TADSAL where BDDATAAD = '2026-03-25'"), 0);

    dialogs.Expect("A admissão do colaborador é posterior a data do adiantamento:\r^Admissão: 03/02/2020");
    d.Fill("edREFFN", "31/01/2020");
    EXPECT_EQ(d.FocusedName(), "edREFFN");
    d.Close();
}

// The advance worksheet opened from the screen on the advance's day: the amount entered there is
// the employee's own and, once it is closed, the advance is calculated again with it.
TEST_F(AdiantamentoIndividualTest, AnAmountEnteredInTheWorksheetOpenedFromTheScreenIsPaidWhenItCloses) {
    for (const TPackageUnit& unit : PlanilhaUnits()) classes.RegisterUnit(unit);
    Grant("TfrProcessoPlanilhaLancamentosAdSal", TPermissoes::Todas());
    FormDriver d(AbreAdiantamento());
    DigitaAdiantamento(d, "1 - Percentual", "40", "15/03/2026");
    d.Click("spPlanilhaLancamento");
    TForm* planilha = nullptr;
    for (int i = 0; i < d.Form().ComponentCount(); ++i)
        if (auto* f = dynamic_cast<TForm*>(d.Form().Components(i)); f && f->ClassName() == "TfrProcessoPlanilhaLancamentosAdSal")
            planilha = f;
    ASSERT_NE(planilha, nullptr);
    {
        FormDriver p(*planilha);
        EXPECT_EQ(p.Text("edDATALANC"), "15/03/2026") << "on the advance's day";
        EXPECT_FALSE(p.Enabled("edCODCOL"));
        p.Fill("edCODVERBA", std::to_string(kAdiantamento)).Fill("edVALLANC", "300");
        dialogs.Expect(TMsgDlgType::mtInformation, "Processo realizado com sucesso!");
        p.Click("spOK");
        dialogs.VerifyAllShown();
        p.Close();
    }
    EXPECT_EQ(d.Cell("sgVerbas", C::colProvento, Linha(d, kAdiantamento)), "300,00");
    EXPECT_EQ(d.Get<TComboBox>("cbForma").ItemIndex(), 1) << "an entered amount is a value";
    FechaSemGravar(d);
}

// On sick leave the whole of March, the employee got a 40 % advance of 1.200,00 on the 15th: the
// month pays no salary and deducts the advance, a net of -1.200,00 that the screen refuses to
// store, saying why.
TEST_F(AdiantamentoIndividualTest, AMonthWhoseNetIsNegativeIsNotStored) {
    db.Insert("KPX_EMP_TSITCOL", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDCODSIT", 1},
                                  {"BDDATAINISIT", TDateTime_VEK::FromYmd(2026, 2, 14)},
                                  {"BDDATAINISEFIP", TDateTime_VEK::FromYmd(2026, 3, 1)}});
    db.Insert("KPXF_EMP_TADSAL", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDDATAAD", TDateTime_VEK::FromYmd(2026, 3, 15)},
                                  {"BDREFAD", 202603}, {"BDLIQUIDO", M("1200,00")}});
    FormDriver d(Abre());
    Digita(d);
    dialogs.VerifyAllShown();
    EXPECT_EQ(d.Cell("sgVerbas", C::colDesconto, Linha(d, kDescontoAdiantamento)), "1.200,00");
    EXPECT_EQ(d.Caption("pnLiquido"), "-1.200,00");
    dialogs.Expect("O cálculo não pode ser gravado: o líquido é negativo (-1.200,00). Revise os proventos e os descontos do "
                   "colaborador.");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TFOLHANORMAL where BDCODCOL = 20"), 0);
    d.Close();
}

// Admitted on 20/03, the employee has worked 11 days of March at the advance of the 25th: below
// the company's 15 he is told, not refused. An intermittent worker's advance is a value.
TEST_F(AdiantamentoIndividualTest, FewDaysWorkedAreToldAndAnIntermittentWorkersAdvanceIsAValue) {
    db.Execute("update KPX_EMP_TCOLCON set BDDATAADMCOL = '2026-03-20' where BDCODEMP = 1 and BDCODCOL = 20");
    db.Insert("KPXF_BASE_TEMPPROP", {{"BDCODEMP", 1}, {"BDREFEMP", 202601}, {"BDDIASTRABADI", 15}});
    {
        FormDriver d(AbreAdiantamento());
        dialogs.ExpectList({"Colaborador possui menos dias trabalhados que o configurado na empresa para receber adiantamento."});
        DigitaAdiantamento(d, "3 - Percentual proporcional", "40", "25/03/2026");
        dialogs.VerifyAllShown();
        // 3.000,00 x 40 % x 11/30
        EXPECT_EQ(d.Cell("sgVerbas", C::colProvento, Linha(d, kAdiantamento)), "440,00");
        d.Close();
    }
    TColaboradorContrato intermitente = FolhaNormalFixture::Colaborador(21, "1800,00");
    intermitente.categoriaESocial = 111;
    Grava(intermitente);
    FormDriver d(AbreAdiantamento());
    d.Fill("edCODEMP", "1").Fill("edCODCOL", "21");
    EXPECT_EQ(d.Get<TComboBox>("cbForma").ItemIndex(), 1);
    EXPECT_FALSE(d.Enabled("cbForma"));
    EXPECT_EQ(d.Caption("lbValPerAd"), "Valor:");
    d.Close();
}

}  // namespace
}  // namespace
}  // namespace pm::test
