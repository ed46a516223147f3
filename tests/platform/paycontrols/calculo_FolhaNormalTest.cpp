#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <string>
#include <vector>

#include "calculo_Fixture.h"
#include "platform/db/Filter.h"
#include "platform/paycontrols/calculo/TRateioFolhaNormal.h"

namespace pm {
namespace {

using namespace test;
using namespace test::verba;

// The 2026 tables the seed loads (read from db/seed, checked by the shipped-tables test):
//   INSS bands up to 1.621,00 (7,5 %), 2.902,84 (9 %), 4.354,27 (12 %), 8.475,55 (14 %); the band
//     parts at the ceiling: 121,575 + 115,3656 + 174,1716 + 576,9792 = 988,0914 -> 988,09.
//   IRRF from 2.428,81 7,5 % - 182,16; 2.826,66 15 % - 394,16; 3.751,06 22,5 % - 675,49;
//     4.664,69 27,5 % - 908,73; 189,59 per dependant; simplified discount 607,20; a tax up to
//     10,00 is not withheld. Reduction on the gross income: up to 5.000,00 up to 312,89; up to
//     7.350,00 978,62 - 0,133145 x income; none above.
//   Salário-família 67,54 per child up to 1.980,38. FGTS 8 %, 2 % for an apprentice.
// March 2026 has 26 days Monday to Saturday and 5 Sundays, no holiday in the seeded calendar.
// An absence entered in days loses its week's rest too, 1 day per week (its Sunday).
struct Lancamento {
    int verba;
    const char* referencia;
    const char* valor;
};

struct CasoMes {
    const char* caso;
    const char* salario;
    std::function<void(TColaboradorContrato&)> contrato;
    std::vector<Lancamento> lancamentos;
    // The stored pay items that must hold these values ("0": absent), and the net pay.
    std::vector<std::pair<int, const char*>> verbas;
    const char* liquido;
    // The INSS base another employer contributed on this month (KPXF_EMP_TCOLCON_MVINC).
    const char* outroVinculo = nullptr;
    // On leave (a situation without end) from this day of March on.
    int afastadoDesde = 0;
};

void Nada(TColaboradorContrato&) {}

// One child of the salário-família, born on the day given.
void FilhoNascidoEm(TColaboradorContrato& c, int ano, int mes, int dia) {
    FolhaNormalFixture::Filhos(c, 0, 1);
    c.dependentes.back().nascimento = TDateTime_VEK::FromYmd(ano, mes, dia);
}

const std::vector<CasoMes>& Casos() {
    static const std::vector<CasoMes> casos = {
        // 1.621,00 x 7,5 % = 121,575 -> 121,58; FGTS 129,68; below the IR exemption.
        {"fim da primeira faixa do INSS", "1621,00", Nada, {},
         {{kSalario, "1621,00"}, {kInss, "121,58"}, {kIrrf, "0"}, {kFgts, "129,68"}}, "1499,42"},
        // 121,575 + 0,01 x 9 % = 121,5759 -> 121,58.
        {"um centavo na segunda faixa", "1621,01", Nada, {}, {{kInss, "121,58"}, {kFgts, "129,68"}}, "1499,43"},
        // 121,575 + 1.281,84 x 9 % (115,3656) = 236,9406 -> 236,94. IR: legal base 2.665,90 would
        // pay 17,78; the simplified base 2.295,64 is exempt, so nothing.
        {"fim da segunda faixa do INSS", "2902,84", Nada, {}, {{kInss, "236,94"}, {kIrrf, "0"}, {kFgts, "232,23"}},
         "2665,90"},
        // 236,9406 + 0,01 x 12 % = 236,9418 -> 236,94.
        {"um centavo na terceira faixa", "2902,85", Nada, {}, {{kInss, "236,94"}, {kIrrf, "0"}}, "2665,91"},
        // 236,9406 + 1.451,43 x 12 % (174,1716) = 411,1122 -> 411,11. IR: legal 3.943,16 -> 211,72;
        // simplified 3.747,07 x 15 % - 394,16 = 167,90, smaller; the reduction (income up to
        // 5.000,00) takes it all.
        {"fim da terceira faixa do INSS", "4354,27", Nada, {}, {{kInss, "411,11"}, {kIrrf, "0"}, {kFgts, "348,34"}},
         "3943,16"},
        // 411,1122 + 0,01 x 14 % = 411,1136 -> 411,11; IR: simplified 3.747,08 -> 167,90, reduced to 0.
        {"um centavo na quarta faixa", "4354,28", Nada, {}, {{kInss, "411,11"}, {kIrrf, "0"}}, "3943,17"},
        // The ceiling: 988,09. IR: legal 7.487,46 x 27,5 % - 908,73 = 1.150,32 (simplified 7.868,35
        // would pay 1.255,07); no reduction above 7.350,00.
        {"no teto do INSS", "8475,55", Nada, {}, {{kInss, "988,09"}, {kIrrf, "1150,32"}, {kFgts, "678,04"}}, "6337,14"},
        // One cent above the ceiling: still 988,09. IR: 7.487,47 x 27,5 % - 908,73 = 1.150,32425 -> 1.150,32.
        {"um centavo acima do teto", "8475,56", Nada, {}, {{kInss, "988,09"}, {kIrrf, "1150,32"}}, "6337,15"},
        // Nothing above the ceiling: 988,09. IR: 9.011,91 x 27,5 % = 2.478,27525 - 908,73 -> 1.569,55.
        {"acima do teto do INSS", "10000,00", Nada, {}, {{kInss, "988,09"}, {kIrrf, "1569,55"}, {kFgts, "800,00"}},
         "7442,36"},
        // INSS 236,9406 + 133,16 x 12 % = 252,9198 -> 252,92. The simplified base 3.036,00 - 607,20
        // = 2.428,80 is the last exempt value (the legal base 2.783,08 would pay 26,57).
        {"limite de isenção pelo desconto simplificado", "3036,00", Nada, {}, {{kInss, "252,92"}, {kIrrf, "0"}},
         "2783,08"},
        // INSS 411,1122 + 645,73 x 14 % = 501,5144 -> 501,51. IR: simplified 4.392,80 x 22,5 % -
        // 675,49 = 312,89 (legal 4.498,49 -> 336,67); reduction up to 5.000,00: 312,89 -> 0.
        {"5.000,00: imposto zerado pela redução", "5000,00", Nada, {}, {{kInss, "501,51"}, {kIrrf, "0"}, {kFgts, "400,00"}},
         "4498,49"},
        // INSS 501,5144 + 10 x 14 % = 502,9144 -> 502,91. IR: simplified 4.402,80 -> 315,14; reduction
        // 978,62 - 0,133145 x 5.010 (667,05645) = 311,56355 -> 311,56; 3,58 is not withheld.
        {"5.010,00: imposto até 10,00 não é retido", "5010,00", Nada, {}, {{kInss, "502,91"}, {kIrrf, "0"}}, "4507,09"},
        // INSS 501,5144 + 100 x 14 % = 515,5144 -> 515,51. IR: simplified 4.492,80 -> 335,39;
        // reduction 978,62 - 679,0395 = 299,5805 -> 299,58; 35,81.
        {"5.100,00: entre 5.000,01 e 7.350,00", "5100,00", Nada, {}, {{kInss, "515,51"}, {kIrrf, "35,81"}}, "4548,68"},
        // INSS 641,5144 -> 641,51. IR: legal 5.358,49 x 27,5 % - 908,73 = 564,85475 -> 564,85
        // (simplified 574,29); reduction 978,62 - 798,87 = 179,75; 385,10.
        {"6.000,00: redução parcial", "6000,00", Nada, {}, {{kInss, "641,51"}, {kIrrf, "385,10"}, {kFgts, "480,00"}},
         "4973,39"},
        // INSS 830,5144 -> 830,51. IR: legal 6.519,49 -> 884,12975 -> 884,13; reduction 978,62 -
        // 978,61575 = 0,00425 -> 0,00.
        {"7.350,00: fim da redução", "7350,00", Nada, {}, {{kInss, "830,51"}, {kIrrf, "884,13"}}, "5635,36"},
        // INSS 571,5144 -> 571,51. IR: legal 4.928,49 -> 446,60; simplified 4.892,80 x 27,5 % -
        // 908,73 = 436,79, smaller; reduction 978,62 - 732,2975 = 246,32; 190,47.
        {"sem dependentes o desconto simplificado vale mais", "5500,00", Nada, {}, {{kIrrf, "190,47"}}, "4738,02"},
        // One dependant: legal 4.928,49 - 189,59 = 4.738,90 -> 1.303,1975 - 908,73 = 394,47 < 436,79;
        // 394,47 - 246,32 = 148,15.
        {"com um dependente a dedução legal vale mais", "5500,00", [](TColaboradorContrato& c) {
             FolhaNormalFixture::Filhos(c, 1, 0);
         }, {}, {{kInss, "571,51"}, {kIrrf, "148,15"}}, "4780,34"},
        // INSS 988,09. IR: 9.000,00 - 988,09 - 3 x 189,59 = 7.443,14 -> 2.046,8635 - 908,73 -> 1.138,13.
        {"três dependentes", "9000,00", [](TColaboradorContrato& c) { FolhaNormalFixture::Filhos(c, 3, 0); }, {},
         {{kInss, "988,09"}, {kIrrf, "1138,13"}, {kFgts, "720,00"}}, "6873,78"},
        // FGTS 2 % of 1.621,00 = 32,42.
        {"FGTS do aprendiz", "1621,00", [](TColaboradorContrato& c) { c.categoriaESocial = 103; }, {},
         {{kInss, "121,58"}, {kFgts, "32,42"}}, "1499,42"},
        // 1.980,38 is the limit: 2 x 67,54 = 135,08. INSS 121,575 + 359,38 x 9 % = 153,9192 -> 153,92.
        {"salário-família no limite", "1980,38", [](TColaboradorContrato& c) { FolhaNormalFixture::Filhos(c, 0, 2); }, {},
         {{kSalarioFamilia, "135,08"}, {kInss, "153,92"}, {kFgts, "158,43"}}, "1961,54"},
        // One cent above the limit: no quota.
        {"salário-família um centavo acima do limite", "1980,39",
         [](TColaboradorContrato& c) { FolhaNormalFixture::Filhos(c, 0, 2); }, {}, {{kSalarioFamilia, "0"}, {kInss, "153,92"}},
         "1826,47"},
        // Admitted on 16/03: 1.900,00 x 15 / 30 = 950,00; INSS 950,00 x 7,5 % = 71,25; the right
        // to the quota is judged on the whole 1.900,00, paid for 16 of 31 days: 67,54 x 16 / 31 =
        // 34,8593 -> 34,86; FGTS 76,00.
        {"admissão no dia 16", "1900,00",
         [](TColaboradorContrato& c) {
             c.admissao = TDateTime_VEK::FromYmd(2026, 3, 16);
             FolhaNormalFixture::Filhos(c, 0, 1);
         },
         {}, {{kSalario, "950,00"}, {kInss, "71,25"}, {kSalarioFamilia, "34,86"}, {kFgts, "76,00"}}, "913,61"},
        // The quota is paid in the month of the 14th birthday and ends from the month after
        // (Decreto 3.048/1999 art. 88 II): a child turning 14 on 01/03, 15/03 or 31/03 still counts
        // in March, one who turned 14 on 28/02 no longer does. 1.900,00: INSS 121,575 + 279,00 x 9 %
        // = 146,685 -> 146,69; net 1.900,00 - 146,69 + 67,54 = 1.820,85, without the quota 1.753,31.
        {"salário-família: 14 anos em 01/03", "1900,00", [](TColaboradorContrato& c) { FilhoNascidoEm(c, 2012, 3, 1); }, {},
         {{kSalarioFamilia, "67,54"}, {kInss, "146,69"}}, "1820,85"},
        {"salário-família: 14 anos em 15/03", "1900,00", [](TColaboradorContrato& c) { FilhoNascidoEm(c, 2012, 3, 15); },
         {}, {{kSalarioFamilia, "67,54"}}, "1820,85"},
        {"salário-família: 14 anos em 31/03", "1900,00", [](TColaboradorContrato& c) { FilhoNascidoEm(c, 2012, 3, 31); },
         {}, {{kSalarioFamilia, "67,54"}}, "1820,85"},
        {"salário-família: 14 anos em 28/02", "1900,00", [](TColaboradorContrato& c) { FilhoNascidoEm(c, 2012, 2, 28); },
         {}, {{kSalarioFamilia, "0"}, {kInss, "146,69"}}, "1753,31"},
        // 10 overtime hours at 50 %: 2.200,00 x 15 / 220 = 150,00; DSR 150,00 / 26 x 5 = 28,846 ->
        // 28,85. INSS on 2.378,85: 121,575 + 757,85 x 9 % = 189,7815 -> 189,78; FGTS 190,308 -> 190,31.
        {"horas extras com DSR", "2200,00", Nada, {{kHorasExtras50, "10", nullptr}},
         {{kHorasExtras50, "150,00"}, {kDsrHorasExtras, "28,85"}, {kInss, "189,78"}, {kFgts, "190,31"}}, "2189,07"},
        // Alimony 1.000,00 is deducted from the IR base, not from the income: INSS 781,5144 -> 781,51;
        // legal 7.000,00 - 781,51 - 1.000,00 = 5.218,49 -> 1.435,08475 - 908,73 -> 526,35 (simplified
        // 6.392,80 -> 849,29); reduction on 7.000,00: 978,62 - 932,015 = 46,605 -> 46,61; 479,74.
        {"pensão alimentícia", "7000,00", Nada, {{kPensao, nullptr, "1000,00"}},
         {{kPensao, "1000,00"}, {kInss, "781,51"}, {kIrrf, "479,74"}, {kFgts, "560,00"}}, "4738,75"},
        // 12,50 an hour x 220 monthly hours = 2.750,00; INSS 121,575 + 1.129,00 x 9 % = 223,185 -> 223,19.
        {"horista", "12,50", [](TColaboradorContrato& c) { c.tipoSalario = TTipoSalario::Horista; }, {},
         {{kSalarioHorista, "2750,00"}, {kSalario, "0"}, {kInss, "223,19"}, {kFgts, "220,00"}}, "2526,81"},
        // Another link already contributed on 5.000,00: together 10.000,00, capped at the ceiling,
        // owe 988,0914; the other link's 5.000,00 owe 501,5144; this link 486,577 -> 486,58.
        // IR: simplified 4.392,80 -> 312,89, reduced to 0.
        {"outro vínculo divide o teto", "5000,00", Nada, {}, {{kInss, "486,58"}, {kIrrf, "0"}}, "4513,42", "5000,00"},
        // On leave from 11/03 without end: days 11 to 30 are not paid, 3.000,00 x 10 / 30 = 1.000,00;
        // INSS 75,00, FGTS 80,00.
        {"afastado a partir do dia 11", "3000,00", Nada, {}, {{kSalario, "1000,00"}, {kInss, "75,00"}, {kFgts, "80,00"}},
         "925,00", nullptr, 11},
        // A partner's pro-labore: INSS 11 % up to the ceiling, 8.475,55 x 11 % = 932,3105 -> 932,31;
        // no FGTS. IR: 10.000,00 - 932,31 = 9.067,69 x 27,5 % - 908,73 = 1.584,88475 -> 1.584,88.
        {"pró-labore de sócio", "10000,00", [](TColaboradorContrato& c) { c.contribuinte = 9; }, {},
         {{kInss, "932,31"}, {kIrrf, "1584,88"}, {kFgts, "0"}}, "7482,81"},
        // 2 days of absence from Tuesday 10/03: 3.000,00 x 2 / 30 = 200,00, and the week's Sunday
        // 15/03 lost, 100,00, off every base; INSS on 2.700,00: 121,575 + 1.079,00 x 9 % = 218,685 ->
        // 218,69; FGTS 216,00.
        {"faltas", "3000,00", Nada, {{kFaltas, "2", nullptr}},
         {{kFaltas, "200,00"}, {kDsrFaltas, "100,00"}, {kInss, "218,69"}, {kFgts, "216,00"}}, "2481,31"},
    };
    return casos;
}

TEST(FolhaNormalCalculo, WorkedCasesOfTheMonthToTheCent) {
    FolhaNormalFixture f;
    const auto& casos = Casos();
    for (size_t i = 0; i < casos.size(); ++i) {
        TColaboradorContrato c = FolhaNormalFixture::Colaborador(static_cast<int>(i) + 1, casos[i].salario);
        casos[i].contrato(c);
        f.Grava(c);
        for (const Lancamento& l : casos[i].lancamentos) f.Lanca(c.codigo, l.verba, l.referencia, l.valor);
        if (casos[i].outroVinculo)
            f.db.Insert("KPXF_EMP_TCOLCON_MVINC", {{"BDCODEMP", FolhaNormalFixture::kEmpresa}, {"BDCODCOL", c.codigo},
                                                    {"BDCODMV", 1}, {"BDREFCOL", 202601}, {"BDREFFIM", 0}, {"BDTIPOCALC", 0},
                                                    {"BDBASEINSSNCOL", M(casos[i].outroVinculo)}});
        if (casos[i].afastadoDesde)
            f.db.Insert("KPX_EMP_TSITCOL", {{"BDCODEMP", FolhaNormalFixture::kEmpresa}, {"BDCODCOL", c.codigo},
                                            {"BDDATAINISEFIP", TDateTime_VEK::FromYmd(2026, 3, casos[i].afastadoDesde)},
                                            {"BDDATAINISIT", TDateTime_VEK::FromYmd(2026, 2, 24)}, {"BDCODSIT", 10}});
    }
    auto motor = f.CalculaEmpresa();
    EXPECT_THAT(f.inconsistencias.Textos(), ::testing::IsEmpty());
    for (size_t i = 0; i < casos.size(); ++i) {
        SCOPED_TRACE(casos[i].caso);
        const int col = static_cast<int>(i) + 1;
        for (const auto& [codigo, valor] : casos[i].verbas) EXPECT_EQ(f.Verba(col, codigo), M(valor)) << "verba " << codigo;
        EXPECT_EQ(f.Cabecalho(col, "BDLIQUIDO"), M(casos[i].liquido));
        EXPECT_EQ(f.Cabecalho(col, "BDTOTPROVFN") - f.Cabecalho(col, "BDTOTDESCFN"), M(casos[i].liquido));
    }
}

// The screens read the month from the engine after a run: the bases, the IR detail and the net.
TEST(FolhaNormalCalculo, TheEngineGivesTheScreensTheMonthsBasesAndDetail) {
    FolhaNormalFixture f;
    TColaboradorContrato c = FolhaNormalFixture::Colaborador(7, "6000,00");
    FolhaNormalFixture::Filhos(c, 2, 0);
    f.Grava(c);
    f.db.Insert("KPXF_EMP_TCOLCON_MVINC", {{"BDCODEMP", 1}, {"BDCODCOL", 7}, {"BDCODMV", 1}, {"BDREFCOL", 202601},
                                            {"BDTIPOCALC", 0}, {"BDBASEINSSNCOL", M("1000,00")}});
    auto motor = f.Motor();
    f.Seleciona(*motor, {7});
    ASSERT_EQ(motor->RecordCount(), 1);
    motor->Execute();
    const TValoresMesCalc& m = motor->GetIntCalc();
    // INSS with the other link's 1.000,00: 781,5144 on 7.000,00 - 75,00 on 1.000,00 = 706,5144 ->
    // 706,51. IR: 6.000,00 - 706,51 - 2 x 189,59 = 4.914,31 x 27,5 % - 908,73 = 442,70525 ->
    // 442,71 (simplified 574,29); reduction 978,62 - 798,87 = 179,75; 262,96.
    EXPECT_EQ(m.GetBaseINSS(), M("6000,00"));
    EXPECT_EQ(m.GetBaseMV(), M("1000,00"));
    EXPECT_EQ(m.FBINSSNMVNovo, M("7000,00"));
    EXPECT_EQ(m.GetValorINSS(), M("706,51"));
    EXPECT_EQ(m.GetBaseIR(), M("4914,31"));
    EXPECT_EQ(m.GetDepIrCalcN(), M("379,18"));
    EXPECT_EQ(m.FRDadosIRDetalhado, (TDadosIRDetalhado{M("4914,31"), M("442,71"), M("179,75")}));
    EXPECT_EQ(m.GetValorIR(), M("262,96"));
    EXPECT_EQ(m.GetBaseFGTS(), M("6000,00"));
    EXPECT_EQ(m.GetValorFGTS(), M("480,00"));
    EXPECT_EQ(m.GetLiquido(), M("5030,53"));
    EXPECT_EQ(motor->GetSalBaseDia(), M("6000,00"));
    EXPECT_FALSE(motor->DemitidoNoMes());
    EXPECT_EQ(motor->GetValorFGTSMesAnterior(), Currency()) << "no February stored";
    f.db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", 1}, {"BDCODCOL", 7}, {"BDREFFN", 202602}, {"BDFGTSFN", M("471,20")}});
    EXPECT_EQ(motor->GetValorFGTSMesAnterior(), M("471,20"));
    EXPECT_EQ(motor->GetContabilizacao().FValor_Debito, M("6000,00"));
    EXPECT_TRUE(motor->GetContabilizacao().Debito_Credito_Lote_OK());
    ASSERT_NE(motor->GetVerbasCalc().GetVerba(kIrrf), nullptr);
    EXPECT_EQ(motor->GetVerbasCalc().GetVerba(kIrrf)->referencia, M("27,5")) << "the IR rate as its reference";
    EXPECT_EQ(motor->GetVerbasCalc().GetItem(0).codigo, kSalario) << "earnings first";
    EXPECT_EQ(f.db.QueryValue("select count(*) from KPXF_EMP_TFOLHANORMAL where BDREFFN = 202603").AsInt32(), 0)
        << "pending until the commit";
    motor->CommitCalculo();
    EXPECT_EQ(f.Cabecalho(7, "BDIRRFFN"), M("262,96"));
    EXPECT_EQ(f.Cabecalho(7, "BDDEPFN"), M("379,18"));
    EXPECT_EQ(f.Conta("KPXF_EMP_TVERBAFN_DET"), f.Conta("KPXF_EMP_TVERBAFN")) << "one detail line per pay item";
}

// Two contracts of one person at 5.000,00 each, the second's entry linked to the first as an
// automated order writes it (no figures of its own): once the first's payroll is stored, the second
// pays INSS only up to the ceiling over both, 988,0914 - 501,5144 = 486,577 -> 486,58; before
// it, the entry brings nothing and the second pays its own 501,51.
TEST(FolhaNormalCalculo, ALinkToAnotherContractCountsThatContractsStoredPayroll) {
    FolhaNormalFixture f;
    f.Grava(FolhaNormalFixture::Colaborador(20, "5000,00"));
    f.Grava(FolhaNormalFixture::Colaborador(21, "5000,00"));
    f.db.Insert("KPXF_EMP_TCOLCON_MVINC", {{"BDCODEMP", 1}, {"BDCODCOL", 21}, {"BDCODMV", 1}, {"BDREFCOL", 202601},
                                            {"BDREFFIM", 0}, {"BDTIPOCALC", 0}, {"BDBASEINSSNCOL", M("0")},
                                            {"BDCODEMPVINC", 1}, {"BDCODCOLVINC", 20}});
    const auto calcula = [&](int colaborador) {
        auto motor = f.Motor();
        f.Seleciona(*motor, {colaborador});
        motor->Execute();
        motor->CommitCalculo();
    };
    calcula(21);
    EXPECT_EQ(f.Verba(21, kInss), M("501,51"));
    calcula(20);
    EXPECT_EQ(f.Verba(20, kInss), M("501,51"));
    calcula(21);
    EXPECT_EQ(f.Verba(21, kInss), M("486,58"));
}

// The DSR counts the month's holidays at the employee's place as rest days; a bank holiday is a
// working day.
TEST(FolhaNormalCalculo, TheDsrTakesTheMonthsHolidaysAsRestDays) {
    FolhaNormalFixture f;
    f.Grava(FolhaNormalFixture::Colaborador(1, "2200,00"));
    f.Lanca(1, kHorasExtras50, "10", nullptr);
    f.db.Insert("TFERIADOSNOVO", {{"BDCODFERI", 101}, {"BDDESCFERI", "Feriado nacional"}, {"BDMESDIAFERI", "1903"},
                                  {"BDFERIBANC", "FALSE"}});
    f.db.Insert("TFERIADOSNOVO", {{"BDCODFERI", 102}, {"BDDESCFERI", "Feriado bancário"}, {"BDMESDIAFERI", "2003"},
                                  {"BDFERIBANC", "TRUE"}});
    f.CalculaEmpresa();
    // 150,00 of overtime / 25 working days x 6 rest days (5 Sundays and the 19th) = 36,00.
    EXPECT_EQ(f.Verba(1, kDsrHorasExtras), M("36,00"));
}

// December 2026 with the shipped calendar: 31 days, Sundays 06, 13, 20, 27 and Christmas on
// Friday 25 are 5 rest days, 26 working days. 12 overtime hours at 50 %: 2.200,00 x 1,5 / 220 x 12
// = 180,00; DSR 180,00 / 26 x 5 = 34,6153 -> 34,62 (without Christmas it would be 180,00 / 27 x 4
// = 26,67). INSS on 2.414,62: 121,575 + 793,62 x 9 % = 193,0008 -> 193,00; FGTS 193,1696 -> 193,17;
// IR: the simplified base 1.807,42 is exempt.
TEST(FolhaNormalCalculo, TheDsrOfDecember2026CountsChristmasAmongTheRestDays) {
    FolhaNormalFixture f;
    f.competencia = 202612;
    f.Grava(FolhaNormalFixture::Colaborador(1, "2200,00"));
    f.Lanca(1, kHorasExtras50, "12", nullptr);
    f.CalculaEmpresa();
    EXPECT_THAT(f.inconsistencias.Textos(), ::testing::IsEmpty());
    EXPECT_EQ(f.Verba(1, kHorasExtras50), M("180,00"));
    EXPECT_EQ(f.Verba(1, kDsrHorasExtras), M("34,62"));
    EXPECT_EQ(f.Verba(1, kInss), M("193,00"));
    EXPECT_EQ(f.Verba(1, kFgts), M("193,17"));
    EXPECT_EQ(f.Verba(1, kIrrf), M("0"));
    EXPECT_EQ(f.Cabecalho(1, "BDLIQUIDO"), M("2221,62"));
}

// An unjustified absence loses the paid rest of its week (Lei 605/1949 art. 6), in days: 3.000,00
// / 30 = 100,00 a day. The cases of December 2026, one employee each:
//   Wednesday 09/12: the absence 100,00 and Sunday 13 100,00; INSS on 2.800,00 = 227,685 -> 227,69.
//   Wednesday 23/12: the absence 100,00, Christmas and Sunday 27 200,00; INSS on 2.700,00 = 218,69.
//   Wednesday 09/12 and Thursday 10/12, entered apart: one week, one Sunday: 200,00 + 100,00.
//   Wednesday 30/12: its week ends on Sunday 03/01 after New Year's Day: 100,00 + 200,00.
//   An absence entered with the rest typed as 0,5 day: the entry wins, 50,00.
//   An absence zeroed out of the month loses nothing.
TEST(FolhaNormalCalculo, AnAbsenceOnAWednesdayLosesItsWeeksRestInDays) {
    FolhaNormalFixture f;
    f.competencia = 202612;
    struct Caso {
        const char* caso;
        std::vector<std::pair<int, const char*>> faltas;  // day of December, days
        const char* dsrInformado;
        const char* falta;
        const char* dsrDias;
        const char* dsr;
        const char* inss;
        const char* liquido;
    };
    const std::vector<Caso> casos = {
        {"quarta-feira 09/12", {{9, "1"}}, nullptr, "100,00", "1", "100,00", "227,69", "2572,31"},
        {"quarta-feira 23/12, semana do Natal", {{23, "1"}}, nullptr, "100,00", "2", "200,00", "218,69", "2481,31"},
        {"duas faltas na mesma semana", {{9, "1"}, {10, "1"}}, nullptr, "200,00", "1", "100,00", "218,69", "2481,31"},
        {"quarta-feira 30/12, semana do Ano-Novo", {{30, "1"}}, nullptr, "100,00", "2", "200,00", "218,69", "2481,31"},
        {"descanso lançado", {{9, "1"}}, "0,5", "100,00", "0,5", "50,00", "232,19", "2617,81"},
    };
    for (size_t i = 0; i < casos.size(); ++i) {
        const int col = static_cast<int>(i) + 1;
        f.Grava(FolhaNormalFixture::Colaborador(col, "3000,00"));
        for (const auto& [dia, dias] : casos[i].faltas) f.Lanca(col, kFaltas, dias, nullptr, dia);
        if (casos[i].dsrInformado) f.Lanca(col, kDsrFaltas, casos[i].dsrInformado, nullptr, 9);
    }
    const int zerada = static_cast<int>(casos.size()) + 1;
    f.Grava(FolhaNormalFixture::Colaborador(zerada, "3000,00"));
    f.Lanca(zerada, kFaltas, "1", nullptr, 9);
    f.db.Execute("update KPXF_EMP_TPLANLANC set BDZERARVERBA = 'TRUE' where BDCODCOL = ?", {zerada});
    f.CalculaEmpresa();
    EXPECT_THAT(f.inconsistencias.Textos(), ::testing::IsEmpty());
    for (size_t i = 0; i < casos.size(); ++i) {
        SCOPED_TRACE(casos[i].caso);
        const int col = static_cast<int>(i) + 1;
        EXPECT_EQ(f.Verba(col, kFaltas), M(casos[i].falta));
        EXPECT_EQ(f.Verba(col, kDsrFaltas), M(casos[i].dsr));
        EXPECT_EQ(f.db.QueryValue("select BDREFVFN from KPXF_EMP_TVERBAFN where BDCODCOL = ? and BDCODVER = ?",
                                  {col, kDsrFaltas})
                      .AsCurrency(),
                  M(casos[i].dsrDias))
            << "the days lost, as the termination's receipt counts them";
        EXPECT_EQ(f.Verba(col, kInss), M(casos[i].inss));
        EXPECT_EQ(f.Cabecalho(col, "BDLIQUIDO"), M(casos[i].liquido));
    }
    EXPECT_EQ(f.Verba(zerada, kFaltas), M("0"));
    EXPECT_EQ(f.Verba(zerada, kDsrFaltas), M("0"));
}

// A week that runs from one month into the next loses its rest once: January 2027's payroll does
// not take again the week of Monday 28/12 to Sunday 03/01 that December's absence on Wednesday
// 30/12 lost already (New Year's Day and Sunday 03/01). 3.000,00 / 30 = 100,00 a day.
//   1: absent 30/12 and Saturday 02/01: the January absence 100,00, no rest lost again.
//   2: absent Saturday 02/01 alone: 100,00 and the two rest days 200,00.
//   3: absent 30/12 and Tuesday 05/01, another week: 100,00 and Sunday 10/01 100,00.
// In the company's run and in the employee's own.
TEST(FolhaNormalCalculo, AWeekAcrossTwoMonthsLosesItsRestOnce) {
    FolhaNormalFixture f;
    struct Caso {
        bool dezembro;
        int diaJaneiro;
        const char* dsr;
    };
    const Caso casos[] = {{true, 2, "0"}, {false, 2, "200,00"}, {true, 5, "100,00"}};
    for (int col = 1; col <= 3; ++col) {
        const Caso& c = casos[col - 1];
        f.Grava(FolhaNormalFixture::Colaborador(col, "3000,00"));
        f.competencia = 202612;
        if (c.dezembro) f.Lanca(col, kFaltas, "1", nullptr, 30);
        f.competencia = 202701;
        f.Lanca(col, kFaltas, "1", nullptr, c.diaJaneiro);
    }
    f.CalculaEmpresa();
    EXPECT_THAT(f.inconsistencias.Textos(), ::testing::IsEmpty());
    for (int col = 1; col <= 3; ++col) {
        SCOPED_TRACE(col);
        EXPECT_EQ(f.Verba(col, kFaltas), M("100,00"));
        EXPECT_EQ(f.Verba(col, kDsrFaltas), M(casos[col - 1].dsr));
    }
    auto motor = f.Motor();
    f.Seleciona(*motor, {1});
    ASSERT_EQ(motor->RecordCount(), 1);
    motor->Execute();
    motor->CommitCalculo();
    EXPECT_EQ(f.Verba(1, kDsrFaltas), M("0")) << "the employee's own calculation";
}

// A chart without the item of the rest lost says so: the absence is not left half discounted.
TEST(FolhaNormalCalculo, AnAbsenceWithoutTheRestItemInTheChartIsAnError) {
    FolhaNormalFixture f;
    f.db.Execute("update KPX_BASE_TVERBAS set BDATIVOVER = 'FALSE' where BDCODVER = ?", {kDsrFaltas});
    f.Grava(FolhaNormalFixture::Colaborador(1, "3000,00"));
    f.Lanca(1, kFaltas, "1", nullptr);
    f.CalculaEmpresa();
    EXPECT_THAT(f.inconsistencias.Textos(),
                ::testing::ElementsAre(::testing::HasSubstr("Nenhuma verba cadastrada na classificação 0.007.0.2 para o "
                                                            "descanso semanal de 1 dia perdido por faltas.")));
    EXPECT_EQ(f.Conta("KPXF_EMP_TFOLHANORMAL"), 0);
}

// An employee on leave from 21/03 calculated twice on the same selection (the screen's button
// pressed again): his 10 days of leave count once, the 20 days worked pay 3.000,00 x 20 / 30 =
// 2.000,00 both times.
TEST(FolhaNormalCalculo, CalculatingAgainCountsTheLeaveOnce) {
    FolhaNormalFixture f;
    f.Grava(FolhaNormalFixture::Colaborador(3, "3000,00"));
    f.db.Insert("KPX_EMP_TSITCOL", {{"BDCODEMP", 1}, {"BDCODCOL", 3}, {"BDDATAINISEFIP", TDateTime_VEK::FromYmd(2026, 3, 21)},
                                    {"BDCODSIT", 1}, {"BDDATAINISIT", TDateTime_VEK::FromYmd(2026, 3, 21)},
                                    {"BDDATAFIMSIT", TDateTime_VEK::FromYmd(2026, 4, 30)}});
    auto motor = f.Motor();
    f.Seleciona(*motor, {3});
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        motor->Execute();
        ASSERT_NE(motor->GetVerbasCalc().GetVerba(kSalario), nullptr);
        EXPECT_EQ(motor->GetVerbasCalc().GetVerba(kSalario)->valor, M("2000,00"));
    }
}

// The first fifteen days away for illness are salary the employer pays (Lei 8.213/1991 art. 60
// § 3): the sick item of the chart takes them as its reference in days, from the first day away
// to the day before the situation, in the commercial month of 30 days, PROPORCAO(SALARIO;
// REFERENCIA; 30), under INSS, IRRF and FGTS; the days of the benefit pay nothing. One employee
// each, kind 1 (illness, 15 waiting days) unless said:
//   ill on 03/03, benefit from 18/03 (the demo's): 2.917,80 / 30 = 97,26 a day; 2 days worked
//     194,52, 15 days of the employer 1.458,90 (03 to 17), 13 days of benefit (18 to 31 as 18
//     to 30); 1.653,42: INSS 121,575 + 32,42 x 9 % = 124,4928 -> 124,49; the simplified IR base
//     1.046,22 is exempt; FGTS 132,2736 -> 132,27; net 1.528,93.
//   away from 20/03, benefit from 04/04: 3.000,00: 19 days worked 1.900,00, the 12 days of March
//     from the 20th are 11 of the commercial month (20 to 31 as 20 to 30) 1.100,00; INSS on
//     3.000,00: 121,575 + 115,3656 + 97,16 x 12 % = 248,5998 -> 248,60; the simplified base
//     2.392,80 is exempt; FGTS 240,00; net 2.751,40. (April: the 3 days left, below.)
//   a certificate of 02/03 to 06/03 (situation from 17/03), back on 07/03, and away again from
//     16/03 for the same illness, situation from 26/03 (the 10 days the first left): 3.000,00:
//     5 + 10 days of the employer 1.500,00, benefit 26 to 30 (5 days), 10 worked 1.000,00;
//     2.500,00: INSS 121,575 + 879,00 x 9 % = 200,685 -> 200,69; FGTS 200,00; net 2.299,31.
//   1.800,00 with a child, away 16/03 to 30/03 (situation from 31/03): 15 days worked 900,00,
//     15 of the employer 900,00; salário-família judged on the whole salary 1.800,00 (up to
//     1.980,38): 67,54; INSS 121,575 + 179,00 x 9 % = 137,685 -> 137,69; FGTS 144,00; net
//     1.800,00 - 137,69 + 67,54 = 1.729,85.
//   an unpaid leave (kind 6, no waiting days) from 11/03 whose situation was stored from 16/03:
//     nothing of it is the employer's, 10 days worked 1.000,00; INSS 75,00; FGTS 80,00; net 925,00.
TEST(FolhaNormalCalculo, TheFirstDaysOfASickLeaveArePaidByTheEmployer) {
    FolhaNormalFixture f;
    constexpr int kDoenca = 1, kLicencaNaoRemunerada = 6;
    const auto afasta = [&](int col, int codSit, const char* inicio, const char* inicioSituacao, const char* fim) {
        f.db.Insert("KPX_EMP_TSITCOL", {{"BDCODEMP", 1}, {"BDCODCOL", col}, {"BDCODSIT", codSit},
                                        {"BDDATAINISEFIP", TDateTime_VEK::Parse(inicio)},
                                        {"BDDATAINISIT", TDateTime_VEK::Parse(inicioSituacao)},
                                        {"BDDATAFIMSIT", fim ? DbValue(TDateTime_VEK::Parse(fim)) : DbValue()}});
    };
    struct Caso {
        const char* caso;
        const char* salario;
        int dias, diasEmpregador;
        std::vector<std::pair<int, const char*>> verbas;
        const char* liquido;
    };
    const std::vector<Caso> casos = {
        {"doente em 03/03, benefício de 18/03", "2917,80", 2, 15,
         {{kSalario, "194,52"}, {kSalarioEnfermidade, "1458,90"}, {kInss, "124,49"}, {kIrrf, "0"}, {kFgts, "132,27"}},
         "1528,93"},
        {"afastado de 20/03 ao mês seguinte", "3000,00", 19, 11,
         {{kSalario, "1900,00"}, {kSalarioEnfermidade, "1100,00"}, {kInss, "248,60"}, {kIrrf, "0"}, {kFgts, "240,00"}},
         "2751,40"},
        {"volta e novo afastamento pela mesma doença em 60 dias", "3000,00", 10, 15,
         {{kSalario, "1000,00"}, {kSalarioEnfermidade, "1500,00"}, {kInss, "200,69"}, {kFgts, "200,00"}}, "2299,31"},
        {"salário-família com os dias do empregador", "1800,00", 15, 15,
         {{kSalario, "900,00"}, {kSalarioEnfermidade, "900,00"}, {kSalarioFamilia, "67,54"}, {kInss, "137,69"},
          {kFgts, "144,00"}},
         "1729,85"},
        {"licença não remunerada não tem dias do empregador", "3000,00", 10, 0,
         {{kSalario, "1000,00"}, {kSalarioEnfermidade, "0"}, {kInss, "75,00"}, {kFgts, "80,00"}}, "925,00"},
        // A domestic employee's benefit is due from the first day away (Lei 8.213/1991 art. 60):
        // the situation stored from 18/03 leaves the employer no day. 2 days 194,52; INSS 7,5 % =
        // 14,589 -> 14,59; FGTS 15,5616 -> 15,56.
        {"doméstico: o benefício desde o primeiro dia", "2917,80", 2, 0,
         {{kSalario, "194,52"}, {kSalarioEnfermidade, "0"}, {kInss, "14,59"}, {kFgts, "15,56"}}, "179,93"},
    };
    for (size_t i = 0; i < casos.size(); ++i) {
        TColaboradorContrato c = FolhaNormalFixture::Colaborador(static_cast<int>(i) + 1, casos[i].salario);
        if (i == 3) FolhaNormalFixture::Filhos(c, 0, 1);
        if (i == 5) c.categoriaESocial = 104;
        f.Grava(c);
    }
    afasta(1, kDoenca, "03/03/2026", "18/03/2026", nullptr);
    afasta(2, kDoenca, "20/03/2026", "04/04/2026", nullptr);
    afasta(3, kDoenca, "02/03/2026", "17/03/2026", "06/03/2026");
    afasta(3, kDoenca, "16/03/2026", "26/03/2026", nullptr);
    afasta(4, kDoenca, "16/03/2026", "31/03/2026", "30/03/2026");
    afasta(5, kLicencaNaoRemunerada, "11/03/2026", "16/03/2026", nullptr);
    afasta(6, kDoenca, "03/03/2026", "18/03/2026", nullptr);
    const auto referencia = [&](int col, int verba) {
        return f.db.QueryValue("select coalesce(sum(BDREFVFN), 0) from KPXF_EMP_TVERBAFN where BDCODCOL = ? and BDREFFN = ? "
                               "and BDCODVER = ?",
                               {col, f.competencia, verba})
            .AsCurrency();
    };
    f.CalculaEmpresa();
    EXPECT_THAT(f.inconsistencias.Textos(), ::testing::IsEmpty());
    for (size_t i = 0; i < casos.size(); ++i) {
        SCOPED_TRACE(casos[i].caso);
        const int col = static_cast<int>(i) + 1;
        EXPECT_EQ(referencia(col, kSalario), Currency::FromInteger(casos[i].dias));
        EXPECT_EQ(referencia(col, kSalarioEnfermidade), Currency::FromInteger(casos[i].diasEmpregador));
        for (const auto& [codigo, valor] : casos[i].verbas) EXPECT_EQ(f.Verba(col, codigo), M(valor)) << "verba " << codigo;
        EXPECT_EQ(f.Cabecalho(col, "BDLIQUIDO"), M(casos[i].liquido));
    }

    // April of the leave from 20/03: the 3 days left of the 15 (01 to 03/04), 300,00; no day worked;
    // INSS 7,5 % = 22,50; FGTS 24,00; net 277,50.
    f.competencia = 202604;
    f.CalculaEmpresa();
    EXPECT_THAT(f.inconsistencias.Textos(), ::testing::IsEmpty());
    EXPECT_EQ(referencia(2, kSalarioEnfermidade), Currency::FromInteger(3));
    EXPECT_EQ(f.Verba(2, kSalarioEnfermidade), M("300,00"));
    EXPECT_EQ(f.Verba(2, kSalario), M("0"));
    EXPECT_EQ(f.Verba(2, kInss), M("22,50"));
    EXPECT_EQ(f.Verba(2, kFgts), M("24,00"));
    EXPECT_EQ(f.Cabecalho(2, "BDLIQUIDO"), M("277,50"));
}

// A chart without the item of the employer's days of a leave says so: the days are not left unpaid.
TEST(FolhaNormalCalculo, ASickLeaveWithoutTheSickItemInTheChartIsAnError) {
    FolhaNormalFixture f;
    f.db.Execute("update KPX_BASE_TVERBAS set BDATIVOVER = 'FALSE' where BDCODVER = ?", {kSalarioEnfermidade});
    f.Grava(FolhaNormalFixture::Colaborador(1, "3000,00"));
    f.db.Insert("KPX_EMP_TSITCOL", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDCODSIT", 1},
                                    {"BDDATAINISEFIP", TDateTime_VEK::FromYmd(2026, 3, 3)},
                                    {"BDDATAINISIT", TDateTime_VEK::FromYmd(2026, 3, 18)}});
    f.CalculaEmpresa();
    EXPECT_THAT(f.inconsistencias.Textos(),
                ::testing::ElementsAre(::testing::HasSubstr("Nenhuma verba cadastrada na classificação 0.001.1.1 para os "
                                                            "15 dias de afastamento pagos pela empresa.")));
    EXPECT_EQ(f.Conta("KPXF_EMP_TFOLHANORMAL"), 0);
}

