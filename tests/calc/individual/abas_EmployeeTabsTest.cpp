/*
 * Checks what an employee's tabs show for a competence: contract, reinstatement, worker credit and
 * the history of allocations. A test inserts rows for employee 1 of company 1, asks a loader for a
 * year-month such as 202603 and compares the texts that come back. Competences on both sides of a
 * date show where a row starts or stops counting. Worker credit takes two steps: the instalments
 * are first gathered into a TInfoParcelamentoCalculo, from stored rows or from a finished run, and
 * the tab is then built from that object without touching the database.
 */
#include <gtest/gtest.h>

#include "calc/individual/abas/TAbaContrato.h"
#include "calc/individual/abas/TAbaCreditoTrabalhador.h"
#include "calc/individual/abas/TAbaReintegracao.h"
#include "calc/individual/abas/TParcelasCreditoTrabalhador.h"
#include "calc/individual/abas/TSqlHistorico.h"
#include "platform/dao/TSQLMGR.h"
#include "platform/db/DbContext.h"
#include "platform/paycontrols/model/TInfoParcelamentoCalculo.h"
#include "platform/staff/contract_Fixture.h"
#include "platform/staff/events/TKPX_EMP_TPARCELAMENTOSMGR.h"

namespace pm {
namespace {

using test::D;
using test::Money;

class AbasColaboradorTest : public ::testing::Test {
protected:
    // The rows inserted by the tests use the key 1/1 created here, so a test that asks for another
    // employee finds nothing.
    void SetUp() override { test::InsertCompanyAndEmployee(db, 1, 1, D(2, 1, 2020)); }
    // The pair of categories holds from the month ref on, until a row with a later month takes
    // over; there is no end month to fill in.
    void Categorias(int ref, int sefip, int esocial) {
        db.Insert("KPXF_EMP_TCOLCON_FGTSGPS", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFCOL", ref},
                                               {"BDCATEGORIACOL", sefip}, {"BDCATEGORIAESOCIAL", esocial}});
    }
    test::TestDatabase db{test::TestDatabase::Content::Seeded};
};

// Apprentice, green-and-yellow, intermittent and internship contracts all exist at once, so the
// eSocial category is the one thing that can decide which of them the tab shows.
TEST_F(AbasColaboradorTest, TheContractTabTakesTheContractOfTheCategory) {
    db.Insert("KPX_EMP_TCOLCON_APRENDIZ", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDINICIOCONTRATO", D(2, 1, 2024)},
                                           {"BDFIMCONTRATO", D(31, 12, 2025)}});
    // The second apprentice contract runs through March 2026 while the first ended on 31/12/2025.
    // Expecting 02/01/2026 proves that the ended one is passed over.
    db.Insert("KPX_EMP_TCOLCON_APRENDIZ", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDINICIOCONTRATO", D(2, 1, 2026)},
                                           {"BDFIMCONTRATO", D(30, 6, 2027)}});
    db.Insert("KPX_EMP_TVERDE_AMARELO", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDCODCONT", 1}, {"BDDATAINI", D(1, 2, 2026)},
                                         {"BDDATAFIM", D(31, 3, 2026)}});
    db.Insert("KPX_EMP_TINTERMITENTE", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDCODCONTTI", 4},
                                        {"BDDATAINISERVTI", D(10, 3, 2026)}, {"BDDATAFIMSERVTI", D(12, 3, 2026)}});
    // An internship without an end date: the tab must give an empty text for the end, not a zero
    // date.
    db.Insert("KPX_EMP_TCOLCON_ESTAGIO", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDDATAEST", D(1, 8, 2025)}});
    struct Caso { int esocial; const char* tipo; const char* inicio; const char* fim; };
    const Caso casos[] = {
        {103, "Contrato Aprendiz", "02/01/2026", "30/06/2027"},
        {107, "Contrato Verde e Amarelo", "01/02/2026", "31/03/2026"},
        {108, "Contrato Verde e Amarelo", "01/02/2026", "31/03/2026"},
        {111, "Contrato Intermitente", "10/03/2026", "12/03/2026"},
        {901, "Contrato Estágio", "01/08/2025", ""},
        {101, "", "", ""},
    };
    for (const auto& caso : casos) {
        // The category row is replaced in each round and the contracts stay. Without the delete,
        // several rows would start at 202001 and the category in force would be ambiguous.
        db.Execute("delete from KPXF_EMP_TCOLCON_FGTSGPS");
        Categorias(202001, 1, caso.esocial);
        const auto paineis = TAbaContrato::Carrega(db.Context(), 1, 1, 202603);
        EXPECT_EQ(paineis.tipoContrato, caso.tipo) << caso.esocial;
        EXPECT_EQ(paineis.inicioContrato, caso.inicio) << caso.esocial;
        EXPECT_EQ(paineis.finalContrato, caso.fim) << caso.esocial;
        // rfind with position 0 can match just at the start, so this is a prefix test: the code
        // and the dash are fixed, the description after them is left free.
        EXPECT_EQ(paineis.categoriaCol.rfind("1 - ", 0), 0u) << paineis.categoriaCol;
        EXPECT_EQ(paineis.categoriaESocial.rfind(std::to_string(caso.esocial) + " - ", 0), 0u) << paineis.categoriaESocial;
    }
}

