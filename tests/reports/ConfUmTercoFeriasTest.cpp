// The check of the one-third vacation bonus paid after the vacation (Lei 14.437/2022).
#include <gtest/gtest.h>

#include "frame/verbas/VerbasUnits.h"
#include "platform/core/Currency.h"
#include "platform/paycontrols/ferias/TCalcRel1_3Ferias.h"
#include "reports/RelatoriosUnits.h"
#include "reports/TfrRelatorioConfUmTercoFerias.h"
#include "support/DbScreenTest.h"
#include "support/TestDatabase.h"

namespace pm {
namespace local_reports_ConfUmTercoFeriasTest {
namespace {

constexpr const char* kTela = "TfrRelatorioConfUmTercoFerias";
Currency M(const char* texto) { return Currency::FromDbText(texto); }

// Employee 1 enjoyed 30 days from 02/03/2026: vacation pay 3.000,00 (verba 501) and no third in
// the vacation; the payroll of 04/2026 paid the third, 1.000,00 (verba 500), as the law allowed.
class ConfUmTercoFeriasTest : public test::DbScreenTest {
protected:
    // Both unit lists are registered and both screens granted because the preview goes on to
    // TfrCadVerbas13Ferias while the check's verbas are not configured.
    ConfUmTercoFeriasTest() {
        for (const TPackageUnit& unit : RelatoriosUnits()) classes.RegisterUnit(unit);
        for (const TPackageUnit& unit : VerbasUnits()) classes.RegisterUnit(unit);
        Grant(kTela, TPermissoes::Todas());
        Grant("TfrCadVerbas13Ferias", TPermissoes::Todas());
        db.Insert("TEMPRESAS", {{"BDCODEMP", 1}, {"BDCNPJEMP", "11222333000181"}});
        db.Insert("TEMPRESAS_REF", {{"BDCODEMP", 1}, {"BDREFEMP", 201901}, {"BDNOMEMP", "Eventos Praia"}});
        db.Insert("KPX_EMP_TCOLCON", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDDATAADMCOL", TDateTime_VEK::FromYmd(2024, 1, 2)}});
        db.Insert("KPX_EMP_TCOLCON_CAD", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFCOL", 201901}, {"BDNOMCOL", "Ana"}});
        db.Insert("KPX_BASE_TVERBAS", {{"BDCODVER", 500}, {"BDDESCVER", "1/3 de férias"}, {"BDCLAVER", "0.800.0.1"}});
        db.Insert("KPX_BASE_TVERBAS", {{"BDCODVER", 501}, {"BDDESCVER", "Férias"}, {"BDCLAVER", "0.800.0.0"}});
        const TDateTime_VEK inicio = TDateTime_VEK::FromYmd(2025, 1, 2);
        // The vacation and its verba row below are tied by company, employee, inicio and BDCODFE,
        // so a change to one key must be made in both. 02/03 to 31/03/2026 is the 30 days of
        // BDQTDGOZOFE.
        db.Insert("KPX_EMP_TFERIAS", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDINIPERAQUISFE", inicio}, {"BDCODFE", 1},
                                      {"BDFIMPERAQUISFE", TDateTime_VEK::FromYmd(2026, 1, 1)},
                                      {"BDINIPERGOZOFE", TDateTime_VEK::FromYmd(2026, 3, 2)},
                                      {"BDFIMPERGOZOFE", TDateTime_VEK::FromYmd(2026, 3, 31)}, {"BDQTDGOZOFE", M("30")},
                                      {"BDDATAPAGFE", TDateTime_VEK::FromYmd(2026, 2, 27)}, {"BDREFINIFE", 202603}});
        // Verba 501 is the only one stored for the vacation, which is what makes the third paid in
        // it 0,00.
        db.Insert("KPXF_EMP_TVERBAFE", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDINIPERAQUISFE", inicio}, {"BDCODFE", 1},
                                        {"BDCODVER", 501}, {"BDVALVFE", M("3000")}});
        db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFFN", 202604}});
        db.Insert("KPXF_EMP_TVERBAFN", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFFN", 202604}, {"BDCODVER", 500}, {"BDVALVFN", M("1000")}});
    }
    // Gives verba 501 role 0 and verba 500 role 1 for the check. It stays out of the constructor
    // so that a test can start unconfigured; a test that wants the calculation must call it before
    // the preview.
    void Configura() {
        for (auto [verba, papel] : {std::pair(501, "0"), std::pair(500, "1")})
            db.Insert("KPX_BASE_TPREPVERBAS_REL", {{"BDCODREL", 17}, {"BDCAMPOREL", 0}, {"BDCODVER", verba}, {"BDTIPOCODVERREL", papel}});
    }
    FormDriver Abre() {
        auto* form = dynamic_cast<TForm*>(classes.CreateInstance(kTela, app.get()));
        form->Show();
        return FormDriver(*form);
    }
    // The cast is to a reference, so a form of another class throws std::bad_cast instead of
    // giving a null pointer.
    static TfrRelatorioConfUmTercoFerias& Tela(FormDriver& d) { return dynamic_cast<TfrRelatorioConfUmTercoFerias&>(d.Form()); }
};

// Owed: 3.000,00 / 3 = 1.000,00; paid in the vacation 0,00, in the payroll of 04/2026 1.000,00;
// nothing left, due by 20/12/2026.
TEST_F(ConfUmTercoFeriasTest, TheThirdPaidInTheNextPayrollSettlesTheVacation) {
    Configura();
    FormDriver d = Abre();
    d.Fill("edREFFN", "03/2026");
    d.Click("spPreviaImpressao");
    dialogs.VerifyAllShown();
    const DbRows& l = Tela(d).Calculo().FCDS;
    // Asserted, not just expected, because the lines below read row 0.
    ASSERT_EQ(l.rows.size(), 1u);
    EXPECT_EQ(l.At(0, "BDUMTERCODEVIDO").AsCurrency(), M("1000"));
    EXPECT_EQ(l.At(0, "BDUMTERCOPAGOFERIAS").AsCurrency(), M("0"));
    EXPECT_EQ(l.At(0, "BDUMTERCOPAGOFOLHA").AsCurrency(), M("1000"));
    EXPECT_EQ(l.At(0, "BDDIFERENCA").AsCurrency(), M("0"));
    // The year follows the enjoyment, in 2026. The acquisition period began on 02/01/2025, so a
    // deadline taken from its start would fall in 2025.
    EXPECT_EQ(l.At(0, "BDPRAZOPAGAMENTO").AsDate(), TDateTime_VEK::FromYmd(2026, 12, 20));
    // The detail names the payroll that paid the third. It is 202604 although the competence asked
    // for is 03/2026, so payrolls after that competence have to be searched.
    const DbRows& det = Tela(d).Calculo().FCDSDet;
    ASSERT_EQ(det.rows.size(), 1u);
    EXPECT_EQ(det.At(0, "BDREFFN").AsInt32(), 202604);
    EXPECT_EQ(Tela(d).getTituloRelatorio(),
              "Relatório de conferência de 1/3 de férias - Medidas emergenciais Lei 14.437/2022 \rCompetência: 03/2026");
}

// Until the verbas of the check are configured, preview opens their screen, even without a competence.
TEST_F(ConfUmTercoFeriasTest, AnIncompleteConfigurationOpensItsScreenFirst) {
    // Configura is deliberately not called. The empty competence proves the order of the checks:
    // if the competence were validated first, the configuration screen would not be reached.
    FormDriver d = Abre();
    d.Fill("edREFFN", "");
    d.Click("spPreviaImpressao");
    EXPECT_NO_THROW(Aberta("TfrCadVerbas13Ferias"));
    dialogs.VerifyAllShown();
}

// Covers the rounding in both directions: 1.000,00 / 3 = 333,333... goes down to 333,33 and
// 2.000,00 / 3 = 666,666... goes up to 666,67, where cutting off the decimals would give 666,66.
TEST(UmTercoFerias, TheThirdToTheCent) {
    EXPECT_EQ(TCalcRel1_3Ferias::UmTerco(M("3000")), M("1000"));
    EXPECT_EQ(TCalcRel1_3Ferias::UmTerco(M("1000")), M("333.33"));
    EXPECT_EQ(TCalcRel1_3Ferias::UmTerco(M("2000")), M("666.67"));
}

}  // namespace
}  // namespace
}  // namespace pm
