#include <gtest/gtest.h>

#include "calc/individual/TConsulta13SalarioIndividual.h"
#include "calc/individual/TConsultaFeriasIndividual.h"
#include "calc/individual/TConsultaFolhaComplementarIndividual.h"
#include "platform/staff/contract_Fixture.h"

namespace pm {
namespace {

using test::D;
using test::Money;

// What the individual calculation screens read while a person types, on a real database: a
// column never filled stays apart from one filled with nothing, where the screens tell them apart.
class ConsultasCalculoIndividualTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int colaborador : {1, 2, 3}) test::InsertCompanyAndEmployee(db, 1, colaborador, D(2, 1, 2020));
    }
    test::TestDatabase db{test::TestDatabase::Content::Seeded};
};

// The stored complement's process: a description never typed reads as none, an empty one as
// empty text; the legal costs likewise; no complement, no process.
TEST_F(ConsultasCalculoIndividualTest, TheStoredProcessKeepsAnUntypedDescriptionApartFromAnEmptyOne) {
    db.Insert("KPXF_EMP_TFOLHACOMP", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFFN", 202603}, {"BDREFFC", 20260415}});
    db.Insert("KPXF_EMP_TFOLHACOMP", {{"BDCODEMP", 1}, {"BDCODCOL", 2}, {"BDREFFN", 202603}, {"BDREFFC", 20260415},
                                      {"BDTIPOPROCESSO", 2}, {"BDNUMPROCESSO", "00012345620258010001"}, {"BDDESCRRA", ""},
                                      {"BDTOTALDESPJDC", Money("150,00")}});
    const auto semNada = TConsultaFolhaComplementarIndividual(db.Context(), 1, 1).ProcessoGravado(202603, 20260415);
    ASSERT_TRUE(semNada.has_value());
    EXPECT_EQ(semNada->tipo, 0);
    EXPECT_EQ(semNada->numero, "");
    EXPECT_FALSE(semNada->descricaoRRA.has_value());
    EXPECT_FALSE(semNada->despesasJudiciais.has_value());
    const auto judicial = TConsultaFolhaComplementarIndividual(db.Context(), 1, 2).ProcessoGravado(202603, 20260415);
    ASSERT_TRUE(judicial.has_value());
    EXPECT_EQ(judicial->tipo, 2);
    EXPECT_EQ(judicial->numero, "00012345620258010001");
    EXPECT_EQ(judicial->descricaoRRA, std::optional<std::string>(""));
    EXPECT_EQ(judicial->despesasJudiciais, std::optional<Currency>(Money("150,00")));
    EXPECT_FALSE(TConsultaFolhaComplementarIndividual(db.Context(), 1, 2).ProcessoGravado(202603, 20260416).has_value())
        << "another payment day";
}

// The latest termination with its reference (none when never filled), and the GRRF only where the
// reason owes one (seeded reason 1 does, reason 3, a resignation, does not).
TEST_F(ConsultasCalculoIndividualTest, TheLatestTerminationKeepsAMissingReferenceAndOnlyAGrrfReasonOwesTheGrrf) {
    db.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDCODPRES", 1}, {"BDDATARESCISAO", D(20, 3, 2026)},
                                    {"BDREFRESCISAO", 202603}, {"BDDATAPAGRESCISAO", D(27, 3, 2026)}});
    db.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", 1}, {"BDCODCOL", 2}, {"BDCODPRES", 3}, {"BDDATARESCISAO", D(5, 2, 2026)}});
    const TConsultaFolhaComplementarIndividual dispensado(db.Context(), 1, 1), demissionario(db.Context(), 1, 2),
        ativo(db.Context(), 1, 3);
    const auto r1 = dispensado.UltimaRescisao();
    ASSERT_TRUE(r1.has_value());
    EXPECT_EQ(r1->referencia, std::optional<int>(202603));
    EXPECT_EQ(r1->data, D(20, 3, 2026));
    EXPECT_EQ(r1->pagamento, D(27, 3, 2026));
    EXPECT_EQ(dispensado.RescisaoComGRRF(), D(20, 3, 2026));
    const auto r2 = demissionario.UltimaRescisao();
    ASSERT_TRUE(r2.has_value());
    EXPECT_FALSE(r2->referencia.has_value()) << "a reference never filled is no month";
    EXPECT_TRUE(r2->pagamento.IsEmpty());
    EXPECT_TRUE(demissionario.RescisaoComGRRF().IsEmpty());
    EXPECT_FALSE(ativo.UltimaRescisao().has_value());
    // in the termination's month, in the notice's projected month, in none other
    db.Execute("update KPX_EMP_TRESCISAO set BDPROJECAOAVISO = ? where BDCODCOL = 1", {D(19, 4, 2026)});
    EXPECT_TRUE(dispensado.RescisaoOuProjecaoNoMes(202603));
    EXPECT_TRUE(dispensado.RescisaoOuProjecaoNoMes(202604));
    EXPECT_FALSE(dispensado.RescisaoOuProjecaoNoMes(202605));
}