TEST_F(AbasColaboradorTest, TheContractTabReadsTheCategoriesInForceAtTheCompetence) {
    Categorias(202001, 1, 101);
    // In force from April: competence 202603 still reads category 101, which has no contract
    // panel, and 202604 reads 103 and finds the apprentice contract.
    Categorias(202604, 7, 103);
    db.Insert("KPX_EMP_TCOLCON_APRENDIZ", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDINICIOCONTRATO", D(1, 4, 2026)}});
    EXPECT_EQ(TAbaContrato::Carrega(db.Context(), 1, 1, 202603).tipoContrato, "");
    const auto abril = TAbaContrato::Carrega(db.Context(), 1, 1, 202604);
    EXPECT_EQ(abril.tipoContrato, "Contrato Aprendiz");
    EXPECT_EQ(abril.inicioContrato, "01/04/2026");
    EXPECT_EQ(abril.finalContrato, "");
    EXPECT_EQ(TAbaContrato::Carrega(db.Context(), 1, 2, 202604).categoriaCol, "") << "no such employee";
}

// The reinstatement takes effect on 01/02/2026 and the return on 16/03/2026. From the effect on
// the tab shows the data; the attention mark belongs to the month of the return.
TEST_F(AbasColaboradorTest, TheReinstatementTabMarksTheMonthOfTheReturn) {
    db.Insert("KPX_EMP_TCOL_REINTEGRACAO", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDDTEFEITO", D(1, 2, 2026)},
                                            {"BDDTEFEITORET", D(16, 3, 2026)}, {"BDCODPROCESSO", 12},
                                            {"BDNROPROCESSO", "0001234-56.2025.5.15.0001"}, {"BDLEIANISTIA", 1},
                                            {"BDDESCLEIANISTIA", "Lei 8.878/1994"}});
    struct Caso { int ref; bool atencao; };
    // April still shows the same process and dates as March, but without the mark. The mark is
    // therefore not a sign that a reinstatement exists.
    for (const Caso caso : {Caso{202603, true}, Caso{202604, false}}) {
        const auto p = TAbaReintegracao::Carrega(db.Context(), 1, 1, caso.ref);
        EXPECT_EQ(p.codProcesso, "12");
        EXPECT_EQ(p.nroProcesso, "0001234-56.2025.5.15.0001");
        EXPECT_EQ(p.leiAnistia, "Lei 8.878/1994");
        EXPECT_EQ(p.dtEfeito, "01/02/2026");
        EXPECT_EQ(p.dataReintegracao, "16/03/2026");
        EXPECT_EQ(p.dtEfeitoRet, "16/03/2026");
        EXPECT_EQ(p.atencao, caso.atencao) << caso.ref;
    }
    EXPECT_EQ(TAbaReintegracao::Carrega(db.Context(), 1, 1, 202601).codProcesso, "") << "before its effect";
}

