#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "calculo_Fixture.h"
#include "platform/db/DbRows.h"
#include "platform/paycontrols/calculo/TCalculo_FolhaNormal_Prev_Resc.h"
#include "statutory_OfficialTables.h"

namespace pm::test {
namespace {

using ::testing::IsEmpty;

// The termination stored for the competence is paid by the normal payroll of its month.
class RescisaoNoMes : public FolhaNormalFixture, public ::testing::Test {
protected:
    static constexpr int kColaborador = 5;
    static constexpr int kSemJustaCausa = 1;  // reason of the seed: eSocial 2, GRRF, fine of 40 %
    static constexpr int kAvisoIndenizado = 700, kDecimo13 = 702, kFeriasVencidas = 703, kTercoVencidas = 704,
                         kFeriasProporcionais = 707, kTercoProporcionais = 708, kFgts13 = 201, kInss13 = 302;

    void SetUp() override {
        TColaboradorContrato c = Colaborador(kColaborador, "2.500,00");
        c.admissao = TDateTime_VEK::FromYmd(2023, 8, 16);
        Grava(c);
        // the first acquisition period was given
        db.Insert("KPX_EMP_TFERIAS", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", kColaborador},
                                      {"BDINIPERAQUISFE", TDateTime_VEK::FromYmd(2023, 8, 16)}, {"BDCODFE", 1},
                                      {"BDINIPERGOZOFE", TDateTime_VEK::FromYmd(2024, 9, 2)},
                                      {"BDFIMPERGOZOFE", TDateTime_VEK::FromYmd(2024, 10, 1)}, {"BDQTDGOZOFE", M("30")},
                                      {"BDQTDABONOFE", M("0")}});
        Termina("KPX_EMP_TRESCISAO", "BDDATARESCISAO", "BDREFRESCISAO");
    }

    // The termination of 15/03/2026 written in `tabela`, under its date and month columns.
    void Termina(const char* tabela, const char* data, const char* mes) {
        db.Insert(tabela, {{"BDCODEMP", kEmpresa}, {"BDCODCOL", kColaborador}, {"BDCODPRES", kSemJustaCausa},
                           {data, TDateTime_VEK::FromYmd(2026, 3, 15)}, {mes, kCompetencia}, {"BDTIPOAVPREV", 0},
                           {"BDDIASINDENIZADOS", 36}, {"BDSALDOFGTS", M("6.200,00")}});
    }

