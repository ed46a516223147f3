// What the normal payroll carries of the net pay to the next month, as the company's rule says:
// the net rounded up to the rule's unit, taken back the next month, and the deductions above the
// earnings paid as a balance owed that the next month deducts. Worked by hand from the 2026 tables.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/paycontrols/calculo/TListaVerbasGrid.h"
#include "platform/paycontrols/calculo_Fixture.h"

namespace pm::test {
namespace {

constexpr int kDescArredondamento = 72, kSaldoDevedorAnterior = 73, kArredondamento = 75, kSaldoDevedor = 76;
constexpr int kValeTransporte = 71;

class TransporteLiquidoTest : public ::testing::Test {
protected:
    // The company's rule from 01/2026.
    void Regra(const char* unidade, bool transportaEstouro) {
        f.db.Execute("update or insert into KPXF_BASE_TEMPCALC (BDCODEMP, BDREFEMP, BDARREDLIQEMP, BDESTOUROEMP) "
                     "values (1, 202601, ?, ?) matching (BDCODEMP, BDREFEMP)",
                     {M(unidade), transportaEstouro ? "TRUE" : "FALSE"});
    }
    void Mes(int competencia) {
        f.competencia = competencia;
        f.CalculaEmpresa();
        EXPECT_THAT(f.inconsistencias.Textos(), ::testing::IsEmpty());
    }
    Currency Liquido(int col) { return f.Cabecalho(col, "BDLIQUIDO"); }

    FolhaNormalFixture f;
};

// 3.000,00 a month: INSS 121,575 + 1.281,84 x 9 % + 97,16 x 12 % = 248,5998 -> 248,60; IR on the
// simplified base 2.392,80, below the exempt band: none. Net 2.751,40, rounded up to the unit.
TEST_F(TransporteLiquidoTest, TheNetIsRoundedUpToTheCompanysUnitAndTakenBackTheNextMonth) {
    struct Caso {
        const char* unidade;
        const char* arredondamento;
        const char* liquido;
    };
    const Caso casos[] = {
        {"0", "0", "2751,40"},       // no rule: as it is
        {"0,20", "0", "2751,40"},    // already a multiple: nothing to round
        {"1,00", "0,60", "2752,00"},
        {"5,00", "3,60", "2755,00"},
        {"10,00", "8,60", "2760,00"},
    };
    f.Grava(FolhaNormalFixture::Colaborador(1, "3000,00"));
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.unidade);
        Regra(caso.unidade, false);
        Mes(202603);
        EXPECT_EQ(f.Verba(1, verba::kInss), M("248,60"));
        EXPECT_EQ(f.Verba(1, kArredondamento), M(caso.arredondamento));
        EXPECT_EQ(f.Cabecalho(1, "BDVALARRE"), M(caso.arredondamento));
        EXPECT_EQ(Liquido(1), M(caso.liquido));
        EXPECT_EQ(f.Cabecalho(1, "BDTOTPROVFN") - f.Cabecalho(1, "BDTOTDESCFN"), M(caso.liquido));
        // outside every base
        EXPECT_EQ(f.Cabecalho(1, "BDBINSSFN"), M("3000,00"));
        EXPECT_EQ(f.Cabecalho(1, "BDBFGTSFN"), M("3000,00"));
    }

    // April with the unit 1,00 on March's 8,60: 2.751,40 - 8,60 = 2.742,80 -> 2.743,00, rounding 0,20.
    Regra("1,00", false);
    Mes(202604);
    EXPECT_EQ(f.Verba(1, kDescArredondamento), M("8,60"));
    EXPECT_EQ(f.Verba(1, kArredondamento), M("0,20"));
    EXPECT_EQ(f.Cabecalho(1, "BDVALARRE"), M("0,20"));
    EXPECT_EQ(Liquido(1), M("2743,00"));
    EXPECT_EQ(f.Cabecalho(1, "BDBINSSFN"), M("3000,00"));
    // May takes back April's 0,20 only: 2.751,20 -> 2.752,00, rounding 0,80
    Mes(202605);
    EXPECT_EQ(f.Verba(1, kDescArredondamento), M("0,20"));
    EXPECT_EQ(Liquido(1), M("2752,00"));