class CreditoTrabalhadorTest : public AbasColaboradorTest {
protected:
    // The base SetUp has to be called by hand because this one overrides it; without the call the
    // loans would belong to an employee that was never inserted.
    void SetUp() override {
        AbasColaboradorTest::SetUp();
        Emprestimo(1, "CT-778", "Banco Azul", "TRUE", D(15, 1, 2026));
        Emprestimo(2, "CP-12", "Banco Verde", "FALSE", D(10, 2, 2026));
        Parcela(1, 202603, 3, "450", "450", "600", "35% da base");
        // An instalment not yet calculated: deduction, maximum and description are stored as null,
        // not as zero.
        Parcela(1, 202604, 4, "450", nullptr, nullptr, nullptr);
        Parcela(2, 202603, 2, "200", "120", "600", "35% da base");
    }
    // The starting month is taken from the starting date, 15/01/2026 giving 202601, so the two
    // columns cannot disagree.
    void Emprestimo(int codigo, const char* contrato, const char* banco, const char* consignado, TDateTime_VEK inicio) {
        db.Insert("KPX_EMP_TPARCELAMENTOS", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDCODPARC", codigo},
                                             {"BDCONTRATOPAR", contrato}, {"BDNOMBAN", banco}, {"BDECONSIGNADO", consignado},
                                             {"BDDATAINI", inicio}, {"BDREFINIPAR", inicio.GetAnoMes()}});
    }
    // A null pointer for desconto, maximo or descricao becomes a database null. Valor has no such
    // guard and must be given.
    void Parcela(int codigo, int ref, int numero, const char* valor, const char* desconto, const char* maximo,
                 const char* descricao) {
        db.Insert("KPX_EMP_TPARCELAMENTOS_ITENS",
                  {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDCODPARC", codigo}, {"BDREFPI", ref}, {"BDPARCELAPI", numero},
                   {"BDVALORPI", Money(valor)}, {"BDVALORDESC", desconto ? DbValue(Money(desconto)) : DbValue()},
                   {"BDMAXIMOPAR", maximo ? DbValue(Money(maximo)) : DbValue()},
                   {"BDDESCCALCPAR", descricao ? DbValue(descricao) : DbValue()}});
    }
};

// A stored calculation lists both loans of March, also CP-12, which is not consigned; the filter
// on worker credit belongs to AposCalculo.
TEST_F(CreditoTrabalhadorTest, AStoredCalculationShowsItsInstalmentsWithTheTotal) {
    TInfoParcelamentoCalculo info;
    // An item left from an earlier use of the object. The count of 2 below shows that loading
    // starts by emptying the list.
    info.Add("sobra de outro cálculo");
    TParcelasCreditoTrabalhador::DoCalculoGravado(db.Context(), 1, 1, 202603, info);
    ASSERT_EQ(info.Count(), 2);
    // The key joins starting date, starting month, competence, loan code and instalment number:
    // loan 1 began on 15/01/2026 and is at instalment 3 in 202603.
    EXPECT_EQ(info.GetItem(0), "20260115.202601.202603.1.3");
    EXPECT_EQ(info.GetItem(1), "20260210.202602.202603.2.2");
    const auto aba = TAbaCreditoTrabalhador::Carrega(info);
    // Columns are contract, bank, instalment and deducted amount. The last row adds them up:
    // 450,00 + 200,00 = 650,00 and 450,00 + 120,00 = 570,00.
    const std::vector<std::vector<std::string>> linhas{{"CT-778", "Banco Azul", "450,00", "450,00"},
                                                       {"CP-12", "Banco Verde", "200,00", "120,00"},
                                                       {"TOTAL", "", "650,00", "570,00"}};
    EXPECT_EQ(aba.grade.linhas, linhas);
    EXPECT_EQ(aba.grade.larguras, (std::vector<int>{150, 300, 110, 110}));
    // Both instalments carry a maximum of 600,00 and the tab shows 600,00: the limit is not added
    // up like the amounts.
    EXPECT_EQ(aba.parcelaMaxima, "600,00");
    EXPECT_EQ(aba.dicaParcelaMaxima, "35% da base");
}

