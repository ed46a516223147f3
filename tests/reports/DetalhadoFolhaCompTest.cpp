// The complementary payrolls paid in a normal payroll, in detail.
#include <gtest/gtest.h>

#include "platform/core/Currency.h"
#include "platform/paycontrols/verbas/TFolhaNormalDetalhadaMGR.h"
#include "reports/RelatoriosUnits.h"
#include "reports/TfrRelatorioDetalhadoFolhaComp.h"
#include "support/DbScreenTest.h"
#include "support/TestDatabase.h"

namespace pm {
namespace local_reports_DetalhadoFolhaCompTest {
namespace {

constexpr const char* kTela = "TfrRelatorioDetalhadoFolhaComp";
Currency M(const char* texto) { return Currency::FromDbText(texto); }

// Employee 1 of company 1 had two complements paid in the normal payroll of 03/2026 (of 01/2026
// and of 02/2026) and one paid in 04/2026.
class DetalhadoFolhaCompTest : public test::DbScreenTest {
protected:
    DetalhadoFolhaCompTest() {
        for (const TPackageUnit& unit : RelatoriosUnits()) classes.RegisterUnit(unit);
        Grant(kTela, TPermissoes::Todas());
        db.Insert("TEMPRESAS", {{"BDCODEMP", 1}, {"BDCNPJEMP", "11222333000181"}});
        db.Insert("TEMPRESAS_REF", {{"BDCODEMP", 1}, {"BDREFEMP", 201901}, {"BDNOMEMP", "Eventos Praia"}});
        db.Insert("KPX_EMP_TCOLCON", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDDATAADMCOL", TDateTime_VEK::FromYmd(2020, 1, 2)}});
        db.Insert("KPX_EMP_TCOLCON_CAD", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFCOL", 201901}, {"BDNOMCOL", "Ana"}});
        db.Insert("KPX_BASE_TVERBAS", {{"BDCODVER", 100}, {"BDDESCVER", "Diferença salarial"}, {"BDCLAVER", "0.001"}});
        db.Insert("KPX_BASE_TVERBAS", {{"BDCODVER", 200}, {"BDDESCVER", "INSS"}, {"BDCLAVER", "9.010.0.0"}, {"BDTIPOCODVER", 1}});
        const struct {
            int ref, pago;
            const char *valor, *inss;
        } folhas[] = {{202601, 202603, "100", "7.5"}, {202602, 202603, "200", "15"}, {202603, 202604, "300", "22.5"}};
        for (const auto& f : folhas) {
            db.Insert("KPXF_EMP_TFOLHACOMP", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFFN", f.ref}, {"BDREFFC", f.pago},
                                              {"BDREFVINCFN", f.pago}, {"BDLIQUIDO", M(f.valor) - M(f.inss)}});
            for (auto [verba, valor] : {std::pair(100, f.valor), std::pair(200, f.inss)})
                db.Insert("KPXF_EMP_TVERBAFC", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFFN", f.ref}, {"BDREFFC", f.pago},
                                                {"BDCODVER", verba}, {"BDVALVFC", M(valor)}});
        }
    }
    FormDriver Abre() {
        auto* form = dynamic_cast<TForm*>(classes.CreateInstance(kTela, app.get()));
        form->Show();
        return FormDriver(*form);
    }
    static TfrRelatorioDetalhadoFolhaComp& Tela(FormDriver& d) { return dynamic_cast<TfrRelatorioDetalhadoFolhaComp&>(d.Form()); }
};

TEST_F(DetalhadoFolhaCompTest, TheComplementsPaidInTheNormalPayrollWithTheirVerbas) {
    FormDriver d = Abre();
    d.Fill("edREFFN", "03/2026");
    d.Click("spPreviaImpressao");
    dialogs.VerifyAllShown();
    TFolhaNormalDetalhadaMGR& m = Tela(d).Dados();
    ASSERT_EQ(m.RecordCount(), 1);
    m.First();
    EXPECT_EQ(m.FN("BDQTDFOLHAS").AsInteger(), 2);
    EXPECT_EQ(m.FN("BDLIQUIDO").AsCurrency(), M("277.5"));
    ASSERT_EQ(m.FCDSDet.rows.size(), 2u);
    EXPECT_EQ(m.FCDSDet.At(1, "BDREFFN").AsInt32(), 202602);
    ASSERT_EQ(m.FCDSProv.rows.size(), 2u);
    ASSERT_EQ(m.FCDSDesc.rows.size(), 2u);
    EXPECT_EQ(m.FCDSDesc.At(1, "BDVALVFC").AsCurrency(), M("15"));
    EXPECT_EQ(Tela(d).getTituloRelatorio(), "Detalhamento das folhas complementares pagas na folha normal de: 03/2026");
}

// The screen leaves the competence to the manager: empty, it reaches it as 0 and finds nothing.
TEST_F(DetalhadoFolhaCompTest, AnEmptyCompetenceFindsNothing) {
    FormDriver d = Abre();
    dialogs.Expect(TMsgDlgType::mtInformation, "Não há dados a serem impressos!");
    d.Click("spPreviaImpressao");
    dialogs.VerifyAllShown();
}

}  // namespace
}  // namespace
}  // namespace pm