    // The stored pay items of the month, by code, from the real or the preview tables.
    std::map<int, Currency> Verbas(const std::string& tabela) {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        const DbRows linhas = t.Query("select BDCODVER, BDVALVFN from " + tabela + " where BDCODEMP = ? and BDCODCOL = ? "
                                      "and BDREFFN = ?", {kEmpresa, kColaborador, kCompetencia});
        t.Commit();
        std::map<int, Currency> verbas;
        for (const DbRow& l : linhas.rows) verbas[l[0].AsInt32()] = l[1].AsCurrency();
        return verbas;
    }
};

// 16/08/2023 to 15/03/2026 at 2.500,00, dismissed without cause, 36 days indemnified (projected
// to 20/04/2026): balance 15/30 = 1.250,00; notice 3.000,00; 13th Jan-Apr 4/12 = 833,33; the
// second period due (2.500,00 + 833,33), the third to 20/04 eight twelfths (1.666,67 + 555,56).
// INSS of the month 1.250,00 x 7,5 % = 93,75, of the 13th 833,33 x 7,5 % = 62,50; FGTS 8 % of
// 1.250,00 + 3.000,00 = 340,00 and 66,67 of the 13th; fine 40 % of 6.200,00 + 340,00 + 66,67.
TEST_F(RescisaoNoMes, TheMonthPaysTheTerminationWithItsBases) {
    auto motor = CalculaEmpresa();
    ASSERT_THAT(inconsistencias.Textos(), IsEmpty());
    EXPECT_EQ(Verba(kColaborador, verba::kSalario), M("1.250,00"));
    EXPECT_EQ(Verba(kColaborador, kAvisoIndenizado), M("3.000,00"));
    EXPECT_EQ(Verba(kColaborador, kDecimo13), M("833,33"));
    EXPECT_EQ(Verba(kColaborador, kFeriasVencidas), M("2.500,00"));
    EXPECT_EQ(Verba(kColaborador, kTercoVencidas), M("833,33"));
    EXPECT_EQ(Verba(kColaborador, kFeriasProporcionais), M("1.666,67"));
    EXPECT_EQ(Verba(kColaborador, kTercoProporcionais), M("555,56"));
    EXPECT_EQ(Verba(kColaborador, verba::kInss), M("93,75"));
    EXPECT_EQ(Verba(kColaborador, kInss13), M("62,50"));
    EXPECT_EQ(Verba(kColaborador, verba::kIrrf), M("0"));
    EXPECT_EQ(Verba(kColaborador, verba::kFgts), M("340,00"));
    EXPECT_EQ(Verba(kColaborador, kFgts13), M("66,67"));
    EXPECT_EQ(Cabecalho(kColaborador, "BDBINSSFN"), M("1.250,00"));
    EXPECT_EQ(Cabecalho(kColaborador, "BDBIRRFFN"), M("1.156,25"));
    EXPECT_EQ(Cabecalho(kColaborador, "BDBFGTSFN"), M("4.250,00"));
    EXPECT_EQ(Cabecalho(kColaborador, "BDBINSS13FN"), M("833,33"));
    EXPECT_EQ(Cabecalho(kColaborador, "BDINSS13FN"), M("62,50"));
    EXPECT_EQ(Cabecalho(kColaborador, "BDBIRRF13FN"), M("770,83"));
    EXPECT_EQ(Cabecalho(kColaborador, "BDFGTS13FN"), M("66,67"));
    EXPECT_EQ(Cabecalho(kColaborador, "BDLIQUIDO"), M("10.482,64"));
    EXPECT_EQ(motor->GetIntCalc().multaFGTS, M("2.642,67"));
}

// The bases the calculation screen shows of the same month, before the save: the month's INSS and
// FGTS bases as above (1.250,00 and 1.250,00 + 3.000,00), and, the contract ending in the month,
// the 13th's: INSS 833,33 and 62,50, IRRF base 833,33 - 62,50 = 770,83 exempt (so is the
// simplified 226,13: the legal base stays), FGTS 833,33 x 8 % = 66,6664 -> 66,67.
TEST_F(RescisaoNoMes, TheBasesShownCarryTheTerminationsThirteenth) {
    auto motor = Motor();
    Seleciona(*motor, "BDCODCOL = " + std::to_string(kColaborador));
    motor->Execute();
    ASSERT_THAT(inconsistencias.Textos(), IsEmpty());
    const TBasesFolha b = motor->BasesFolha();
    const std::tuple<const char*, Currency, const char*> bases[] = {
        {"INSS", b.FBaseINSSN, "1.250,00"},  {"valor INSS", b.FValorINSSN, "93,75"},
        {"FGTS", b.FBaseFGTSN, "4.250,00"},  {"valor FGTS", b.FValorFGTSN, "340,00"},
        {"INSS 13", b.FBaseINSS13, "833,33"}, {"valor INSS 13", b.FValorINSS13, "62,50"},
        {"IRRF 13", b.FBaseIR13, "770,83"},   {"valor IRRF 13", b.FValorIR13, "0"},
        {"FGTS 13", b.FBaseFGTS13, "833,33"}, {"valor FGTS 13", b.FValorFGTS13, "66,67"},
    };
    for (const auto& [nome, obtida, esperada] : bases) EXPECT_EQ(obtida, M(esperada)) << nome;
}

// A certificate of 5 days, 02/03 to 06/03 (its situation would start on 17/03), then back and
// dismissed on 15/03: the 5 days are the employer's salary (Lei 8.213/1991 art. 60 § 3) and the
// balance of 15 days is paid whole, 10 days worked 2.500,00 x 10 / 30 = 833,333 -> 833,33 and the
// 5 of the certificate 416,666 -> 416,67, together the 1.250,00 of the month without the
// certificate: the same INSS, FGTS, 13th, vacation and net as above.
TEST_F(RescisaoNoMes, TheBalanceOfSalaryPaysTheEmployersDaysOfACertificate) {
    db.Insert("KPX_EMP_TSITCOL", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", kColaborador}, {"BDCODSIT", 1},
                                  {"BDDATAINISEFIP", TDateTime_VEK::FromYmd(2026, 3, 2)},
                                  {"BDDATAINISIT", TDateTime_VEK::FromYmd(2026, 3, 17)},
                                  {"BDDATAFIMSIT", TDateTime_VEK::FromYmd(2026, 3, 6)}});
    CalculaEmpresa();
    ASSERT_THAT(inconsistencias.Textos(), IsEmpty());
    EXPECT_EQ(Verba(kColaborador, verba::kSalario), M("833,33"));
    EXPECT_EQ(Verba(kColaborador, verba::kSalarioEnfermidade), M("416,67"));
    EXPECT_EQ(Verba(kColaborador, kDecimo13), M("833,33"));
    EXPECT_EQ(Verba(kColaborador, kFeriasProporcionais), M("1.666,67"));
    EXPECT_EQ(Verba(kColaborador, verba::kInss), M("93,75"));
    EXPECT_EQ(Verba(kColaborador, verba::kFgts), M("340,00"));
    EXPECT_EQ(Cabecalho(kColaborador, "BDBINSSFN"), M("1.250,00"));
    EXPECT_EQ(Cabecalho(kColaborador, "BDLIQUIDO"), M("10.482,64"));
}