// A recalculation from the grid: an edited value wins, an edited reference recalculates its
// value by the formula, a removed item leaves, and the statutory items follow.
TEST(FolhaNormalCalculo, RecalculatingFromTheGridKeepsTheEditsAndRecomputesTheTaxes) {
    FolhaNormalFixture f;
    f.Grava(FolhaNormalFixture::Colaborador(3, "2200,00"));
    f.Lanca(3, kHorasExtras50, "10", nullptr);
    auto motor = f.Motor();
    f.Seleciona(*motor, {3});
    motor->Execute();
    TListaVerbasGrid grid;
    grid.Assign(motor->GetVerbasCalc());
    ASSERT_NE(grid.GetVerba(kHorasExtras50), nullptr);
    grid.GetVerba(kHorasExtras50)->referencia = M("20");  // 2.200,00 x 30 / 220 = 300,00
    grid.Add({kPensao, {}, {}, M("100,00")});
    motor->ExecuteCalc(grid);
    // DSR 300,00 / 26 x 5 = 57,69; INSS on 2.557,69: 121,575 + 936,69 x 9 % = 205,8771 -> 205,88.
    EXPECT_EQ(grid.GetVerba(kHorasExtras50)->valor, M("300,00"));
    EXPECT_EQ(grid.GetVerba(kDsrHorasExtras)->valor, M("57,69"));
    EXPECT_EQ(grid.GetVerba(kInss)->valor, M("205,88"));
    EXPECT_EQ(motor->GetIntCalc().GetLiquido(), M("2251,81"));  // 2.557,69 - 205,88 - 100,00

    grid.GetVerba(kHorasExtras50)->valor = M("123,45");
    grid.Remove(kPensao);
    motor->ExecuteCalc(grid);
    // DSR 123,45 / 26 x 5 = 23,74; INSS on 2.347,19: 121,575 + 726,19 x 9 % = 186,9321 -> 186,93.
    EXPECT_EQ(grid.GetVerba(kHorasExtras50)->valor, M("123,45"));
    EXPECT_EQ(grid.GetVerba(kDsrHorasExtras)->valor, M("23,74"));
    EXPECT_EQ(grid.GetVerba(kPensao), nullptr);
    EXPECT_EQ(grid.GetVerba(kInss)->valor, M("186,93"));
    EXPECT_EQ(motor->Pendentes(), 1) << "the recalculation replaces the pending one";
    motor->CommitCalculo();
    EXPECT_EQ(f.Verba(3, kHorasExtras50), M("123,45"));
}


