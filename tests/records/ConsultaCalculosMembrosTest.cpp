/*
 * Seeds payroll tables, opens the calculation consults on them and checks what the tree, the grid
 * and the totals show. A typical test inserts a header row and its verba rows, builds the opener's
 * edits with Lista, opens the screen with AbreConsulta and walks the tree with Seleciona, which
 * loads the node that Filhos, Totais or grGrid is then read for. Menu items change the scope, and
 * the tree has to be walked again afterwards. The last two tests start from the calculation
 * screens instead and reach the consult through spConsulta. Screens opened inside a loop are
 * destroyed before the next round.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "ConsultaCalculosTest.h"
#include "calc/individual/CalculoIndividualUnits.h"
#include "support/FormDriver.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TGrid_Padrao_VEK.h"
#include "records/TDadosConsultaCompetencia.h"

namespace pm {
namespace {

using ::testing::ElementsAre;

// Stored and expected amounts go through this one parser. The text takes a comma before the cents,
// as in "12,34".
Currency Dinheiro(const char* texto) { return Currency::Parse(texto); }

class ConsultaCalculosMembrosTest : public test::ConsultaCalculosTest {
protected:
    // The tests count on company 1 having employees 1 and 2, and on verba 9001 existing, since the
    // verba rows they insert refer to that code.
    ConsultaCalculosMembrosTest() {
        Empresa(1, 2);
        // BDTIPOCODVER 0 makes 9001 an earning: its amounts are expected in the proventos total
        // and in the earnings column of the grid, with the deductions column at 0,00.
        db.Insert("KPX_BASE_TVERBAS", {{"BDCODVER", 9001}, {"BDDESCVER", "Provento de teste"}, {"BDCLAVER", "9.901.0"},
                                       {"BDTIPOCODVER", 0}, {"BDIRVER", 1}, {"BDINSSVER", 1}, {"BDFGTSVER", 1}});
        db.Insert("KPX_BASE_TVERBAS", {{"BDCODVER", 9002}, {"BDDESCVER", "Desconto de teste"}, {"BDCLAVER", "9.902.0"},
                                       {"BDTIPOCODVER", 1}, {"BDIRVER", 1}});
    }

    // The opener's company, employee and competence edits (a month, a year or a date edit).
    TListaObj Lista(const char* empresa, const char* colaborador, int competencia, TTipoData tipo = TTipoData::tdCompetencia) {
        // Position carries the meaning in the list: company at 0, employee at 1, competence at 2.
        // A test that needs the date edit again asks for index 2.
        auto* e = Create<TEdit_Codigo_Search_VEK>(app.get());
        auto* c = Create<TEdit_Codigo_Search_VEK>(app.get());
        auto* r = Create<TEdit_Date_Padrao_VEK>(app.get());
        e->SetText(empresa);
        c->SetText(colaborador);
        r->SetTipo(tipo);
        // The competence is year times 100 plus month, so 202603 is March 2026. Zero or less
        // leaves the edit without a date.
        if (competencia > 0) r->SetData_AnoMesBD(competencia);
        return TListaObj{e, c, r};
    }
};

// The 13th-salary kinds: one calculation per employee and competence, opened by its competence.
TEST_F(ConsultaCalculosMembrosTest, TheThirteenthSalaryKindsListTheirCompetencesAndOpenEachOne) {
    struct Caso {
        const char* classe;
        const char* cabecalho;
        const char* verbas;
        const char* colunaRef;
        // Completes the value column's name, which differs by table: "BDVALV" plus "A13" gives
        // BDVALVA13, and plus "13" gives BDVALV13.
        const char* sufixo;
        std::vector<std::pair<std::string, DbValue>> extra;
    };
    const Caso casos[] = {
        {"TfrConsultaAd13Salario_Treeview", "KPXF_EMP_TA13SAL", "KPXF_EMP_TVERBAA13", "BDREFA13", "A13", {}},
        {"TfrConsulta13Salario_Treeview", "KPXF_EMP_T13SAL", "KPXF_EMP_TVERBA13", "BDREF13", "13", {}},
    };
    for (const Caso& caso : casos) {
        // The same month in two years, with different amounts, so a total of 1400 or 1500 tells
        // which competence was loaded.
        for (const auto& [ref, valor] : {std::pair{202611, "1500"}, std::pair{202511, "1400"}}) {
            db.Insert(caso.cabecalho, {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {caso.colunaRef, ref}, {"BDORDEM", 1}});
            db.Insert(caso.verbas, {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {caso.colunaRef, ref}, {"BDCODVER", 9001},
                                    {std::string("BDVALV") + caso.sufixo, Dinheiro(valor)}});
        }
        // The employee edit is left empty, so the tree has to offer the employee by itself. Path
        // parts match the start of a node's text, and "1 - " cannot match an employee 11.
        auto& consulta = AbreConsulta(caso.classe, Lista("1", "", 202611));
        FormDriver d(consulta);
        d.Menu("pmiTodosOsMeses");
        // Newest competence first; the comparison is of the whole list, so order counts.
        EXPECT_EQ(Filhos(Seleciona(consulta, {"1 - ", "1 - "})), (std::vector<std::string>{"11/2026", "11/2025"})) << caso.classe;
        Seleciona(consulta, {"1 - ", "1 - ", "11/2025"});
        EXPECT_EQ(consulta.Totais().proventos, Dinheiro("1400")) << caso.classe;
        d.Menu("pmiMesAtual");
        // The month scope keeps the opener's 11/2026 and drops 11/2025, though both rows are still
        // stored.
        EXPECT_EQ(Filhos(Seleciona(consulta, {"1 - ", "1 - "})), std::vector<std::string>{"11/2026"}) << caso.classe;
        Seleciona(consulta, {"1 - ", "1 - ", "11/2026"});
        // The grid row joins its columns with bars: code, description, an empty column, earnings
        // and deductions.
        EXPECT_EQ(LinhasDaGrade(consulta, "grGrid"), std::vector<std::string>{"9001 | Provento de teste |  | 1.500,00 | 0,00"})
            << caso.classe;
        // scope "1" and "2" hand the procedure the year
        d.Menu("pmiAnoAtual");
        // Under the year scope wAnoMes holds four digits: the opener's 202611 becomes 2026. Code
        // that reads the field must know the scope before it splits off a month.
        EXPECT_EQ(dynamic_cast<TDadosConsultaCompetencia*>(consulta.DadosConsulta())->wAnoMes, 2026) << caso.classe;
        // The reference is dead after this, so every check of the case comes before it.
        app->DestroyComponent(&consulta);
    }
    // the advance's consult starts on every competence
    auto& adiantamento = AbreConsulta("TfrConsultaAd13Salario_Treeview", Lista("1", "", 202611));
    EXPECT_TRUE(FormDriver(adiantamento).Get<TMenuItem>("pmiTodosOsMeses").Checked());
    // One child, because only employee 1 has rows here. No is called without opening nodes, so the
    // count is that of the tree as it was first shown.
    EXPECT_EQ(No(adiantamento, {"1 - "})->Count(), 1);
}

TEST_F(ConsultaCalculosMembrosTest, TheComplementOfTheThirteenthOpensFromAYearEdit) {
    // The complement has two competence columns, BDREF13 and BDREFC13, and both must agree between
    // the header and its verba row. Here they hold the same December.
    db.Insert("KPXF_EMP_TC13SAL", {{"BDCODEMP", 1}, {"BDCODCOL", 2}, {"BDREF13", 202612}, {"BDREFC13", 202612}, {"BDORDEM", 1},
                                   {"BDINSSC13", Dinheiro("12,34")}});
    db.Insert("KPXF_EMP_TVERBAC13", {{"BDCODEMP", 1}, {"BDCODCOL", 2}, {"BDREF13", 202612}, {"BDREFC13", 202612},
                                     {"BDCODVER", 9001}, {"BDVALVC13", Dinheiro("250")}});
    // The opener's edit is of a year, yet the tree is expected to list the competence 12/2026.
    auto& consulta = AbreConsulta("TfrconsultaComp13Salario_Treeview", Lista("1", "2", 202612, TTipoData::tdAno));
    EXPECT_EQ(consulta.Caption(), "Consulta cálculo de complemento 13º salário");
    EXPECT_EQ(Filhos(Seleciona(consulta, {"1 - ", "2 - "})), std::vector<std::string>{"12/2026"});
    Seleciona(consulta, {"1 - ", "2 - ", "12/2026"});
    // The totals draw on both tables: 250 comes from the verba row, while 12,34 is stored nowhere
    // but in the header's BDINSSC13.
    EXPECT_EQ(consulta.Totais().proventos, Dinheiro("250"));
    EXPECT_EQ(consulta.Totais().inss, Dinheiro("12,34"));
}


// A complementary payroll as its calculation stores it: the header of the payment and competence
// complemented, and its verbas.
class ConsultaFolhaComplementarTest : public ConsultaCalculosMembrosTest {
protected:
    // refFN is a competence (yyyymm) and pagamento a whole date (yyyymmdd). For 20260315, dividing
    // by 100 gives BDREFCOMP 202603, and the date is split into 2026, 202603 % 100 = 3 and 15.
    void Complementar(int colaborador, int refFN, int pagamento, int acordo, const char* valor) {
        db.Insert("KPXF_EMP_TFOLHACOMP", {{"BDCODEMP", 1}, {"BDCODCOL", colaborador}, {"BDREFFN", refFN}, {"BDREFFC", pagamento},
                                          {"BDREFCOMP", pagamento / 100}, {"BDCODACCONV", acordo},
                                          {"BDDATAPAGFC", TDateTime_VEK::FromYmd(pagamento / 10000, pagamento / 100 % 100, pagamento % 100)},
                                          {"BDSALBASEFC", Dinheiro("3000")}, {"BDINSSFC", Dinheiro("10")}});
        // The verba row repeats company, employee, BDREFFN and BDREFFC but not the agreement,
        // which is kept in the header alone.
        db.Insert("KPXF_EMP_TVERBAFC", {{"BDCODEMP", 1}, {"BDCODCOL", colaborador}, {"BDREFFN", refFN}, {"BDREFFC", pagamento},
                                        {"BDCODVER", 9001}, {"BDVALVFC", Dinheiro(valor)}});
    }
};

TEST_F(ConsultaFolhaComplementarTest, PayrollsByPaymentAndAgreementOpenEachComplementedCompetence) {
    // Four headers make three payrolls: the first two share payment date and agreement and so
    // become one node with two competences, 20/03/2026 stands apart with agreement 5, and
    // 10/12/2025 belongs to another year.
    Complementar(1, 202602, 20260315, 0, "100");
    Complementar(1, 202601, 20260315, 0, "50");
    Complementar(1, 202602, 20260320, 5, "70");
    Complementar(1, 202511, 20251210, 0, "30");
    // The labels contain dates and the totals contain amounts, and neither may change with the
    // decimal and date conventions of the process locale.
    for (const char* local : {"C", "pt_BR.UTF-8"}) {
        // Copied into a string at once, because the buffer setlocale returns may be overwritten by
        // the next call.
        const std::string anterior = std::setlocale(LC_ALL, nullptr);
        std::setlocale(LC_ALL, local);
        auto& consulta = AbreConsulta("TfrConsultaFolhaComplementar_Treeview", Lista("1", "", 202603));
        EXPECT_EQ(consulta.Caption(), "Consulta Cálculos de Folha Complementar");
        // The opener's 202603 selects by payment month, not by the competence complemented, so
        // December's payment is absent. Agreement 0 is labelled "Complementar" and any other shown
        // here by its number.
        EXPECT_THAT(Filhos(Seleciona(consulta, {"1 - ", "1 - "})), ElementsAre("20/03/2026 (ADC - 5)", "15/03/2026 (Complementar)"));
        EXPECT_THAT(Filhos(Seleciona(consulta, {"1 - ", "1 - ", "15/03/2026"})),
                    ElementsAre("Folha normal de: 02/2026", "Folha normal de: 01/2026"));
        // A payment node only groups competences; the grid stays empty until one of them is
        // selected.
        EXPECT_EQ(consulta.grGrid->RegistroCount(), 0);
        Seleciona(consulta, {"1 - ", "1 - ", "15/03/2026", "Folha normal de: 01/2026"});
        EXPECT_EQ(consulta.Totais().proventos, Dinheiro("50")) << local;
        // The salary comes from the header of the selected competence. The payment's two headers
        // hold 3000 each, so 6000 would mean they had been added up.
        EXPECT_EQ(consulta.Totais().salario, Dinheiro("3000")) << local;
        EXPECT_THAT(Filhos(Seleciona(consulta, {"1 - ", "1 - ", "20/03/2026"})), ElementsAre("Folha normal de: 02/2026"));
        Seleciona(consulta, {"1 - ", "1 - ", "20/03/2026", "Folha normal de: 02/2026"});
        // Competence 02/2026 was complemented by two payments, 100 on the 15th and 70 on the 20th.
        // Getting 70 proves that the payment takes part in the lookup.
        EXPECT_EQ(consulta.Totais().proventos, Dinheiro("70")) << local;
        // every competence lists last year's payroll too; the year scope does not
        FormDriver d(consulta);
        d.Menu("pmiTodosOsMeses");
        // The three are 20/03/2026, 15/03/2026 and 10/12/2025; the year scope then leaves the two
        // of 2026.
        EXPECT_EQ(Filhos(Seleciona(consulta, {"1 - ", "1 - "})).size(), 3u);
        d.Menu("pmiAnoAtual");
        EXPECT_EQ(Filhos(Seleciona(consulta, {"1 - ", "1 - "})).size(), 2u);
        app->DestroyComponent(&consulta);
        // The locale belongs to the whole process, so it is put back before the next round and
        // before other tests run.
        std::setlocale(LC_ALL, anterior.c_str());
    }
}

TEST_F(ConsultaFolhaComplementarTest, TheBoundsOfTheOpenerKeepTheComplementedCompetencesAndTheYearScopeListsThemAll) {
    Complementar(1, 202602, 20260315, 0, "100");
    Complementar(1, 202601, 20260315, 0, "50");
    // Employee 2 has just this competence, 12/2025, which lies outside the bounds set below, so
    // his whole node should vanish.
    Complementar(2, 202512, 20260315, 0, "40");
    TListaObj lista = Lista("1", "", 202603, TTipoData::tdData);
    auto* data = lista.As<TEdit_Date_Padrao_VEK>(2);
    // Lista can only set a month, so the exact payment day is set here on the edit already in the
    // list.
    data->SetData(TDateTime_VEK::FromYmd(2026, 3, 15));
    auto* de = Create<TEdit_Competencia_VEK>(app.get());
    auto* ate = Create<TEdit_Competencia_VEK>(app.get());
    // Both bounds are inclusive: from 202602 to 202602 still admits February.
    de->SetData_AnoMesBD(202602);
    ate->SetData_AnoMesBD(202602);
    // The null keeps position 3 occupied, so that the lower bound lands at 4 and the upper one at
    // 5.
    lista.Add(nullptr);
    lista.Add(de);
    lista.Add(ate);
    auto& consulta = AbreConsulta("TfrConsultaFolhaComplementar_Treeview", lista);
    EXPECT_EQ(Filhos(No(consulta, {"1 - "})), std::vector<std::string>{"1 - Colaborador 1"});
    // The payment also complemented 01/2026, which the lower bound excludes.
    EXPECT_THAT(Filhos(Seleciona(consulta, {"1 - ", "1 - ", "15/03/2026"})), ElementsAre("Folha normal de: 02/2026"));
    // the year scope lists every competence of the payroll selected
    FormDriver(consulta).Menu("pmiAnoAtual");
    // January returns although the bounds have not changed: under this scope they no longer narrow
    // the competences.
    EXPECT_THAT(Filhos(Seleciona(consulta, {"1 - ", "1 - ", "15/03/2026"})),
                ElementsAre("Folha normal de: 02/2026", "Folha normal de: 01/2026"));
}

// Two advances of one month: the competence adds them up, each date shows its own.
TEST_F(ConsultaCalculosMembrosTest, TheSalaryAdvanceOpensTheMonthAddedUpAndEachAdvanceDateInAnyLocale) {
    for (const auto& [dia, valor] : {std::pair{10, "400"}, std::pair{20, "600"}}) {
        const TDateTime_VEK data = TDateTime_VEK::FromYmd(2026, 3, dia);
        // The date tells the two advances apart, while BDREFAD 202603 is what gathers them under
        // one month.
        db.Insert("KPXF_EMP_TADSAL", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDDATAAD", data}, {"BDREFAD", 202603}, {"BDORDEM", dia},
                                      {"BDSALBASEAD", Dinheiro("3000")}});
        db.Insert("KPXF_EMP_TVERBAAD", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDDATAAD", data}, {"BDCODVER", 9001},
                                        {"BDVALVAD", Dinheiro(valor)}});
    }
    for (const char* local : {"C", "pt_BR.UTF-8"}) {
        const std::string anterior = std::setlocale(LC_ALL, nullptr);
        std::setlocale(LC_ALL, local);
        auto& consulta = AbreConsulta("TfrConsultaAdiantamentoSalario_Treeview", Lista("1", "1", 202603));
        EXPECT_EQ(Filhos(Seleciona(consulta, {"1 - ", "1 - "})), std::vector<std::string>{"03/2026"});
        // Selecting the month both lists its dates, newest first, and loads the sum checked next:
        // 400 + 600 = 1000.
        EXPECT_EQ(Filhos(Seleciona(consulta, {"1 - ", "1 - ", "03/2026"})), (std::vector<std::string>{"20/03/2026", "10/03/2026"}));
        EXPECT_EQ(consulta.Totais().proventos, Dinheiro("1000")) << local;
        Seleciona(consulta, {"1 - ", "1 - ", "03/2026", "10/03/2026"});
        // One level deeper the same totals shrink to the advance of the 10th alone.
        EXPECT_EQ(consulta.Totais().proventos, Dinheiro("400")) << local;
        EXPECT_EQ(consulta.Totais().salario, Dinheiro("3000")) << local;
        app->DestroyComponent(&consulta);
        std::setlocale(LC_ALL, anterior.c_str());
    }
}

// The other payments taxed in the advance's month count in its IRRF base; an advance's own line
// only when it is of an earlier competence and has a base.
TEST_F(ConsultaCalculosMembrosTest, TheAdvancesIrrfBaseTakesTheOtherPaymentsOfTheMonth) {
    const TDateTime_VEK data = TDateTime_VEK::FromYmd(2026, 3, 20);
    db.Insert("KPXF_EMP_TADSAL", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDDATAAD", data}, {"BDREFAD", 202603}, {"BDORDEM", 1}});
    db.Insert("KPXF_EMP_TVERBAAD", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDDATAAD", data}, {"BDCODVER", 9001},
                                    {"BDVALVAD", Dinheiro("1000")}});
    struct Linha {
        int tipo, competencia;
        const char* base;
        const char* inss;
        bool conta;
    };
    // A row that counts brings its base less its INSS: 800 - 50 = 750, 2000 - 150 = 1850 and 1500
    // - 100 = 1400. The second and third rows are both of kind 2 and drop out for different
    // reasons, one for its zero base and the other for its competence.
    const Linha linhas[] = {{2, 202602, "800", "50", true},    // an advance of an earlier competence
                            {2, 202602, "0", "0", false},      // without base
                            {2, 202603, "900", "0", false},    // the month's own advance
                            {0, 202603, "2000", "150", true},  // another kind
                            {3, 202603, "1500", "100", true}};
    // Numbers the rows from 1 to 5. They share BDREFIRFIR and the date, so only kind, competence
    // and amounts can decide which are taken.
    int codigo = 0;
    for (const Linha& l : linhas)
        db.Insert("KPXF_EMP_TFICHAIRRF", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDCODFIR", ++codigo}, {"BDTIPOCALCFIR", l.tipo},
                                          {"BDREFFIR", l.competencia}, {"BDREFIRFIR", 202603}, {"BDDATAFIR", data},
                                          {"BDBASEIRFIR", Dinheiro(l.base)}, {"BDVALINSSFIR", Dinheiro(l.inss)}});
    auto& consulta = AbreConsulta("TfrConsultaAdiantamentoSalario_Treeview", Lista("1", "1", 202603));
    Seleciona(consulta, {"1 - ", "1 - ", "03/2026", "20/03/2026"});
    std::vector<Currency> valores;
    for (const TLinhaBase& l : consulta.BasesAdicionais().Linhas()) {
        // These lines come from other payments and not from a verba, hence code 0 and no
        // description.
        EXPECT_EQ(l.tipoBase, TTipoBaseDetalhe::IRRF);
        EXPECT_EQ(l.codVer, 0);
        EXPECT_EQ(l.descricao, "");
        valores.push_back(l.valor);
    }
    // The order is that of BDCODFIR, with the two excluded rows leaving no gap or zero entry.
    EXPECT_THAT(valores, ElementsAre(Dinheiro("750"), Dinheiro("1850"), Dinheiro("1400")));
    // The advance's own 1000 plus 750 + 1850 + 1400 = 4000.
    EXPECT_EQ(consulta.Totais().baseIrrf, Dinheiro("1000") + Dinheiro("4000"));
}

// Each preview date shows the preview stored for it, whatever the host's competence.
TEST_F(ConsultaCalculosMembrosTest, EachTerminationPreviewDateShowsItsOwnRows) {
    // A different amount for each competence, so that showing the wrong preview cannot go
    // unnoticed.
    for (const auto& [ref, valor] : {std::pair{202603, "3100"}, std::pair{202604, "3200"}}) {
        db.Insert("KPXF_EMP_TFOLHANORMAL_PREV_RESC", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFFN", ref}, {"BDSALBASEFN", Dinheiro(valor)}});
        db.Insert("KPXF_EMP_TVERBAFN_PREV_RESC", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFFN", ref}, {"BDCODVER", 9001},
                                                  {"BDVALVFN", Dinheiro(valor)}});
    }
    // Only April has a stored termination date. March has none, and its node is expected to fall
    // on the last day of the month, 31/03/2026.
    db.Insert("KPX_EMP_TRESCISAO_PREVIA", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDDATARESCISAOPREV", TDateTime_VEK::FromYmd(2026, 4, 15)},
                                           {"BDREFRESCISAOPREV", 202604}});
    // The host stands in March while the opener asks for April, so a screen that read its
    // competence from the host would show 3100 where 3200 is expected.
    host.SetWP_REFERENCIA(202603);
    auto& consulta = AbreConsulta("TfrConsultaFolhaNormalPrevResc_Treeview", Lista("1", "1", 202604));
    EXPECT_EQ(consulta.Caption(), "Consulta Cálculos Previsão para Rescisão");
    FormDriver(consulta).Menu("pmiTodosOsMeses");
    EXPECT_THAT(Filhos(No(consulta, {"1 - ", "1 - "}, true)),
                ElementsAre("Data da rescisão: 15/04/2026", "Data da rescisão: 31/03/2026"));
    Seleciona(consulta, {"1 - ", "1 - ", "Data da rescisão: 15/04/2026"});
    EXPECT_EQ(consulta.Totais().proventos, Dinheiro("3200"));
    Seleciona(consulta, {"1 - ", "1 - ", "Data da rescisão: 31/03/2026"});
    EXPECT_EQ(consulta.Totais().proventos, Dinheiro("3100"));
    Seleciona(consulta, {"1 - "});
    // Going back up to the company must clear the rows of the date selected before.
    EXPECT_EQ(consulta.grGrid->RegistroCount(), 0);
}

TEST_F(ConsultaCalculosMembrosTest, EveryConsultIsInTheMenuUnderItsCaptionWithItsDictionary) {
    // Captions are compared exactly, and their capitals differ from one consult to another.
    const std::pair<const char*, const char*> telas[] = {
        {"TfrConsultaFolhaNormal", "Consulta Cálculos de Folha Normal"},
        {"TfrConsultaAd13Salario_Treeview", "Consulta Cálculos de Adiantamento 13º Salário"},
        {"TfrConsultaAdiantamentoSalario_Treeview", "Consulta cálculos de adiantamentos salariais"},
        {"TfrConsulta13Salario_Treeview", "Consulta cálculo de 13º salário"},
        {"TfrconsultaComp13Salario_Treeview", "Consulta cálculo de complemento 13º salário"},
        {"TfrConsultaFolhaComplementar_Treeview", "Consulta Cálculos de Folha Complementar"},
        {"TfrConsultaFolhaNormalPrevResc_Treeview", "Consulta Cálculos Previsão para Rescisão"}};
    for (const auto& [classe, legenda] : telas) {
        const TRegisteredClass* registrada = classes.GetClass(classe);
        ASSERT_NE(registrada, nullptr) << classe;
        EXPECT_EQ(registrada->caption, legenda);
        EXPECT_EQ(registrada->group, "Consultas/Cálculos");
        // Opened with no list, as from the menu, so each consult must manage without the opener's
        // edits.
        auto& consulta = AbreConsulta(classe);
        EXPECT_EQ(consulta.Caption(), legenda);
        // An assertion that stops the test, because the next line indexes the first entry.
        ASSERT_EQ(consulta.Dicionario().size(), 10u) << classe;
        // rfind from position 0 tests only the start of the text, so one check fits every consult
        // whatever suffix its verba table has.
        EXPECT_EQ(consulta.Dicionario()[0].rfind("PHYSICTABLE=KPXF_EMP_TVERBA", 0), 0u) << classe;
        app->DestroyComponent(&consulta);
    }
}
// Each individual screen of a kind opens its consult on the employee typed in it.
TEST_F(ConsultaCalculosMembrosTest, EachIndividualScreenOpensTheConsultOfItsKindOnItsEmployee) {
    // The fixture registers the consults alone; the calculation screens have to be registered
    // before they can be created by name.
    for (const TPackageUnit& unit : CalculoIndividualUnits()) classes.RegisterUnit(unit);
    // the company chose already how a negative 13th complement is discounted
    db.Execute("update TEMPRESAS set BDPAGTOESTDEC = 2026 where BDCODEMP = 1");
    struct Caso {
        const char* tela;
        // Null leaves the screen's own competence untouched, as for the salary advance, whose
        // consult is then expected on 03/2026.
        const char* competencia;
        const char* consulta;
        const char* legenda;
        const char* mes;  // the competence the consult starts on
    };
    for (const Caso& c : {Caso{"TfrCalculoIndividual13Salario", "12/2026", "TfrConsulta13Salario_Treeview",
                               "Consulta cálculo de 13º salário", "12/2026"},
                          Caso{"TfrCalculoIndividualAd13Salario", "07/2026", "TfrConsultaAd13Salario_Treeview",
                               "Consulta Cálculos de Adiantamento 13º Salário", "07/2026"},
                          Caso{"TfrCalculoIndividualAdiantamentoSalarial", nullptr, "TfrConsultaAdiantamentoSalario_Treeview",
                               "Consulta cálculos de adiantamentos salariais", "03/2026"},
                          Caso{"TfrCalculoIndividualComp13Salario", "2026", "TfrconsultaComp13Salario_Treeview",
                               "Consulta cálculo de complemento 13º salário", "12/2026"}}) {
        SCOPED_TRACE(c.tela);
        Grant(c.tela, TPermissoes::Todas());
        // Compared through string_view, so the characters are compared and not the pointers.
        if (std::string_view(c.tela) == "TfrCalculoIndividualComp13Salario") {
            // the complement completes a 13th paid
            db.Insert("KPXF_EMP_T13SAL", {{"BDCODEMP", 1}, {"BDCODCOL", 2}, {"BDREF13", 202612}, {"BDORDEM", 1}});
        }
        auto* individual = dynamic_cast<TForm*>(classes.CreateInstance(c.tela, app.get()));
        ASSERT_NE(individual, nullptr);
        individual->Show();
        FormDriver d(*individual);
        d.Fill("edCODEMP", "1").Fill("edCODCOL", "2");
        // The complement's screen takes only a year: "2026" typed here is expected as "12/2026" in
        // the consult.
        if (c.competencia != nullptr) d.Fill("edREFFN", c.competencia);
        ASSERT_TRUE(d.Visible("spConsulta"));
        d.Click("spConsulta");
        // The cast to a reference throws if the open screen is not a calculation consult, so no
        // null check is needed.
        auto& consulta = dynamic_cast<TfrConsulta_Padrao_Calculos_Treeview&>(Aberta(c.consulta));
        EXPECT_EQ(consulta.Caption(), c.legenda);
        EXPECT_EQ(consulta.edCODEMP->Text(), "1");
        EXPECT_EQ(consulta.edCODCOL->Text(), "2");
        EXPECT_EQ(consulta.edReferencia->Text(), c.mes) << "a year opens its December";
        // The consult goes first, before the screen that opened it.
        app->DestroyComponent(&consulta);
        app->DestroyComponent(individual);
    }
}

// The company-wide runs offer the consult of their kind, on the company typed; a run whose
// consult is not installed offers none.
TEST_F(ConsultaCalculosMembrosTest, EachGeneralRunOpensTheConsultOfItsKindOnItsCompany) {
    // The vacation run appears twice: with its consult installed, and last with it removed. The
    // removal lasts for the rest of the test, so that entry must stay at the end. Its null is cast
    // to const char* because all the pairs need one type.
    for (const auto& [tela, consulta] : {std::pair{"TfrCalculoGeralFolhaComp", "TfrConsultaFolhaComplementar_Treeview"},
                                         std::pair{"TfrCalculoGeral13Salario", "TfrConsulta13Salario_Treeview"},
                                         std::pair{"TfrCalculoGeralAdiantamentoSalarial", "TfrConsultaAdiantamentoSalario_Treeview"},
                                         std::pair{"TfrCalculoGeralAd13Salario", "TfrConsultaAd13Salario_Treeview"},
                                         std::pair{"TfrCalculoGeralComp13Salario", "TfrconsultaComp13Salario_Treeview"},
                                         std::pair{"TfrCalculoGeralFolhaAvulsa", "TfrConsultaFolhaAvulsa_Treeview"},
                                         std::pair{"TfrCalculoGeralFerias", "TfrConsultaFeriasColetivas"},
                                         std::pair{"TfrCalculoGeralFerias", static_cast<const char*>(nullptr)}}) {
        SCOPED_TRACE(tela);
        Grant(tela, TPermissoes::Todas());
        // Done before the screen is created, so the run never sees the consult as installed.
        if (consulta == nullptr) classes.UnRegisterClass("TfrConsultaFeriasColetivas");
        auto* geral = dynamic_cast<TForm*>(classes.CreateInstance(tela, app.get()));
        ASSERT_NE(geral, nullptr);
        geral->Show();
        FormDriver d(*geral);
        if (consulta == nullptr) {
            EXPECT_FALSE(d.Visible("spConsulta"));
            app->DestroyComponent(geral);
            continue;
        }
        d.Fill("edCODEMP", "1");
        ASSERT_TRUE(d.Visible("spConsulta"));
        d.Click("spConsulta");
        // The vacation consult goes through the same cast, so it too must derive from the common
        // calculation consult.
        auto& aberta = dynamic_cast<TfrConsulta_Padrao_Calculos_Treeview&>(Aberta(consulta));
        EXPECT_EQ(aberta.edCODEMP->Text(), "1");
        app->DestroyComponent(&aberta);
        app->DestroyComponent(geral);
    }
}

}  // namespace
}  // namespace pm
