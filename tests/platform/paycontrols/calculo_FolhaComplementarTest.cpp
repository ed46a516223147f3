#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "calculo_FolhaComplementarFixture.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/core/Error.h"
#include "platform/paycontrols/calculo/TCalculo_FolhaComplementar.h"
#include "platform/paycontrols/verbas/TFolhaComplementarMGR.h"

namespace pm {
namespace {

using namespace test;
using namespace test::verba;
using ::testing::IsEmpty;

class FolhaComplementarCalculo : public ::testing::Test, protected FolhaComplementarFixture {
protected:
    Currency Cabecalho(const char* coluna, int mes, const TDateTime_VEK& pagamento) {
        return db.QueryValue(std::string("select ") + coluna + " from KPXF_EMP_TFOLHACOMP where BDCODEMP = 1 and BDCODCOL = ? "
                             "and BDREFFN = ? and BDREFFC = ?",
                             {colaborador_, mes, pagamento.ToInt()})
            .AsCurrency();
    }
    Currency VerbaComp(int verba, int mes, const TDateTime_VEK& pagamento) {
        return db.QueryValue("select coalesce(sum(BDVALVFC), 0) from KPXF_EMP_TVERBAFC where BDCODEMP = 1 and BDCODCOL = ? "
                             "and BDREFFN = ? and BDREFFC = ? and BDCODVER = ?",
                             {colaborador_, mes, pagamento.ToInt(), verba})
            .AsCurrency();
    }
};

// 2026: INSS 7,5 % to 1.621,00, 9 % to 2.902,84, 12 % to 4.354,27, 14 % to the ceiling 8.475,55
// (988,09); IRRF exempt to 2.428,80, 27,5 % above 4.664,68 less 908,73, simplified discount
// 607,20, reduction 312,89 up to 5.000,00 of income and none above 7.350,00.
// A raise from 02/2026 paid on 10/04/2026, after the normal payroll of 04/2026 (paid 30/04) at the
// new salary: INSS of 02/2026 over the total less what February withheld, FGTS 8 % of the
// difference, IRRF of April over April's income less April's tax.
TEST_F(FolhaComplementarCalculo, ARaiseIsPaidAsTheDifferenceTaxedAsTheCompetenceAndThePaymentMonth) {
    struct Caso {
        const char* antes;
        const char* depois;
        const char* salario;  // the difference of the salary item
        const char* inss;
        const char* fgts;
        const char* irrf;
        const char* liquido;
    };
    const Caso casos[] = {
        // 3.300,00: INSS 121,575 + 115,3656 + 47,6592 = 284,60 less 248,60; April's 3.600,00 of
        // income taxes 54,76 (simplified base 2.992,80 x 15 % - 394,16), all reduced away
        {"3000,00", "3300,00", "300,00", "36,00", "24,00", "0,00", "264,00"},
        // both at the ceiling: no INSS; April's 10.800,00 less 988,09 taxes 1.789,55, of which
        // the normal payroll of 9.900,00 withheld 1.542,05
        {"9000,00", "9900,00", "900,00", "0,00", "72,00", "247,50", "652,50"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.depois);
        ++colaborador_;
        Admite(c.antes);
        FolhaNormal(202602, TDateTime_VEK::FromYmd(2026, 2, 27));
        Aumento(c.depois, 202602);
        FolhaNormal(202604, TDateTime_VEK::FromYmd(2026, 4, 30));
        const TDateTime_VEK pagamento = TDateTime_VEK::FromYmd(2026, 4, 10);
        auto motor = Complementa(202602, pagamento);
        ASSERT_THAT(inconsistencias.Textos(), IsEmpty());
        EXPECT_EQ(motor->MesesRRA(), 0);
        EXPECT_EQ(VerbaComp(kSalario, 202602, pagamento), M(c.salario));
        EXPECT_EQ(VerbaComp(kInss, 202602, pagamento), M(c.inss));
        EXPECT_EQ(VerbaComp(kFgts, 202602, pagamento), M(c.fgts));
        EXPECT_EQ(VerbaComp(kIrrf, 202602, pagamento), M(c.irrf));
        EXPECT_EQ(Cabecalho("BDLIQUIDO", 202602, pagamento), M(c.liquido));
        EXPECT_EQ(Cabecalho("BDBINSSFC", 202602, pagamento), M(c.salario));
        // what February took before, for the screen's bases: its base and INSS
        const std::array<Currency, 4> antes = motor->InssMesAnt();
        EXPECT_EQ(antes[0], M(c.antes));
        // the complement's payment stands in April's IR beside the two normal payrolls' own rows,
        // and goes with the complement
        const auto ficha = [&](const char* coluna) {
            return db.QueryValue(std::string("select ") + coluna + " from KPXF_EMP_TFICHAIRRF where BDCODCOL = ? and "
                                 "BDTIPOCALCFIR = 1",
                                 {colaborador_});
        };
        EXPECT_EQ(ficha("BDREFFIR").AsInt32(), 202602);
        EXPECT_EQ(ficha("BDREFIRFIR").AsInt32(), 202604);
        EXPECT_EQ(ficha("BDDATAFIR").AsDate(), pagamento);
        EXPECT_EQ(ficha("BDBASEIRFIR").AsCurrency(), M(c.salario));
        EXPECT_EQ(ficha("BDVALINSSFIR").AsCurrency(), M(c.inss));
        EXPECT_EQ(ficha("BDVALIRFIR").AsCurrency(), M(c.irrf));
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        EXPECT_TRUE(TFolhaComplementarMGR::ExcluiCalc(t, FolhaNormalFixture::kEmpresa, colaborador_, pagamento.ToInt(), 202602));
        t.Commit();
        EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_TFICHAIRRF where BDCODCOL = ? and BDTIPOCALCFIR = 1",
                                {colaborador_})
                      .AsInt32(),
                  0);
        EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_TFICHAIRRF where BDCODCOL = ? and BDTIPOCALCFIR = 0",
                                {colaborador_})
                      .AsInt32(),
                  2);
    }
}

