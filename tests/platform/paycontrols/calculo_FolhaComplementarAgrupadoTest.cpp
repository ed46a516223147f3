#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "calculo_Fixture.h"
#include "platform/core/Error.h"
#include "platform/paycontrols/calculo/TCalculo_13Salario.h"
#include "platform/paycontrols/calculo/TCalculo_FolhaComplementarAgrupado.h"

namespace pm {
namespace {

using namespace test;
using namespace test::verba;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The complement of a range of competences of employee 40, run as the individual screen runs it.
class FolhaComplementarAgrupadaCalculo : public ::testing::Test, protected FolhaNormalFixture {
protected:
    int colaborador_ = 40;

    void Admite(const char* salario) { Grava(Colaborador(colaborador_, salario)); }
    void FolhasNormais(int de, int ate, int diaPagamento = 28) {
        for (TReferencia_VEK r(de); r.GetAnoMesDB() <= ate; r = r.AddMonths(1)) {
            competencia = r.GetAnoMesDB();
            auto motor = Motor();
            motor->SetDataPagamento(TDateTime_VEK::FromYmd(r.Year(), r.Month(), diaPagamento));
            Seleciona(*motor, {colaborador_});
            motor->ExecuteTodos();
            motor->CommitCalculo();
            ASSERT_THAT(inconsistencias.Textos(), IsEmpty());
        }
    }
    // The year's 13th salary of `referencia` (a December) calculated and stored, paid on the 20th.
    void Decimo13(int referencia) {
        auto motor = TCalculo_13Salario::Create(db.Context(), nullptr, "dmRHEmpresaConsulta", "tbColCon_RH", "KPX_EMP_TCOLCON",
                                                0, 0);
        motor->pGravaCalculo(false);
        motor->SetInconsistencia(inconsistencias);
        const TReferencia_VEK mes(referencia);
        TParCalculo par = ParametrosIndividual();
        motor->Select_Calc(TSelecaoCalculo::DoColaborador(referencia, 1, colaborador_)
                               .NoPeriodo(mes.GetPriDiaToDate(), mes.GetUltDiaToDate()),
                           tabelas, par);
        motor->Execute();
        motor->CommitCalculo();
        ASSERT_THAT(inconsistencias.Textos(), IsEmpty());
    }
    void Aumento(const char* salario, int mes) {
        TColaboradorContrato c = Colaborador(colaborador_, salario);
        c.dataAlteracao = TDateTime_VEK::FromYmd(mes / 100, mes % 100, 1);
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        TEmployeeWriter(t).Write(c, TReferencia_VEK(mes));
        t.Commit();
    }

    std::unique_ptr<TCalculo_FolhaComplementarAgrupado> Motor(const TDateTime_VEK& pagamento, int acordo = 0,
                                                              int refVincFN = 0) {
        auto motor = TCalculo_FolhaComplementarAgrupado::Create(db.Context(), nullptr, "dmRHEmpresaConsulta", "tbColCon_RH",
                                                                "KPX_EMP_TCOLCON", 0, 0);
        motor->pGravaCalculo(false);
        motor->SetInconsistencia(inconsistencias);
        motor->FDataPagFolhaComp = motor->FDataPagFolhaCompIni = pagamento;
        motor->FRefFolhaComp = pagamento.GetAnoMes();
        motor->FTipoFolhaComp = acordo ? 3 : 1;
        motor->FCodigoAcConv = acordo;
        motor->FRefVincFN = refVincFN;
        return motor;
    }
    using FolhaNormalFixture::Motor;

