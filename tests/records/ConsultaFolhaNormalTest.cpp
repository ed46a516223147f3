/*
 * Checks the consultation of normal payrolls: how it is opened, which employees and months its
 * tree lists, and whether its totals agree with the stored calculation. Some tests run the real
 * calculation and reach the consultation through the button of the general or individual screen.
 * Others write small payrolls with GravaFolha and open it directly with a list of fields. In both
 * cases the company, the employee and the month are clicked in turn, since only a month node shows
 * verbas and totals. Armazenado reads the same totals by a separate query, so that the screen is
 * compared with the database.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ConsultaCalculosTest.h"
#include "calc/individual/CalculoIndividualUnits.h"
#include "platform/db/DbRows.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TGrid_Padrao_VEK.h"
#include "records/TDadosConsultaCompetencia.h"

namespace pm {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class ConsultaFolhaNormalTest : public test::ConsultaCalculosTest {
protected:
    // The stored totals of one employee's month, as the consult must show them.
    TTotaisConsultaCalculo Armazenado(int empresa, int colaborador, int competencia = kCompetencia) {
        // Uses a read transaction of its own, so it sees what the calculation has committed and
        // not what the screen holds in memory.
        Transaction leitura(db.Context().Connection(), DbContext::ReadOptions());
        // INSS is the sum of two columns, and in SQL a null in either would make the sum null;
        // hence a coalesce on each.
        const DbRows r = leitura.Query(
            "select BDTOTPROVFN, BDTOTDESCFN, BDLIQUIDO, BDSALBASEFN, BDFGTSFN, coalesce(BDINSSFN, 0) + coalesce(BDINSS13FN, 0), "
            "BDIRRFFN from KPXF_EMP_TFOLHANORMAL where BDCODEMP = ? and BDCODCOL = ? and BDREFFN = ?",
            {empresa, colaborador, competencia});
        leitura.Commit();
        // A missing payroll stops the test here; returning zeros would let an empty screen pass as
        // equal.
        if (r.rows.empty()) throw Error("sem cálculo armazenado");
        const DbRow& l = r.rows.front();
        // Reads columns by position, so indexes 0 to 6 below must follow the order of the select
        // list. A null counts as zero.
        auto v = [&l](size_t i) { return l[i].IsNull() ? Currency() : l[i].AsCurrency(); };
        TTotaisConsultaCalculo t;
        t.proventos = v(0);
        t.descontos = v(1);
        t.total = v(2);
        t.salario = v(3);
        t.fgts = v(4);
        t.inss = v(5);
        t.irrf = v(6);
        return t;
    }
    // Compares field by field, adding the employee's code to each message, so a failure inside a
    // loop names both the wrong total and the person.
    static void EsperaIguais(const TTotaisConsultaCalculo& tela, const TTotaisConsultaCalculo& banco, int colaborador) {
        EXPECT_EQ(tela.proventos, banco.proventos) << colaborador;
        EXPECT_EQ(tela.descontos, banco.descontos) << colaborador;
        EXPECT_EQ(tela.total, banco.total) << colaborador;
        EXPECT_EQ(tela.salario, banco.salario) << colaborador;
        EXPECT_EQ(tela.fgts, banco.fgts) << colaborador;
        EXPECT_EQ(tela.inss, banco.inss) << colaborador;
        EXPECT_EQ(tela.irrf, banco.irrf) << colaborador;
    }
    // A stored normal payroll written as the engine writes its header and verbas.
    void GravaFolha(int empresa, int colaborador, int competencia, const char* salario) {
        // The net equals the salary because the payroll has no deductions. The column for total
        // earnings is not written, so tests on these rows compare with the salary and not with
        // Armazenado.
        db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", empresa}, {"BDCODCOL", colaborador}, {"BDREFFN", competencia},
                                             {"BDSALBASEFN", Currency::Parse(salario)}, {"BDLIQUIDO", Currency::Parse(salario)}});
        // The single verba makes one grid row for each payroll, which lets a test spot a doubled
        // row by the count alone.
        db.Insert("KPXF_EMP_TVERBAFN", {{"BDCODEMP", empresa}, {"BDCODCOL", colaborador}, {"BDREFFN", competencia},
                                         {"BDCODVER", 1}, {"BDREFVFN", Currency::Parse("30")}, {"BDVALVFN", Currency::Parse(salario)}});
    }
    std::string Empresa1() { return "1 - Empresa 1"; }
};

TEST_F(ConsultaFolhaNormalTest, TheDemoMonthOpensFromTheGeneralScreenWithTheTotalsTheCalculationStored) {
    const TDemoResumo demo = Demo();
    // The calculation runs before the screen opens, so there are stored results for the
    // consultation to show.
    Calcula(std::to_string(demo.empresa));
    TfrCalculoGeralFolhaNormal& geral = Abre();
    FormDriver g(geral);
    Digita(g, std::to_string(demo.empresa));
    // The button is checked after the company is typed, the state in which the click is made.
    ASSERT_TRUE(g.Visible("spConsulta"));
    EXPECT_EQ(g.Get<TSpeedButton>("spConsulta").Hint(), "Consulta cálculos");
    g.Click("spConsulta");
    auto& consulta = dynamic_cast<TfrConsulta_Padrao_Calculos_Treeview&>(Aberta("TfrConsultaFolhaNormal"));
    EXPECT_EQ(consulta.Caption(), "Consulta Cálculos de Folha Normal");
    ASSERT_EQ(Raizes(consulta).size(), 1u);
    EXPECT_EQ(Raizes(consulta)[0].rfind(std::to_string(demo.empresa) + " - " + demo.nome, 0), 0u);

    TTreeNode* empresa = Seleciona(consulta, {std::to_string(demo.empresa) + " - "});
    // Ties the tree to the table: a child for each employee with a stored payroll.
    EXPECT_EQ(empresa->Count(), Armazenados(demo.empresa));
    EXPECT_EQ(consulta.grGrid->RegistroCount(), 0) << "a company node shows no verbas";
    EXPECT_EQ(consulta.grGrid->Cells(0, 0), "Códigos") << "but the grid's columns";
    EXPECT_EQ(consulta.grGrid->Cells(3, 0), "Proventos");
    // Mixes the special cases of the demo company with two further employees, so different kinds
    // of calculation pass through the same totals.
    for (int colaborador : {demo.contribuinte, demo.aprendiz, demo.afastado, 7, 12}) {
        const std::string e = std::to_string(demo.empresa) + " - ", c = std::to_string(colaborador) + " - ";
        TTreeNode* no = Seleciona(consulta, {e, c});
        ASSERT_EQ(Filhos(no).size(), 1u) << colaborador;
        // Only the first seven characters are compared, because the month of an employee on leave
        // is followed by the mark checked at the end.
        EXPECT_EQ(Filhos(no)[0].substr(0, 7), "03/2026");
        Seleciona(consulta, {e, c, "03/2026"});
        EXPECT_GT(consulta.grGrid->RegistroCount(), 0) << colaborador;
        EsperaIguais(consulta.Totais(), Armazenado(demo.empresa, colaborador), colaborador);
    }
    // the employee on leave since the month is marked on his competence
    EXPECT_THAT(Filhos(No(consulta, {std::to_string(demo.empresa) + " - ", std::to_string(demo.afastado) + " - "})),
                ElementsAre(HasSubstr("03/2026 (Afastamento: 1 - ")));
}

TEST_F(ConsultaFolhaNormalTest, TheIndividualScreenOpensTheConsultOnItsEmployeeAndMonth) {
    // The individual screen comes from a package of its own, so this test registers its units and
    // grants the right to it.
    for (const TPackageUnit& unit : CalculoIndividualUnits()) classes.RegisterUnit(unit);
    Grant("TfrCalculoIndividualFolhaNormal", TPermissoes::Todas());
    Empresa(1, 3);
    Calcula("1");
    auto* individual = dynamic_cast<TForm*>(classes.CreateInstance("TfrCalculoIndividualFolhaNormal", app.get()));
    ASSERT_NE(individual, nullptr);
    individual->Show();
    FormDriver d(*individual);
    d.Fill("edCODEMP", "1").Fill("edCODCOL", "2").Fill("edREFFN", "03/2026");
    ASSERT_TRUE(d.Visible("spConsulta"));
    d.Click("spConsulta");
    auto& consulta = dynamic_cast<TfrConsulta_Padrao_Calculos_Treeview&>(Aberta("TfrConsultaFolhaNormal"));
    EXPECT_EQ(Raizes(consulta), std::vector<std::string>{Empresa1()});
    // The company has three calculated employees, but the one typed in the calling screen limits
    // the tree to him.
    EXPECT_THAT(Filhos(No(consulta, {"1 - "})), ElementsAre("2 - Colaborador 2"));
    Seleciona(consulta, {"1 - ", "2 - "});
    Seleciona(consulta, {"1 - ", "2 - ", "03/2026"});
    EsperaIguais(consulta.Totais(), Armazenado(1, 2), 2);
}

// The scope of the competence menu as the tree procedure receives it, and what it lists.
TEST_F(ConsultaFolhaNormalTest, TheCompetenceMenuListsTheMonthTheYearOrEveryCompetenceNewestFirst) {
    // Employee 2 has a payroll only in 12/2025, so he may appear only under the widest scope. This
    // is what the 1, 1 and 2 employees expected below rest on.
    Empresa(1, 2);
    GravaFolha(1, 1, 202603, "3000");
    GravaFolha(1, 1, 202601, "2900");
    GravaFolha(1, 1, 202512, "2800");
    GravaFolha(1, 2, 202512, "1000");
    struct Caso {
        const char* menu;
        const char* codigo;
        std::vector<std::string> competencias;  // of employee 1
        size_t colaboradores;
    };
    // From 03/2026 the month gives March alone, the year adds January but not December 2025, and
    // the last choice gives all three, newest first.
    const Caso casos[] = {{"pmiMesAtual", "0", {"03/2026"}, 1},
                          {"pmiAnoAtual", "1", {"03/2026", "01/2026"}, 1},
                          {"pmiTodosOsMeses", "2", {"03/2026", "01/2026", "12/2025"}, 2}};
    auto& consulta = AbreConsulta("TfrConsultaFolhaNormal");
    FormDriver d(consulta);
    d.Fill("edReferencia", "03/2026");
    for (const Caso& caso : casos) {
        // The same screen serves all the cases, so each choice must also clear the tree the
        // previous one left.
        d.Menu(caso.menu);
        auto* dados = dynamic_cast<TDadosConsultaCompetencia*>(consulta.DadosConsulta());
        ASSERT_NE(dados, nullptr);
        EXPECT_EQ(dados->wRef, caso.codigo) << caso.menu;
        // The reference month stays the same in each case; only wRef changes with the menu.
        EXPECT_EQ(dados->wAnoMes, 202603) << caso.menu;
        EXPECT_EQ(No(consulta, {"1 - "})->Count(), static_cast<int>(caso.colaboradores)) << caso.menu;
        TTreeNode* no = Seleciona(consulta, {"1 - ", "1 - "});
        EXPECT_EQ(Filhos(no), caso.competencias) << caso.menu;
        // opened again, nothing is added twice
        Seleciona(consulta, {"1 - "});
        Seleciona(consulta, {"1 - ", "1 - "});
        EXPECT_EQ(Filhos(no), caso.competencias) << caso.menu;
        // An employee node is only a step to his months and shows no verbas, like the company
        // node.
        EXPECT_EQ(consulta.grGrid->RegistroCount(), 0) << caso.menu;
    }
    // each competence opens its own calculation
    Seleciona(consulta, {"1 - ", "1 - ", "01/2026"});
    EXPECT_EQ(consulta.Totais().salario, Currency::Parse("2900"));
    Seleciona(consulta, {"1 - ", "1 - ", "12/2025"});
    EXPECT_EQ(consulta.Totais().salario, Currency::Parse("2800"));
}

TEST_F(ConsultaFolhaNormalTest, AnEmptyCompetenceIsTheWorkstationsMonth) {
    // The workstation is in January while a March payroll exists too, so picking the newest
    // payroll would fail this test.
    host.SetRefMicro(202601);
    Empresa(1, 1);
    GravaFolha(1, 1, 202601, "2900");
    GravaFolha(1, 1, 202603, "3000");
    // These controls play the fields of a calling screen, in the order company, employee,
    // competence. The last two stay empty: any employee, and the workstation's month.
    auto* empresa = Create<TEdit_Codigo_Search_VEK>(app.get());
    auto* colaborador = Create<TEdit_Codigo_Search_VEK>(app.get());
    auto* competencia = Create<TEdit_Competencia_VEK>(app.get());
    empresa->SetText("1");
    auto& consulta = AbreConsulta("TfrConsultaFolhaNormal", TListaObj{empresa, colaborador, competencia});
    EXPECT_EQ(Filhos(Seleciona(consulta, {"1 - ", "1 - "})), std::vector<std::string>{"01/2026"});
}

// Leaves of the consult's month mark the competence node; the mark changes nothing it opens.
TEST_F(ConsultaFolhaNormalTest, LeavesTouchingTheMonthMarkTheCompetenceAndOpenTheSameRows) {
    Empresa(1, 4);
    struct Caso {
        int colaborador;
        // No value means the leave is still open; it is stored as a null end date.
        std::optional<TDateTime_VEK> fim;
        TDateTime_VEK inicio;
        bool marca;
    };
    // A leave counts when any part of it falls in March: it need not cover the whole month, as the
    // third shows. The fourth ended on 20/02, before the month began.
    const Caso casos[] = {{1, std::nullopt, TDateTime_VEK::FromYmd(2026, 3, 10), true},                 // open
                          {2, TDateTime_VEK::FromYmd(2026, 4, 20), TDateTime_VEK::FromYmd(2026, 3, 5), true},  // ends after
                          {3, TDateTime_VEK::FromYmd(2026, 3, 20), TDateTime_VEK::FromYmd(2026, 3, 2), true},  // ends before
                          {4, TDateTime_VEK::FromYmd(2026, 2, 20), TDateTime_VEK::FromYmd(2026, 2, 2), false}};  // before the month
    // Longer on purpose than the mark has room for, so that the cut can be seen.
    db.Insert("KPX_BASE_TPREPSIT", {{"BDCODSIT", 99}, {"BDDESCSIT", "Licença médica prolongada"}, {"BDGRUPOSIT", 1}});
    for (const Caso& c : casos) {
        GravaFolha(1, c.colaborador, kCompetencia, "3000");
        db.Insert("KPX_EMP_TSITCOL", {{"BDCODEMP", 1}, {"BDCODCOL", c.colaborador}, {"BDDATAINISEFIP", c.inicio}, {"BDCODSIT", 99},
                                      {"BDDATAINISIT", c.inicio}, {"BDDATAFIMSIT", c.fim ? DbValue(*c.fim) : DbValue()}});
    }
    auto* empresa = Create<TEdit_Codigo_Search_VEK>(app.get());
    auto* colaborador = Create<TEdit_Codigo_Search_VEK>(app.get());
    auto* competencia = Create<TEdit_Competencia_VEK>(app.get());
    empresa->SetText("1");
    competencia->SetData_AnoMesBD(kCompetencia);
    auto& consulta = AbreConsulta("TfrConsultaFolhaNormal", TListaObj{empresa, colaborador, competencia});
    for (const Caso& c : casos) {
        TTreeNode* no = Seleciona(consulta, {"1 - ", std::to_string(c.colaborador) + " - "});
        ASSERT_EQ(no->Count(), 1);
        // The description stops after 15 characters, the second space included, hence the blank
        // before the bracket. Accented letters count as one each.
        const std::string esperado = c.marca ? "03/2026 (Afastamento: 99 - Licença médica )" : "03/2026";
        EXPECT_EQ(Filhos(no)[0], esperado) << c.colaborador;
        // Clicks the node itself and not a text path, as the label differs between marked and
        // unmarked months.
        consulta.tvGrupos->UserSelectNode(no->GetFirstChild());
        // One verba was stored, so one row is expected: joining the leave to the payroll must not
        // repeat or drop it.
        EXPECT_EQ(consulta.grGrid->RegistroCount(), 1) << c.colaborador;
        EXPECT_EQ(consulta.Totais().proventos, Currency::Parse("3000")) << c.colaborador;
    }
}


// Three months computed by hand from the 2026 tables (minimum wage 1.621,00; INSS bands 7,5 / 9 /
// 12 / 14 % up to 1.621,00 / 2.902,84 / 4.354,27 / 8.475,55; IRRF exempt up to 2.428,80, 189,59 a
// dependant, 27,5 % less 908,73 at the top, reduced to nothing up to 5.000,00 of income):
//  - 3.000,00 and two dependants: INSS 3.000 x 12 % - 111,4002 = 248,60; IR base 3.000 - 248,60
//    - 379,18 = 2.372,22, exempt; FGTS 240,00; net 2.751,40;
//  - 9.500,00, above the ceiling: INSS 8.475,55 x 14 % - 198,4856 = 988,09; IR (9.500 - 988,09)
//    x 27,5 % - 908,73 = 1.432,05 (no reduction above 7.350,00); FGTS 760,00; net 7.079,86;
//  - the apprentice, 150 of 220 hours of the minimum wage: 1.105,23; INSS 7,5 % = 82,89; FGTS
//    2 % = 22,10; net 1.022,34.
TEST_F(ConsultaFolhaNormalTest, TheTotalsOfThreeEmployeesAreTheStoredCalculationAndTheHandFigures) {
    EmpresaDeTeste(db, 1, "Empresa 1");
    {
        // The block closes the writer and its transaction, committed at its end, before the
        // calculation reads the employees.
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        TEmployeeWriter escritor(t);
        auto colaborador = [](int codigo, const char* salario) {
            TColaboradorContrato c;
            c.empresa = 1;
            c.codigo = codigo;
            c.nome = "Colaborador " + std::to_string(codigo);
            // Employees take their numbers from 1000 and dependants from 5000, so the two ranges
            // do not meet.
            c.cpf = test::FolhaNormalFixture::Cpf(1000 + codigo);
            c.admissao = TDateTime_VEK::FromYmd(2020, 2, 3);
            c.salario = Currency::Parse(salario);
            return c;
        };
        TColaboradorContrato pai = colaborador(1, "3000,00");
        for (int f = 1; f <= 2; ++f) {
            TDependenteColaborador d;
            d.codigo = f;
            d.nome = "Filho " + std::to_string(f);
            d.cpf = test::FolhaNormalFixture::Cpf(5000 + f);
            d.nascimento = TDateTime_VEK::FromYmd(2015 + f, 5, 10);
            d.parentesco = 3;
            // Makes the child count for income tax; two of them give the 2 x 189,59 = 379,18
            // deducted from the base.
            d.irrf = true;
            pai.dependentes.push_back(d);
        }
        escritor.Write(pai, TReferencia_VEK(202001));
        escritor.Write(colaborador(2, "9500,00"), TReferencia_VEK(202001));
        // 1.621,00 x 150 / 220 = 1.105,23, the minimum wage in proportion to the hours set below.
        TColaboradorContrato aprendiz = colaborador(3, "1105,23");
        aprendiz.categoriaESocial = 103;
        aprendiz.categoriaModulo = 7;
        // Sets the apprentice's own FGTS rate: 1.105,23 x 2 % = 22,10. The other two keep what the
        // contract starts with and are expected to come to 8 %.
        aprendiz.percFgts = Currency::FromInteger(2);
        aprendiz.horasSemanais = Currency::FromInteger(30);
        aprendiz.horasMensais = Currency::FromInteger(150);
        aprendiz.horasDiarias = Currency::FromInteger(5);
        aprendiz.nascimento = TDateTime_VEK::FromYmd(2009, 3, 14);
        // Replaces the 2020 date given by the lambda; the reference month passed to Write moves to
        // 202510 along with it.
        aprendiz.admissao = TDateTime_VEK::FromYmd(2025, 10, 1);
        escritor.Write(aprendiz, TReferencia_VEK(202510));
        t.Commit();
    }
    Calcula("1");
    TfrCalculoGeralFolhaNormal& geral = Abre();
    FormDriver g(geral);
    Digita(g, "1");
    g.Click("spConsulta");
    auto& consulta = dynamic_cast<TfrConsulta_Padrao_Calculos_Treeview&>(Aberta("TfrConsultaFolhaNormal"));
    struct Caso {
        int colaborador;
        const char *salario, *inss, *irrf, *fgts, *liquido;
    };
    // The net is the salary less INSS and income tax: 9.500,00 - 988,09 - 1.432,05 = 7.079,86.
    // FGTS is not taken from the employee, so it does not enter the sum.
    const Caso casos[] = {{1, "3000", "248,60", "0", "240", "2751,40"},
                          {2, "9500", "988,09", "1432,05", "760", "7079,86"},
                          {3, "1105,23", "82,89", "0", "22,10", "1022,34"}};
    for (const Caso& c : casos) {
        Seleciona(consulta, {"1 - ", std::to_string(c.colaborador) + " - "});
        Seleciona(consulta, {"1 - ", std::to_string(c.colaborador) + " - ", "03/2026"});
        const TTotaisConsultaCalculo& t = consulta.Totais();
        // Two checks in a row: this one ties the screen to the table, and those below tie it to
        // the hand figures. If only the latter fail, the calculation changed and not the
        // consultation.
        EsperaIguais(t, Armazenado(1, c.colaborador), c.colaborador);
        EXPECT_EQ(t.salario, Currency::Parse(c.salario)) << c.colaborador;
        EXPECT_EQ(t.inss, Currency::Parse(c.inss)) << c.colaborador;
        EXPECT_EQ(t.irrf, Currency::Parse(c.irrf)) << c.colaborador;
        EXPECT_EQ(t.fgts, Currency::Parse(c.fgts)) << c.colaborador;
        EXPECT_EQ(t.total, Currency::Parse(c.liquido)) << c.colaborador;
    }
}
}  // namespace
}  // namespace pm
