/*
 * Exercises the tree consults of stored payroll calculations: intermittent calls, self-employed
 * services, loose payrolls and complementary intermittent payrolls. The fixtures write headers and
 * verbas straight into the test database, so the expected figures follow from the inserted rows
 * and not from running a calculation. A test then opens a consult by class name, or through the
 * button of a calculation form, walks the tree by the beginnings of the node labels, and compares
 * child labels, grid rows and totals. Rows go in before the consult is opened, and a node has to
 * be selected before its children, grid and totals are read. The second fixture extends the first,
 * so it shares the same company and verbas.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "ConsultaCalculosTest.h"
#include "calc/individual/CalculoIndividualUnits.h"
#include "support/FormDriver.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TGrid_Padrao_VEK.h"

namespace pm {
namespace local_records_ConsultaCalculosChamadosTest {
namespace {

using ::testing::ElementsAre;

// Amounts are written with a decimal comma: "182,60" is one hundred and eighty-two and sixty
// cents, and "2,5" is shown by the grid as 2,50. The same helper builds the references in hours,
// since those columns are filled with Currency too.
Currency Dinheiro(const char* texto) { return Currency::Parse(texto); }
// The year is fixed at 2026 and the month defaults to March, the competence most tests open on, so
// Dia(10) is 10/03/2026 and Dia(15, 2) is 15/02/2026.
TDateTime_VEK Dia(int d, int m = 3) { return TDateTime_VEK::FromYmd(2026, m, d); }

// The consults of the kinds with several calculations in a competence: the intermittent calls of
// an employee and the services of a self-employed contributor, stored as their calculations
// store them.
class ConsultaCalculosChamadosTest : public test::ConsultaCalculosTest {
protected:
    // Sets up what the tests share: company 1, whose employees 1 and 2 they use, and three verbas.
    // Type 0 verbas are expected in the earnings column of the grid and type 1 in the deductions
    // column, so changing a type here moves amounts between columns and totals.
    ConsultaCalculosChamadosTest() {
        Empresa(1, 2);
        const std::tuple<int, const char*, int> verbas[] = {
            {9001, "Horas da convocação", 0}, {9002, "INSS da convocação", 1}, {9003, "Férias proporcionais", 0}};
        // The class is built from the last digit of the code, so 9001 becomes "9.901.0" and 9003
        // becomes "9.903.0". Each verba gets a distinct class only while the last digits differ.
        for (const auto& [codigo, descricao, tipo] : verbas)
            db.Insert("KPX_BASE_TVERBAS", {{"BDCODVER", codigo}, {"BDDESCVER", descricao}, {"BDCLAVER", "9.90" + std::to_string(codigo % 10) + ".0"},
                                           {"BDTIPOCODVER", tipo}, {"BDIRVER", 1}, {"BDINSSVER", tipo == 0 ? 1 : 0}});
    }

    // A call of the competence 03/2026: its contract, its header with the bases and its verbas.
    void Chamado(int contrato, int inicio, int fim, int pagamento, const char* valor, const char* horas, const char* inss,
                 const char* fgts, int verbaProvento = 9001) {
        // The service dates live on the contract and the payment date on the payroll header below,
        // and the label of a call shows all three. Both rows must carry the same company, employee
        // and contract number.
        db.Insert("KPX_EMP_TINTERMITENTE", {{"BDCODEMP", 1}, {"BDCODCOL", 2}, {"BDCODCONTTI", contrato},
                                            {"BDDATAINISERVTI", Dia(inicio)}, {"BDDATAFIMSERVTI", Dia(fim)}});
        // One amount serves as both the INSS and the FGTS base and is also the value of the
        // earning verba below, so header and verbas agree. The base salary is 3.000,00 on every
        // call, which lets a test see whether it is wrongly added up. IRRF is stored as an
        // explicit zero.
        db.Insert("KPXF_EMP_TFOLHAINT", {{"BDCODEMP", 1}, {"BDCODCOL", 2}, {"BDCODCONTTI", contrato}, {"BDREFFN", 202603},
                                         {"BDDATAPGTOFN", Dia(pagamento)}, {"BDSALBASEFN", Dinheiro("3000")},
                                         {"BDBINSSFN", Dinheiro(valor)}, {"BDINSSFN", Dinheiro(inss)},
                                         {"BDBFGTSFN", Dinheiro(valor)}, {"BDFGTSFN", Dinheiro(fgts)},
                                         {"BDIRRFFN", Dinheiro("0")}});
        // Captures the contract by reference, so both verbas land under the call being inserted.
        // The two calls below store one earning and the INSS deduction, the latter with reference
        // 0.
        const auto verba = [&](int codigo, const char* ref, const char* v) {
            db.Insert("KPXF_EMP_TVERBAINT", {{"BDCODEMP", 1}, {"BDCODCOL", 2}, {"BDCODCONTTI", contrato}, {"BDREFFN", 202603},
                                             {"BDCODVER", codigo}, {"BDREFVFN", Dinheiro(ref)}, {"BDVALVFN", Dinheiro(v)}});
        };
        verba(verbaProvento, horas, valor);
        verba(9002, "0", inss);
    }

    // The consult receives its opening values by position: company, employee, competence. The
    // competence goes in as year and month, 202603 for 03/2026, and the edit is switched to the
    // competence type before that value is set.
    TListaObj Lista(const char* empresa, const char* colaborador, int competencia) {
        auto* e = Create<TEdit_Codigo_Search_VEK>(app.get());
        auto* c = Create<TEdit_Codigo_Search_VEK>(app.get());
        auto* r = Create<TEdit_Date_Padrao_VEK>(app.get());
        e->SetText(empresa);
        c->SetText(colaborador);
        r->SetTipo(TTipoData::tdCompetencia);
        r->SetData_AnoMesBD(competencia);
        return TListaObj{e, c, r};
    }
};

// Two calls and the termination of 03/2026, by hand from the 2026 INSS table on the month's
// accumulated base: 1.200,00 x 7,5% = 90,00; 3.200,00 x 12% - 111,40 = 272,60 (the second call
// 182,60); 3.700,00 x 12% - 111,40 = 332,60 (the termination 60,00). FGTS 8% of each; no IRRF,
// the 2026 reduction exempts a taxable income up to 5.000,00.
TEST_F(ConsultaCalculosChamadosTest, TheIntermittentCompetenceAddsItsCallsUpAndEachCallShowsItsOwn) {
    Chamado(1, 2, 6, 10, "1200", "40", "90", "96");
    Chamado(2, 16, 20, 25, "2000", "64", "182,60", "160");
    // Contract 999999 is the one the tree labels "(Rescisão)" instead of showing its number. It
    // uses verba 9003, so its 500,00 gets a row of its own instead of merging with the hours of
    // the two calls.
    Chamado(999999, 30, 31, 31, "500", "2,5", "60", "40", 9003);
    auto& consulta = AbreConsulta("TfrConsultaCalculosIntermitenteTreeview", Lista("1", "2", 202603));
    EXPECT_EQ(consulta.Caption(), "Consulta cálculos intermitentes");
    EXPECT_EQ(Raizes(consulta), std::vector<std::string>{"1 - Empresa 1"});
    // A company node shows no verbas, yet the grid must already have its columns at this level.
    Seleciona(consulta, {"1 - "});
    EXPECT_EQ(consulta.grGrid->RegistroCount(), 0);
    EXPECT_EQ(consulta.grGrid->Colunas().front().titulo, "Cód. Verba");
    TTreeNode* colaborador = Seleciona(consulta, {"1 - ", "2 - "});
    EXPECT_EQ(Filhos(colaborador), std::vector<std::string>{"03/2026"});
    // a second click adds nothing
    Seleciona(consulta, {"1 - ", "2 - "});
    EXPECT_EQ(colaborador->Count(), 1);

    // Selecting the competence both lists its calls and fills the grid with their sum. The calls
    // come in ascending order, with the termination last.
    EXPECT_THAT(Filhos(Seleciona(consulta, {"1 - ", "2 - ", "03/2026"})),
                ElementsAre("Contrato: 1. Data: 02/03/2026 até 06/03/2026. Pagamento: 10/03/2026",
                            "Contrato: 2. Data: 16/03/2026 até 20/03/2026. Pagamento: 25/03/2026",
                            "Contrato: (Rescisão). Data: 30/03/2026 até 31/03/2026. Pagamento: 31/03/2026"));
    // Verba 9001 is summed over the two calls: 40 + 64 = 104 hours and 1.200 + 2.000 = 3.200,00.
    // The deduction 9002 comes after 9003 although its code is lower, so earnings are listed
    // before deductions.
    EXPECT_THAT(LinhasDaGrade(consulta, "grGrid"),
                ElementsAre("9001 | Horas da convocação | 104,00 | 3.200,00 | 0,00",
                            "9003 | Férias proporcionais | 2,50 | 500,00 | 0,00",
                            "9002 | INSS da convocação | 0,00 | 0,00 | 332,60"));
    // Earnings are 1.200 + 2.000 + 500 = 3.700,00, INSS is 90 + 182,60 + 60 = 332,60 and FGTS is
    // 96 + 160 + 40 = 296,00. The salary stays at 3.000,00 and not 9.000,00, because the calls
    // repeat the same base salary.
    EXPECT_EQ(consulta.Totais().proventos, Dinheiro("3700"));
    EXPECT_EQ(consulta.Totais().descontos, Dinheiro("332,60"));
    EXPECT_EQ(consulta.Totais().inss, Dinheiro("332,60"));
    EXPECT_EQ(consulta.Totais().fgts, Dinheiro("296"));
    EXPECT_EQ(consulta.Totais().irrf, Currency());
    EXPECT_EQ(consulta.Totais().salario, Dinheiro("3000"));

    // The path matches by the beginning of each label, so the contract number with its full stop
    // is enough to pick the second call. Grid and totals must now drop the other calls.
    Seleciona(consulta, {"1 - ", "2 - ", "03/2026", "Contrato: 2."});
    EXPECT_THAT(LinhasDaGrade(consulta, "grGrid"), ElementsAre("9001 | Horas da convocação | 64,00 | 2.000,00 | 0,00",
                                                               "9002 | INSS da convocação | 0,00 | 0,00 | 182,60"));
    EXPECT_EQ(consulta.Totais().inss, Dinheiro("182,60"));
    Seleciona(consulta, {"1 - ", "2 - ", "03/2026", "Contrato: (Rescisão)"});
    EXPECT_EQ(consulta.Totais().proventos, Dinheiro("500"));
    EXPECT_EQ(consulta.Totais().inss, Dinheiro("60"));
}

TEST_F(ConsultaCalculosChamadosTest, TheScopeOfTheTreeIsTheOneItsEmployeesListTheirCompetencesIn) {
    Chamado(1, 2, 6, 10, "1200", "40", "90", "96");
    // These two competences need only a header: the test stops at the competence level and reads
    // no calls or verbas. One lies in the same year as 03/2026 and the other in the year before,
    // which separates the three scopes.
    db.Insert("KPXF_EMP_TFOLHAINT", {{"BDCODEMP", 1}, {"BDCODCOL", 2}, {"BDCODCONTTI", 1}, {"BDREFFN", 202511}});
    db.Insert("KPXF_EMP_TFOLHAINT", {{"BDCODEMP", 1}, {"BDCODCOL", 2}, {"BDCODCONTTI", 1}, {"BDREFFN", 202601}});
    auto& consulta = AbreConsulta("TfrConsultaCalculosIntermitenteTreeview", Lista("1", "", 202603));
    FormDriver d(consulta);
    // The month scope comes last on purpose of the sequence: year, then all, then month, so the
    // tree has to grow and then shrink again. Competences are expected newest first.
    const std::pair<const char*, std::vector<std::string>> escopos[] = {
        {"pmiAnoAtual", {"03/2026", "01/2026"}}, {"pmiTodosOsMeses", {"03/2026", "01/2026", "11/2025"}},
        {"pmiMesAtual", {"03/2026"}}};
    for (const auto& [menu, competencias] : escopos) {
        d.Menu(menu);
        // The employee is selected again after each menu choice, so the children compared are
        // those of the scope just chosen. The menu name in the message tells which scope failed.
        EXPECT_EQ(Filhos(Seleciona(consulta, {"1 - ", "2 - "})), competencias) << menu;
    }
}

// One verba with two references in two services of a month: the month keeps each reference on
// its row; INSS 11% of each service.
TEST_F(ConsultaCalculosChamadosTest, TheSelfEmployedCompetenceKeepsEachReferenceOnItsOwnRow) {
    db.Insert("TTERCEIROS", {{"BDCODTER", 7}, {"BDNOMTER", "Autônomo Sete"}});
    const std::tuple<int, int, const char*, const char*, const char*> servicos[] = {{12, 5, "1000", "1", "110"},
                                                                                  {13, 20, "1500", "2", "165"}};
    // Service, payment and both reference months all fall in 03/2026, so this data does not show
    // which of them places a service in a competence.
    for (const auto& [servico, dia, valor, ref, inss] : servicos) {
        db.Insert("KPXF_BASE_CALC_TERC", {{"BDCODEMP", 1}, {"BDCODTER", 7}, {"BDCODSERV", servico}, {"BDDATASERV", Dia(dia)},
                                          {"BDHORASERV", "08:00"}, {"BDDATAPAGSERV", Dia(dia)}, {"BDREFINSSSERV", 202603},
                                          {"BDREFIRSERV", 202603}, {"BDVALORSERV", Dinheiro(valor)},
                                          {"BDVALORINSS", Dinheiro(inss)}});
        db.Insert("KPXF_BASE_CALC_TERC_VERBAS", {{"BDCODEMP", 1}, {"BDCODTER", 7}, {"BDCODSERV", servico}, {"BDCODVER", 9001},
                                                 {"BDREFERENCIA", Dinheiro(ref)}, {"BDVALOR", Dinheiro(valor)}});
        // The INSS verba is stored without a reference, which the grid shows as 0,00. Having equal
        // references, the two INSS rows can merge into one.
        db.Insert("KPXF_BASE_CALC_TERC_VERBAS", {{"BDCODEMP", 1}, {"BDCODTER", 7}, {"BDCODSERV", servico}, {"BDCODVER", 9002},
                                                 {"BDVALOR", Dinheiro(inss)}});
    }
    auto& consulta = AbreConsulta("TfrConsultaCalculosAutonomos", Lista("1", "7", 202603));
    EXPECT_EQ(consulta.Caption(), "Consulta cálculos de autônomos");
    EXPECT_EQ(Filhos(No(consulta, {"1 - "})), std::vector<std::string>{"7 - Autônomo Sete"});
    EXPECT_EQ(Filhos(Seleciona(consulta, {"1 - ", "7 - "})), std::vector<std::string>{"03/2026"});
    EXPECT_THAT(Filhos(Seleciona(consulta, {"1 - ", "7 - ", "03/2026"})),
                ElementsAre("Data: 05/03/2026. Serviço: 12", "Data: 20/03/2026. Serviço: 13"));
    // Verba 9001 has references 1 and 2 and therefore keeps two rows, whereas the intermittent
    // consult adds references into a single row. The INSS rows merge: 110 + 165 = 275,00.
    EXPECT_THAT(LinhasDaGrade(consulta, "grGrid"),
                ElementsAre("9001 | Horas da convocação | 1,00 | 1.000,00 | 0,00",
                            "9001 | Horas da convocação | 2,00 | 1.500,00 | 0,00",
                            "9002 | INSS da convocação | 0,00 | 0,00 | 275,00"));
    EXPECT_EQ(consulta.Totais().inss, Dinheiro("275"));
    // Here the salary total is the sum of the service values, 1.000 + 1.500 = 2.500,00, unlike the
    // intermittent consult, where the base salary is shown once.
    EXPECT_EQ(consulta.Totais().salario, Dinheiro("2500"));
    Seleciona(consulta, {"1 - ", "7 - ", "03/2026", "Data: 20/03/2026"});
    EXPECT_EQ(consulta.Totais().proventos, Dinheiro("1500"));
    EXPECT_EQ(consulta.Totais().inss, Dinheiro("165"));
}

TEST_F(ConsultaCalculosChamadosTest, BothConsultsAreInTheMenuWithTheirDictionaries) {
    const std::tuple<const char*, const char*, const char*> telas[] = {
        {"TfrConsultaCalculosIntermitenteTreeview", "Consulta cálculos intermitentes", "PHYSICTABLE=KPXF_EMP_TVERBAINT"},
        {"TfrConsultaCalculosAutonomos", "Consulta cálculos de autônomos", "PHYSICTABLE=KPXF_BASE_ITEMS_CALCTERC"}};
    for (const auto& [classe, legenda, tabela] : telas) {
        const TRegisteredClass* registrada = classes.GetClass(classe);
        ASSERT_NE(registrada, nullptr) << classe;
        EXPECT_EQ(registrada->caption, legenda);
        EXPECT_EQ(registrada->group, "Consultas/Cálculos");
        auto& consulta = AbreConsulta(classe);
        // The size is asserted first because entries 0 and 9 are indexed next; a shorter
        // dictionary ends the test here instead of reading past its end.
        ASSERT_EQ(consulta.Dicionario().size(), 10u);
        EXPECT_EQ(consulta.Dicionario()[0], tabela);
        EXPECT_EQ(consulta.Dicionario()[9], "BDREF=BDREFFN");
        // Each consult is destroyed before the next class is opened. The reference dangles from
        // here on, so nothing may use it after this line.
        app->DestroyComponent(&consulta);
    }
}

// The company-wide intermittent and self-employed runs open their consults on the company typed.
TEST_F(ConsultaCalculosChamadosTest, TheGeneralRunsOpenTheirConsultsOnTheCompany) {
    // Spelling out std::pair makes both elements the same type, a pair of const char*, although
    // the literals differ in length. The loop could not deduce its list from plain nested braces.
    for (const auto& [tela, consulta] : {std::pair{"TfrCalculoGeralFolhaInt", "TfrConsultaCalculosIntermitenteTreeview"},
                                         std::pair{"TfrCalculoGeralAutonomo", "TfrConsultaCalculosAutonomos"}}) {
        SCOPED_TRACE(tela);
        Grant(tela, TPermissoes::Todas());
        // A class that is not registered or is not a form must give null here and stop at the
        // assertion. The reference cast on the opened consult below has no null to give and would
        // throw std::bad_cast instead.
        auto* geral = dynamic_cast<TForm*>(classes.CreateInstance(tela, app.get()));
        ASSERT_NE(geral, nullptr);
        geral->Show();
        FormDriver d(*geral);
        d.Fill("edCODEMP", "1");
        ASSERT_TRUE(d.Visible("spConsulta"));
        d.Click("spConsulta");
        auto& aberta = dynamic_cast<TfrConsulta_Padrao_Calculos_Treeview&>(Aberta(consulta));
        EXPECT_EQ(aberta.edCODEMP->Text(), "1");
        app->DestroyComponent(&aberta);
        app->DestroyComponent(geral);
    }
}

// Two loose payrolls of one competence: the competence adds them up, each date shows its own.
TEST_F(ConsultaCalculosChamadosTest, TwoLoosePayrollsOfACompetenceAreAddedUpAndEachDateShowsItsOwn) {
    const std::tuple<int, int, const char*, const char*, const char*> folhas[] = {{1, 10, "800", "2", "60"},
                                                                                {2, 24, "1200", "3", "90"}};
    for (const auto& [tipo, dia, valor, ref, inss] : folhas) {
        // The header carries INSS, but no INSS verba is stored for these payrolls. The INSS totals
        // checked below therefore come from the headers and not from the grid rows.
        db.Insert("KPXF_EMP_TFOLHAAVULSA", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDCODTCA", tipo}, {"BDDATAFA", Dia(dia)},
                                            {"BDREF", 202603}, {"BDORDEM", 1}, {"BDSALBASEFA", Dinheiro("3000")},
                                            {"BDINSSFA", Dinheiro(inss)}, {"BDFGTSFA", Dinheiro("10")}});
        db.Insert("KPXF_EMP_TVERBAFA", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDCODTCA", tipo}, {"BDDATAFA", Dia(dia)},
                                        {"BDCODVER", 9001}, {"BDREFVFA", Dinheiro(ref)}, {"BDVALVFA", Dinheiro(valor)}});
    }
    // A February payroll without verbas: it must stay out of the tree under the opening month
    // scope and appear once all months are chosen.
    db.Insert("KPXF_EMP_TFOLHAAVULSA", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDCODTCA", 1}, {"BDDATAFA", Dia(15, 2)},
                                        {"BDREF", 202602}, {"BDORDEM", 1}});
    auto& consulta = AbreConsulta("TfrConsultaFolhaAvulsa_Treeview", Lista("1", "", 202603));
    EXPECT_EQ(consulta.Caption(), "Consulta cálculos de folhas avulsas");
    // The comparison is exact, so the lower-case letter inside the field name is part of the
    // expected text.
    EXPECT_EQ(consulta.Dicionario()[8], "BDDESCONTO=BDVALVfA");
    EXPECT_EQ(Filhos(Seleciona(consulta, {"1 - ", "1 - "})), std::vector<std::string>{"03/2026"});
    // Payment dates are listed newest first, the reverse of the intermittent calls.
    EXPECT_THAT(Filhos(Seleciona(consulta, {"1 - ", "1 - ", "03/2026"})), ElementsAre("24/03/2026", "10/03/2026"));
    // References and values of the same verba are added up: 2 + 3 = 5,00 and 800 + 1.200 =
    // 2.000,00. The header totals follow in the same way, with INSS 60 + 90 = 150,00 and FGTS 10 +
    // 10 = 20,00.
    EXPECT_THAT(LinhasDaGrade(consulta, "grGrid"), ElementsAre("9001 | Horas da convocação | 5,00 | 2.000,00 | 0,00"));
    EXPECT_EQ(consulta.Totais().inss, Dinheiro("150"));
    EXPECT_EQ(consulta.Totais().fgts, Dinheiro("20"));
    Seleciona(consulta, {"1 - ", "1 - ", "03/2026", "10/03/2026"});
    EXPECT_THAT(LinhasDaGrade(consulta, "grGrid"), ElementsAre("9001 | Horas da convocação | 2,00 | 800,00 | 0,00"));
    EXPECT_EQ(consulta.Totais().inss, Dinheiro("60"));
    FormDriver(consulta).Menu("pmiTodosOsMeses");
    EXPECT_EQ(Filhos(Seleciona(consulta, {"1 - ", "1 - "})), (std::vector<std::string>{"03/2026", "02/2026"}));
}

// A complementary intermittent payroll as its calculation stores it: per contract, the header of
// the payment and competence complemented, and its verba.
class ConsultaFolhaCompIntermTest : public ConsultaCalculosChamadosTest {
protected:
    // refFN is the complemented competence as year and month, while pagamento is a full date as
    // year, month and day. The integer division by 100 drops the day: 20260315 gives 202603 as the
    // competence of the payment. Salary, INSS and reference are fixed, so only the value tells the
    // verbas of two contracts apart.
    void Complementar(int colaborador, int contrato, int refFN, int pagamento, const char* valor) {
        db.Insert("KPXF_EMP_TFOLHACOMPINT", {{"BDCODEMP", 1}, {"BDCODCOL", colaborador}, {"BDCODCONTTI", contrato},
                                             {"BDREFFN", refFN}, {"BDREFFC", pagamento}, {"BDREFCOMP", pagamento / 100},
                                             {"BDSALBASEFC", Dinheiro("2000")}, {"BDINSSFC", Dinheiro("7,50")}});
        // The verba repeats the header's whole key: company, employee, contract, complemented
        // competence and payment. A value that differs between the two inserts would leave the
        // verba under another payroll.
        db.Insert("KPXF_EMP_TVERBAFCINT", {{"BDCODEMP", 1}, {"BDCODCOL", colaborador}, {"BDCODCONTTI", contrato},
                                           {"BDREFFN", refFN}, {"BDREFFC", pagamento}, {"BDCODVER", 9001},
                                           {"BDREFVFC", Dinheiro("4")}, {"BDVALVFC", Dinheiro(valor)}});
    }
};

TEST_F(ConsultaFolhaCompIntermTest, EachPaymentOpensItsCompetencesAndContractsUnderTheScopeChosen) {
    // Two contracts share one payment and competence, and contract 3 also has a payment in the
    // previous year. This checks grouping by payment as well as the scope.
    Complementar(1, 3, 202601, 20260315, "100");
    Complementar(1, 4, 202601, 20260315, "40");
    Complementar(1, 3, 202512, 20251210, "30");
    auto& consulta = AbreConsulta("TfrConsultaFolhaCompInterm_Treeview", Lista("1", "1", 202603));
    EXPECT_EQ(consulta.Caption(), "Consulta cálculos de folha intermitente complementar");
    EXPECT_EQ(consulta.Dicionario()[0], "PHYSICTABLE=KPXF_EMP_TVERBAFCINT");
    EXPECT_EQ(Filhos(Seleciona(consulta, {"1 - ", "1 - "})), std::vector<std::string>{"15/03/2026"});
    EXPECT_EQ(Filhos(Seleciona(consulta, {"1 - ", "1 - ", "15/03/2026"})), std::vector<std::string>{"Folha normal de: 01/2026"});
    // Contracts come in descending order. The grid stays empty at this level, since this consult
    // shows verbas only once a contract is selected and does not add up the competence.
    EXPECT_THAT(Filhos(Seleciona(consulta, {"1 - ", "1 - ", "15/03/2026", "Folha normal de: 01/2026"})),
                ElementsAre("Contrato: 4", "Contrato: 3"));
    EXPECT_EQ(consulta.grGrid->RegistroCount(), 0);
    // Only the 100,00 of this payment may show: neither the 40,00 of contract 4 nor the 30,00 that
    // contract 3 received in December.
    Seleciona(consulta, {"1 - ", "1 - ", "15/03/2026", "Folha normal de: 01/2026", "Contrato: 3"});
    EXPECT_THAT(LinhasDaGrade(consulta, "grGrid"), ElementsAre("9001 | Horas da convocação | 4,00 | 100,00 | 0,00"));
    EXPECT_EQ(consulta.Totais().inss, Dinheiro("7,50"));
    EXPECT_EQ(consulta.Totais().salario, Dinheiro("2000"));
    // the year scope keeps last year's payment out; every competence lists it
    FormDriver d(consulta);
    d.Menu("pmiAnoAtual");
    EXPECT_EQ(Filhos(Seleciona(consulta, {"1 - ", "1 - "})), std::vector<std::string>{"15/03/2026"});
    d.Menu("pmiTodosOsMeses");
    EXPECT_EQ(Filhos(Seleciona(consulta, {"1 - ", "1 - "})), (std::vector<std::string>{"15/03/2026", "10/12/2025"}));
}

// Opened from a calculation with the competences it covers, the consult keeps the order the
// person chooses.
TEST_F(ConsultaFolhaCompIntermTest, TheBoundsOfTheOpenerKeepTheOrderChosen) {
    Complementar(1, 3, 202601, 20260315, "100");
    Complementar(2, 3, 202601, 20260315, "50");
    // Same employee and same payment as the line above but another competence, so only the bounds
    // can keep it out of the tree.
    Complementar(2, 3, 202512, 20260315, "20");
    // With this name employee 2 sorts before "Colaborador 1", so alphabetical order differs from
    // code order and the reordering becomes visible.
    db.Execute("update KPX_EMP_TCOLCON_CAD set BDNOMCOL = 'Ana' where BDCODEMP = 1 and BDCODCOL = 2");
    TListaObj lista = Lista("1", "", 202603);
    auto* ate = Create<TEdit_Date_Padrao_VEK>(app.get());
    ate->SetTipo(TTipoData::tdCompetencia);
    ate->SetData_AnoMesBD(202601);
    // The list is read by position, so the null fills the fourth place and the bounds land in the
    // fifth and sixth. The same edit serves as both, which limits the consult to 01/2026 alone.
    lista.Add(nullptr);
    lista.Add(ate);
    lista.Add(ate);
    auto& consulta = AbreConsulta("TfrConsultaFolhaCompInterm_Treeview", lista);
    FormDriver(consulta).Menu("miOrdemAlfabetica");
    EXPECT_THAT(Filhos(No(consulta, {"1 - "})), ElementsAre("2 - Ana", "1 - Colaborador 1"));
    // Checked after the order was changed: the rebuilt tree must still leave out 12/2025, which
    // lies outside the bounds.
    EXPECT_EQ(Filhos(Seleciona(consulta, {"1 - ", "2 - ", "15/03/2026"})), std::vector<std::string>{"Folha normal de: 01/2026"});
}

// The complementary intermittent calculation opens the consult with what it holds: its company,
// employee, payment and the competence complemented as both bounds.
TEST_F(ConsultaFolhaCompIntermTest, TheCalculationOpensTheConsultOnItsPaymentAndCompetence) {
    // The calculation form can be created by class name only after its unit is registered, so this
    // comes before CreateInstance.
    for (const TPackageUnit& unit : CalculoIndividualUnits()) classes.RegisterUnit(unit);
    Grant("TfrCalculoIndFolhaCompInterm", TPermissoes::Todas());
    Complementar(1, 3, 202601, 20260315, "100");
    // A second competence under the same payment. It would show up beside 01/2026 if the
    // calculation did not pass its own competence as the bounds.
    Complementar(1, 3, 202512, 20260315, "30");
    // employee 1 works intermittently
    db.Execute("update KPXF_EMP_TCOLCON_FGTSGPS set BDCATEGORIAESOCIAL = 111 where BDCODEMP = 1 and BDCODCOL = 1");
    auto* calculo = dynamic_cast<TForm*>(classes.CreateInstance("TfrCalculoIndFolhaCompInterm", app.get()));
    ASSERT_NE(calculo, nullptr);
    calculo->Show();
    FormDriver d(*calculo);
    d.Fill("edCODEMP", "1").Fill("edCODCOL", "1").Fill("edREFFN", "01/2026").Fill("edDataPagFolhaComp", "15/03/2026");
    ASSERT_TRUE(d.Visible("spConsulta"));
    d.Click("spConsulta");
    auto& consulta = dynamic_cast<TfrConsulta_Padrao_Calculos_Treeview&>(Aberta("TfrConsultaFolhaCompInterm_Treeview"));
    EXPECT_EQ(consulta.edCODEMP->Text(), "1");
    EXPECT_EQ(consulta.edCODCOL->Text(), "1");
    // The form holds two months, 01/2026 as the competence complemented and 15/03/2026 as the
    // payment. The consult's reference must come from the payment, while the first only narrows
    // the tree.
    EXPECT_EQ(consulta.edReferencia->Text(), "03/2026") << "the month of the payment";
    EXPECT_EQ(Filhos(Seleciona(consulta, {"1 - ", "1 - "})), std::vector<std::string>{"15/03/2026"});
    EXPECT_EQ(Filhos(Seleciona(consulta, {"1 - ", "1 - ", "15/03/2026"})), std::vector<std::string>{"Folha normal de: 01/2026"})
        << "the competence complemented alone";
    app->DestroyComponent(&consulta);
    app->DestroyComponent(calculo);
}

}  // namespace
}  // namespace
}  // namespace pm
