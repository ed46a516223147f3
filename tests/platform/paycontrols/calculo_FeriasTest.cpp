#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "calculo_Fixture.h"
#include "platform/db/DbRows.h"
#include "platform/paycontrols/calculo/TCalculo_Ferias.h"
#include "platform/paycontrols/verbas/TFichaIRRFMGR.h"
#include "platform/paycontrols/verbas/TFolhaNormalMGR.h"

namespace pm {
namespace local_platform_paycontrols_calculo_FeriasTest {
namespace {

using namespace test;
using namespace test::verba;

// The seeded chart's vacation items.
constexpr int kFerias = 90400, kTercoFerias = 90402, kAbono = 90410, kTercoAbono = 90411, kInssFerias = 301;
constexpr int kFeriasDoMes = 80, kTercoDoMes = 81, kFeriasPagas = 82;

TDateTime_VEK D(const char* text) { return TDateTime_VEK::Parse(text); }

class CalculoFeriasTest : public ::testing::Test, public FolhaNormalFixture {
protected:
    static constexpr int kColaborador = 7;

    void SetUp() override { Grava(Colaborador(kColaborador, "3000,00")); }

    // The vacation of the acquisition period 03/02/2025 to 02/02/2026, as the screen runs it.
    std::unique_ptr<TCalculo_Ferias> CalculaFerias(const char* inicio, const char* dias, const char* abono = "0",
                                                   int refAbono = 0) {
        auto motor = TCalculo_Ferias::Create(db.Context(), nullptr, "dmRHEmpresaConsulta", "tbColCon_RH",
                                             "KPX_EMP_TCOLCON", 0, 0);
        motor->pGravaCalculo(false);
        motor->SetInconsistencia(inconsistencias);
        TDadosCalculoFerias d;
        d.iniPerAquis = D("03/02/2025");
        d.fimPerAquis = D("02/02/2026");
        d.codigo = 1;
        d.iniGozo = D(inicio);
        d.diasGozo = M(dias);
        d.diasAbono = M(abono);
        d.refPagAbono = refAbono;
        motor->SetDadosFerias(d);
        Seleciona(*motor, {colaboradorFerias});
        motor->Execute();
        return motor;
    }
    int colaboradorFerias = kColaborador;

