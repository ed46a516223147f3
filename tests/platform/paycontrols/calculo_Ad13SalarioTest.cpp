#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>
#include <thread>
#include <string>

#include "calculo_Fixture.h"
#include "platform/paycontrols/calculo/TCalculo_13Salario.h"
#include "platform/paycontrols/calculo/TCalculo_Ad13Salario.h"

namespace pm {
namespace {

using namespace test;
using ::testing::IsEmpty;
using P = TProporcAd13;

constexpr int kSalario13 = 90510, kMedias13 = 90511, kFgts13 = 201, kComissoes = 10, kDsrComissoes = 30;

class CalculoAd13SalarioTest : public ::testing::Test, public FolhaNormalFixture {
protected:
    template <class Motor>
    std::unique_ptr<Motor> Seleciona(int colaborador, int referencia) {
        auto motor = Motor::Create(db.Context(), nullptr, "dmRHEmpresaConsulta", "tbColCon_RH", "KPX_EMP_TCOLCON", 0, 0);
        motor->pGravaCalculo(false);
        motor->SetInconsistencia(inconsistencias);
        TParCalculo par = ParametrosIndividual();
        const TReferencia_VEK mes(referencia);
        motor->Select_Calc(TSelecaoCalculo::DoColaborador(referencia, 1, colaborador)
                               .NoPeriodo(mes.GetPriDiaToDate(), mes.GetUltDiaToDate()),
                           tabelas, par);
        return motor;
    }
    // As the individual screen runs it.
    std::unique_ptr<TCalculo_Ad13Salario> Calcula(int colaborador, int referencia, P proporcionalidade,
                                                  const char* percentual = "50", int substituida = 0) {
        auto motor = Seleciona<TCalculo_Ad13Salario>(colaborador, referencia);
        motor->SetTipoProporcionalidadeAd13(proporcionalidade);
        motor->SetPercentual(M(percentual));
        motor->SetReferenciaSubstituida(substituida);
        motor->Execute();
        return motor;
    }
    void Grava(int codigo, const char* salario, const char* admissao = nullptr) {
        TColaboradorContrato c = Colaborador(codigo, salario);
        if (admissao) c.admissao = TDateTime_VEK::Parse(admissao);
        FolhaNormalFixture::Grava(c);
    }
    Currency VerbaA13(int colaborador, int referencia, int verba) {
        return db.QueryValue("select coalesce(sum(BDVALVA13), 0) from KPXF_EMP_TVERBAA13 where BDCODEMP = 1 and "
                             "BDCODCOL = ? and BDREFA13 = ? and BDCODVER = ?",
                             {colaborador, referencia, verba})
            .AsCurrency();
    }
    std::string Adiantamentos(int colaborador) {
        const DbValue v = db.QueryValue(
            "select list(BDREFA13 || ':' || cast(BDLIQUIDO as numeric(18,2)), ' ') from (select BDREFA13, BDLIQUIDO from "
            "KPXF_EMP_TA13SAL where BDCODEMP = 1 and BDCODCOL = ? order by BDREFA13)",
            {colaborador});
        return v.IsNull() ? std::string() : v.AsString();
    }
};

struct CasoAd13 {
    const char* nome;
    int colaborador;
    int referencia;
    P proporcionalidade;
    const char* percentual;
    int avos;
    Currency adiantamento, fgts;
};

// Salary 3.000,00 (employee 1 since 2020, 2 admitted 10/03/2026, 3 admitted 10/01/2026); the
// advance is salary x percentage x twelfths / 12, FGTS 8 % of it:
//   full year to December, 50 %:             3.000,00 x 50 % x 12/12 = 1.500,00; FGTS 120,00
//   full year to July, 50 %:                 3.000,00 x 50 % x 7/12  =   875,00; FGTS  70,00
//   full year, 40 % in November to December: 3.000,00 x 40 % x 12/12 = 1.200,00; FGTS  96,00
//   admitted 10/03 (22 days of March count), to July: March-July 5/12 = 625,00; FGTS 50,00
//     by the rule for those admitted after 17/01 the same; to December 10/12 = 1.250,00
//   admitted 10/01 (before 17/01), by that rule to December: 12/12 = 1.500,00
TEST_F(CalculoAd13SalarioTest, PercentageAndProportionalityWorkedCases) {
    Grava(1, "3000,00");
    Grava(2, "3000,00", "10/03/2026");
    Grava(3, "3000,00", "10/01/2026");
    const CasoAd13 casos[] = {
        {"ano inteiro, julho, até dezembro", 1, 202607, P::pa13_AteDezembro, "50", 12, M("1500,00"), M("120,00")},
        {"ano inteiro, julho, até o mês atual", 1, 202607, P::pa13_AteMesAtual, "50", 7, M("875,00"), M("70,00")},
        {"ano inteiro, 40 % em novembro", 1, 202611, P::pa13_AteDezembro, "40", 12, M("1200,00"), M("96,00")},
        {"admitido em março, até o mês atual", 2, 202607, P::pa13_AteMesAtual, "50", 5, M("625,00"), M("50,00")},
        {"admitido em março, após 17/01", 2, 202607, P::pa13_Apos1701, "50", 5, M("625,00"), M("50,00")},
        {"admitido em março, até dezembro", 2, 202607, P::pa13_AteDezembro, "50", 10, M("1250,00"), M("100,00")},
        {"admitido em 10/01, após 17/01", 3, 202607, P::pa13_Apos1701, "50", 12, M("1500,00"), M("120,00")},
    };
    for (const CasoAd13& c : casos) {
        auto motor = Calcula(c.colaborador, c.referencia, c.proporcionalidade, c.percentual);
        ASSERT_THAT(inconsistencias.Textos(), IsEmpty()) << c.nome;
        const TResultadoAd13Salario& r = motor->GetResultado();
        EXPECT_EQ(r.avos, c.avos) << c.nome;
        EXPECT_EQ(r.adiantamento, c.adiantamento) << c.nome;
        EXPECT_EQ(r.fgts, c.fgts) << c.nome;
        EXPECT_EQ(r.liquido, c.adiantamento) << c.nome << ": no INSS nor IRRF on the advance";
    }
}

// Admitted on 02/09/2026, the advance of November averages September and October, each item on its
// own, rounded once: commissions 400,00 + 400,01 = 800,01 / 2 = 400,005 -> 400,01, DSR 80,12 +
// 80,13 = 160,25 / 2 = 80,125 -> 80,13; the monthly average is their sum, 480,14 (the whole
// 960,26 / 2 would be 480,13). To December, 50 %: 480,14 x 50 % x 4/12 = 80,0233 -> 80,02.
TEST_F(CalculoAd13SalarioTest, TheAverageIsTheSumOfTheItemsAverages) {
    Grava(1, "3000,00", "02/09/2026");
    const std::pair<const char*, const char*> meses[] = {{"400,00", "80,12"}, {"400,01", "80,13"}};
    for (int i = 0; i < 2; ++i) {
        const int ref = 202609 + i;
        db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 1}, {"BDREFFN", ref}});
        for (const auto& [verba, valor] : {std::pair(kComissoes, meses[i].first), std::pair(kDsrComissoes, meses[i].second)})
            db.Insert("KPXF_EMP_TVERBAFN", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 1}, {"BDREFFN", ref},
                                            {"BDCODVER", verba}, {"BDVALVFN", M(valor)}});
    }
    auto motor = Calcula(1, 202611, P::pa13_AteDezembro);
    ASSERT_THAT(inconsistencias.Textos(), IsEmpty());
    EXPECT_EQ(motor->GetResultado().avos, 4);
    EXPECT_EQ(motor->GetResultado().mediaVariaveis, M("480,14"));
    EXPECT_EQ(motor->GetResultado().medias, M("80,02"));
}

