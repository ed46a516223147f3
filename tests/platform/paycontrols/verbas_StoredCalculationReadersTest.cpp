/*
 * Checks the classes that read back calculations already stored: normal payrolls with their items
 * and details, the 13th salary and its advances, complementary payrolls, and income tax records.
 * Each test writes rows straight into the tables, without running a calculation, and then asks a
 * reader for an employee and a month. Months are integers such as 202603, so they sort and compare
 * as dates do. The Select methods tested here return whether they found rows and leave those rows
 * ready for First/Next and the getters. Most tests add rows that differ in one key part and must
 * stay out of the result.
 */
#include <gtest/gtest.h>

#include "calculo_Fixture.h"
#include "platform/paycontrols/verbas/T13SalarioMGR.h"
#include "platform/paycontrols/verbas/TAd13SalarioMGR.h"
#include "platform/paycontrols/verbas/TFichaIRRFMGR.h"
#include "platform/paycontrols/verbas/TFolhaComplementarMGR.h"
#include "platform/paycontrols/verbas/TFolhaNormalMGR.h"
#include "platform/paycontrols/verbas/THist_FolhaDetalheMGR.h"
#include "platform/paycontrols/verbas/TRH_EMP_TFOLHACOMPMGR.h"
#include "platform/paycontrols/verbas/TVerbaFNMGR.h"