    Currency VerbaFerias(int verba) {
        return db.QueryValue("select coalesce(sum(BDVALVFE), 0) from KPXF_EMP_TVERBAFE where BDCODEMP = ? and "
                             "BDCODCOL = ? and BDCODFE = 1 and BDCODVER = ?",
                             {kEmpresa, kColaborador, verba})
            .AsCurrency();
    }
    Currency Ferias(const char* coluna) {
        return db.QueryValue(std::string("select ") + coluna +
                                 " from KPX_EMP_TFERIAS where BDCODEMP = ? and BDCODCOL = ? and BDCODFE = 1",
                             {kEmpresa, kColaborador})
            .AsCurrency();
    }
};

// 30 days from Monday 16/03/2026 to 14/04/2026: 16 days in March, 14 in April.
//   March: 3.000,00 x 16/30 = 1.600,00 + third 533,33 = 2.133,33; INSS 121,575 + 512,33 x 9 % =
//     46,1097 -> 167,6847 = 167,68.
//   April: the rest, 1.400,00 + 466,67 = 1.866,67; INSS 121,575 + 245,67 x 9 % = 22,1103 ->
//     143,6853 = 143,69.
//   IRRF apart: legal 4.000,00 - 311,37 = 3.688,63 -> 159,13; simplified 3.392,80 -> 114,76, which
//     the 2026 reduction takes all. Net 4.000,00 - 311,37 = 3.688,63, paid on Friday 13/03.
// March's normal payroll then pays 15 days of salary (16 to 30 on vacation), 1.500,00, shows the
// month's vacation and deducts it as paid; INSS on 1.500,00 + 2.133,33 = 3.633,33: 236,9406 +
// 730,49 x 12 % = 87,6588 -> 324,5994 = 324,60, less the 167,68 withheld: 156,92. Net 1.343,08.
// FGTS of the competence on the same 3.633,33: 290,6664 = 290,67.
// Without a payment date the vacation is paid two days before its start, on a day the banks open
// at the employee's place: the shipped national holidays are no such day.
TEST_F(CalculoFeriasTest, WithoutAPaymentDateItIsPaidOnTheLastWorkingDayTwoDaysBeforeTheStart) {
    struct Caso {
        const char* inicio;
        const char* pagamento;
        const char* porque;
    };
    for (const Caso& c : {Caso{"04/01/2027", "31/12/2026", "Saturday 02/01, then New Year's Day on Friday"},
                          Caso{"23/11/2026", "19/11/2026", "Saturday 21/11, then the 20th of November on Friday"},
                          Caso{"16/03/2026", "13/03/2026", "Saturday 14/03: the Friday"}}) {
        SCOPED_TRACE(c.porque);
        competencia = D(c.inicio).GetAnoMes();
        auto motor = CalculaFerias(c.inicio, "10");
        ASSERT_THAT(inconsistencias.Textos(), ::testing::IsEmpty());
        EXPECT_EQ(motor->GetResultado().dataPagamento, D(c.pagamento));
    }
}

TEST_F(CalculoFeriasTest, VacationAcrossTwoMonthsIsStoredWithItsSharesAndReadByTheMonthsPayroll) {
    auto motor = CalculaFerias("16/03/2026", "30");
    ASSERT_THAT(inconsistencias.Textos(), ::testing::IsEmpty());
    EXPECT_EQ(motor->GetResultado().liquido, M("3688,63"));
    EXPECT_EQ(Conta("KPX_EMP_TFERIAS"), 0);  // pending until the commit
    motor->CommitCalculo();

    EXPECT_EQ(Ferias("BDLIQUIDO"), M("3688,63"));
    EXPECT_EQ(Ferias("BDINSSFE"), M("311,37"));
    EXPECT_EQ(Ferias("BDBINSSFE"), M("4000,00"));
    EXPECT_EQ(Ferias("BDQTDGOZOFE"), M("30"));
    EXPECT_EQ(db.QueryValue("select BDDATAPAGFE from KPX_EMP_TFERIAS where BDCODCOL = ?", {kColaborador}).AsDate(),
              D("13/03/2026"));
    EXPECT_EQ(db.QueryValue("select BDFIMPERGOZOFE from KPX_EMP_TFERIAS where BDCODCOL = ?", {kColaborador}).AsDate(),
              D("14/04/2026"));
    EXPECT_EQ(VerbaFerias(kFerias), M("3000,00"));
    EXPECT_EQ(VerbaFerias(kTercoFerias), M("1000,00"));
    EXPECT_EQ(VerbaFerias(kInssFerias), M("311,37"));
    EXPECT_EQ(Conta("KPXF_EMP_TVERBAFE"), 3);
    EXPECT_EQ(db.QueryValue("select BDINSSFE from KPXF_EMP_TFERIASMES where BDREFFE = 202603").AsCurrency(), M("167,68"));
    EXPECT_EQ(db.QueryValue("select BDINSSFE from KPXF_EMP_TFERIASMES where BDREFFE = 202604").AsCurrency(), M("143,69"));

    CalculaEmpresa();
    ASSERT_THAT(inconsistencias.Textos(), ::testing::IsEmpty());
    EXPECT_EQ(Verba(kColaborador, kSalario), M("1500,00"));
    EXPECT_EQ(Verba(kColaborador, kFeriasDoMes), M("1600,00"));
    EXPECT_EQ(Verba(kColaborador, kTercoDoMes), M("533,33"));
    EXPECT_EQ(Verba(kColaborador, kFeriasPagas), M("2133,33"));
    EXPECT_EQ(Verba(kColaborador, kInss), M("156,92"));
    EXPECT_EQ(Verba(kColaborador, kIrrf), M("0"));
    EXPECT_EQ(Verba(kColaborador, kFgts), M("290,67"));
    EXPECT_EQ(Cabecalho(kColaborador, "BDBINSSFN"), M("3633,33"));
    EXPECT_EQ(Cabecalho(kColaborador, "BDLIQUIDO"), M("1343,08"));
}

// 20 days from 03/03 to 22/03 with 10 of abono: 2.000,00 + 666,67 and 1.000,00 + 333,33 outside
// the bases; INSS on 2.666,67 = 215,69 (121,575 + 1.045,67 x 9 % = 94,1103). March's payroll:
// salary for 01-02/03 and 23/03 to 30/03 = 10 days, 1.000,00; INSS on 3.666,67: 236,9406 + 763,83 x 12 % =
// 91,6596 -> 328,6002 = 328,60, less 215,69: 112,91.
TEST_F(CalculoFeriasTest, AbonoStaysOutOfTheMonthsInss) {
    auto motor = CalculaFerias("03/03/2026", "20", "10", 202603);
    ASSERT_THAT(inconsistencias.Textos(), ::testing::IsEmpty());
    motor->CommitCalculo();
    EXPECT_EQ(VerbaFerias(kAbono), M("1000,00"));
    EXPECT_EQ(VerbaFerias(kTercoAbono), M("333,33"));
    EXPECT_EQ(Ferias("BDBINSSFE"), M("2666,67"));
    EXPECT_EQ(Ferias("BDINSSFE"), M("215,69"));
    EXPECT_EQ(Ferias("BDLIQUIDO"), M("3784,31"));

    CalculaEmpresa();
    EXPECT_EQ(Verba(kColaborador, kSalario), M("1000,00"));
    EXPECT_EQ(Verba(kColaborador, kInss), M("112,91"));
    EXPECT_EQ(Cabecalho(kColaborador, "BDBINSSFN"), M("3666,67"));
}

TEST_F(CalculoFeriasTest, DeletingTheVacationTakesItsVerbasAndSharesAndTheMonthPaysTheWholeSalary) {
    CalculaFerias("16/03/2026", "30")->CommitCalculo();
    TCalculo_Ferias::ExcluiCalc(db.Context(), kEmpresa, kColaborador, D("03/02/2025"), 1);
    EXPECT_EQ(Conta("KPX_EMP_TFERIAS"), 0);
    EXPECT_EQ(Conta("KPXF_EMP_TVERBAFE"), 0);
    EXPECT_EQ(Conta("KPXF_EMP_TFERIASMES"), 0);
    CalculaEmpresa();
    EXPECT_EQ(Verba(kColaborador, kSalario), M("3000,00"));
    EXPECT_EQ(Verba(kColaborador, kFeriasDoMes), M("0"));
}

TEST_F(CalculoFeriasTest, RecalculatingReplacesTheStoredVacation) {
    CalculaFerias("16/03/2026", "30")->CommitCalculo();
    CalculaFerias("02/03/2026", "30")->CommitCalculo();
    EXPECT_EQ(Conta("KPX_EMP_TFERIAS"), 1);
    EXPECT_EQ(Conta("KPXF_EMP_TFERIASMES"), 1);
    // all in March: INSS on 4.000,00 = 368,60
    EXPECT_EQ(Ferias("BDINSSFE"), M("368,60"));
}

// Employee 9 at 6.000,00 with one dependant for IR. His vacation of 30 days from 16/03/2026, paid
// on 13/03: 8.000,00 (6.000,00 + 2.000,00 of third); INSS by month, March 3.200,00 + 1.066,67 =
// 4.266,67: 236,9406 + 1.363,83 x 12 % = 163,6596 -> 400,60; April 2.800,00 + 933,33 = 3.733,33:
// 236,9406 + 830,49 x 12 % = 99,6588 -> 336,60; 737,20 in all. IR apart: the legal deductions
// 737,20 + 189,59 = 926,79 give the base 7.073,21 (27,5 %: 1.945,13 - 908,73 = 1.036,40) against the
// simplified 7.392,80 (2.033,02 - 908,73 = 1.124,29): the legal one; no 2026 reduction above
// 7.350,00 of income. March's payroll pays 15 days, 3.000,00: INSS on 7.266,67 = 236,9406 + 174,1716
// + 2.912,40 x 14 % = 407,736 -> 818,85, less the 400,60 withheld: 418,25; IR on 3.000,00 - 418,25 -
// 189,59 = 2.392,16, exempt.
// Each lands in the employee's IR record sheet in the commit that stores it, as the month of its
// payment's; calculating again replaces the row, deleting the calculation takes it away with the
// alimony typed on it, and a row typed by hand stays.
TEST_F(CalculoFeriasTest, TheVacationAndTheMonthsPayrollWriteTheirPaymentsIntoTheIRSheet) {
    TColaboradorContrato nove = Colaborador(9, "6000,00");
    Filhos(nove, 1, 0);
    Grava(nove);
    colaboradorFerias = 9;
    db.Insert("KPXF_EMP_TFICHAIRRF", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 9}, {"BDCODFIR", 1}, {"BDTIPOCALCFIR", 9030},
                                      {"BDREFFIR", 202603}, {"BDREFIRFIR", 202603}, {"BDDATAFIR", D("05/03/2026")},
                                      {"BDBASEIRFIR", M("100,00")}});
    auto motor = CalculaFerias("16/03/2026", "30");
    ASSERT_THAT(inconsistencias.Textos(), ::testing::IsEmpty());
    EXPECT_EQ(Conta("KPXF_EMP_TFICHAIRRF"), 1);  // pending until the commit
    motor->CommitCalculo();
    CalculaFerias("16/03/2026", "30")->CommitCalculo();
    const auto linha = [&](int tipo) {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        DbRows linhas = t.Query("select BDREFFIR, BDREFIRFIR, BDDATAFIR, BDBASEIRFIR, BDVALINSSFIR, BDVALDEPFIR, "
                                "BDVALIRFIR, coalesce(BDVALORDESCONTOSIMPLIFICADO, 0), BDINIPERAQUISFIR, BDCODFERFIR, "
                                "BDCODFIR from KPXF_EMP_TFICHAIRRF where BDCODEMP = ? and BDCODCOL = 9 and "
                                "BDTIPOCALCFIR = ?",
                                {kEmpresa, tipo});
        t.Commit();
        return linhas.rows;
    };
    const auto ferias = linha(TFichaIRRFMGR::kFerias);
    ASSERT_EQ(ferias.size(), 1u);
    EXPECT_EQ(ferias[0][0].AsInt32(), 202603);
    EXPECT_EQ(ferias[0][1].AsInt32(), 202603);
    EXPECT_EQ(ferias[0][2].AsDate(), D("13/03/2026"));
    EXPECT_EQ(ferias[0][3].AsCurrency(), M("8000,00"));
    EXPECT_EQ(ferias[0][4].AsCurrency(), M("737,20"));
    EXPECT_EQ(ferias[0][5].AsCurrency(), M("189,59"));
    EXPECT_EQ(ferias[0][6].AsCurrency(), M("1036,40"));
    EXPECT_EQ(ferias[0][7].AsCurrency(), Currency());
    EXPECT_EQ(ferias[0][8].AsDate(), D("03/02/2025"));
    EXPECT_EQ(ferias[0][9].AsInt32(), 1);
    EXPECT_GT(ferias[0][10].AsInt32(), 1) << "the row typed by hand keeps its code";
    EXPECT_EQ(db.QueryValue("select BDIRRFFE from KPX_EMP_TFERIAS where BDCODCOL = 9").AsCurrency(), M("1036,40"));