    Currency Cabecalho(const char* coluna, int mes, const TDateTime_VEK& pagamento) {
        return db.QueryValue(std::string("select ") + coluna + " from KPXF_EMP_TFOLHACOMP where BDCODEMP = 1 and BDCODCOL = ? "
                             "and BDREFFN = ? and BDREFFC = ?",
                             {colaborador_, mes, pagamento.ToInt()})
            .AsCurrency();
    }
    Currency Verba(int verba, int mes, const TDateTime_VEK& pagamento) {
        return db.QueryValue("select coalesce(sum(BDVALVFC), 0) from KPXF_EMP_TVERBAFC where BDCODEMP = 1 and BDCODCOL = ? "
                             "and BDREFFN = ? and BDREFFC = ? and BDCODVER = ?",
                             {colaborador_, mes, pagamento.ToInt(), verba})
            .AsCurrency();
    }
    int Complementos(const TDateTime_VEK& pagamento) {
        return db.QueryValue("select count(*) from KPXF_EMP_TFOLHACOMP where BDCODEMP = 1 and BDCODCOL = ? and BDREFFC = ?",
                             {colaborador_, pagamento.ToInt()})
            .AsInt32();
    }
};

TEST(FolhaComplementarAgrupadaMeses, TheMonthsOfEarlierYearsCountOnceADecemberTwice) {
    EXPECT_EQ(TCalculo_FolhaComplementarAgrupado::ContaMesesRRA(202509, 202602, 2026), 5);
    EXPECT_EQ(TCalculo_FolhaComplementarAgrupado::ContaMesesRRA(202511, 202512, 2026), 3);
    EXPECT_EQ(TCalculo_FolhaComplementarAgrupado::ContaMesesRRA(202601, 202602, 2026), 0);
    EXPECT_EQ(TCalculo_FolhaComplementarAgrupado::ContaMesesRRA(202412, 202501, 2026), 3);
}

// An agreement of a 6 % raise effective 09/2025 to 02/2026, signed in 02/2026 and paid on
// 15/04/2026, to an employee of 3.000,00: 180,00 a month.
// INSS per competence on its own table: 2025 (7,5 % to 1.518,00, 9 % to 2.793,88, 12 % to
// 4.190,83) 3.000,00 takes 253,41 and 3.180,00 275,01; 2026 (7,5 % to 1.621,00, 9 % to 2.902,84,
// 12 % to 4.354,27) 248,60 and 270,20: 21,60 each month. FGTS 8 % of 180,00 = 14,40.
// IRRF: the 2025 months are received in arrears over 5 months (December twice), 4 x 158,40 =
// 633,60 under the table's exempt 5 x 2.428,80; the 2026 months with April's income (the
// normal payroll of 3.180,00 paid 28/04 and both differences) 3.540,00 less the simplified 607,20
// taxes 45,76, reduced away. Net 158,40 a month.
TEST_F(FolhaComplementarAgrupadaCalculo, AnAgreementOverARangeIsCalculatedCompetenceByCompetence) {
    Admite("3000,00");
    FolhasNormais(202509, 202602);
    Aumento("3180,00", 202509);
    FolhasNormais(202604, 202604);
    const TDateTime_VEK pagamento = TDateTime_VEK::FromYmd(2026, 4, 15);
    auto motor = Motor(pagamento, 7);
    TListaVerbasGrid grade;
    motor->ExecuteCalculoTodasCompentencias(1, colaborador_, 202509, 202602, false, grade);
    ASSERT_THAT(inconsistencias.Textos(), IsEmpty());
    ASSERT_EQ(motor->GetListaVerbasGridPorCompetencia().size(), 6u);
    EXPECT_THAT(motor->CompetenciasNaoCalculadas(), IsEmpty());
    // the grid shows the sums; no 13th salary of 2025 is stored, so December pays no difference of it
    ASSERT_NE(grade.GetVerba(kSalario), nullptr);
    EXPECT_EQ(grade.GetVerba(90510), nullptr);
    EXPECT_EQ(grade.GetVerba(kSalario)->valor, M("1080,00"));
    EXPECT_EQ(grade.GetVerba(kInss)->valor, M("129,60"));
    EXPECT_EQ(motor->GetLiquido(), M("950,40"));
    motor->CommitCalculo();
    EXPECT_EQ(Complementos(pagamento), 6);
    for (int mes : {202509, 202510, 202511, 202512, 202601, 202602}) {
        SCOPED_TRACE(mes);
        EXPECT_EQ(Verba(kSalario, mes, pagamento), M("180,00"));
        EXPECT_EQ(Verba(kInss, mes, pagamento), M("21,60"));
        EXPECT_EQ(Verba(kFgts, mes, pagamento), M("14,40"));
        EXPECT_EQ(Verba(kIrrf, mes, pagamento), M("0,00"));
        EXPECT_EQ(Cabecalho("BDLIQUIDO", mes, pagamento), M("158,40"));
        EXPECT_EQ(Cabecalho("BDMESESRRA", mes, pagamento), Currency::FromInteger(mes < 202601 ? 5 : 0));
        EXPECT_EQ(Cabecalho("BDREFFNINI", mes, pagamento), Currency::FromInteger(202509));
        EXPECT_EQ(Cabecalho("BDREFFNFIM", mes, pagamento), Currency::FromInteger(202602));
        EXPECT_EQ(Cabecalho("BDCODACCONV", mes, pagamento), Currency::FromInteger(7));
    }
}

// The same agreement paid inside the normal payroll of 04/2026: on that payroll's payment date,
// linked to it, with the same differences.
TEST_F(FolhaComplementarAgrupadaCalculo, AnAgreementPaidInsideANormalPayrollTakesItsPaymentDate) {
    Admite("3000,00");
    FolhasNormais(202509, 202602);
    Aumento("3180,00", 202509);
    FolhasNormais(202604, 202604, 30);
    const TDateTime_VEK pagamento = TCalculo_FolhaComplementar::RetornaDataVincFN(db.Context(), 1, colaborador_, 202604, 7);
    EXPECT_EQ(pagamento, TDateTime_VEK::FromYmd(2026, 4, 30));
    auto motor = Motor(pagamento, 7, 202604);
    TListaVerbasGrid grade;
    motor->ExecuteCalculoTodasCompentencias(1, colaborador_, 202509, 202602, false, grade);
    ASSERT_THAT(inconsistencias.Textos(), IsEmpty());
    motor->CommitCalculo();
    EXPECT_EQ(Complementos(pagamento), 6);
    EXPECT_EQ(Verba(kInss, 202512, pagamento), M("21,60"));
    EXPECT_EQ(Cabecalho("BDREFVINCFN", 202601, pagamento), Currency::FromInteger(202604));
    EXPECT_EQ(motor->GetLiquido(), M("950,40"));
}

// A lawsuit raises 4.000,00 to 12.000,00 from 11/2025, paid on 10/03/2026 for 11/2025 to 01/2026.
// INSS: 2025 373,41 -> the ceiling's 951,63 (578,22); 2026 368,60 -> 988,09 (619,49).
// IRRF received in arrears over 3 months (11 and December's two): 2 x (8.000,00 - 578,22) =
// 14.843,56 by the table times 3 (27,5 % above 13.994,07 less 3 x 908,73) = 1.355,79, of which
// 11/2025 alone (7.421,78, 7,5 % less 546,48) withheld 10,15 and 12/2025 the rest, 1.345,64.
// 01/2026 with March's income: 12.000,00 + 8.000,00 less INSS 988,09 + 619,49 taxes 4.149,19, of
// which March's normal payroll withheld 2.119,55: 2.029,64.
TEST_F(FolhaComplementarAgrupadaCalculo, IncomeOfEarlierYearsIsTaxedOnceOnItsSumAndThePaymentYearsWithTheMonth) {
    Admite("4000,00");
    FolhasNormais(202511, 202601);
    Aumento("12000,00", 202511);
    FolhasNormais(202603, 202603, 31);
    const TDateTime_VEK pagamento = TDateTime_VEK::FromYmd(2026, 3, 10);
    auto motor = Motor(pagamento);
    TListaVerbasGrid grade;
    motor->ExecuteCalculoTodasCompentencias(1, colaborador_, 202511, 202601, false, grade);
    ASSERT_THAT(inconsistencias.Textos(), IsEmpty());
    motor->CommitCalculo();
    const std::tuple<int, const char*, const char*, const char*, const char*> casos[] = {
        {202511, "578,22", "640,00", "10,15", "7411,63"},
        {202512, "578,22", "640,00", "1345,64", "6076,14"},
        {202601, "619,49", "640,00", "2029,64", "5350,87"},
    };
    for (const auto& [mes, inss, fgts, irrf, liquido] : casos) {
        SCOPED_TRACE(mes);
        EXPECT_EQ(Verba(kSalario, mes, pagamento), M("8000,00"));
        EXPECT_EQ(Verba(kInss, mes, pagamento), M(inss));
        EXPECT_EQ(Verba(kFgts, mes, pagamento), M(fgts));
        EXPECT_EQ(Verba(kIrrf, mes, pagamento), M(irrf));
        EXPECT_EQ(Cabecalho("BDLIQUIDO", mes, pagamento), M(liquido));
        EXPECT_EQ(Cabecalho("BDMESESRRA", mes, pagamento), Currency::FromInteger(mes < 202601 ? 3 : 0));
    }
    EXPECT_EQ(grade.GetVerba(kIrrf)->valor, M("3385,43"));
    // calculated again as stored, the sums stay: the stored months are not other payments of March
    motor->ExecuteCalculoTodasCompentencias(1, colaborador_, 202511, 202601, true, grade);
    EXPECT_EQ(grade.GetVerba(kIrrf)->valor, M("3385,43"));
    EXPECT_EQ(motor->GetLiquido(), M("18838,64"));
}

// The 13th salary of 2025 stored at 3.000,00 (INSS 253,41; IRRF none: the simplified 607,20 leaves
// 2.392,80, exempt): the agreement's December pays its difference at 3.180,00, 180,00, with INSS
// by the 13th's own calculation on the whole, 275,01 less 253,41 = 21,60, and FGTS 14,40. Received
// in arrears with the months, December counting twice: 5 x (180,00 - 21,60) = 792,00, exempt
// under 5 x 2.428,80. The other competences have no 13th.
TEST_F(FolhaComplementarAgrupadaCalculo, TheDecemberOfTheRangePaysThe13thSalarysDifferenceWithTheMonthsInArrears) {
    constexpr int k13Salario = 90510;
    Admite("3000,00");
    FolhasNormais(202509, 202602);
    Decimo13(202512);
    Aumento("3180,00", 202509);
    FolhasNormais(202604, 202604);
    const TDateTime_VEK pagamento = TDateTime_VEK::FromYmd(2026, 4, 15);
    auto motor = Motor(pagamento, 7);
    TListaVerbasGrid grade;
    motor->ExecuteCalculoTodasCompentencias(1, colaborador_, 202509, 202602, false, grade);
    ASSERT_THAT(inconsistencias.Textos(), IsEmpty());
    ASSERT_NE(grade.GetVerba(k13Salario), nullptr);
    EXPECT_EQ(grade.GetVerba(k13Salario)->valor, M("180,00"));
    EXPECT_EQ(grade.GetVerba(kSalario)->valor, M("1080,00"));
    EXPECT_EQ(motor->FParserAgrupado.baseInss13, M("180,00"));
    EXPECT_EQ(motor->FParserAgrupado.inss13, M("21,60"));
    EXPECT_EQ(motor->FParserAgrupado.fgts13, M("14,40"));
    EXPECT_EQ(motor->FParserAgrupado.ir13, M("0,00"));
    EXPECT_EQ(motor->GetLiquido(), M("1108,80"));
    motor->CommitCalculo();
    EXPECT_EQ(Verba(k13Salario, 202512, pagamento), M("180,00"));
    EXPECT_EQ(Cabecalho("BDINSS13FC", 202512, pagamento), M("21,60"));
    EXPECT_EQ(Cabecalho("BDFGTS13FC", 202512, pagamento), M("14,40"));
    EXPECT_EQ(Cabecalho("BDBIRRF13FC", 202512, pagamento), M("158,40"));
    EXPECT_EQ(Cabecalho("BDIRRF13FC", 202512, pagamento), M("0,00"));
    EXPECT_EQ(Cabecalho("BDLIQUIDO", 202512, pagamento), M("316,80"));
    for (int mes : {202509, 202510, 202511, 202601, 202602}) {
        SCOPED_TRACE(mes);
        EXPECT_EQ(Verba(k13Salario, mes, pagamento), M("0,00"));
        EXPECT_EQ(Cabecalho("BDLIQUIDO", mes, pagamento), M("158,40"));
    }
    // calculated again as stored, the difference stays once
    motor->ExecuteCalculoTodasCompentencias(1, colaborador_, 202509, 202602, true, grade);
    EXPECT_EQ(grade.GetVerba(k13Salario)->valor, M("180,00"));
    EXPECT_EQ(motor->GetLiquido(), M("1108,80"));
}

// The lawsuit of 4.000,00 raised to 12.000,00 from 11/2025, with the 13th of 2025 stored at
// 4.000,00 (INSS 373,41): December's 13th difference is 8.000,00, its INSS 951,63 (the ceiling)
// less 373,41 = 578,22, and it is taxed with the months in arrears, 3 of them: 11/2025 alone
// withheld 10,15 (7.421,78 by the table times 3); December's 7.421,78 and its 13th's 7.421,78 join
// it, 22.265,34 x 27,5 % less 3 x 908,73 = 3.396,78, of which December withholds 3.386,63 and no
// IRRF of the 13th apart. 01/2026 is taxed with March's income as before: 2.029,64.
TEST_F(FolhaComplementarAgrupadaCalculo, The13thSalarysDifferenceInArrearsIsTaxedWithTheMonthsOnTheirSum) {
    constexpr int k13Salario = 90510;
    Admite("4000,00");
    FolhasNormais(202511, 202601);
    Decimo13(202512);
    Aumento("12000,00", 202511);
    FolhasNormais(202603, 202603, 31);
    const TDateTime_VEK pagamento = TDateTime_VEK::FromYmd(2026, 3, 10);
    auto motor = Motor(pagamento);
    TListaVerbasGrid grade;
    motor->ExecuteCalculoTodasCompentencias(1, colaborador_, 202511, 202601, false, grade);
    ASSERT_THAT(inconsistencias.Textos(), IsEmpty());
    motor->CommitCalculo();
    EXPECT_EQ(Verba(k13Salario, 202512, pagamento), M("8000,00"));
    EXPECT_EQ(Cabecalho("BDINSS13FC", 202512, pagamento), M("578,22"));
    EXPECT_EQ(Cabecalho("BDIRRF13FC", 202512, pagamento), M("0,00"));
    EXPECT_EQ(Cabecalho("BDFGTS13FC", 202512, pagamento), M("640,00"));
    const std::tuple<int, const char*, const char*> casos[] = {
        {202511, "10,15", "7411,63"},
        {202512, "3386,63", "11456,93"},
        {202601, "2029,64", "5350,87"},
    };
    for (const auto& [mes, irrf, liquido] : casos) {
        SCOPED_TRACE(mes);
        EXPECT_EQ(Verba(kIrrf, mes, pagamento), M(irrf));
        EXPECT_EQ(Cabecalho("BDLIQUIDO", mes, pagamento), M(liquido));
    }
    EXPECT_EQ(grade.GetVerba(kIrrf)->valor, M("5426,42"));
}

// Paid in the 13th's own year (22/12/2025, not in arrears), the difference is taxed apart on the
// whole 13th, less what the stored 13th of 3.000,00 withheld (none): at 3.180,00 the simplified
// 607,20 leaves 2.572,80, 7,5 % less 182,16 = 10,80, above the least withholding of 10,00; at
// 3.150,00, 8,55, below it, so none (INSS 271,41 less 253,41 = 18,00).
TEST_F(FolhaComplementarAgrupadaCalculo, The13thSalarysDifferencePaidInItsYearIsTaxedApartOnTheWhole13th) {
    constexpr int k13Salario = 90510;
    struct Caso {
        int colaborador;
        const char* salario;
        const char* decimo13;
        const char* inss13;
        const char* irrf13;
    };
    const Caso casos[] = {{40, "3180,00", "180,00", "21,60", "10,80"},
                          {41, "3150,00", "150,00", "18,00", "0,00"}};
    const TDateTime_VEK pagamento = TDateTime_VEK::FromYmd(2025, 12, 22);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.salario);
        colaborador_ = c.colaborador;
        Admite("3000,00");
        FolhasNormais(202511, 202512);
        Decimo13(202512);
        Aumento(c.salario, 202511);
        auto motor = Motor(pagamento, 7);
        TListaVerbasGrid grade;
        motor->ExecuteCalculoTodasCompentencias(1, colaborador_, 202511, 202512, false, grade);
        ASSERT_THAT(inconsistencias.Textos(), IsEmpty());
        motor->CommitCalculo();
        EXPECT_EQ(Verba(k13Salario, 202512, pagamento), M(c.decimo13));
        EXPECT_EQ(Verba(k13Salario, 202511, pagamento), M("0,00"));
        EXPECT_EQ(motor->FParserAgrupado.inss13, M(c.inss13));
        EXPECT_EQ(motor->FParserAgrupado.ir13, M(c.irrf13));
        EXPECT_EQ(Cabecalho("BDIRRF13FC", 202512, pagamento), M(c.irrf13));
        EXPECT_EQ(Cabecalho("BDMESESRRA", 202512, pagamento), Currency());
    }
}