// A second complement of the same competence counts the first one's base and INSS.
TEST_F(FolhaComplementarCalculo, ALaterComplementWithholdsOnlyWhatTheFirstDidNot) {
    Admite("3000,00");
    FolhaNormal(202602, TDateTime_VEK::FromYmd(2026, 2, 27));
    Aumento("3300,00", 202602);
    Complementa(202602, TDateTime_VEK::FromYmd(2026, 4, 10));
    Aumento("4000,00", 202602);
    const TDateTime_VEK segundo = TDateTime_VEK::FromYmd(2026, 5, 8);
    auto motor = Complementa(202602, segundo);
    ASSERT_THAT(inconsistencias.Textos(), IsEmpty());
    // 4.000,00 less the 3.000,00 and 300,00 paid: 700,00; INSS of 4.000,00 is 121,575 + 115,3656 +
    // 131,6592 = 368,60, less 248,60 and 36,00
    EXPECT_EQ(VerbaComp(kSalario, 202602, segundo), M("700,00"));
    EXPECT_EQ(VerbaComp(kInss, 202602, segundo), M("84,00"));
    EXPECT_EQ(VerbaComp(kFgts, 202602, segundo), M("56,00"));
    EXPECT_EQ(motor->InssMesAnt()[0], M("3300,00"));
    EXPECT_EQ(motor->InssMesAnt()[1], M("284,60"));
}

