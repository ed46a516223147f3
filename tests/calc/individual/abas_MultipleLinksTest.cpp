/*
 * Checks the handling of an employee with several links: the warnings given before a calculation
 * is saved, the tab that lists the links, and the procedure that reads their contributions. SetUp
 * gives employee 1 three links that count in March 2026 and two that do not. Verifica looks for
 * the stored calculation of each linked employee and returns warnings plus podeConfirmar, which
 * says whether the save may go on. Carrega builds the grid from the same links. Tests switch a
 * link from missing to calculated by storing a payroll row with Grava.
 */
#include <gtest/gtest.h>

#include "calc/individual/abas/TAbaMultiplosVinculos.h"
#include "calc/individual/abas/TAvisosMultiplosVinculos.h"
#include "platform/dao/TSQLMGR.h"
#include "platform/db/DbContext.h"
#include "platform/staff/contract_Fixture.h"

namespace pm {
namespace {

using test::D;
using test::Money;

// Employee 1 of company 1 (CPF 52998224725) also works as employee 7 of company 2 and as
// employee 3 of company 1, and for an outside payer that reported its contributions.
class MultiplosVinculosTest : public ::testing::Test {
protected:
    // Competences are numbers of year and month, so 202603 is March 2026 and comparing them as
    // integers follows the calendar.
    static constexpr int kRef = 202603;
    void SetUp() override {
        test::InsertCompanyAndEmployee(db, 1, 1, D(2, 1, 2020));
        test::InsertCompanyAndEmployee(db, 1, 3, D(2, 1, 2020));
        test::InsertCompanyAndEmployee(db, 2, 7, D(2, 1, 2020));
        // No condition on purpose: the three employees inserted above become the same person by
        // sharing one CPF.
        db.Execute("update KPX_EMP_TCOLCON set BDCPFCOL = '52998224725'");
        db.Execute("update TEMPRESAS_REF set BDNOMEMP = 'Padaria Dois' where BDCODEMP = 2");
        // Employee 7 is the one given a name here. Employee 3 has none, which is why the tab shows
        // "7 - Ana Souza" but a bare "3".
        db.Insert("KPX_EMP_TCOLCON_CAD", {{"BDCODEMP", 2}, {"BDCODCOL", 7}, {"BDREFCOL", 202001}, {"BDNOMCOL", "Ana Souza"}});
        // Link codes 1 to 3 also fix the order of the tab's rows. The first two point to employees
        // whose payroll is looked up, so their own amounts stay zero; the third carries the
        // amounts the outside payer reported.
        Vinculo(1, 2, 7, nullptr, "0", "0");
        Vinculo(2, 1, 3, nullptr, "0", "0");
        Vinculo(3, 0, 0, "12345678000199", "1500", "120");
        // A link that ended before the competence and one of the 13th salary do not count.
        db.Insert("KPXF_EMP_TCOLCON_MVINC", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDCODMV", 4}, {"BDREFCOL", 202001},
                                             {"BDREFFIM", 202512}, {"BDTIPOCALC", 0}, {"BDCODEMPVINC", 2},
                                             {"BDCODCOLVINC", 8}});
        // The link of the 13th salary, told apart by BDTIPOCALC 1. It points to employee 9 of
        // company 2, and the tests of the 13th expect this link alone.
        db.Insert("KPXF_EMP_TCOLCON_MVINC", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDCODMV", 5}, {"BDREFCOL", 202001},
                                             {"BDREFFIM", 0}, {"BDTIPOCALC", 1}, {"BDCODEMPVINC", 2},
                                             {"BDCODCOLVINC", 9}});
    }
    // Zero for company or employee, or a null cnpj, is stored as a database null, so a link names
    // either an employee or an outside payer. The link starts in 202601, and its end of 0 means
    // that it has none.
    void Vinculo(int codigo, int empresa, int colaborador, const char* cnpj, const char* base, const char* valor) {
        db.Insert("KPXF_EMP_TCOLCON_MVINC",
                  {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDCODMV", codigo}, {"BDREFCOL", 202601}, {"BDREFFIM", 0},
                   {"BDTIPOCALC", 0}, {"BDCNPJRESP", cnpj ? DbValue(cnpj) : DbValue()},
                   {"BDBASEINSSNCOL", Money(base)}, {"BDVALORINSSNCOL", Money(valor)},
                   {"BDCODEMPVINC", empresa ? DbValue(empresa) : DbValue()},
                   {"BDCODCOLVINC", colaborador ? DbValue(colaborador) : DbValue()}});
    }
    // Stores a normal payroll for kRef. Its existence silences the warning of that link, and its
    // base and INSS are what the tab shows.
    void Grava(int empresa, int colaborador, const char* base, const char* inss) {
        db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", empresa}, {"BDCODCOL", colaborador}, {"BDREFFN", kRef},
                                            {"BDBINSSFN", Money(base)}, {"BDINSSFN", Money(inss)}});
    }
    std::vector<std::string> Textos(const TAvisosMultiplosVinculos::TResultado& r) {
        std::vector<std::string> textos;
        for (const auto& aviso : r.avisos) textos.push_back(aviso.texto);
        return textos;
    }
    test::TestDatabase db;
};

