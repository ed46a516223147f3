// The individual 13th-complement screen driven as a person does: the year as key, the 13th it
// needs, the company that pays it in the December payroll, the payment date, save, reopen, delete.
#include <gmock/gmock.h>

#include "FolhaNormalIndividualTest.h"
#include "calc/general/CalculoGeralUnits.h"
#include "calc/general/TfrCalculoGeralComp13Salario.h"
#include "platform/screens/paycontrols/TfrConsultaBasesPadrao.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"
#include "platform/paycontrols/calculo/TCalculo_13Salario.h"
#include "platform/ui/Events.h"
#include "calc/individual/LinhasConsultaBases.h"

namespace pm::test {
namespace local_calc_individual_Complemento13IndividualTest {
namespace {

using C = TStringGrid_Calculo;
constexpr int kMedias13 = 90511, kInss13 = 302, kComissoes = 10;

class Complemento13IndividualTest : public FolhaNormalIndividualTest {
protected:
    static constexpr const char* kTelaC13 = "TfrCalculoIndividualComp13Salario";

    Complemento13IndividualTest() { Grant(kTelaC13, TPermissoes::Todas()); }

    TForm& AbreC13() {
        auto* form = dynamic_cast<TForm*>(classes.CreateInstance(kTelaC13, app.get()));
        if (form == nullptr) throw Error(std::string(kTelaC13) + " não abriu");
        form->Show();
        return *form;
    }
    void Comissao(int mes, const char* valor) {
        db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDREFFN", 202600 + mes}});
        db.Insert("KPXF_EMP_TVERBAFN", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDREFFN", 202600 + mes},
                                        {"BDCODVER", kComissoes}, {"BDVALVFN", M(valor)}});
    }
    // 500,00 of commissions January-November, the 13th paid in December (3.500,00, INSS 308,60,
    // IRRF 39,76 on the simplified base, which the 2026 reduction takes whole), then 1.700,00 of
    // commissions in December's payroll.
    void DecimoPagoEDezembro() {
        for (int mes = 1; mes <= 11; ++mes) Comissao(mes, "500,00");
        auto decimo = TCalculo_13Salario::Create(db.Context(), nullptr, "dmRHEmpresaConsulta", "tbColCon_RH",
                                                 "KPX_EMP_TCOLCON", 0, 0);
        decimo->pGravaCalculo(false);
        TTabelasCalculo tabelas;
        TParCalculo par = FolhaNormalFixture::ParametrosIndividual();
        decimo->Select_Calc(TSelecaoCalculo::DoColaborador(202612, 1, 20)
                                .NoPeriodo(TDateTime_VEK::FromYmd(2026, 12, 1), TDateTime_VEK::FromYmd(2026, 12, 31)),
                            tabelas, par);
        decimo->Execute();
        decimo->CommitCalculo();
        Comissao(12, "1700,00");
    }
    static void DigitaAno(FormDriver& d, const char* ano = "2026") {
        d.Fill("edCODEMP", "1").Fill("edCODCOL", "20").Fill("edREFFN", ano);
    }
};

// The complement of 100,00 of averages (see the engine's cases): INSS 12,00 on the whole 13th's
// base of 3.600,00, the same after F5; no IRRF (that of the whole 13th, 54,76, is reduced whole
// too); net 88,00. Paid on the fifth working day of January without a rule of the company; saved,
// reopened read-only, deleted by the general deletion with the exclusion of its statement.
TEST_F(Complemento13IndividualTest, CalculateRecalculateSaveReopenAndDelete) {
    DecimoPagoEDezembro();
    FormDriver d(AbreC13());
    EXPECT_EQ(d.Caption("lbREFFN"), "Ano:");
    DigitaAno(d);
    dialogs.VerifyAllShown();
    ASSERT_GT(Linha(d, kMedias13), 0);
    EXPECT_EQ(d.Cell("sgVerbas", C::colProvento, Linha(d, kMedias13)), "100,00");
    EXPECT_EQ(d.Cell("sgVerbas", C::colDesconto, Linha(d, kInss13)), "12,00");
    EXPECT_EQ(d.Caption("pnBaseINSS13"), "3.600,00");
    EXPECT_EQ(d.Caption("pnLiquido"), "88,00");
    d.Focus("sgVerbas").Key(VK_F5);
    EXPECT_EQ(d.Caption("pnBaseINSS13"), "3.600,00") << "one rule for the first calculation and the recalculation";
    EXPECT_EQ(d.Caption("pnValorINSS13"), "12,00");
    d.Click("spOK");
    EXPECT_EQ(Valor("select BDLIQUIDO from KPXF_EMP_TC13SAL where BDCODCOL = 20 and BDREF13 = 202612"), M("88,00"));
    // the fifth working day of January 2027: Friday 01 is New Year's Day, then 02 (a Saturday), 04, 05, 06, 07
    EXPECT_EQ(db.QueryValue("select BDDATAPGTOC13 from KPXF_EMP_TC13SAL").AsDate(), TDateTime_VEK::FromYmd(2027, 1, 7));
    d.Close();

    db.Execute("update KPXF_EMP_TC13SAL set BDIDDEMONSTRATIVO = 'C13202612000020'");
    // the annual remuneration that declared it, accepted with its receipt
    db.Insert("KPX_ESOCIAL_TARQUIVO", {{"BDCODEMP", 1}, {"BDCODIGO", 899}, {"BDCODTIPO", kEvtS1200}, {"BDCODCOL", 20},
                                       {"BDSTATUS", kStatusEvtAceito}, {"BDREFARQ", 202612},
                                       {"BDRECIBO", "1.1.0000000000000000899"}, {"BDIDDEMONSTRATIVO", "C13202612000020"}});
    FormDriver reaberto(AbreC13());
    DigitaAno(reaberto);
    EXPECT_EQ(reaberto.Caption("pnBaseINSS13"), "3.600,00");
    // A stored complement is shown here, never recalculated nor deleted.
    EXPECT_FALSE(reaberto.Enabled("spRecalcularFolha"));
    EXPECT_FALSE(reaberto.Enabled("spExcluir"));
    reaberto.Close();

    // The general deletion removes it, with the exclusion of its statement.
    host.SetUsuario({7, "Ana", true});
    FormDriver geral(*Open<TfrCalculoGeralComp13Salario>());
    geral.Fill("edCODEMP", "1").Fill("edReferencia", "2026");
    dialogs.Expect("Todos os dados serão excluídos!\r^Deseja continuar o processo de exclusão?", mrYes);
    dialogs.Expect(TMsgDlgType::mtInformation, "Processo de exclusão realizado com sucesso!");
    geral.Click("spExcluir");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TC13SAL"), 0);
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TVERBAC13"), 0);
    EXPECT_EQ(Conta("select count(*) from KPX_ESOCIAL_TARQUIVO where BDCODTIPO = 38 and BDREFARQ = 202612 and "
                    "BDIDDEMONSTRATIVO = 'C13202612000020'"),
              1);
    // the exclusion names the annual period the 13th was declared in
    EXPECT_THAT(db.QueryValue("select cast(X.BDXML as varchar(8000)) from KPX_ESOCIAL_TARQUIVO_XML X join "
                              "KPX_ESOCIAL_TARQUIVO A on A.BDCODEMP = X.BDCODEMP and A.BDCODIGO = X.BDCODIGO "
                              "where A.BDCODTIPO = 38")
                    .AsString(),
                ::testing::HasSubstr("<indApuracao>2</indApuracao><perApur>2026</perApur>"));
    geral.Close();
}

// The 13th's INSS base panel opens the real consult of the complement: beside its own 100,00 of
// averages, what the 13th paid in December based and withheld (3.500,00 and 308,60).
TEST_F(Complemento13IndividualTest, TheBasesPanelOpensTheComplementsConsultWithWhatThe13thPaid) {
    for (const TPackageUnit& unit : CalculoGeralUnits()) classes.RegisterUnit(unit);
    Grant("TfrConsultaBasesComp13", TPermissoes::Todas());
    DecimoPagoEDezembro();
    FormDriver d(AbreC13());
    DigitaAno(d);
    d.SelectTab("pcCalculo", "tsBases").Click("pnBaseINSS13");
    auto* c = dynamic_cast<TfrConsultaBasesPadrao*>(app->FindOpenForm("TfrConsultaBasesComp13"));
    ASSERT_NE(c, nullptr);
    const auto linhas = LinhasDaBase(c->BaseINSS(), TfrConsultaBasesPadrao::kINSS13);
    EXPECT_THAT(linhas, ::testing::IsSupersetOf({std::pair<std::string, Currency>("Base INSS 13º pagamento em : 12/2026", M("3500,00")),
                                                 std::pair<std::string, Currency>("Valor INSS 13º pagamento em : 12/2026", M("308,60"))}));
    EXPECT_EQ(c->GetTipoCalculo(), 6);
    FormDriver(*c).Close();
    d.Close();
}

// A company paying on the last working day: 31/12/2026, a Thursday.
TEST_F(Complemento13IndividualTest, PaidOnTheLastWorkingDayOfDecemberByTheCompanysRule) {
    DecimoPagoEDezembro();
    db.Insert("KPXF_BASE_TEMPCALC", {{"BDCODEMP", 1}, {"BDREFEMP", 202601}, {"BDPAGEMP", 1}});
    FormDriver d(AbreC13());
    DigitaAno(d);
    d.Click("spOK");
    EXPECT_EQ(db.QueryValue("select BDDATAPGTOC13 from KPXF_EMP_TC13SAL").AsDate(), TDateTime_VEK::FromYmd(2026, 12, 31));
    d.Close();
}

TEST_F(Complemento13IndividualTest, WithoutThe13thOfTheYearTheEntryIsRefused) {
    FormDriver d(AbreC13());
    dialogs.Expect("Não existe 13º salário calculado para esse colaborador/contribuinte, no ano de 2026");
    DigitaAno(d);
    dialogs.VerifyAllShown();
    EXPECT_EQ(Linha(d, kMedias13), -1);
    d.Close();
}

// Paid in the December normal payroll: nothing is calculated here, and a complement stored as paid
// there is shown read-only.
TEST_F(Complemento13IndividualTest, PaidInTheDecemberNormalPayroll) {
    DecimoPagoEDezembro();
    db.Insert("KPXF_BASE_TEMPPAR", {{"BDCODEMP", 1}, {"BDREFEMP", 202601}, {"BDCALCC13NAFNEMP", "TRUE"}});
    const char* const aviso =
        "Esta empresa está configurada para o pagamento do complemento do 13º salário na folha normal de dezembro.";
    {
        FormDriver d(AbreC13());
        dialogs.Expect(aviso);
        DigitaAno(d);
        dialogs.VerifyAllShown();
        EXPECT_EQ(Linha(d, kMedias13), -1);
        EXPECT_FALSE(d.Enabled("spRecalcularFolha"));
        d.Close();
    }
    db.Insert("KPXF_EMP_TC13SAL", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDREF13", 202612}, {"BDREFC13", 202612},
                                   {"BDPAGOFNC13", "TRUE"}, {"BDLIQUIDO", M("73,00")}});
    db.Insert("KPXF_EMP_TVERBAC13", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDREF13", 202612}, {"BDREFC13", 202612},
                                     {"BDCODVER", kMedias13}, {"BDVALVC13", M("73,00")}});
    FormDriver d(AbreC13());
    dialogs.Expect(aviso);
    dialogs.Expect("O complemento de 13º salário para esse colaborador/contribuinte foi pago na folha de 12/2026");
    DigitaAno(d);
    dialogs.VerifyAllShown();
    EXPECT_EQ(d.Caption("pnLiquido"), "73,00");
    EXPECT_FALSE(d.Enabled("spOK"));
    EXPECT_FALSE(d.Enabled("spExcluir"));
    d.Close();
}

}  // namespace
}  // namespace
}  // namespace pm::test