// A company that keeps references in hours as hours and minutes: 07,30 + 01,45 of overtime is
// 9 h 15 min, paid as 9,25 hours: 2.200,00 x 1,5 / 220 = 15,00 an hour x 9,25 = 138,75; DSR
// 138,75 / 26 x 5 = 26,6827 -> 26,68. The item keeps 9,15. A company with decimal hours adds
// 7,30 + 1,45 = 8,75 hours: 131,25 and DSR 25,2404 -> 25,24.
TEST(FolhaNormalCalculo, ReferencesKeptAsHoursAndMinutesArePaidAsDecimalHours) {
    struct Caso {
        const char* horasMinutos;
        const char* referencia;
        const char* horasExtras;
        const char* dsr;
    };
    for (const Caso& caso : {Caso{"TRUE", "9,15", "138,75", "26,68"}, Caso{"FALSE", "8,75", "131,25", "25,24"}}) {
        SCOPED_TRACE(caso.horasMinutos);
        FolhaNormalFixture f;
        f.db.Insert("KPXF_BASE_TEMPCALC", {{"BDCODEMP", FolhaNormalFixture::kEmpresa}, {"BDREFEMP", 202501},
                                           {"BDPAGEMP", 2}, {"BDPAGEMPCONTR", 2}, {"BDREFHOREMP", caso.horasMinutos}});
        TColaboradorContrato mensalista = FolhaNormalFixture::Colaborador(1, "2200,00");
        f.Grava(mensalista);
        f.Lanca(1, kHorasExtras50, "7,30", nullptr, 10);
        f.Lanca(1, kHorasExtras50, "1,45", nullptr, 20);
        TColaboradorContrato horista = FolhaNormalFixture::Colaborador(2, "12,50");
        horista.tipoSalario = TTipoSalario::Horista;
        f.Grava(horista);
        auto motor = f.CalculaEmpresa();
        EXPECT_THAT(f.inconsistencias.Textos(), ::testing::IsEmpty());
        EXPECT_EQ(f.Verba(1, kHorasExtras50), M(caso.horasExtras));
        EXPECT_EQ(f.Verba(1, kDsrHorasExtras), M(caso.dsr));
        EXPECT_EQ(f.db.QueryValue("select BDREFVFN from KPXF_EMP_TVERBAFN where BDCODEMP = ? and BDCODCOL = 1 and "
                                  "BDCODVER = ?",
                                  {FolhaNormalFixture::kEmpresa, kHorasExtras50})
                      .AsCurrency(),
                  M(caso.referencia));
        // Whole hours read the same in both notations: 220 hours x 12,50.
        EXPECT_EQ(f.Verba(2, kSalarioHorista), M("2750,00"));
    }
}

}  // namespace
}  // namespace pm