    CalculaEmpresa();
    ASSERT_THAT(inconsistencias.Textos(), ::testing::IsEmpty());
    const auto folha = linha(TFichaIRRFMGR::kFolhaNormal);
    ASSERT_EQ(folha.size(), 1u);
    EXPECT_EQ(folha[0][0].AsInt32(), 202603);
    EXPECT_EQ(folha[0][2].AsDate(),
              db.QueryValue("select BDDATAPGTOFN from KPXF_EMP_TFOLHANORMAL where BDCODCOL = 9 and BDREFFN = 202603").AsDate());
    EXPECT_EQ(folha[0][1].AsInt32(), folha[0][2].AsDate().GetAnoMes());
    EXPECT_EQ(folha[0][3].AsCurrency(), M("3000,00"));
    EXPECT_EQ(folha[0][4].AsCurrency(), M("418,25"));
    EXPECT_EQ(folha[0][5].AsCurrency(), M("189,59"));
    EXPECT_EQ(folha[0][6].AsCurrency(), Currency());
    // the month calculated again: still one row
    CalculaEmpresa();
    EXPECT_EQ(linha(TFichaIRRFMGR::kFolhaNormal).size(), 1u);

    // an alimony beneficiary typed on each calculated row goes with it
    for (const std::vector<DbRow>& r : {ferias, linha(TFichaIRRFMGR::kFolhaNormal)})
        db.Insert("KPXF_EMP_TFIPENSAO_DEP", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 9}, {"BDCOMPPEND", 202603},
                                             {"BDCODFIR", r[0][10].AsInt32()}, {"BDCODBENEF", 1}, {"BDVALPEND", M("10,00")}});
    TCalculo_Ferias::ExcluiCalc(db.Context(), kEmpresa, 9, D("03/02/2025"), 1);
    EXPECT_TRUE(linha(TFichaIRRFMGR::kFerias).empty());
    EXPECT_EQ(linha(TFichaIRRFMGR::kFolhaNormal).size(), 1u);
    EXPECT_EQ(Conta("KPXF_EMP_TFIPENSAO_DEP"), 1);
    {
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        EXPECT_TRUE(TFolhaNormalMGR::ExcluiCalc(t, kEmpresa, 9, 202603));
        t.Commit();
    }
    EXPECT_TRUE(linha(TFichaIRRFMGR::kFolhaNormal).empty());
    EXPECT_EQ(Conta("KPXF_EMP_TFIPENSAO_DEP"), 0);
    EXPECT_EQ(linha(9030).size(), 1u);
}