// 2025 INSS: 7,5 % to 1.518,00, 9 % to 2.793,88, 12 % to 4.190,83, 14 % to the ceiling 8.157,41
// (951,63). A salary of 11/2025 raised from 4.000,00 to 12.000,00 by a lawsuit and paid on
// 10/03/2026 is income of an earlier year: INSS of 11/2025 951,63 less 373,41 = 578,22; FGTS
// 8 % of 8.000,00 = 640,00; IRRF alone by the table of 03/2026 for one month, the process's
// 1.000,00 expenses deducted: (8.000,00 - 578,22 - 1.000,00) x 27,5 % - 908,73 = 857,26, whatever
// March paid besides.
TEST_F(FolhaComplementarCalculo, IncomeOfAnEarlierYearIsTaxedAloneAsReceivedInArrears) {
    Admite("4000,00");
    FolhaNormal(202511, TDateTime_VEK::FromYmd(2025, 11, 28));
    Aumento("12000,00", 202511);
    FolhaNormal(202603, TDateTime_VEK::FromYmd(2026, 3, 31));
    const TDateTime_VEK pagamento = TDateTime_VEK::FromYmd(2026, 3, 10);
    auto motor = Complementa(202511, pagamento, M("1000,00"));
    ASSERT_THAT(inconsistencias.Textos(), IsEmpty());
    EXPECT_EQ(motor->MesesRRA(), 1);
    EXPECT_EQ(VerbaComp(kSalario, 202511, pagamento), M("8000,00"));
    EXPECT_EQ(VerbaComp(kInss, 202511, pagamento), M("578,22"));
    EXPECT_EQ(VerbaComp(kFgts, 202511, pagamento), M("640,00"));
    EXPECT_EQ(VerbaComp(kIrrf, 202511, pagamento), M("857,26"));
    EXPECT_EQ(Cabecalho("BDMESESRRA", 202511, pagamento), Currency::FromInteger(1));
    EXPECT_EQ(Cabecalho("BDLIQUIDO", 202511, pagamento), M("6564,52"));
    // the IR sheet tells it apart from March's payroll, with its months
    EXPECT_EQ(db.QueryValue("select BDVERCALCRRA || '/' || BDMESESRRA from KPXF_EMP_TFICHAIRRF where BDCODCOL = ? and "
                            "BDTIPOCALCFIR = 1",
                            {colaborador_})
                  .AsString(),
              "1/1");
    EXPECT_EQ(db.QueryValue("select BDVERCALCRRA from KPXF_EMP_TFICHAIRRF where BDCODCOL = ? and BDTIPOCALCFIR = 0 and "
                            "BDREFFIR = 202603",
                            {colaborador_})
                  .AsInt32(),
              0);
}