// The argument brings its own leading space, since it is glued straight to "do": "do" + "
// colaborador 3 da empresa 1".
std::string NaoGravado(const std::string& vinculo) {
    return "O cálculo da folha normal do" + vinculo +
           " na competência 03/2026 ainda não foi gravado. Conforme está definido no processo de Múltiplo vínculo, "
           "é necessário calcular primeiro a folha anterior.";
}

// Employee 3 of company 1 comes first although its link has code 2, so warnings do not follow the
// link codes. The outside payer has no payroll to wait for and gives no warning.
TEST_F(MultiplosVinculosTest, TwoLinksWithoutCalculationGiveTwoWarningsAndNoConfirmation) {
    const auto r = TAvisosMultiplosVinculos::Verifica(db.Context(), 1, 1, kRef, false);
    EXPECT_EQ(Textos(r), (std::vector<std::string>{NaoGravado(" colaborador 3 da empresa 1"),
                                                   NaoGravado(" colaborador 7 da empresa 2")}));
    EXPECT_FALSE(r.podeConfirmar);
    ASSERT_EQ(r.avisos.size(), 2u);
    // The warning carries the CPF and the competence besides its text, so the caller need not take
    // them out of the message.
    EXPECT_EQ(r.avisos[0].cpf, "52998224725");
    EXPECT_EQ(r.avisos[0].referencia, kRef);
}

// Links are settled one at a time: with one payroll stored the other still blocks the save, and
// confirmation is allowed once both are there.
TEST_F(MultiplosVinculosTest, AStoredLinkNoLongerWarns) {
    Grava(2, 7, "3000", "250");
    const auto r = TAvisosMultiplosVinculos::Verifica(db.Context(), 1, 1, kRef, false);
    EXPECT_EQ(Textos(r), (std::vector<std::string>{NaoGravado(" colaborador 3 da empresa 1")}));
    EXPECT_FALSE(r.podeConfirmar);
    Grava(1, 3, "1000", "75");
    const auto nenhum = TAvisosMultiplosVinculos::Verifica(db.Context(), 1, 1, kRef, false);
    EXPECT_TRUE(nenhum.avisos.empty());
    EXPECT_TRUE(nenhum.podeConfirmar);
}