// The averages of the pay items marked for them in the stored payrolls of the acquisition period.
TEST_F(CalculoFeriasTest, AveragesOfVariablePayOfTheAcquisitionPeriod) {
    db.Execute("update KPX_BASE_TVERBAS set BDMEDIAFERVER = 'TRUE' where BDCODVER = ?", {kHorasExtras50});
    // 12 months of 204,55 of overtime from the acquisition start's competence; 02/2026 (the
    // period's last days) and 03/2026 are outside the twelve
    for (int ref : {202502, 202503, 202504, 202505, 202506, 202507, 202508, 202509, 202510, 202511, 202512, 202601,
                    202602, 202603}) {
        db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", kColaborador}, {"BDREFFN", ref}});
        db.Insert("KPXF_EMP_TVERBAFN", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", kColaborador}, {"BDREFFN", ref},
                                        {"BDCODVER", kHorasExtras50}, {"BDVALVFN", M("204,55")}, {"BDTIPOCODVFN", 0}});
    }
    auto motor = CalculaFerias("02/03/2026", "30");
    ASSERT_THAT(inconsistencias.Textos(), ::testing::IsEmpty());
    // 2.454,60 / 12 = 204,55; third of 3.204,55 = 1.068,18; INSS on 4.272,73 = 401,33
    EXPECT_EQ(motor->GetResultado().medias, M("204,55"));
    EXPECT_EQ(motor->GetResultado().terco, M("1068,18"));
    EXPECT_EQ(motor->GetResultado().inss, M("401,33"));
}

}  // namespace
}  // namespace
}  // namespace pm
