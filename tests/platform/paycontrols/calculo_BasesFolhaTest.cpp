#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "calculo_FolhaComplementarFixture.h"
#include "platform/paycontrols/calculo/TCalculo_13Salario.h"
#include "platform/paycontrols/model/TBasesFolha.h"

namespace pm {
namespace local_platform_paycontrols_calculo_BasesFolhaTest {
namespace {

using namespace test;
using ::testing::IsEmpty;

// Every field of the bases panels, named for the failure messages.
struct CampoBases {
    const char* nome;
    Currency TBasesFolha::*campo;
};
#define PM_CAMPO(f) {#f, &TBasesFolha::f}
constexpr CampoBases kCampos[] = {
    PM_CAMPO(FSalarioBase),   PM_CAMPO(FBaseINSSN),     PM_CAMPO(FValorINSSN),    PM_CAMPO(FBaseINSSFeFol),
    PM_CAMPO(FValorINSSFeFol), PM_CAMPO(FBaseINSS13),   PM_CAMPO(FValorINSS13),   PM_CAMPO(FBaseIR13),
    PM_CAMPO(FValorIR13),     PM_CAMPO(FBaseFGTS13),    PM_CAMPO(FValorFGTS13),   PM_CAMPO(FBaseFGTSN),
    PM_CAMPO(FBaseFGTSFer),   PM_CAMPO(FValorFGTSN),    PM_CAMPO(FBaseFGTSFeFol), PM_CAMPO(FValorFGTSFeFol),
    PM_CAMPO(FValorFGTSFer),  PM_CAMPO(FBaseIRN),       PM_CAMPO(FBaseIRFer),     PM_CAMPO(FValorIRN),
    PM_CAMPO(FValorIRFer),    PM_CAMPO(FBaseSalFam),    PM_CAMPO(FValorSalFam),   PM_CAMPO(FBaseRais),
    PM_CAMPO(FDebito),        PM_CAMPO(FCredito),       PM_CAMPO(FValorDepN),     PM_CAMPO(FValorDepFer),
    PM_CAMPO(FValorDep13),    PM_CAMPO(FBaseIRBruta),   PM_CAMPO(FValorIRBruto),  PM_CAMPO(FReducaoIR),
    PM_CAMPO(FBaseIR13Bruta), PM_CAMPO(FValorIR13Bruto), PM_CAMPO(FReducaoIR13),  PM_CAMPO(FBaseIROut),
    PM_CAMPO(FValorIROut),
};
#undef PM_CAMPO
static_assert(sizeof(kCampos) / sizeof(kCampos[0]) * sizeof(Currency) == sizeof(TBasesFolha),
              "a field of the bases panels is missing from the comparison");

using Valores = std::initializer_list<std::pair<Currency TBasesFolha::*, const char*>>;

// The bases given, every other field zero.
TBasesFolha Bases(Valores valores) {
    TBasesFolha b;
    for (const auto& [campo, valor] : valores) b.*campo = M(valor);
    return b;
}

void EsperaBases(const TBasesFolha& obtidas, const TBasesFolha& esperadas, const std::string& caso) {
    for (const CampoBases& c : kCampos)
        EXPECT_EQ(obtidas.*c.campo, esperadas.*c.campo)
            << caso << ": " << c.nome << " " << (obtidas.*c.campo).ToString(4) << ", esperado " << (esperadas.*c.campo).ToString(4);
}

// The 2026 tables of the seed: INSS 7,5 % to 1.621,00, 9 % to 2.902,84, 12 % to 4.354,27, 14 % to
// the ceiling 8.475,55; IRRF 7,5 % - 182,16 from 2.428,81, 15 % - 394,16 from 2.826,66, 22,5 % -
// 675,49 from 3.751,06, 27,5 % - 908,73 from 4.664,69, 189,59 a dependant, simplified discount
// 607,20 where it taxes less; the reduction up to 312,89 to 5.000,00 of income, 978,62 -
// 0,133145 x income to 7.350,00. FGTS 8 %; salário-família 67,54 a child up to 1.980,38.
// The salary item is INSS, IRRF, FGTS, RAIS and salário-família base; FGTS is informative, so the
// accounting debits the earnings and credits the deductions and the net: both the earnings.
class BasesDoMotor : public ::testing::Test, protected FolhaNormalFixture {};

// The normal payroll of March 2026, as the individual screen calculates it (nothing stored yet).
//   6.000,00: INSS 121,575 + 115,3656 + 174,1716 + 1.645,73 x 14 % = 230,4022 -> 641,5144 =
//     641,51; IRRF legal base 6.000,00 - 641,51 = 5.358,49 x 27,5 % = 1.473,58475 - 908,73 =
//     564,85 (simplified 5.392,80 -> 574,29, more); reduction 978,62 - 798,87 = 179,75; 385,10.
//     FGTS 480,00. Net 6.000,00 - 641,51 - 385,10 = 4.973,39; debit = credit = 6.000,00.
//   1.980,38 with two children: INSS 121,575 + 359,38 x 9 % = 32,3442 -> 153,9192 = 153,92; IRRF
//     legal base 1.826,46, exempt (so is the simplified one: the legal base stays), no reduction
//     of no tax; salário-família 2 x 67,54 = 135,08 at the limit; FGTS 158,4304 = 158,43.
//     Debit 1.980,38 + 135,08 = 2.115,46 = credit 153,92 + net 1.961,54.
//   No termination in the month: no 13th-salary bases.
TEST_F(BasesDoMotor, TheNormalPayrollGivesTheMonthsBasesAndTaxes) {
    using B = TBasesFolha;
    TColaboradorContrato seis = Colaborador(1, "6000,00");
    Grava(seis);
    TColaboradorContrato limite = Colaborador(2, "1980,38");
    Filhos(limite, 0, 2);
    Grava(limite);
    const std::pair<int, TBasesFolha> casos[] = {
        {1, Bases({{&B::FSalarioBase, "6000,00"}, {&B::FBaseINSSN, "6000,00"}, {&B::FValorINSSN, "641,51"},
                   {&B::FBaseFGTSN, "6000,00"}, {&B::FValorFGTSN, "480,00"}, {&B::FBaseIRN, "5358,49"},
                   {&B::FValorIRN, "385,10"}, {&B::FBaseSalFam, "6000,00"}, {&B::FBaseRais, "6000,00"},
                   {&B::FBaseIRBruta, "5358,49"}, {&B::FValorIRBruto, "564,85"}, {&B::FReducaoIR, "179,75"},
                   {&B::FDebito, "6000,00"}, {&B::FCredito, "6000,00"}})},
        {2, Bases({{&B::FSalarioBase, "1980,38"}, {&B::FBaseINSSN, "1980,38"}, {&B::FValorINSSN, "153,92"},
                   {&B::FBaseFGTSN, "1980,38"}, {&B::FValorFGTSN, "158,43"}, {&B::FBaseIRN, "1826,46"},
                   {&B::FBaseSalFam, "1980,38"}, {&B::FValorSalFam, "135,08"}, {&B::FBaseRais, "1980,38"},
                   {&B::FBaseIRBruta, "1826,46"}, {&B::FDebito, "2115,46"}, {&B::FCredito, "2115,46"}})},
    };
    for (const auto& [colaborador, esperadas] : casos) {
        auto motor = Motor();
        EsperaBases(motor->BasesFolha(), TBasesFolha(), "antes de calcular");
        Seleciona(*motor, {colaborador});
        motor->Execute();
        ASSERT_THAT(inconsistencias.Textos(), IsEmpty());
        EsperaBases(motor->BasesFolha(), esperadas, "colaborador " + std::to_string(colaborador));
    }
}

// The 13th salary of December 2026, a full year at 6.000,00 with two dependants for the IRRF:
//   INSS 641,51 (as the month above); IRRF legal base 6.000,00 - 641,51 - 2 x 189,59 = 4.979,31 x
//   27,5 % = 1.369,31025 - 908,73 = 460,58 (simplified 5.392,80 -> 574,29, more); the reduction
//   978,62 - 0,133145 x 6.000,00 = 179,75 leaves 280,83; the dependants' deduction 379,18 beside
//   the IR base; FGTS 480,00; the gross 6.000,00 is the RAIS base. The 13th shows no accounting.
//   Given up (the screen's cancel), nothing is pending and the bases are zero.
TEST_F(BasesDoMotor, TheThirteenthGivesTheThirteenthsBasesAndNothingOnceGivenUp) {
    using B = TBasesFolha;
    TColaboradorContrato c = Colaborador(4, "6000,00");
    Filhos(c, 2, 0);
    Grava(c);
    auto motor = TCalculo_13Salario::Create(db.Context(), nullptr, "dmRHEmpresaConsulta", "tbColCon_RH", "KPX_EMP_TCOLCON",
                                            0, 0);
    motor->pGravaCalculo(false);
    motor->SetInconsistencia(inconsistencias);
    TParCalculo par = ParametrosIndividual();
    motor->Select_Calc(TSelecaoCalculo::DoColaborador(202612, 1, 4), tabelas, par);
    motor->Execute();
    ASSERT_THAT(inconsistencias.Textos(), IsEmpty());
    EsperaBases(motor->BasesFolha(),
                Bases({{&B::FSalarioBase, "6000,00"}, {&B::FBaseINSS13, "6000,00"}, {&B::FValorINSS13, "641,51"},
                       {&B::FBaseFGTS13, "6000,00"}, {&B::FValorFGTS13, "480,00"}, {&B::FBaseIR13, "4979,31"},
                       {&B::FValorIR13, "280,83"}, {&B::FValorDep13, "379,18"}, {&B::FBaseRais, "6000,00"},
                       {&B::FBaseIR13Bruta, "4979,31"}, {&B::FValorIR13Bruto, "460,58"}, {&B::FReducaoIR13, "179,75"}}),
                "13º de 6.000,00");
    motor->RollbackCalculo();
    EsperaBases(motor->BasesFolha(), TBasesFolha(), "desistido");
}

// The complement of employee 30's February 2026 after a raise from 3.000,00 to 3.300,00, paid on
// 10/04/2026 (the normal payroll of April, at 3.300,00, paid on 30/04), calculated as the
// individual screen does, before its save.
class BasesDoComplemento : public ::testing::Test, protected FolhaComplementarFixture {};

// The complement pays 300,00 of salary; the bases it shows add what February's payroll took:
//   INSS base 3.000,00 + 300,00 = 3.300,00; its INSS 121,575 + 115,3656 + 397,16 x 12 % =
//     47,6592 -> 284,60 less the 248,60 February withheld: 36,00.
//   FGTS base 3.000,00 + 300,00 = 3.300,00, FGTS 8 % of the 300,00 = 24,00; RAIS 3.300,00.
//   IRRF of April: the 3.300,00 of April's payroll and the 300,00, 3.600,00 of income; simplified
//     base 3.600,00 - 607,20 = 2.992,80 x 15 % = 448,92 - 394,16 = 54,76 (legal 3.600,00 - 284,60 -
//     36,00 = 3.279,40 -> 97,75, more), which the reduction (up to 312,89) takes whole: 0,00; no
//     dependants' deduction with the simplified discount. The salário-família base is the 300,00
//     the complement pays (no quota in a complement).
//   Debit 300,00 = credit 36,00 + net 264,00. February has no termination and is no December: no
//     13th-salary bases.
TEST_F(BasesDoComplemento, TheComplementGivesItsBasesWithWhatTheCompetencePaidBefore) {
    using B = TBasesFolha;
    Admite("3000,00");
    FolhaNormal(202602, TDateTime_VEK::FromYmd(2026, 2, 27));
    Aumento("3300,00", 202602);
    FolhaNormal(202604, TDateTime_VEK::FromYmd(2026, 4, 30));
    auto motor = CalculaComplemento(202602, TDateTime_VEK::FromYmd(2026, 4, 10));
    ASSERT_THAT(inconsistencias.Textos(), IsEmpty());
    EsperaBases(motor->BasesFolha(),
                Bases({{&B::FSalarioBase, "3300,00"}, {&B::FBaseINSSN, "3300,00"}, {&B::FValorINSSN, "36,00"},
                       {&B::FBaseFGTSN, "3300,00"}, {&B::FValorFGTSN, "24,00"}, {&B::FBaseIRN, "2992,80"},
                       {&B::FBaseSalFam, "300,00"}, {&B::FBaseRais, "3300,00"}, {&B::FBaseIRBruta, "2992,80"},
                       {&B::FValorIRBruto, "54,76"}, {&B::FReducaoIR, "54,76"}, {&B::FDebito, "300,00"},
                       {&B::FCredito, "300,00"}}),
                "complemento de fevereiro");
}

// Dismissed without cause on 15/03/2026 at 2.500,00, raised to 2.800,00 from 03/2026 afterwards:
// the complement of March carries the termination's 13th (a termination in the competence), its
// bases with the termination's: INSS base of the 13th 833,33 + 100,00 = 933,33, its INSS 933,33 x
// 7,5 % = 69,99975 -> 70,00 less the 62,50 withheld: 7,50; FGTS base 933,33, 8 % of the 100,00 =
// 8,00.
TEST_F(BasesDoComplemento, AComplementOfTheTerminationsMonthShowsThe13thsBases) {
    DemitidoEmMarcoEAumentado();
    auto motor = CalculaComplemento(202603, TDateTime_VEK::FromYmd(2026, 4, 15));
    ASSERT_THAT(inconsistencias.Textos(), IsEmpty());
    EXPECT_TRUE(motor->Decimo13NasBases());
    const TBasesFolha b = motor->BasesFolha();
    EXPECT_EQ(b.FBaseINSS13, M("933,33"));
    EXPECT_EQ(b.FValorINSS13, M("7,50"));
    EXPECT_EQ(b.FBaseFGTS13, M("933,33"));
    EXPECT_EQ(b.FValorFGTS13, M("8,00"));
}

}  // namespace
}  // namespace local_platform_paycontrols_calculo_BasesFolhaTest
}  // namespace pm