// The 13th salary asks for the links' 13th of the year first, whatever their months hold.
TEST_F(MultiplosVinculosTest, The13thSalaryWaitsForTheLinksThirteenth) {
    Grava(2, 7, "3000", "250");
    // With tc13Salario the check uses link 5 and passes over links 1 to 3. Employee 7's monthly
    // payroll has no effect, and employee 3, who has none, is not mentioned.
    const auto r = TAvisosMultiplosVinculos::Verifica(db.Context(), 1, 1, 202612, false, TAvisosMultiplosVinculos::tc13Salario);
    EXPECT_EQ(Textos(r), (std::vector<std::string>{
                             "O cálculo da folha de 13º salário do colaborador 9 da empresa 2 na competência 12/2026 ainda "
                             "não foi gravado. Conforme está definido no processo de Múltiplo vínculo, é necessário "
                             "calcular primeiro a folha anterior."}));
    EXPECT_FALSE(r.podeConfirmar);
    // The row in the 13th's own table, for the same employee and 202612, is what clears the
    // warning.
    db.Insert("KPXF_EMP_T13SAL", {{"BDCODEMP", 2}, {"BDCODCOL", 9}, {"BDREF13", 202612}, {"BDANO13", 2026}});
    const auto gravado =
        TAvisosMultiplosVinculos::Verifica(db.Context(), 1, 1, 202612, false, TAvisosMultiplosVinculos::tc13Salario);
    EXPECT_TRUE(gravado.avisos.empty());
    EXPECT_TRUE(gravado.podeConfirmar);
}

// Neither link is calculated, just as in the first test, but the last argument says this is a
// termination. Each link then yields the notice about the inverted order, and the save stays
// possible.
TEST_F(MultiplosVinculosTest, ATerminationReversesTheOrderAndMayConfirm) {
    const auto r = TAvisosMultiplosVinculos::Verifica(db.Context(), 1, 1, kRef, true);
    const std::string invertida = "Em função do cálculo da rescisão, a ordem para cálculo dos Múltiplos vínculos será invertida.";
    EXPECT_EQ(Textos(r), (std::vector<std::string>{invertida, invertida}));
    EXPECT_TRUE(r.podeConfirmar);
}

TEST_F(MultiplosVinculosTest, AChangedOrganisationAsksToOrganiseAgain) {
    // Both payrolls are stored first, so the sole warning left can come from the organisation.
    Grava(2, 7, "3000", "250");
    Grava(1, 3, "1000", "75");
    // The organisation keeps the CPF with its mask while the employee's has bare digits. The two
    // must still match, and the warning repeats the masked form.
    db.Insert("KPXF_MVAUT", {{"BDCPF", "529.982.247-25"}, {"BDCODMVAUT", 1}, {"BDREFINI", 202601}, {"BDREFFIM", 0},
                             {"BDMODIFICADO", "TRUE"}});
    const auto r = TAvisosMultiplosVinculos::Verifica(db.Context(), 1, 1, kRef, false);
    EXPECT_EQ(Textos(r), (std::vector<std::string>{"Os múltiplos vínculos do CPF 529.982.247-25 foram alterados. "
                                                   "Organize novamente para o sistema corrigir os lançamentos."}));
    EXPECT_TRUE(r.podeConfirmar) << "the warning does not stop the save";
    ASSERT_EQ(r.avisos.size(), 1u);
    EXPECT_EQ(r.avisos[0].cpf, "529.982.247-25") << "the item opens the organiser of that CPF";
    // The two updates silence the warning in different ways: first the flag is cleared, then it is
    // set again on an organisation whose end, 202602, lies before 202603.
    db.Execute("update KPXF_MVAUT set BDMODIFICADO = 'FALSE'");
    EXPECT_TRUE(TAvisosMultiplosVinculos::Verifica(db.Context(), 1, 1, kRef, false).avisos.empty());
    db.Execute("update KPXF_MVAUT set BDMODIFICADO = 'TRUE', BDREFFIM = 202602");
    EXPECT_TRUE(TAvisosMultiplosVinculos::Verifica(db.Context(), 1, 1, kRef, false).avisos.empty())
        << "an organisation that ended before the competence";
}