// The variable pay of the last twelve months enters the remuneration the notice and the vacation
// are paid on (CLT art. 487 § 3): 600,00 in each month from 03/2025 to 02/2026, 7.200,00 / 12; the
// notice (2.500,00 + 600,00) x 36 / 30 = 3.720,00; the overdue vacation 3.100,00 and its third
// 1.033,33; the proportional 8/12 = 2.066,67 and 688,89. It paid no averages before.
TEST_F(RescisaoNoMes, TheNoticeAndTheVacationRestOnTheAverageOfTheLastTwelveMonths) {
    db.Execute("update KPX_BASE_TVERBAS set BDMEDIAFERVER = 'TRUE' where BDCODVER = ?", {verba::kHorasExtras50});
    for (int ref : {202502, 202503, 202504, 202505, 202506, 202507, 202508, 202509, 202510, 202511, 202512, 202601, 202602}) {
        db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", kColaborador}, {"BDREFFN", ref}});
        db.Insert("KPXF_EMP_TVERBAFN", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", kColaborador}, {"BDREFFN", ref},
                                        {"BDCODVER", verba::kHorasExtras50}, {"BDVALVFN", M(ref == 202502 ? "5000,00" : "600,00")},
                                        {"BDTIPOCODVFN", 0}});
    }
    CalculaEmpresa();
    ASSERT_THAT(inconsistencias.Textos(), IsEmpty());
    EXPECT_EQ(Verba(kColaborador, kAvisoIndenizado), M("3.720,00"));
    EXPECT_EQ(Verba(kColaborador, kFeriasVencidas), M("3.100,00"));
    EXPECT_EQ(Verba(kColaborador, kTercoVencidas), M("1.033,33"));
    EXPECT_EQ(Verba(kColaborador, kFeriasProporcionais), M("2.066,67"));
    EXPECT_EQ(Verba(kColaborador, kTercoProporcionais), M("688,89"));
}

// The grid's recalculation computes the termination's items again: typed values of them are not
// taken, as with the other statutory items.
TEST_F(RescisaoNoMes, ARecalculationKeepsTheTerminationItemsComputed) {
    auto motor = Motor();
    Seleciona(*motor, "BDCODCOL = " + std::to_string(kColaborador));
    motor->Execute();
    TListaVerbasGrid lista;
    lista.Assign(motor->GetVerbasCalc());
    ASSERT_NE(lista.GetVerba(kAvisoIndenizado), nullptr);
    lista.GetVerba(kAvisoIndenizado)->valor = M("1,00");
    motor->ExecuteCalc(lista);
    ASSERT_THAT(inconsistencias.Textos(), IsEmpty());
    ASSERT_NE(motor->GetVerbasCalc().GetVerba(kAvisoIndenizado), nullptr);
    EXPECT_EQ(motor->GetVerbasCalc().GetVerba(kAvisoIndenizado)->valor, M("3.000,00"));
}