// Commissions of 500,00 in each of the six stored payrolls January-June: average 500,00;
//   3.000,00 x 50 % x 12 / (12 x 6) = 250,00 beside the 1.500,00 of salary: 1.750,00, FGTS 140,00.
// Stored with its rule and percentage; the December 13th then deducts it whole:
//   13th of 3.000,00 + 3.000,00 x 12 / (12 x 6) = 500,00 -> 3.500,00; INSS 121,575 + 115,3656 +
//   597,16 x 12 % = 71,6592 -> 308,5998 = 308,60; IRRF legal 3.191,40 x 15 % = 478,71 - 394,16
//   = 84,55, simplified 2.892,80 -> 39,76 is less, which the 2026 reduction takes whole; net
//   3.500,00 - 308,60 - 1.750,00 = 1.441,40.
TEST_F(CalculoAd13SalarioTest, AverageOfVariablePayStoredAndDeductedByThe13th) {
    Grava(1, "3000,00");
    for (int mes = 1; mes <= 6; ++mes) {
        db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 1}, {"BDREFFN", 202600 + mes}});
        db.Insert("KPXF_EMP_TVERBAFN", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 1}, {"BDREFFN", 202600 + mes},
                                        {"BDCODVER", kComissoes}, {"BDVALVFN", M("500,00")}});
    }
    auto motor = Calcula(1, 202607, P::pa13_AteDezembro);
    ASSERT_THAT(inconsistencias.Textos(), IsEmpty());
    EXPECT_EQ(motor->GetResultado().medias, M("250,00"));
    EXPECT_EQ(motor->GetResultado().adiantamento, M("1750,00"));
    EXPECT_EQ(Adiantamentos(1), "") << "pending until the commit";
    motor->CommitCalculo();
    EXPECT_EQ(Adiantamentos(1), "202607:1750.00");
    EXPECT_EQ(VerbaA13(1, 202607, kSalario13), M("1500,00"));
    EXPECT_EQ(VerbaA13(1, 202607, kMedias13), M("250,00"));
    EXPECT_EQ(VerbaA13(1, 202607, kFgts13), M("140,00"));
    EXPECT_EQ(db.QueryValue("select BDPROPORC13 from KPXF_EMP_TA13SAL where BDCODCOL = 1").AsInt32(), 1);
    EXPECT_EQ(db.QueryValue("select BDPERCENTUAL from KPXF_EMP_TA13SAL where BDCODCOL = 1").AsCurrency(), M("50"));
    EXPECT_EQ(db.QueryValue("select BDFGTSA13 from KPXF_EMP_TA13SAL where BDCODCOL = 1").AsCurrency(), M("140,00"));

    auto decimo = Seleciona<TCalculo_13Salario>(1, 202612);
    decimo->Execute();
    ASSERT_THAT(inconsistencias.Textos(), IsEmpty());
    EXPECT_EQ(decimo->GetResultado().adiantamento, M("1750,00"));
    EXPECT_EQ(decimo->GetResultado().liquido, M("1441,40"));
}