TEST_F(MultiplosVinculosTest, TheTabListsEachLinkWithWhatItContributed) {
    Grava(2, 7, "3000", "250");
    const auto grade = TAbaMultiplosVinculos::Carrega(db.Context(), 1, 1, kRef);
    EXPECT_EQ(grade.titulos, (std::vector<std::string>{"Empresa", "Colaborador", "Base INSS", "Valor INSS"}));
    EXPECT_EQ(grade.larguras, (std::vector<int>{400, 200, 110, 110}));
    // The amounts have three origins: the stored payroll of employee 7, zeros for employee 3 who
    // has no payroll yet, and the link row itself for the outside payer. The rows follow the link
    // codes, unlike the warnings.
    const std::vector<std::vector<std::string>> esperadas{
        {"2 - Padaria Dois", "7 - Ana Souza", "3.000,00", "250,00"},
        {"1 - Empresa de teste", "3", "0,00", "0,00"},
        {"0 - 12345678000199", "0", "1.500,00", "120,00"},
    };
    EXPECT_EQ(grade.linhas, esperadas);
}

TEST_F(MultiplosVinculosTest, TheProcedureReadsThe13thOfTheLinksOfThe13th) {
    // Employee 9 is inserted just for this test; in the others the link alone names that employee.
    test::InsertCompanyAndEmployee(db, 2, 9, D(2, 1, 2020));
    db.Insert("KPXF_EMP_T13SAL", {{"BDCODEMP", 2}, {"BDCODCOL", 9}, {"BDREF13", 202612}, {"BDBINSS13", Money("2500")},
                                  {"BDINSS13", Money("201,50")}});
    auto sql = TSQLMGR::getSQLMgr_do_Pool(db.Context());
    // The final argument 1 asks for the 13th. The amounts stored as BDBINSS13 and BDINSS13 come
    // back under the payroll's column names, so a caller reads both kinds of calculation alike.
    sql->CommandText("select * from SP_KPX_CONS_NOVO_MV(?, ?, ?, 1)", CommandMode::Open, {1, 1, 202612});
    ASSERT_EQ(sql->RecordCount(), 1) << "only the link of the 13th salary";
    EXPECT_EQ(sql->FN("BDCODCOL").AsInteger(), 9);
    EXPECT_EQ(sql->FN("BDBINSSFN").AsCurrency(), Money("2500"));
    EXPECT_EQ(sql->FN("BDINSSFN").AsCurrency(), Money("201,50"));
}

// Outside payers are kept as the entry screens show them: a CNPJ with its mask, a process number
// of 25 characters; the tab names them whole.
TEST_F(MultiplosVinculosTest, TheTabNamesAnOutsidePayerByItsWholeDocument) {
    Grava(2, 7, "3000", "250");
    Grava(1, 3, "1000", "75");
    db.Execute("update KPXF_EMP_TCOLCON_MVINC set BDCNPJRESP = '12.345.678/0001-99' where BDCODMV = 3");
    // Link 6 is a second outside payer, identified by a process number instead of a CNPJ. Its
    // higher code puts it in the last row.
    Vinculo(6, 0, 0, "1234567-89.2026.1.23.4567", "500", "40");
    const auto grade = TAbaMultiplosVinculos::Carrega(db.Context(), 1, 1, kRef);
    ASSERT_EQ(grade.linhas.size(), 4u);
    EXPECT_EQ(grade.linhas[2][0], "0 - 12.345.678/0001-99");
    EXPECT_EQ(grade.linhas[3][0], "0 - 1234567-89.2026.1.23.4567");
    EXPECT_EQ(grade.linhas[3][2], "500,00");
}

TEST_F(MultiplosVinculosTest, WithoutLinksOrEmployeeTheGridKeepsOneEmptyRow) {
    // 0 stands for no employee chosen. Employee 3 is the target of a link but owns none, so links
    // are followed from their owner and not backwards.
    for (int colaborador : {0, 3}) {
        const auto grade = TAbaMultiplosVinculos::Carrega(db.Context(), 1, colaborador, kRef);
        // Vazia is true although linhas holds a row of four blank cells, so the size of linhas
        // does not tell whether the grid has data.
        EXPECT_TRUE(grade.Vazia()) << colaborador;
        EXPECT_EQ(grade.linhas, (std::vector<std::vector<std::string>>{{"", "", "", ""}})) << colaborador;
    }
}

}  // namespace
}  // namespace pm
