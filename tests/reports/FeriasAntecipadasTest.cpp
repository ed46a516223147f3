// The vacations paid in advance of the right acquired by a cut date, to the cent.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Currency.h"
#include "reports/RelatoriosUnits.h"
#include "reports/TRelFeriasAntecipadasMgr.h"
#include "reports/TfrRelatorioFeriasAntecipadas.h"
#include "support/DbScreenTest.h"
#include "support/TestDatabase.h"

namespace pm {
namespace local_reports_FeriasAntecipadasTest {
namespace {

constexpr const char* kTela = "TfrRelatorioFeriasAntecipadas";
Currency M(const char* texto) { return Currency::FromDbText(texto); }
TDateTime_VEK D(int a, int m, int d) { return TDateTime_VEK::FromYmd(a, m, d); }

// Company 1. Each employee has one vacation of 30 days, net 3.000,00, one-third 1.000,00 (verba
// 500, class 0.800.0.1), INSS base 3.333,33 and INSS 100,00, paid on the eve of its enjoyment:
//   1 admitted 01/01/2025, enjoys 01/09/2025 of the period to 31/12/2025;
//   2 admitted 01/06/2025, enjoys 01/09/2025 of the period to 31/05/2026;
//   3 admitted 01/01/2025, enjoys 01/01/2026, after its period: never listed.
class FeriasAntecipadasTest : public test::DbScreenTest {
protected:
    FeriasAntecipadasTest() {
        for (const TPackageUnit& unit : RelatoriosUnits()) classes.RegisterUnit(unit);
        Grant(kTela, TPermissoes::Todas());
        db.Insert("TEMPRESAS", {{"BDCODEMP", 1}, {"BDCNPJEMP", "11222333000181"}});
        db.Insert("TEMPRESAS_REF", {{"BDCODEMP", 1}, {"BDREFEMP", 201901}, {"BDNOMEMP", "Eventos Praia"}});
        db.Insert("KPX_BASE_TVERBAS", {{"BDCODVER", 500}, {"BDDESCVER", "1/3 de férias"}, {"BDCLAVER", "0.800.0.1"}});
        db.Insert("KPX_BASE_TVERBAS", {{"BDCODVER", 501}, {"BDDESCVER", "Férias"}, {"BDCLAVER", "0.800.0.0"}});
        Ferias(1, D(2025, 1, 1), D(2025, 9, 1));
        Ferias(2, D(2025, 6, 1), D(2025, 9, 1));
        Ferias(3, D(2025, 1, 1), D(2026, 1, 1));
    }
    void Ferias(int colaborador, TDateTime_VEK admissao, TDateTime_VEK gozo) {
        db.Insert("KPX_EMP_TCOLCON", {{"BDCODEMP", 1}, {"BDCODCOL", colaborador}, {"BDDATAADMCOL", admissao}});
        db.Insert("KPX_EMP_TCOLCON_CAD",
                  {{"BDCODEMP", 1}, {"BDCODCOL", colaborador}, {"BDREFCOL", 201901}, {"BDNOMCOL", "Colaborador " + std::to_string(colaborador)}});
        db.Insert("KPX_EMP_TFERIAS", {{"BDCODEMP", 1}, {"BDCODCOL", colaborador}, {"BDINIPERAQUISFE", admissao}, {"BDCODFE", 1},
                                      {"BDFIMPERAQUISFE", admissao.AddYears(1).AddDays(-1)}, {"BDINIPERGOZOFE", gozo},
                                      {"BDFIMPERGOZOFE", gozo.AddDays(29)}, {"BDQTDGOZOFE", M("30")}, {"BDDATAPAGFE", gozo.AddDays(-2)},
                                      {"BDLIQUIDO", M("3000")}, {"BDBASEINSSFE", M("3333.33")}, {"BDVALORINSSFE", M("100")}});
        for (auto [verba, valor] : {std::pair(500, "1000"), std::pair(501, "3000")})
            db.Insert("KPXF_EMP_TVERBAFE", {{"BDCODEMP", 1}, {"BDCODCOL", colaborador}, {"BDINIPERAQUISFE", admissao}, {"BDCODFE", 1},
                                            {"BDCODVER", verba}, {"BDVALVFE", M(valor)}});
    }
    FormDriver Abre() {
        auto* form = dynamic_cast<TForm*>(classes.CreateInstance(kTela, app.get()));
        form->Show();
        return FormDriver(*form);
    }
    static TfrRelatorioFeriasAntecipadas& Tela(FormDriver& d) { return dynamic_cast<TfrRelatorioFeriasAntecipadas&>(d.Form()); }
public:
    struct Linha {
        int colaborador;
        Currency direito, antecipados, liquido, umTerco, base, inss;
        bool operator==(const Linha&) const = default;
    };

protected:
    std::vector<Linha> Roda(FormDriver& d, const char* corte) {
        d.Fill("edDataDesligamento", corte);
        d.Click("spPreviaImpressao");
        std::vector<Linha> out;
        const DbRows& l = Tela(d).Linhas();
        for (size_t i = 0; i < l.rows.size(); ++i)
            out.push_back({l.At(i, "BDCODCOL").AsInt32(), l.At(i, "BDDIASDIREITO").AsCurrency(), l.At(i, "BDDIASANTECIPADOS").AsCurrency(),
                           l.At(i, "BDLIQUIDOPROP").AsCurrency(), l.At(i, "BDUMTERCOPROP").AsCurrency(),
                           l.At(i, "BDBASEINSSFEPROP").AsCurrency(), l.At(i, "BDVALORINSSFEPROP").AsCurrency()});
        return out;
    }
};

std::ostream& operator<<(std::ostream& os, const FeriasAntecipadasTest::Linha& l) {
    return os << "{col " << l.colaborador << " direito " << l.direito.ToDbText() << " antecip " << l.antecipados.ToDbText()
              << " liq " << l.liquido.ToDbText() << " 1/3 " << l.umTerco.ToDbText() << " base " << l.base.ToDbText() << " inss "
              << l.inss.ToDbText() << "}";
}

// 31/08/2025: 8 months of the period of employee 1 give 20 days of right; 10 of the 30 enjoyed were
// in advance: 3.000,00 x 10/30 = 1.000,00; 1.000,00 x 10/30 = 333,33 (rounded); 3.333,33 x 10/30 =
// 1.111,11 and 100,00 x 10/30 = 33,33 (truncated). Employee 2's period began 01/06/2025: 3 months,
// 7,5 days of right, 22,5 in advance: 2.250,00; 750,00; 2.499,99 (2.499,9975); 75,00.
TEST_F(FeriasAntecipadasTest, TheDaysInAdvanceAndTheirValuesToTheCent) {
    FormDriver d = Abre();
    EXPECT_EQ(d.Form().Caption(), "Férias pagas antecipadamente");
    d.Fill("edCODEMP", "1");
    const std::vector<Linha> esperado{
        {1, M("20"), M("10"), M("1000"), M("333.33"), M("1111.11"), M("33.33")},
        {2, M("7.5"), M("22.5"), M("2250"), M("750"), M("2499.99"), M("75")},
    };
    EXPECT_EQ(Roda(d, "31/08/2025"), esperado) << "employee 3 enjoyed after his period";
    EXPECT_EQ(Tela(d).ExportFileName(), "E00001_FERIASANTECIPADAS_20250831");
}

// By 20/12/2025 employee 1 had his 30 days (11 months and 20 days: 12 twelfths): nothing in
// advance, he is left out; employee 2's period is 6 months and 20 days in: 17,5 days.
TEST_F(FeriasAntecipadasTest, AVacationWithinTheRightAcquiredIsLeftOut) {
    FormDriver d = Abre();
    const std::vector<Linha> linhas = Roda(d, "20/12/2025");
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0].colaborador, 2);
    EXPECT_EQ(linhas[0].direito, M("17.5"));
    EXPECT_EQ(linhas[0].antecipados, M("12.5"));
    EXPECT_EQ(linhas[0].liquido, M("1250"));
}

// A cut before the period began: every day enjoyed and every value was in advance.
TEST_F(FeriasAntecipadasTest, ACutBeforeThePeriodAdvancesEverything) {
    FormDriver d = Abre();
    d.Fill("edCODEMP", "1").Fill("edCODCOLCON", "2");
    EXPECT_EQ(Roda(d, "31/05/2025"),
              (std::vector<Linha>{{2, M("0"), M("30"), M("3000"), M("1000"), M("3333.33"), M("100")}}));
    dialogs.Expect(TMsgDlgType::mtInformation, "Não há dados a serem impressos!");
    Roda(d, "31/05/2026");
    dialogs.VerifyAllShown();
}

}  // namespace
}  // namespace
}  // namespace pm