// A second advance in the year: 30 % stored in June (900,00), then 50 % in October.
//   "Novo cálculo": June stays and is deducted, 1.500,00 - 900,00 = 600,00 (FGTS 48,00).
//   "Excluir 06/2026 e calcular": the October advance replaces June, 1.500,00, and June is deleted
//   only by the commit, in its transaction.
TEST_F(CalculoAd13SalarioTest, SecondAdvanceOfTheYear) {
    Grava(1, "3000,00");
    Calcula(1, 202606, P::pa13_AteDezembro, "30")->CommitCalculo();
    ASSERT_EQ(Adiantamentos(1), "202606:900.00");

    auto novo = Calcula(1, 202610, P::pa13_AteDezembro);
    ASSERT_THAT(inconsistencias.Textos(), IsEmpty());
    EXPECT_EQ(novo->GetResultado().pagoNoAno, M("900,00"));
    EXPECT_EQ(novo->GetResultado().adiantamento, M("600,00"));
    EXPECT_EQ(novo->GetResultado().fgts, M("48,00"));
    novo->RollbackCalculo();

    auto substitui = Calcula(1, 202610, P::pa13_AteDezembro, "50", 202606);
    EXPECT_EQ(substitui->GetResultado().adiantamento, M("1500,00"));
    EXPECT_EQ(Adiantamentos(1), "202606:900.00") << "June stays until the commit";
    substitui->CommitCalculo();
    EXPECT_EQ(Adiantamentos(1), "202610:1500.00");
    EXPECT_EQ(db.QueryValue("select BDDATAPGTOA13 from KPXF_EMP_TA13SAL where BDCODCOL = 1").AsDate(),
              TDateTime_VEK::FromYmd(2026, 10, 30))
        << "paid by the month's end: 31/10/2026 is a Saturday";
    EXPECT_EQ(VerbaA13(1, 202606, kSalario13), M("0"));

    // Everything already advanced: nothing more to pay, and the person is told.
    auto outro = Calcula(1, 202611, P::pa13_AteDezembro);
    EXPECT_EQ(outro->Pendentes(), 1);
    EXPECT_EQ(outro->GetResultado().adiantamento, M("0"));
    EXPECT_THAT(inconsistencias.Textos(),
                ::testing::ElementsAre(::testing::HasSubstr("os adiantamentos do ano já somam 1.500,00")));
}

// Calculated again and stored over itself, the advance keeps what the eSocial sending wrote on it.
TEST_F(CalculoAd13SalarioTest, ARecalculatedAdvanceKeepsItsStatement) {
    Grava(1, "3000,00");
    Calcula(1, 202607, P::pa13_AteDezembro)->CommitCalculo();
    db.Execute("update KPXF_EMP_TA13SAL set BDIDDEMONSTRATIVO = 'A13202607000001', BDTIPOEVT = 11, BDENVIOUESOCIAL = 'TRUE'");
    Calcula(1, 202607, P::pa13_AteDezembro, "40")->CommitCalculo();
    EXPECT_EQ(Adiantamentos(1), "202607:1200.00");
    EXPECT_EQ(db.QueryValue("select BDIDDEMONSTRATIVO || '/' || BDTIPOEVT || '/' || BDENVIOUESOCIAL from KPXF_EMP_TA13SAL")
                  .AsString(),
              "A13202607000001/11/TRUE");
}