// Dismissed without cause on 15/03/2026 (GRRF with the 40 % fine), 36 days of notice indemnified,
// at 2.500,00, raised to 2.800,00 from 03/2026 afterwards (12 %): every item of the termination
// gains its difference. Balance of 15 days 1.250,00 -> 1.400,00; notice 2.500,00 / 30 x 36 =
// 3.000,00 -> 3.360,00; the 13th of 4/12 (the notice projected to 20/04) 833,33 -> 933,33; the six
// due vacation periods 15.000,00 -> 16.800,00 with their thirds 6 x 833,33 -> 6 x 933,33, the five
// doubled 12.500,00 -> 14.000,00 (thirds 4.166,65 -> 4.666,65); 3/12 proportional 625,00 -> 700,00
// (third 208,33 -> 233,33). INSS of the month 1.400,00 x 7,5 % = 105,00 less 93,75; of the 13th
// 933,33 x 7,5 % = 70,00 less 62,50; FGTS 8 % of 150,00 + 360,00 (the notice is in the month's
// FGTS) and of the 13th's 100,00; the GRRF's fine 40 % of both FGTS; no IRRF (the month's 138,75 and
// the 13th's 92,50 are exempt; the vacation indemnified is no income).
TEST_F(FolhaComplementarCalculo, AComplementOfATerminatedEmployeePaysTheDifferencesOfTheTerminationsItems) {
    DemitidoEmMarcoEAumentado();
    const TDateTime_VEK pagamento = TDateTime_VEK::FromYmd(2026, 4, 15);
    auto motor = Complementa(202603, pagamento);
    ASSERT_THAT(inconsistencias.Textos(), IsEmpty());
    const std::pair<int, const char*> itens[] = {
        {kSalario, "150,00"}, {700, "360,00"},  {702, "100,00"}, {703, "1800,00"}, {704, "600,00"}, {705, "1500,00"},
        {706, "500,00"},      {707, "75,00"},   {708, "25,00"},  {kInss, "11,25"},  {302, "7,50"},  {kFgts, "40,80"},
        {201, "8,00"},        {kIrrf, "0,00"}};
    for (const auto& [verba, valor] : itens) EXPECT_EQ(VerbaComp(verba, 202603, pagamento), M(valor)) << "verba " << verba;
    EXPECT_EQ(Cabecalho("BDBINSS13FC", 202603, pagamento), M("100,00"));
    EXPECT_EQ(Cabecalho("BDIRRF13FC", 202603, pagamento), M("0,00"));
    EXPECT_EQ(Cabecalho("BDBASEMULTAFGTS", 202603, pagamento), M("48,80"));
    EXPECT_EQ(Cabecalho("BDMULTAFGTS", 202603, pagamento), M("19,52"));
    EXPECT_EQ(Cabecalho("BDLIQUIDO", 202603, pagamento), M("5091,25"));
    // in April's IR as a termination's complement, its 13th taxed apart on a row of its own; both go
    // with the complement
    const auto ficha = [&] {
        Transaction leitura(db.Context().Connection(), DbContext::ReadOptions());
        return leitura.Query("select BDTIPOCALCFIR, BDREFFIR, BDDATAFIR, BDBASEIRFIR, BDVALINSSFIR, BDVALIRFIR from "
                        "KPXF_EMP_TFICHAIRRF where BDCODCOL = ? and BDTIPOCALCFIR not in (0, 100, 101) order by "
                        "BDTIPOCALCFIR",
                        {colaborador_})
            .rows;
    };
    const auto linhas = ficha();
    ASSERT_EQ(linhas.size(), 2u);
    const std::tuple<int, const char*, const char*> esperadas[] = {{110, "150,00", "11,25"}, {111, "100,00", "7,50"}};
    for (size_t i = 0; i < 2; ++i) {
        const auto& [tipo, base, inss] = esperadas[i];
        EXPECT_EQ(linhas[i][0].AsInt32(), tipo);
        EXPECT_EQ(linhas[i][1].AsInt32(), 202603) << tipo;
        EXPECT_EQ(linhas[i][2].AsDate(), pagamento) << tipo;
        EXPECT_EQ(linhas[i][3].AsCurrency(), M(base)) << tipo;
        EXPECT_EQ(linhas[i][4].AsCurrency(), M(inss)) << tipo;
        EXPECT_EQ(linhas[i][5].AsCurrency(), M("0,00")) << tipo;
    }
    Transaction t(db.Context().Connection(), db.Context().WriteOptions());
    EXPECT_TRUE(TFolhaComplementarMGR::ExcluiCalc(t, FolhaNormalFixture::kEmpresa, colaborador_, pagamento.ToInt(), 202603));
    t.Commit();
    EXPECT_THAT(ficha(), IsEmpty());
}