// Terminated on 15/12/2025 inside the range: January and February are left out.
TEST_F(FolhaComplementarAgrupadaCalculo, TheCompetencesAfterTheTerminationsMonthAreLeftOut) {
    Admite("3000,00");
    FolhasNormais(202509, 202511);
    db.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", 1}, {"BDCODCOL", colaborador_}, {"BDCODPRES", 1},
                                    {"BDDATARESCISAO", TDateTime_VEK::FromYmd(2025, 12, 15)}, {"BDREFRESCISAO", 202512},
                                    {"BDTIPOAVPREV", 0}, {"BDDIASINDENIZADOS", 33}, {"BDSALDOFGTS", M("9.000,00")}});
    FolhasNormais(202512, 202512, 20);
    Aumento("3180,00", 202509);
    const TDateTime_VEK pagamento = TDateTime_VEK::FromYmd(2026, 4, 15);
    auto motor = Motor(pagamento, 7);
    TListaVerbasGrid grade;
    motor->ExecuteCalculoTodasCompentencias(1, colaborador_, 202509, 202602, false, grade);
    ASSERT_THAT(inconsistencias.Textos(), IsEmpty());
    EXPECT_THAT(motor->CompetenciasNaoCalculadas(), ElementsAre(202601, 202602));
    motor->CommitCalculo();
    EXPECT_EQ(Complementos(pagamento), 4);
    EXPECT_EQ(Verba(kSalario, 202511, pagamento), M("180,00"));
    // the balance of 15 days of December: 1.590,00 for 1.500,00
    EXPECT_EQ(Verba(kSalario, 202512, pagamento), M("90,00"));
}