// December pays the 13th itself: no advance is calculated.
TEST_F(CalculoAd13SalarioTest, NoAdvanceInDecember) {
    Grava(1, "3000,00");
    auto motor = Calcula(1, 202612, P::pa13_AteDezembro);
    EXPECT_EQ(motor->Pendentes(), 0);
    EXPECT_THAT(inconsistencias.Textos(), ::testing::ElementsAre(::testing::HasSubstr("não há adiantamento de 13º salário em dezembro")));
}

// The salary line edited to 1.600,00: the FGTS follows, 128,00; what is stored is the edit.
TEST_F(CalculoAd13SalarioTest, RecalculationKeepsTheEditedAdvance) {
    Grava(1, "3000,00");
    auto motor = Calcula(1, 202607, P::pa13_AteDezembro);
    TListaVerbasGrid lista;
    lista.Assign(motor->GetVerbasCalc());
    lista.GetVerba(kSalario13)->valor = M("1600,00");
    motor->ExecuteCalc(lista);
    ASSERT_THAT(inconsistencias.Textos(), IsEmpty());
    EXPECT_EQ(lista.GetVerba(kFgts13)->valor, M("128,00"));
    EXPECT_EQ(motor->GetResultado().liquido, M("1600,00"));
    motor->CommitCalculo();
    EXPECT_EQ(VerbaA13(1, 202607, kSalario13), M("1600,00"));
    EXPECT_EQ(Adiantamentos(1), "202607:1600.00");
}

void Transfere(TestDatabase& db, int empresaOrigem, int colaboradorOrigem, int empresaDestino, int colaboradorDestino) {
    db.Insert("KPX_EMP_TTRANSCOL", {{"BDCODEMPORIG", empresaOrigem}, {"BDCODCOLORIG", colaboradorOrigem},
                                    {"BDCODEMPDEST", empresaDestino}, {"BDCODCOLDEST", colaboradorDestino},
                                    {"BDDATATRF", TDateTime_VEK::FromYmd(2026, 4, 1)}});
}

// The walk in a thread of its own: a walk that never ends fails the test instead of hanging it.
TOrigemAd13 OrigemComLimite(DbContext& db, int empresa, int colaborador) {
    auto pronto = std::make_shared<std::promise<TOrigemAd13>>();
    std::future<TOrigemAd13> resultado = pronto->get_future();
    std::thread([&db, empresa, colaborador, pronto] {
        pronto->set_value(TCalculo_Ad13Salario::AdiantamentoNaOrigem(db, empresa, colaborador, 2026));
    }).detach();
    if (resultado.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        ADD_FAILURE() << "the walk of the transfers did not end";
        std::quick_exit(1);
    }
    return resultado.get();
}

// Employee 30 of company 3 came from 2/20, who came from 1/10: the advance of 1/10 in 2026 is
// found two transfers back; an advance of 2025 is not of the year.
TEST(AdiantamentoNaOrigem, FollowsTheChainOfTransfersBack) {
    TestDatabase db;
    Transfere(db, 1, 10, 2, 20);
    Transfere(db, 2, 20, 3, 30);
    db.Insert("KPXF_EMP_TA13SAL", {{"BDCODEMP", 1}, {"BDCODCOL", 10}, {"BDREFA13", 202603}});
    db.Insert("KPXF_EMP_TA13SAL", {{"BDCODEMP", 2}, {"BDCODCOL", 20}, {"BDREFA13", 202511}});
    const TOrigemAd13 origem = OrigemComLimite(db.Context(), 3, 30);
    EXPECT_EQ(origem.empresa, 1);
    EXPECT_EQ(origem.referencia, 202603);
    EXPECT_FALSE(origem.Ciclo());
    EXPECT_FALSE(OrigemComLimite(db.Context(), 1, 10).Encontrado()) << "nobody was transferred into 1/10";
}

// 1/10 -> 2/20 -> 1/10: the walk comes back to the link it started from and ends, naming it.
TEST(AdiantamentoNaOrigem, ACycleOfTransfersEnds) {
    TestDatabase db;
    Transfere(db, 1, 10, 2, 20);
    Transfere(db, 2, 20, 1, 10);
    const TOrigemAd13 origem = OrigemComLimite(db.Context(), 1, 10);
    EXPECT_FALSE(origem.Encontrado());
    EXPECT_EQ(origem.empresaCiclo, 1);
    EXPECT_EQ(origem.colaboradorCiclo, 10);
}

}  // namespace
}  // namespace pm