// Dismissed on 20/02/2026 with 30 days of notice indemnified, projected to 22/03/2026, at
// 2.500,00; the raise to 2.800,00 of 01/03/2026 falls inside the projected notice (CLT art. 487
// § 6), and the complement of 03/2026 pays what it adds to the termination's items: notice
// 2.500,00 -> 2.800,00; the 13th of 3/12 (March counted by the projection) 625,00 -> 700,00; the six
// due vacation periods 6 x 300,00 with thirds 6 x 100,00, the five doubled 5 x 300,00 with thirds
// 5 x 100,00, 2/12 proportional 416,67 -> 466,67 (third 138,89 -> 155,56). The balance of February's
// days came before the raise and stays. INSS of the 13th 700,00 x 7,5 % = 52,50 less the 46,88 the
// termination took; FGTS 8 % of the notice's 300,00 and of the 13th's 75,00; the fine 40 % of both;
// no IRRF (the 13th's 69,38 is exempt, the notice and the vacation indemnified are no income).
TEST_F(FolhaComplementarCalculo, ARaiseInsideTheProjectedNoticeIsPaidOnTheTerminationsItems) {
    Admite("2500,00");
    db.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", 1}, {"BDCODCOL", colaborador_}, {"BDCODPRES", 1},
                                    {"BDDATARESCISAO", TDateTime_VEK::FromYmd(2026, 2, 20)}, {"BDREFRESCISAO", 202602},
                                    {"BDTIPOAVPREV", 0}, {"BDDIASINDENIZADOS", 30}, {"BDSALDOFGTS", M("6.200,00")},
                                    {"BDPROJECAOAVISO", TDateTime_VEK::FromYmd(2026, 3, 22)}});
    FolhaNormal(202602, TDateTime_VEK::FromYmd(2026, 2, 27));
    Aumento("2800,00", 202603);
    const TDateTime_VEK pagamento = TDateTime_VEK::FromYmd(2026, 4, 15);
    Complementa(202603, pagamento, Currency(), TDateTime_VEK::FromYmd(2026, 3, 1));
    ASSERT_THAT(inconsistencias.Textos(), IsEmpty());
    const std::pair<int, const char*> itens[] = {
        {kSalario, "0,00"}, {700, "300,00"}, {702, "75,00"}, {703, "1800,00"}, {704, "600,00"}, {705, "1500,00"},
        {706, "500,00"},    {707, "50,00"},  {708, "16,67"}, {kInss, "0,00"},   {302, "5,62"},   {kFgts, "24,00"},
        {201, "6,00"},      {kIrrf, "0,00"}};
    for (const auto& [verba, valor] : itens) EXPECT_EQ(VerbaComp(verba, 202603, pagamento), M(valor)) << "verba " << verba;
    EXPECT_EQ(Cabecalho("BDBASEMULTAFGTS", 202603, pagamento), M("30,00"));
    EXPECT_EQ(Cabecalho("BDMULTAFGTS", 202603, pagamento), M("12,00"));
    EXPECT_EQ(Cabecalho("BDLIQUIDO", 202603, pagamento), M("4836,05"));
    // a later complement of the same raise finds it paid; without the raise's date the competence
    // after the termination has nothing to pay
    const TDateTime_VEK depois = TDateTime_VEK::FromYmd(2026, 5, 15);
    Complementa(202603, depois, Currency(), TDateTime_VEK::FromYmd(2026, 3, 1));
    EXPECT_EQ(Cabecalho("BDLIQUIDO", 202603, depois), M("0,00"));
    Complementa(202603, pagamento);
    EXPECT_EQ(Cabecalho("BDLIQUIDO", 202603, pagamento), M("0,00"));
}

// Nothing changed since the normal payroll: the complement has nothing to pay, and a second save
// of the same complement replaces it rather than adding to it.
TEST_F(FolhaComplementarCalculo, ACompetenceWithoutDifferencesPaysNothingAndASecondSaveReplaces) {
    Admite("3000,00");
    FolhaNormal(202602, TDateTime_VEK::FromYmd(2026, 2, 27));
    const TDateTime_VEK pagamento = TDateTime_VEK::FromYmd(2026, 4, 10);
    auto motor = Complementa(202602, pagamento);
    EXPECT_EQ(motor->GetVerbasCalc().Count(), 0);
    Aumento("3300,00", 202602);
    Complementa(202602, pagamento);
    Complementa(202602, pagamento);
    EXPECT_EQ(VerbaComp(kSalario, 202602, pagamento), M("300,00"));
    EXPECT_EQ(Conta("KPXF_EMP_TFOLHACOMP"), 1);
}

TEST_F(FolhaComplementarCalculo, ARunWithoutPaymentDateIsAProgramFault) {
    Admite("3000,00");
    auto motor = TCalculo_FolhaComplementar::Create(db.Context(), nullptr, "dmRHEmpresaConsulta", "tbColCon_RH",
                                                    "KPX_EMP_TCOLCON", 0, 0);
    TParCalculo par;
    TTabelasCalculo tabelasRun;
    motor->Select_Calc(nullptr, 202602, "BDCODEMP = 1", "BDCODCOL = " + std::to_string(colaborador_), "", "", "", "", tabelasRun, par, "", "", 0, 0, 0,
                       -1);
    EXPECT_THROW(motor->Execute(), Error);
}

}  // namespace
}  // namespace pm