// One competence: the grouped run is the single-competence complement.
TEST_F(FolhaComplementarAgrupadaCalculo, AnOrdinaryComplementOfOneCompetence) {
    Admite("3000,00");
    FolhasNormais(202602, 202602, 27);
    Aumento("3300,00", 202602);
    FolhasNormais(202604, 202604, 30);
    const TDateTime_VEK pagamento = TDateTime_VEK::FromYmd(2026, 4, 10);
    auto motor = Motor(pagamento);
    TListaVerbasGrid grade;
    motor->ExecuteCalculoTodasCompentencias(1, colaborador_, 202602, 202602, false, grade);
    ASSERT_THAT(inconsistencias.Textos(), IsEmpty());
    EXPECT_EQ(grade.GetVerba(kSalario)->valor, M("300,00"));
    EXPECT_EQ(grade.GetVerba(kInss)->valor, M("36,00"));
    EXPECT_EQ(grade.GetVerba(kFgts)->valor, M("24,00"));
    EXPECT_EQ(motor->GetLiquido(), M("264,00"));
    // a value changed by hand is recalculated with its INSS
    grade.GetVerba(kSalario)->valor = M("400,00");
    motor->ExecuteCalculoTodasCompentencias(1, colaborador_, 202602, 202602, true, grade);
    EXPECT_EQ(grade.GetVerba(kSalario)->valor, M("400,00"));
    EXPECT_EQ(grade.GetVerba(kInss)->valor, M("48,00"));
    motor->CommitCalculo();
    EXPECT_EQ(Cabecalho("BDREFFNINI", 202602, pagamento), Currency::FromInteger(202602));
}