namespace pm {
namespace {

// An employee of 3.000,00 (220 hours a month) working for centres 1 and 2 of plan 5, half each:
// March's overtime entered per allocation record, 10 hours for order 1 and 5 for order 2, is the
// month's 15 hours (3.000,00 / 220 * 1,5 * 15 = 306,82) and each record takes its own hours'
// part (204,55 and 102,27); the salary, apportioned 60 % to order 1 and 40 % to order 2, goes
// 1.800,00 and 1.200,00 instead of half each.
TEST(FolhaNormalCalculo, TheEntriesPerAllocationRecordAreTheMonthsVerbasAndTheirParts) {
    using namespace verba;
    FolhaNormalFixture f;
    f.Grava(FolhaNormalFixture::Colaborador(1, "3000,00"));
    for (int ordem : {1, 2})
        f.db.Insert("KPXF_EMP_TPREPFN", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDORDEM", ordem},
                                         {"BDDATAENTRADA", TDateTime_VEK::FromYmd(2026, 1, 1)}, {"BDCODCENTRO", 5},
                                         {"BDCODTPCC", ordem}, {"BDPERCFN", M("50")}});
    for (const auto& [ordem, horas] : {std::pair{1, "10"}, std::pair{2, "5"}})
        f.db.Insert("KPXF_EMP_TVERBAPREPFN", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFERENCIA", 202603}, {"BDORDEM", ordem},
                                              {"BDCODVER", kHorasExtras50}, {"BDREFVPFN", M(horas)}, {"BDCODTIPO", 1}});
    for (const auto& [codigo, ordem, percentual] : {std::tuple{1, 1, "60"}, std::tuple{2, 2, "40"}})
        f.db.Insert("KPXF_EMP_TRATEIO_VERBAS", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDCODRTV", codigo}, {"BDREFRTV", 202603},
                                                {"BDCODVER", kSalario}, {"BDORDEM", ordem}, {"BDPERCRTV", M(percentual)}});
    f.CalculaEmpresa();
    EXPECT_EQ(f.Verba(1, kHorasExtras50), M("306,82"));
    EXPECT_EQ(f.Verba(1, kSalario), M("3000"));
    {
        Transaction t(f.db.Context().Connection(), f.db.Context().WriteOptions());
        TRateioFolhaNormal rateio(f.db.Context());
        EXPECT_EQ(rateio.CalculaRateio(t, Filter().Where("BDCODEMP", 1), Filter(), 202603), 1);
        t.Commit();
    }
    const auto parte = [&](int ordem, int codigo) {
        return f.db.QueryValue("select BDVALVFT from KPXF_EMP_TVERBATOMADOR where BDCODCOL = 1 and BDORDEM = ? and "
                               "BDREFTOMADOR = 202603 and BDCODVER = ?",
                               {ordem, codigo})
            .AsCurrency();
    };
    EXPECT_EQ(parte(1, kHorasExtras50), M("204,55"));
    EXPECT_EQ(parte(2, kHorasExtras50), M("102,27"));
    EXPECT_EQ(parte(1, kSalario), M("1800"));
    EXPECT_EQ(parte(2, kSalario), M("1200"));
    EXPECT_EQ(parte(1, kInss) + parte(2, kInss), f.Verba(1, kInss)) << "the other verbas by the orders' halves, whole";
}

}  // namespace
}  // namespace pm