TEST_F(CreditoTrabalhadorTest, AfterARunOnlyTheWorkerCreditOfTheCompetenceIsListed) {
    TKPX_EMP_TPARCELAMENTOSMGR parcelas(db.Context(), nullptr, false);
    // The query has no condition on competence or kind of loan, so it also returns loan 2 and
    // April's instalment. Leaving them out is the work of AposCalculo.
    parcelas.CommandText("select P.*, I.* from KPX_EMP_TPARCELAMENTOS P join KPX_EMP_TPARCELAMENTOS_ITENS I"
                         " on I.BDCODEMP = P.BDCODEMP and I.BDCODCOL = P.BDCODCOL and I.BDCODPARC = P.BDCODPARC"
                         " order by I.BDREFPI, P.BDCODPARC",
                         CommandMode::Open);
    // The month's consigned deduction of 400,00 pays 400,00 of the 450,00 instalment: 50,00 stay owed.
    TInfoParcelamentoCalculo info;
    // The amount passed in replaces the stored deduction: the row says 450,00 and the item must
    // say 400,00.
    TParcelasCreditoTrabalhador::AposCalculo(parcelas, 202603, Money("400"), info);
    ASSERT_EQ(info.Count(), 1) << "the loan that is not worker credit and April's instalment stay out";
    EXPECT_EQ(info.Parcela(0).FValorDesc, Money("400"));
    EXPECT_EQ(info.Parcela(0).FParcelaPI, 3);
    EXPECT_EQ(info.FMaximoPossivel, Money("600")) << "the largest instalment allowed, as the instalment says";
    const auto aba = TAbaCreditoTrabalhador::Carrega(info);
    EXPECT_EQ(aba.grade.linhas.back(), (std::vector<std::string>{"TOTAL", "", "450,00", "400,00"}));

    // The same open result and the same info serve again, so each call has to read from the first
    // row and replace the previous item. Of 900,00 just 450,00 is taken, the size of the
    // instalment.
    TParcelasCreditoTrabalhador::AposCalculo(parcelas, 202603, Money("900"), info);
    EXPECT_EQ(info.Parcela(0).FValorDesc, Money("450")) << "never more than the instalment";
    TParcelasCreditoTrabalhador::AposCalculo(parcelas, 202603, Currency(), info);
    EXPECT_TRUE(info.Parcela(0).FValorDesc.IsZero()) << "a month that deducted nothing";
}

// No instalment falls in 202605. The total row must not appear on its own, or the grid would no
// longer count as empty.
TEST_F(CreditoTrabalhadorTest, WithoutInstalmentsTheTabIsEmptyWithoutTotal) {
    TInfoParcelamentoCalculo info;
    TParcelasCreditoTrabalhador::DoCalculoGravado(db.Context(), 1, 1, 202605, info);
    const auto aba = TAbaCreditoTrabalhador::Carrega(info);
    EXPECT_TRUE(aba.grade.Vazia());
    EXPECT_EQ(aba.parcelaMaxima, "");
}

// For March the list holds the allocation already in force when the month begins and the one made
// during it. June 2025 was superseded in November, and 02/04/2026 is still to come.
TEST_F(AbasColaboradorTest, TheHistoryListsTheAllocationsOfTheCompetence) {
    db.Insert("TCENTROS", {{"BDCODCENTRO", 5}, {"BDNOME", "Plano"}});
    for (int cc : {1, 2, 3})
        db.Insert("CENTROS_TPCC", {{"BDCODCENTRO", 5}, {"BDCODTPCC", cc}, {"BDCTALON", "1.0" + std::to_string(cc)},
                                   {"BDNOMCTA", "Centro " + std::to_string(cc)}});
    struct Alocacao { TDateTime_VEK data; int cc; };
    for (const auto& a : {Alocacao{D(1, 6, 2025), 1}, Alocacao{D(3, 11, 2025), 2}, Alocacao{D(16, 3, 2026), 3},
                          Alocacao{D(2, 4, 2026), 1}})
        db.Insert("KPXF_EMP_TPREPFN", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDDATAENTRADA", a.data},
                                       {"BDCODCENTRO", 5}, {"BDCODTPCC", a.cc}});
    // The command carries its text and its parameters separately; both must reach the executor, in
    // the order in which they were built.
    const SqlCommand sql = TSqlHistorico::GetSqlHistorico(1, 1, 202603);
    auto executor = TSQLMGR::getSQLMgr_do_Pool(db.Context());
    executor->CommandText(sql.sql, CommandMode::Open, sql.params);
    std::vector<std::string> lidas;
    // The comparison below is of an ordered list, so the query must return the oldest allocation
    // first.
    for (executor->First(); !executor->Eof(); executor->Next())
        lidas.push_back(executor->FN("BDDATAENTRADA").AsDate().ToString() + " " + executor->FN("BDNOMCTA").AsString());
    EXPECT_EQ(lidas, (std::vector<std::string>{"03/11/2025 Centro 2", "16/03/2026 Centro 3"}));
}

}  // namespace
}  // namespace pm