// An agreement of a 5 % raise from 10/2026 paid on 30/10/2026 over 09/2026 and 10/2026, the normal
// payrolls of both stored (paid on the 28th) before the raise: September owes nothing and stores
// no row; October pays the raise's difference, by the 2026 tables (INSS 7,5 % to 1.621,00, 9 % to
// 2.902,84, 12 % to 4.354,27, 14 % to 8.475,55, i.e. 12 % - 111,4002 and 14 % - 198,4856 in those
// bands; IRRF 7,5 % - 182,16 from 2.428,81, 27,5 % - 908,73 from 4.664,69, the simplified 607,20,
// the reduction of Lei 15.270/2025 up to 5.000,00 of income and none above 7.350,00), with
// October's normal payroll paid in the same month:
//  - 3.000,00 -> 3.150,00: 150,00; INSS 378,00 - 111,4002 = 266,60 less 360,00 - 111,4002 = 248,60:
//    18,00; FGTS 12,00; IRRF on 3.150,00 less the simplified 607,20 = 2.542,80: 8,55, reduced
//    away as the normal payroll's was: 0,00; net 132,00.
//  - 8.000,00 -> 8.400,00: 400,00; INSS 1.176,00 - 198,4856 = 977,51 less 1.120,00 - 198,4856 =
//    921,51: 56,00; FGTS 32,00; IRRF on 8.400,00 - 977,51 = 7.422,49: 2.041,18 - 908,73 = 1.132,45
//    less the normal payroll's on 8.000,00 - 921,51 = 7.078,49: 1.946,58 - 908,73 = 1.037,85:
//    94,60; net 400,00 - 56,00 - 94,60 = 249,40.
TEST_F(FolhaComplementarAgrupadaCalculo, AComplementPaysOnlyTheDifferencesAndACompetenceWithoutOneStoresNoRow) {
    const struct {
        const char *salario, *aumento, *diferenca, *inss, *fgts, *irrf, *liquido;
    } casos[] = {{"3000,00", "3150,00", "150,00", "18,00", "12,00", "0,00", "132,00"},
                 {"8000,00", "8400,00", "400,00", "56,00", "32,00", "94,60", "249,40"}};
    const TDateTime_VEK pagamento = TDateTime_VEK::FromYmd(2026, 10, 30);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.salario);
        ++colaborador_;
        Admite(c.salario);
        FolhasNormais(202609, 202610);
        Aumento(c.aumento, 202610);
        auto motor = Motor(pagamento, 7);
        TListaVerbasGrid grade;
        motor->ExecuteCalculoTodasCompentencias(1, colaborador_, 202609, 202610, false, grade);
        ASSERT_THAT(inconsistencias.Textos(), IsEmpty());
        EXPECT_EQ(motor->GetLiquido(), M(c.liquido));
        motor->CommitCalculo();
        EXPECT_EQ(Complementos(pagamento), 1) << "September has nothing to pay";
        EXPECT_EQ(Verba(kSalario, 202610, pagamento), M(c.diferenca));
        EXPECT_EQ(Verba(kInss, 202610, pagamento), M(c.inss));
        EXPECT_EQ(Verba(kFgts, 202610, pagamento), M(c.fgts));
        EXPECT_EQ(Verba(kIrrf, 202610, pagamento), M(c.irrf));
        EXPECT_EQ(Cabecalho("BDLIQUIDO", 202610, pagamento), M(c.liquido));
    }
}