    // Recalculated from the grid with 100,00 more of deductions typed on the rounding items: they
    // are computed again, not paid as typed: 2.751,20 - 100,00 = 2.651,20 -> 2.652,00, rounding 0,80.
    auto motor = f.Motor();
    f.Seleciona(*motor, {1});
    motor->Execute();
    TListaVerbasGrid grid;
    grid.Assign(motor->GetVerbasCalc());
    ASSERT_NE(grid.GetVerba(kArredondamento), nullptr);
    grid.GetVerba(kArredondamento)->valor = M("50,00");
    grid.GetVerba(kDescArredondamento)->valor = M("9,99");
    grid.Add({verba::kPensao, {}, {}, M("100,00")});
    motor->ExecuteCalc(grid);
    EXPECT_EQ(grid.GetVerba(kDescArredondamento)->valor, M("0,20"));
    EXPECT_EQ(grid.GetVerba(kArredondamento)->valor, M("0,80"));
    EXPECT_EQ(motor->GetIntCalc().GetLiquido(), M("2652,00"));
}

// 2.900,00 of transport voucher entered on 3.000,00: deductions 3.148,60 above the earnings by 148,60.
TEST_F(TransporteLiquidoTest, DeductionsAboveTheEarningsAreCarriedToTheNextMonthWhenTheRuleSaysSo) {
    f.Grava(FolhaNormalFixture::Colaborador(1, "3000,00"));
    f.Grava(FolhaNormalFixture::Colaborador(2, "3000,00"));
    f.Lanca(1, kValeTransporte, nullptr, "2900,00");
    f.Lanca(2, kValeTransporte, nullptr, "2900,00");

    // without the rule the net stays negative and nothing is carried
    Regra("1,00", false);
    Mes(202603);
    EXPECT_EQ(Liquido(1), M("-148,60"));
    EXPECT_EQ(f.Verba(1, kSaldoDevedor), Currency());
    EXPECT_EQ(f.Cabecalho(1, "BDVALEST"), Currency());
    EXPECT_EQ(f.Verba(1, kArredondamento), Currency()) << "a negative net is not rounded";

    Regra("1,00", true);
    Mes(202603);
    EXPECT_EQ(f.Verba(1, kSaldoDevedor), M("148,60"));
    EXPECT_EQ(f.Cabecalho(1, "BDVALEST"), M("148,60"));
    EXPECT_EQ(f.db.QueryValue("select BDTIPOEST from KPXF_EMP_TFOLHANORMAL where BDCODCOL = 1 and BDREFFN = 202603").AsInt32(), 0);
    EXPECT_EQ(Liquido(1), Currency());
    EXPECT_EQ(f.Cabecalho(1, "BDVALARRE"), Currency());
    EXPECT_EQ(f.Cabecalho(1, "BDBINSSFN"), M("3000,00"));

    // April without the voucher: 3.000,00 - 248,60 - 148,60 = 2.602,80, rounded to 2.603,00
    Mes(202604);
    EXPECT_EQ(f.Verba(1, kSaldoDevedorAnterior), M("148,60"));
    EXPECT_EQ(f.Verba(1, kSaldoDevedor), Currency());
    EXPECT_EQ(f.Verba(1, kArredondamento), M("0,20"));
    EXPECT_EQ(f.Cabecalho(1, "BDVALEST"), Currency());
    EXPECT_EQ(Liquido(1), M("2603,00"));
    EXPECT_EQ(f.Cabecalho(1, "BDTOTPROVFN") - f.Cabecalho(1, "BDTOTDESCFN"), M("2603,00"));
}

}  // namespace
}  // namespace pm::test