// The preview of the same termination pays what the termination pays, stored apart: the real
// payroll stays as it was.
TEST_F(RescisaoNoMes, ThePreviewOfTheSameDataAgreesWithTheTermination) {
    const std::map<int, Currency> real = (CalculaEmpresa(), Verbas("KPXF_EMP_TVERBAFN"));
    ASSERT_EQ(real.at(kAvisoIndenizado), M("3.000,00"));
    const Currency liquido = Cabecalho(kColaborador, "BDLIQUIDO");
    for (const char* tabela : {"KPXF_EMP_TVERBAFN_DET", "KPXF_EMP_TVERBAFN", "KPXF_EMP_TFOLHANORMAL", "KPX_EMP_TRESCISAO"})
        db.Execute(std::string("delete from ") + tabela);
    Termina("KPX_EMP_TRESCISAO_PREVIA", "BDDATARESCISAOPREV", "BDREFRESCISAOPREV");

    ASSERT_THAT(CalculaFolhaNormal<TCalculo_FolhaNormal_Prev_Resc>(db, kEmpresa, kColaborador), IsEmpty());
    EXPECT_EQ(Verbas("KPXF_EMP_TVERBAFN_PREV_RESC"), real);
    EXPECT_EQ(db.QueryValue("select BDLIQUIDO from KPXF_EMP_TFOLHANORMAL_PREV_RESC where BDCODCOL = ?", {kColaborador})
                  .AsCurrency(),
              liquido);
    EXPECT_EQ(Conta("KPXF_EMP_TVERBAFN_PREV_RESC_DET"), static_cast<int>(real.size()));
    EXPECT_EQ(Conta("KPXF_EMP_TFOLHANORMAL"), 0);
    EXPECT_EQ(Conta("KPXF_EMP_TVERBAFN"), 0);
}

// Twelve years of service, 02/03/2014 to 15/03/2026 at 2.500,00, dismissed without cause: notice
// 30 + 3 x 12 = 66 days (Lei 12.506/2011) indemnified, 5.500,00, projected to 20/05/2026. FGTS of the
// month 8 % of the balance of salary 1.250,00 + 5.500,00 = 540,00; of the 13th, January to May 5/12
// = 1.041,67, 83,33. The 40 % fine (Lei 8.036/90 art. 18 § 1) falls on the whole balance of the
// link, which the database does not hold and the termination was given from the FGTS statement:
// 40 % of 61.234,56 + 540,00 + 83,33 = 61.857,89, 24.743,156 -> 24.743,16.
TEST_F(RescisaoNoMes, TheFineOfALongContractFallsOnTheBalanceInformed) {
    constexpr int kAntigo = 6;
    TColaboradorContrato c = Colaborador(kAntigo, "2.500,00");
    c.admissao = TDateTime_VEK::FromYmd(2014, 3, 2);
    Grava(c);
    db.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", kAntigo}, {"BDCODPRES", kSemJustaCausa},
                                    {"BDDATARESCISAO", TDateTime_VEK::FromYmd(2026, 3, 15)}, {"BDREFRESCISAO", kCompetencia},
                                    {"BDTIPOAVPREV", 0}, {"BDDIASINDENIZADOS", 66}, {"BDSALDOFGTS", M("61.234,56")}});
    auto motor = Motor();
    Seleciona(*motor, "BDCODCOL = " + std::to_string(kAntigo));
    motor->ExecuteTodos();
    motor->CommitCalculo();
    ASSERT_THAT(inconsistencias.Textos(), IsEmpty());
    EXPECT_EQ(Verba(kAntigo, kAvisoIndenizado), M("5.500,00"));
    EXPECT_EQ(Verba(kAntigo, kDecimo13), M("1.041,67"));
    EXPECT_EQ(Verba(kAntigo, verba::kFgts), M("540,00"));
    EXPECT_EQ(Verba(kAntigo, kFgts13), M("83,33"));
    EXPECT_EQ(motor->GetIntCalc().multaFGTS, M("24.743,16"));
    EXPECT_EQ(Cabecalho(kAntigo, "BDBASEMULTAFGTS"), M("61.857,89"));
    EXPECT_EQ(Cabecalho(kAntigo, "BDMULTAFGTS"), M("24.743,16"));
}

// A termination whose reason the rules do not know keeps the month from being stored, named.
TEST_F(RescisaoNoMes, AReasonWithoutRulesIsReported) {
    db.Execute("update KPX_BASE_TPREPRESC set BDCODMOTESRESC = 99 where BDCODPRES = ?", {kSemJustaCausa});
    CalculaEmpresa();
    EXPECT_THAT(inconsistencias.Textos(),
                ::testing::ElementsAre(::testing::HasSubstr(
                    "O motivo de rescisão do eSocial 99 não tem regras de cálculo de rescisão.")));
    EXPECT_EQ(Conta("KPXF_EMP_TFOLHANORMAL"), 0);
}

}  // namespace
}  // namespace pm::test