// In a general run nobody is there to say whether a competence whose normal payroll is not stored
// is paid whole: the employee is not calculated, and the engine names the competence.
TEST_F(FolhaComplementarAgrupadaCalculo, AGeneralRunLeavesOutAnEmployeeWithoutTheNormalPayrollOfACompetence) {
    Admite("3000,00");
    FolhasNormais(202609, 202609);
    Aumento("3150,00", 202609);
    const TDateTime_VEK pagamento = TDateTime_VEK::FromYmd(2026, 10, 30);
    auto motor = Motor(pagamento, 7);
    motor->FCalculoGeral = true;
    TListaVerbasGrid grade;
    motor->ExecuteCalculoTodasCompentencias(1, colaborador_, 202609, 202610, false, grade);
    EXPECT_THAT(inconsistencias.Textos(), IsEmpty());
    EXPECT_THAT(motor->CompetenciasSemFolhaNormal(), ElementsAre(202610));
    EXPECT_EQ(motor->Pendentes(), 0);
    EXPECT_TRUE(grade.Itens().empty());
    motor->CommitCalculo();
    EXPECT_EQ(Complementos(pagamento), 0);
}

TEST_F(FolhaComplementarAgrupadaCalculo, AnInvertedRangeIsAProgramFault) {
    Admite("3000,00");
    auto motor = Motor(TDateTime_VEK::FromYmd(2026, 4, 10));
    TListaVerbasGrid grade;
    EXPECT_THROW(motor->ExecuteCalculoTodasCompentencias(1, colaborador_, 202603, 202602, false, grade), Error);
}

}  // namespace
}  // namespace pm