// A stored 13th is of the month it was paid in, or of its competence when it has no payment date;
// the origin's is read through the latest transfer by the month's end.
TEST_F(ConsultasCalculoIndividualTest, AStored13thIsOfItsPaymentMonthOrElseOfItsCompetence) {
    db.Insert("KPXF_EMP_T13SAL", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREF13", 202612}, {"BDDATAPGTO13", D(18, 11, 2026)},
                                  {"BDIDDEMONSTRATIVO", "D1"}});
    db.Insert("KPXF_EMP_T13SAL", {{"BDCODEMP", 1}, {"BDCODCOL", 2}, {"BDREF13", 202612}});
    const auto pago = TConsulta13SalarioIndividual(db.Context(), 1, 1).Gravado(202612);
    ASSERT_TRUE(pago.has_value());
    EXPECT_EQ(pago->mesPagamento, 202611);
    EXPECT_EQ(pago->idDemonstrativo, "D1");
    const auto semData = TConsulta13SalarioIndividual(db.Context(), 1, 2).Gravado(202612);
    ASSERT_TRUE(semData.has_value());
    EXPECT_EQ(semData->mesPagamento, 202612);
    EXPECT_FALSE(TConsulta13SalarioIndividual(db.Context(), 1, 3).Gravado(202612).has_value());
    // employee 3 came from employee 1 on 1 December: the origin paid in November
    db.Insert("KPX_EMP_TTRANSCOL", {{"BDCODEMPORIG", 1}, {"BDCODCOLORIG", 1}, {"BDCODEMPDEST", 1}, {"BDCODCOLDEST", 3},
                                    {"BDDATATRF", D(1, 12, 2026)}});
    const TConsulta13SalarioIndividual transferido(db.Context(), 1, 3);
    EXPECT_EQ(transferido.MesPagamentoNaOrigem(202612, D(31, 12, 2026)), 202611);
    EXPECT_EQ(transferido.MesPagamentoNaOrigem(202612, D(30, 11, 2026)), 0) << "not yet transferred by November's end";
}

// The stored vacation of a period and code, its abono's competence 0 when it has none; the abono
// of the period's other vacations only.
TEST_F(ConsultasCalculoIndividualTest, TheStoredVacationAndTheAbonoOfThePeriodsOtherVacations) {
    auto ferias = [&](int codigo, DbValue refAbono, DbValue diasAbono) {
        db.Insert("KPX_EMP_TFERIAS", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDINIPERAQUISFE", D(2, 1, 2025)}, {"BDCODFE", codigo},
                                      {"BDFIMPERAQUISFE", D(1, 1, 2026)}, {"BDINIPERGOZOFE", D(2, 3, 2026)},
                                      {"BDFIMPERGOZOFE", D(16, 3, 2026)}, {"BDREFPAGABOFE", refAbono}, {"BDQTDABONOFE", diasAbono}});
    };
    ferias(1, DbValue(), DbValue());
    ferias(2, DbValue(202605), DbValue(Money("5")));
    const TConsultaFeriasIndividual consulta(db.Context(), 1, 1);
    const auto primeira = consulta.Gravada(D(2, 1, 2025), 1);
    ASSERT_TRUE(primeira.has_value());
    EXPECT_EQ(primeira->fimPerAquis, D(1, 1, 2026));
    EXPECT_EQ(primeira->iniGozo, D(2, 3, 2026));
    EXPECT_EQ(primeira->fimGozo, D(16, 3, 2026));
    EXPECT_EQ(primeira->refAbono, 0);
    EXPECT_FALSE(consulta.Gravada(D(2, 1, 2025), 3).has_value());
    const auto outras = consulta.AbonosDasOutras(D(2, 1, 2025), 1);
    ASSERT_EQ(outras.size(), 1u);
    EXPECT_EQ(outras[0].refPagAbono, 202605);
    EXPECT_EQ(outras[0].dias, Money("5"));
    EXPECT_TRUE(consulta.AbonosDasOutras(D(2, 1, 2025), 2).empty()) << "its own abono is no other's";
}

}  // namespace
}  // namespace pm