namespace pm {
namespace {

using test::M;

class LeitoresCalculoGravado : public ::testing::Test, public test::FolhaNormalFixture {
protected:
    static constexpr int E = kEmpresa;
    // Takes day, month, year, the reverse of FromYmd, so dates in the tests read as they do in the
    // texts the readers produce.
    static TDateTime_VEK D(int d, int m, int a) { return TDateTime_VEK::FromYmd(a, m, d); }
    DbContext& Ctx() { return db.Context(); }
};

TEST_F(LeitoresCalculoGravado, OnlyACalculationTheAutomatedRunStoredIsAutomatic) {
    db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", E}, {"BDCODCOL", 1}, {"BDREFFN", 202603}, {"BDFOLHAAUTOMATICA", "TRUE"}});
    // The flag column is left out, so this row takes the default of the table, which must read as
    // not automatic.
    db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", E}, {"BDCODCOL", 2}, {"BDREFFN", 202603}});
    TFolhaNormalMGR folha(Ctx(), nullptr, true);
    EXPECT_TRUE(folha.IsFolhaAutomaticaNoMes(E, 1, 202603));
    EXPECT_FALSE(folha.IsFolhaAutomaticaNoMes(E, 2, 202603)) << "stored by hand: the column's default";
    // False also means that no payroll is stored, so a caller who must tell that from a manual one
    // needs TemFolhaNoMes as well, as the last check does for employee 2.
    EXPECT_FALSE(folha.IsFolhaAutomaticaNoMes(E, 1, 202604)) << "nothing stored in April";
    EXPECT_TRUE(folha.TemFolhaNoMes(E, 2, 202603));
}

TEST_F(LeitoresCalculoGravado, TheGridGetsTheVerbasInPrintOrderWithTheirNames) {
    // Headers go in first for both employees, because the item rows refer to them.
    for (int colaborador : {1, 2})
        db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", E}, {"BDCODCOL", colaborador}, {"BDREFFN", 202603}});
    // The codes are inserted in an order other than the expected one, which puts the deduction,
    // INSS, last. Insertion order would therefore fail the comparison.
    for (int codigo : {test::verba::kInss, test::verba::kSalario, test::verba::kFgts})
        db.Insert("KPXF_EMP_TVERBAFN", {{"BDCODEMP", E}, {"BDCODCOL", 1}, {"BDREFFN", 202603}, {"BDCODVER", codigo},
                                        {"BDVALVFN", M("10")}});
    // This item belongs to employee 2 and would appear as an extra line if the employee were
    // missing from the selection.
    db.Insert("KPXF_EMP_TVERBAFN", {{"BDCODEMP", E}, {"BDCODCOL", 2}, {"BDREFFN", 202603}, {"BDCODVER", 1}});
    TVerbaFNMGR verbas(Ctx(), nullptr, true);
    ASSERT_TRUE(verbas.Select_Verbas_CalcInd(E, 1, 202603));
    std::vector<std::pair<int, std::string>> lidas;
    // The inserted rows carry no description, so the names read here have to come from the pay
    // item register.
    for (verbas.First(); !verbas.Eof(); verbas.Next()) lidas.emplace_back(verbas.GetCODVER(), verbas.GetDESCVER());
    const std::vector<std::pair<int, std::string>> esperadas{
        {test::verba::kSalario, "Salário mensal"}, {test::verba::kFgts, "FGTS do mês"}, {test::verba::kInss, "INSS"}};
    EXPECT_EQ(lidas, esperadas);
    EXPECT_FALSE(verbas.Select_Verbas_CalcInd(E, 1, 202604));
}

TEST_F(LeitoresCalculoGravado, TheDetailFollowsTheVerbaThenTheEngineOrder) {
    struct Linha { int colaborador, verba, ordem; const char* texto; };
    // The rows are shuffled so that each sort key matters. Item 1 comes first although its order,
    // 2, is the highest, and item 300 then gives base (0) before faixa 1 (1), although they were
    // inserted the other way round.
    const Linha linhas[] = {{1, 300, 1, "faixa 1"}, {1, 1, 2, "30 dias"}, {1, 300, 0, "base"}, {2, 1, 0, "outro"}};
    for (int colaborador : {1, 2}) {
        db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", E}, {"BDCODCOL", colaborador}, {"BDREFFN", 202603}});
        for (int codigo : {1, 300})
            db.Insert("KPXF_EMP_TVERBAFN",
                      {{"BDCODEMP", E}, {"BDCODCOL", colaborador}, {"BDREFFN", 202603}, {"BDCODVER", codigo}});
    }
    for (const auto& l : linhas)
        db.Insert("KPXF_EMP_TVERBAFN_DET", {{"BDCODEMP", E}, {"BDCODCOL", l.colaborador}, {"BDREFFN", 202603},
                                            {"BDCODVER", l.verba}, {"BDORDEMDETALHE", l.ordem}, {"BDDETALHEFND", l.texto}});
    THist_FolhaDetalheMGR detalhe(Ctx(), nullptr, false);
    ASSERT_TRUE(detalhe.Select_ProcessoCalculo(E, 1, 202603));
    std::vector<std::string> textos;
    for (detalhe.First(); !detalhe.Eof(); detalhe.Next()) textos.push_back(detalhe.GetDETALHEFND());
    EXPECT_EQ(textos, (std::vector<std::string>{"30 dias", "base", "faixa 1"}));
    // Employee 3 has no payroll at all, and the answer is a plain false, not an error.
    EXPECT_FALSE(detalhe.Select_ProcessoCalculo(E, 3, 202603));
}

TEST_F(LeitoresCalculoGravado, The13thPaidInTheMonthIsTheOneWhosePaymentFallsInIt) {
    // A termination's 13th paid in March 2026, December 2025's, and a 2026 one without a date
    // (December's own month).
    db.Insert("KPXF_EMP_T13SAL", {{"BDCODEMP", E}, {"BDCODCOL", 1}, {"BDREF13", 202612}, {"BDDATAPGTO13", D(20, 3, 2026)},
                                  {"BDBINSS13", M("812,50")}, {"BDBIRRF13", M("750,10")}, {"BDFGTS13", M("65,00")}});
    db.Insert("KPXF_EMP_T13SAL", {{"BDCODEMP", E}, {"BDCODCOL", 1}, {"BDREF13", 202512}, {"BDDATAPGTO13", D(19, 12, 2025)},
                                  {"BDFGTS13", M("120,00")}});
    db.Insert("KPXF_EMP_T13SAL", {{"BDCODEMP", E}, {"BDCODCOL", 2}, {"BDREF13", 202512}, {"BDFGTS13", M("99,99")}});
    T13SalarioMGR t13(Ctx(), nullptr, false);
    // The row is found under March because of its payment date, 20/03/2026, although its own
    // reference is 202612.
    ASSERT_TRUE(t13.Select_CalculoIndividualFolhaNormal(E, 1, 202603));
    EXPECT_EQ(t13.RecordCount(), 1);
    EXPECT_EQ(t13.GetBASEINSS13(), M("812,50"));
    EXPECT_EQ(t13.GetBASEIR13(), M("750,10"));
    EXPECT_EQ(t13.GetFGTS13(), M("65,00"));
    EXPECT_FALSE(t13.Select_CalculoIndividualFolhaNormal(E, 1, 202604));
    // With no payment date, the reference 202512 itself serves as the month of payment.
    EXPECT_TRUE(t13.Select_CalculoIndividualFolhaNormal(E, 2, 202512)) << "no date: paid in December";

    // The caller's filter chooses the employees and the second argument the year. For employee 1,
    // 2025 leaves out the 202612 row; without the employee in the filter, the 202512 row of
    // employee 2 joins in, giving two.
    ASSERT_TRUE(t13.SelectCalculo_Ano(Filter().Where("BDCODEMP", E).Where("BDCODCOL", 1), 2025));
    EXPECT_EQ(t13.RecordCount(), 1);
    EXPECT_EQ(t13.GetFGTS13(), M("120,00"));
    ASSERT_TRUE(t13.SelectCalculo_Ano(Filter().Where("BDCODEMP", E), 2025));
    EXPECT_EQ(t13.RecordCount(), 2) << "the whole company's";
}

TEST_F(LeitoresCalculoGravado, AdvancesOfThe13thByTheMonthTheyWerePaidIn) {
    struct Adiantamento { int ref; TDateTime_VEK pago; const char* fgts; };
    // Seen from March, the three rows are one paid in the month before, one without a date that
    // counts by its reference 202603, and one from January that is too old in either mode.
    const Adiantamento adiantamentos[] = {{202602, D(27, 2, 2026), "40,00"}, {202603, TDateTime_VEK(), "41,00"},
                                          {202601, D(30, 1, 2026), "42,00"}};
    // An empty date is stored as null rather than as a date value, since a null is what makes the
    // reader fall back on the reference.
    for (const auto& a : adiantamentos)
        db.Insert("KPXF_EMP_TA13SAL", {{"BDCODEMP", E}, {"BDCODCOL", 1}, {"BDREFA13", a.ref},
                                       {"BDDATAPGTOA13", a.pago.IsEmpty() ? DbValue() : DbValue(a.pago)},
                                       {"BDFGTSA13", M(a.fgts)}});
    TAd13SalarioMGR ad13(Ctx(), nullptr, false);
    // The last argument adds the month before the one asked. The type read from each row tells the
    // two months apart, and the earlier month comes first.
    ASSERT_TRUE(ad13.Select_Calculo_FolhaNormal(E, 1, 202603, true));
    std::vector<std::pair<int, Currency>> lidos;
    for (ad13.First(); !ad13.Eof(); ad13.Next()) lidos.emplace_back(ad13.GetTIPO(), ad13.GetFGTS());
    EXPECT_EQ(lidos, (std::vector<std::pair<int, Currency>>{{TAd13SalarioMGR::kPagoNoMesAnterior, M("40,00")},
                                                            {TAd13SalarioMGR::kPagoNoMes, M("41,00")}}));
    ASSERT_TRUE(ad13.Select_Calculo_FolhaNormal(E, 1, 202603, false));
    EXPECT_EQ(ad13.RecordCount(), 1) << "without the previous month only March's";
    EXPECT_EQ(ad13.GetTIPO(), TAd13SalarioMGR::kPagoNoMes);
    // Neither May nor April has an advance, so even the wider search finds nothing.
    EXPECT_FALSE(ad13.Select_Calculo_FolhaNormal(E, 1, 202605, true));
}

TEST_F(LeitoresCalculoGravado, ComplementaryPayrollsAreListedOnePerLine) {
    TFolhaComplementarMGR comp(Ctx(), nullptr, false);
    const Filter empresa = Filter().Where("BDCODEMP", E);
    // An empty text is the answer for no payroll, so a caller can test it before showing a
    // message.
    EXPECT_EQ(comp.TemFolhaComplementar(empresa, Filter().Where("BDCODCOL", 5), 202603), "") << "none stored";
    db.Insert("KPXF_EMP_TFOLHACOMP", {{"BDCODEMP", E}, {"BDCODCOL", 5}, {"BDREFFN", 202603}, {"BDREFFC", 20260420},
                                      {"BDDATAPAGFC", D(20, 4, 2026)}});
    // This row has no payment date, so the 10/04/2026 expected below can come only from its
    // reference: 20260410 is year 2026, month 04, day 10. It is inserted after the payment of the
    // 20th but listed before it.
    db.Insert("KPXF_EMP_TFOLHACOMP", {{"BDCODEMP", E}, {"BDCODCOL", 5}, {"BDREFFN", 202603}, {"BDREFFC", 20260410}});
    db.Insert("KPXF_EMP_TFOLHACOMP", {{"BDCODEMP", E}, {"BDCODCOL", 6}, {"BDREFFN", 202603}, {"BDREFFC", 20260410}});
    db.Insert("KPXF_EMP_TFOLHACOMP", {{"BDCODEMP", E}, {"BDCODCOL", 5}, {"BDREFFN", 202602}, {"BDREFFC", 20260310}});
    // Lines are joined by a line break with none after the last. The 202602 payroll of the same
    // employee stays out because its month differs.
    EXPECT_EQ(comp.TemFolhaComplementar(empresa, Filter().Where("BDCODCOL", 5), 202603),
              "Empresa 1, colaborador 5: pagamento em 10/04/2026\nEmpresa 1, colaborador 5: pagamento em 20/04/2026");
    // Employee 7 has no complementary payroll and adds no line, not even an empty one.
    EXPECT_EQ(comp.TemFolhaComplementar(empresa, Filter().WhereIn("BDCODCOL", {6, 7}), 202603),
              "Empresa 1, colaborador 6: pagamento em 10/04/2026");
    EXPECT_EQ(comp.TemFolhaComplementar(Filter().Where("BDCODEMP", 2), Filter().Where("BDCODCOL", 5), 202603), "");
}

TEST_F(LeitoresCalculoGravado, TheBasesConsultListsTheOtherTaxesOfThePaymentMonth) {
    struct Linha { int codigo, tipo, ref, refIr; const char* ir; };
    // Rows 1 and 4 share both months and differ in type, so leaving out this payroll must depend
    // on the type as well as the month. Row 3 is dropped for its tax month, 202603.
    const Linha linhas[] = {{1, TFichaIRRFMGR::kFolhaNormal, 202603, 202604, "100,00"},  // this payroll
                            {2, 6, 202604, 202604, "55,00"},                               // April's vacation
                            {3, TFichaIRRFMGR::kFolhaNormal, 202602, 202603, "90,00"},   // another month
                            {4, 8, 202603, 202604, "12,00"}};                              // complementary
    // The code is also used as the day of the date, so ordering by code and ordering by date give
    // the same list.
    for (const auto& l : linhas)
        db.Insert("KPXF_EMP_TFICHAIRRF", {{"BDCODEMP", E}, {"BDCODCOL", 1}, {"BDCODFIR", l.codigo}, {"BDTIPOCALCFIR", l.tipo},
                                          {"BDREFFIR", l.ref}, {"BDREFIRFIR", l.refIr},
                                          {"BDDATAFIR", D(l.codigo, 4, 2026)}, {"BDVALIRFIR", M(l.ir)}});
    TFichaIRRFMGR ficha(Ctx(), nullptr, false);
    // The tax month comes first and the payroll's own month second. Both are plain integers, so a
    // swap would compile and select by the wrong month.
    ASSERT_TRUE(ficha.Select_ConsultaBases(E, 1, 202604, 202603));
    std::vector<Currency> ir;
    for (ficha.First(); !ficha.Eof(); ficha.Next()) ir.push_back(ficha.GetVALIRFIR());
    EXPECT_EQ(ir, (std::vector<Currency>{M("55,00"), M("12,00")}));
}

// An indication that the normal payroll of 05/2026 pays the complements of 01/2026 to 03/2026:
// a competence asked that it covers would be paid twice, whether the range asked lies inside it
// or only shares a month with it.
TEST_F(LeitoresCalculoGravado, AComplementIndicatedAsPaidInANormalPayrollIsFoundByAnyCompetenceItCovers) {
    db.Insert("RH_EMP_TFOLHACOMP", {{"BDCODEMP", E}, {"BDCODCOL", 1}, {"BDREFINI", 202601}, {"BDREFFIM", 202603},
                                    {"BDREFPAGFN", 202605}});
    struct Caso {
        int colaborador, ini, fim, pagamento;
        bool indicado;
    };
    // Two ranges share a month when each starts no later than the other ends. Against 202601 to
    // 202603, the range 202603 to 202606 passes, since 202603 <= 202603 and 202601 <= 202606;
    // 202604 to 202606 fails, since 202604 > 202603. The employee and the paying month must also
    // be equal.
    const Caso casos[] = {
        {1, 202602, 202602, 202605, true},   // one competence inside
        {1, 202601, 202601, 202605, true},   // its first month
        {1, 202603, 202603, 202605, true},   // its last month
        {1, 202604, 202604, 202605, false},  // after it
        {1, 202512, 202512, 202605, false},  // before it
        {1, 202603, 202606, 202605, true},   // a range sharing March
        {1, 202604, 202606, 202605, false},  // a range past it
        {1, 202602, 202602, 202604, false},  // paid in another month's normal payroll
        {2, 202602, 202602, 202605, false},  // another employee
    };
    TRH_EMP_TFOLHACOMPMGR indicacoes(Ctx(), nullptr, false);
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.ini) + "-" + std::to_string(c.fim) + " paid " + std::to_string(c.pagamento));
        // EXPECT lets the remaining cases run after a failure, and the trace above names the range
        // and paying month that failed.
        EXPECT_EQ(indicacoes.SearchProcessoCalculo(E, c.colaborador, c.ini, c.fim, c.pagamento), c.indicado);
    }
}

}  // namespace
}  // namespace pm
