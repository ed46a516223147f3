// The lines of the termination receipt built from stored terminations: each pay item placed into
// its numbered field by its group, the itemised fields, the blocks of the 1057 layout completed
// with their totals and the net, and what cannot be placed said in the inconsistency list.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <string>
#include <vector>

#include "platform/core/TDateTime_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/report/ReportFiles.h"
#include "platform/ui/TComboBox.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/paycontrols/verbas/TQHDiasMGR.h"
#include "support/DbScreenTest.h"
#include "support/FormDriver.h"
#include "support/TestDatabase.h"
#include "termination/TerminationUnits.h"
#include "termination/TfrRelatorioReciboRescisao.h"
#include "termination/ClassificacaoReciboRescisao.h"
#include "termination/TConsultaReciboRescisao.h"
#include "termination/TMontaListasReciboRescisao.h"
#include "termination/TMontaReciboRescisaoMTE.h"
#include "termination/InterpretaComplemento.h"
#include "termination/TDadosComplementoRescisao.h"

namespace pm {
namespace local_termination_ReciboRescisaoTest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Amounts are written in the Brazilian way, a dot for thousands and a comma for cents, so
// "1.250,00" is one thousand two hundred and fifty. Expected values go through the same parser as
// the seeded ones, which keeps the comparisons in Currency and out of floating point.
Currency M(const char* texto) { return Currency::Parse(texto); }

// A month is a number of the form yyyymm: dividing 202603 by 100 gives the year 2026 and the
// remainder the month 3, which is how Rescisao builds its date. The number after 202612 is
// therefore not the next month.
constexpr int kEmpresa = 1, kRef = 202603;

// A company with its own receipt groups, pay items and stored terminations.
class ReciboRescisao : public test::DbScreenTest {
protected:
    // The groups already in the fresh database are removed first, so that a test sees just the
    // groups it creates; a leftover group printed when zero would add lines to every exact list
    // below. The company's name is a row by month: the one of 01/2020 is still in force in
    // 03/2026, and the receipts and messages take it from there.
    ReciboRescisao() {
        db.Execute("delete from KPX_BASE_MTE_TCONFRESC");
        db.Insert("TEMPRESAS", {{"BDCODEMP", kEmpresa}, {"BDCNPJEMP", "11222333000181"}});
        db.Insert("TEMPRESAS_REF", {{"BDCODEMP", kEmpresa}, {"BDREFEMP", 202001}, {"BDNOMEMP", "Padaria Sol"}});
    }

    // The kind decides where an item counts: 0 is an earning, 1 a deduction, and 2 is informative,
    // kept out of the lines and of the net. The order matters to the blank form, which numbers its
    // blank rows after the last real one; the other tests leave it at zero.
    void Verba(int codigo, const char* descricao, const char* classificacao, int tipo, int ordem = 0) {
        db.Insert("KPX_BASE_TVERBAS", {{"BDCODVER", codigo}, {"BDDESCVER", descricao}, {"BDCLAVER", classificacao},
                                       {"BDTIPOCODVER", tipo}, {"BDORDEMVER", ordem}});
    }
    // A group of the receipt and the pay items (codes) linked to it.
    void Grupo(int chave, const char* classificacao, const char* descricao, bool imprimeZerado,
               std::vector<int> verbas = {}) {
        // The flag is stored as the text TRUE or FALSE, not as a number. With TRUE the group gets
        // its line even when the employee has no value for it, as field 56 at 0,00 in the worked
        // dismissal.
        db.Insert("KPX_BASE_MTE_TCONFRESC", {{"BDCHAVECONF", chave}, {"BDCLASSIFICACAO", classificacao},
                                             {"BDDESCRICAO", descricao}, {"BDIMPZERADO", imprimeZerado ? "TRUE" : "FALSE"}});
        // A group may have no item linked: it then still gives a line if printed when zero, which
        // the tests of the blocks rely on.
        for (int v : verbas) db.Insert("KPX_BASE_MTE_TVERBASCONF", {{"BDCHAVECONF", chave}, {"BDCODVER", v}});
    }
    // Writes the three rows a termination needs to be found and named: the contract, the register
    // with the name in force from the admission month, and the termination itself, dated the 15th
    // of the month given. It stores no pay item, so without a call to Calculada the employee
    // counts as not calculated.
    void Rescisao(int colaborador, const char* nome, int ref = kRef) {
        db.Insert("KPX_EMP_TCOLCON", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", colaborador},
                                      {"BDDATAADMCOL", TDateTime_VEK::FromYmd(2023, 8, 16)}});
        db.Insert("KPX_EMP_TCOLCON_CAD", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", colaborador}, {"BDREFCOL", 202308},
                                          {"BDNOMCOL", nome}});
        db.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", colaborador}, {"BDCODPRES", 1},
                                        {"BDDATARESCISAO", TDateTime_VEK::FromYmd(ref / 100, ref % 100, 15)},
                                        {"BDREFRESCISAO", ref}, {"BDDIASINDENIZADOS", 36}});
    }
    void Calculada(int colaborador, int verba, const char* valor, int ref = kRef) {
        // The payroll header is one row per employee and month, while the items are many. The
        // insertion into the set succeeds just the first time a pair is seen, so the header is
        // written once however many items follow. A test that inserts its own header must not call
        // this for the same employee and month.
        if (folhas.insert({colaborador, ref}).second)
            db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", colaborador}, {"BDREFFN", ref}});
        db.Insert("KPXF_EMP_TVERBAFN", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", colaborador}, {"BDREFFN", ref},
                                        {"BDCODVER", verba}, {"BDVALVFN", M(valor)}});
    }

    // Runs the month kRef alone for the test company. Zero as the employee means no filter on
    // employees, not an employee of code zero. The result tells whether there is something to
    // print; warnings go to the inconsistency list and do not make it false.
    bool Monta(bool modelo1057, int colaborador = 0) {
        TFiltrosReciboRescisao f;
        f.empresas = TSelecaoCodigos{kEmpresa};
        if (colaborador > 0) f.colaboradores = TSelecaoCodigos{colaborador};
        f.refIni = f.refFim = kRef;
        TMontaReciboRescisaoMTE::TOpcoes o;
        o.modelo1057 = modelo1057;
        return monta.pMontaDaoEventosMTE(f, o);
    }

    // "field description value" of an employee's lines, as the receipt prints them.
    static std::vector<std::string> Linhas(const std::vector<TLinhaReciboRescisao>& linhas, int colaborador,
                                           bool comBrancos = false) {
        std::vector<std::string> r;
        // A filler cell of the 1057 layout is told by its empty description. Such cells are left
        // out unless asked for, so the expected lists show the printed lines alone, in the order
        // the receipt holds them.
        for (const auto& l : linhas)
            if (l.BDCODCOL == colaborador && (comBrancos || !l.BDDESCRICAO.empty()))
                r.push_back(l.BDCLASSIFICACAO + " " + l.BDDESCRICAO + " " + l.BDVALOR.ToString(2));
        return r;
    }
    // Counts the filler cells too, unlike Linhas with its default: this is the count to use for
    // the size of a block.
    static size_t Quantas(const std::vector<TLinhaReciboRescisao>& linhas, int colaborador) {
        size_t n = 0;
        for (const auto& l : linhas) n += l.BDCODCOL == colaborador;
        return n;
    }

    // A set and not a flag, because one test may store payrolls of several employees and months.
    // It knows just what went through Calculada, not what the database holds.
    std::set<std::pair<int, int>> folhas;  // the stored payrolls (employee, month)
    TConsultaReciboRescisao consulta{db.Context()};
    TInconsistencias_VEK inconsistencias{nullptr};
    // Members are built in the order of their declaration, and this one is built from the two
    // above it. Moving it before them would hand it objects that do not exist yet.
    TMontaReciboRescisaoMTE monta{consulta, inconsistencias};
};

// The worked dismissal: 16/08/2023 to 15/03/2026 at 2.500,00 without cause, 36 days of notice
// indemnified; the figures the termination stored (balance 15/30, notice 36/30, 13th 4/12, the
// due period and 8/12 of the next with their thirds, INSS 7,5 % of the month and of the 13th).
class ReciboDemissao : public ReciboRescisao {
protected:
    // The receipt screen as the menu opens it for a person with every right.
    TfrRelatorioReciboRescisao& AbreRecibo() {
        // The screen is created by its class name, so the units that register the classes come
        // first. The right is granted before the screen is created and shown.
        for (const TPackageUnit& unit : TerminationUnits()) classes.RegisterUnit(unit);
        Grant("TfrRelatorioReciboRescisao", TPermissoes::Todas());
        auto* form = dynamic_cast<TForm*>(classes.CreateInstance("TfrRelatorioReciboRescisao", app.get()));
        form->Show();
        return dynamic_cast<TfrRelatorioReciboRescisao&>(*form);
    }
    // Prints to PDF (its message answered) and reads the file back with runs of blanks made one; the
    // file is removed.
    std::string ImprimeTexto(FormDriver& d, TfrRelatorioReciboRescisao& tela) {
        // The message appears while the click is being handled, so the answer has to be queued
        // before it. Just the start of the text is matched, as the rest is the path in a temporary
        // folder.
        dialogs.ExpectStart(TMsgDlgType::mtInformation, "Arquivo gerado: ");
        d.Click("spExportaPDF");
        dialogs.VerifyAllShown();
        // A blank is dropped when the character kept before it is a blank as well. Line breaks and
        // form feeds stay: some tests look for two line breaks in a row, others for the form feed
        // that separates pages.
        std::string corrido;
        for (char c : test::PdfText(tela.ArquivosGerados().back()))
            if (c != ' ' || corrido.empty() || corrido.back() != ' ') corrido += c;
        // The file is removed only after its text has been read. Tests that print several times
        // into one folder thus start each run without the previous file.
        std::filesystem::remove(tela.ArquivosGerados().back());
        return corrido;
    }
    // The chart, the groups and employee 5's figures that the tests below count on. The amounts
    // follow from 2.500,00: 15/30 are 1.250,00, 36/30 are 3.000,00, 4/12 are 833,33 and 8/12 are
    // 1.666,67, whose third is 555,56. Changing one of them changes the totals written out by hand
    // in many tests.
    ReciboDemissao() {
        Verba(1, "Saldo de salário", "0.001.0.0.001", 0);
        Verba(700, "Aviso prévio indenizado", "0.030.0.0.700", 0);
        Verba(702, "13º salário proporcional", "0.031.0.0.702", 0);
        Verba(703, "Férias vencidas", "0.032.0.0.703", 0);
        Verba(704, "1/3 férias vencidas", "0.032.1.0.704", 0);
        Verba(707, "Férias proporcionais", "0.033.0.0.707", 0);
        Verba(708, "1/3 férias proporcionais", "0.033.1.0.708", 0);
        Verba(10, "Horas extras", "0.006", 0);  // the chart's family: its items fall into its group
        Verba(11, "Horas extras 50%", "0.006.0.1.011", 0);
        Verba(12, "Horas extras 100%", "0.006.0.1.012", 0);
        Verba(13, "Horas extras noturnas", "0.006.0.1.013", 0);
        Verba(20, "Prêmio", "0.040.0.0.020", 0);
        Verba(301, "INSS", "9.010.0.1.001", 1);
        Verba(302, "INSS 13º salário", "9.010.0.2.001", 1);
        Verba(303, "Vale-transporte", "9.020.0.0.303", 1);
        // Of the informative kind and linked to no group. It must bring no warning about an
        // unplaced item, since it enters neither a total nor the net.
        Verba(201, "FGTS", "9.030.0.0.201", 2);
        Grupo(1, "50", "Saldo de salário", true, {1});
        Grupo(2, "56", "Horas extras", true, {10});
        Grupo(3, "63", "13º salário proporcional", true, {702});
        Grupo(4, "65", "Férias proporcionais", true, {707});
        Grupo(5, "66", "Férias vencidas", true, {703});
        // Two items share one field: the thirds of the due and of the proportional vacation,
        // 833,33 and 555,56, are added into a single line of 1.388,89.
        Grupo(6, "68", "Terço constitucional de férias", true, {704, 708});
        Grupo(7, "69", "Aviso prévio indenizado", true, {700});
        Grupo(8, "112.1", "Previdência Social", true, {301});
        // Not printed when zero, in contrast to the groups above: the line appears for an employee
        // with INSS on the 13th and is missing for one without it. The same holds for field 115
        // below.
        Grupo(9, "112.2", "Previdência Social - 13º salário", false, {302});
        Grupo(10, "115", "Outros descontos", false, {303});
        Rescisao(5, "Ana Lima");
        for (auto [verba, valor] : {std::pair(1, "1.250,00"), {700, "3.000,00"}, {702, "833,33"}, {703, "2.500,00"},
                                    {704, "833,33"}, {707, "1.666,67"}, {708, "555,56"}, {301, "93,75"}, {302, "62,50"},
                                    {201, "340,00"}})
            Calculada(5, verba, valor);
    }
};

// Earnings 1.250,00 + 3.000,00 + 833,33 + 2.500,00 + 833,33 + 1.666,67 + 555,56 = 10.638,89;
// deductions 93,75 + 62,50 = 156,25; net 10.482,64. The FGTS is informative: on no line.
TEST_F(ReciboDemissao, The1057LayoutPlacesEveryItemAndCompletesItsBlocks) {
    ASSERT_TRUE(Monta(true));
    EXPECT_THAT(inconsistencias.Textos(), IsEmpty());
    EXPECT_THAT(Linhas(monta.Proventos(), 5),
                ElementsAre("50 Saldo de salário 1.250,00", "56 Horas extras 0,00", "63 13º salário proporcional 833,33",
                            "65 Férias proporcionais 1.666,67", "66 Férias vencidas 2.500,00",
                            "68 Terço constitucional de férias 1.388,89", "69 Aviso prévio indenizado 3.000,00",
                            "99.9999 TOTAL BRUTO 10.638,89"));
    EXPECT_EQ(Quantas(monta.Proventos(), 5), 33u);  // 7 lines, 25 blank cells, the total
    EXPECT_THAT(Linhas(monta.Descontos(), 5),
                ElementsAre("112.1 Previdência Social 93,75", "112.2 Previdência Social - 13º salário 62,50",
                            "112.0016 TOTAL DEDUÇÕES 156,25", "120.0003 VALOR LÍQUIDO 10.482,64"));
    const auto& d = monta.Descontos();
    // The deduction block has 18 cells: the first 14 hold the 2 real lines and 12 blank ones, the
    // total is at index 14, two more blanks follow, and the net closes the block at index 17.
    ASSERT_EQ(d.size(), 18u);
    EXPECT_EQ(d[14].BDDESCRICAO, "TOTAL DEDUÇÕES");
    EXPECT_EQ(d[17].BDDESCRICAO, "VALOR LÍQUIDO");
    // The net is kept by company and employee, apart from the printed lines, and must equal the
    // one on the line: 10.638,89 less 156,25.
    EXPECT_EQ(monta.Liquidos().at({kEmpresa, 5}), M("10.482,64"));
    // The blank cells, the total and the net carry the same block name as the real deductions, so
    // the whole block can be told by that one field.
    for (const auto& l : d) EXPECT_EQ(l.BDTIPOVERBA, "DEDUÇÕES");
}

// This layout completes no blocks: it has neither blank cells, nor totals, nor a net line.
// Earnings and deductions come in one list, sorted by field, and the list of deductions stays
// empty. Field 115 is missing because it has no value here and is not printed when zero.
TEST_F(ReciboDemissao, The1621LayoutHasOneLinePerGroupWithAValueOrPrintedWhenZero) {
    ASSERT_TRUE(Monta(false));
    EXPECT_THAT(Linhas(monta.Proventos(), 5),
                ElementsAre("50 Saldo de salário 1.250,00", "56 Horas extras 0,00", "63 13º salário proporcional 833,33",
                            "65 Férias proporcionais 1.666,67", "66 Férias vencidas 2.500,00",
                            "68 Terço constitucional de férias 1.388,89", "69 Aviso prévio indenizado 3.000,00",
                            "112.1 Previdência Social 93,75", "112.2 Previdência Social - 13º salário 62,50"));
    EXPECT_TRUE(monta.Descontos().empty());
}

// Bruno's three overtime items: the first on field 56, the others on 56.2 and 56.3; Ana, after
// him, starts again at her own 56. Codes under the employee sort the added lines before the next.
TEST_F(ReciboDemissao, OvertimeItemsTakeOneLineEachPerEmployee) {
    // Code 4 sorts before employee 5, so his lines come first. That puts the added lines at the
    // point where they could be mixed with those of the next employee.
    Rescisao(4, "Bruno Dias");
    // These three items are linked to no group. They reach field 56 through item 10, whose
    // classification 0.006 is a prefix of theirs, and give 100,00 + 50,00 + 30,00 = 180,00 of
    // earnings.
    Calculada(4, 11, "100,00");
    Calculada(4, 12, "50,00");
    Calculada(4, 13, "30,00");
    // The one deduction: the net is 180,00 less 20,00, so 160,00. On field 115 the line shows the
    // item's own description and not the group's, while the overtime lines show the group's.
    Calculada(4, 303, "20,00");
    Calculada(5, 12, "40,00");
    ASSERT_TRUE(Monta(true));
    EXPECT_THAT(Linhas(monta.Proventos(), 4),
                ElementsAre("50 Saldo de salário 0,00", "56 Horas extras 100,00", "56.2 Horas extras 50,00",
                            "56.3 Horas extras 30,00", "63 13º salário proporcional 0,00", "65 Férias proporcionais 0,00",
                            "66 Férias vencidas 0,00", "68 Terço constitucional de férias 0,00",
                            "69 Aviso prévio indenizado 0,00", "99.9999 TOTAL BRUTO 180,00"));
    // The numbering of overtime lines starts again with the employee: the second line of employee
    // 5 is field 56, not a continuation at 56.4.
    EXPECT_THAT(Linhas(monta.Proventos(), 5)[1], "56 Horas extras 40,00");
    // Bruno is followed by Ana: his added deduction lines sort under his last field.
    EXPECT_THAT(Linhas(monta.Descontos(), 4),
                ElementsAre("112.1 Previdência Social 0,00", "115 Vale-transporte 20,00", "115.9999 TOTAL DEDUÇÕES 20,00",
                            "118.9999 VALOR LÍQUIDO 160,00"));
    EXPECT_EQ(Quantas(monta.Descontos(), 4), 18u);
    // The first 18 deduction rows belong to employee 4, so index 18 has to be the first row of
    // employee 5. A filler cell sorted into the wrong block would show here.
    EXPECT_EQ(monta.Descontos()[18].BDCODCOL, 5);
}

// An item of no group counts in the net: the receipt says so with its amount, since its totals
// then differ from the net.
TEST_F(ReciboDemissao, AnItemOfNoGroupIsToldWithItsAmount) {
    // Item 20 has the classification 0.040.0.0.020, and no group is linked to it or to a shorter
    // prefix of it, so no field can take it.
    Calculada(5, 20, "200,00");
    ASSERT_TRUE(Monta(true));
    ASSERT_EQ(static_cast<size_t>(inconsistencias.Count()), 1u);
    // A warning, not an error: the run above still returned true and the receipt can be printed.
    EXPECT_EQ(inconsistencias.Items(0).tipo, TTipoInconsistencia::Atencao);
    EXPECT_EQ(inconsistencias.Items(0).texto,
              "A verba 20 - Prêmio não está configurada para este recibo de rescisão! Seu valor de 200,00 entra no "
              "líquido e em nenhum total.");
    // The 200,00 are in the net all the same: 10.482,64 + 200,00 = 10.682,64, while the lines add
    // up to the old figure.
    EXPECT_EQ(monta.Liquidos().at({kEmpresa, 5}), M("10.682,64"));
}

// In the 1621 layout an item of a group that has no line (no field number) is told, not dropped.
TEST_F(ReciboDemissao, AnItemOfAGroupWithoutLineIsTold) {
    Verba(21, "Gratificação", "0.041.0.0.021", 0);
    Grupo(20, "", "Sem campo", true, {21});
    Calculada(5, 21, "75,00");
    // The run succeeds although the item is on no line. The message differs from the one for an
    // item of no group: it also names the group, which is where the clerk has to look.
    ASSERT_TRUE(Monta(false));
    ASSERT_EQ(inconsistencias.Count(), 1);
    EXPECT_EQ(inconsistencias.Items(0).texto,
              "A verba 21 - Gratificação do grupo Sem campo não tem linha neste recibo de rescisão! Seu valor de 75,00 entra no "
              "líquido e em nenhum total.");
}

// Only the terminations of the chosen competences get lines: one of January stays off March's.
TEST_F(ReciboDemissao, TerminationsOfOtherMonthsGetNoLines) {
    Rescisao(6, "Caio Reis", 202601);
    Calculada(6, 1, "500,00", 202601);
    // Both layouts run on the same object, one after the other. Neither may give employee 6 a
    // line, not even the zero lines and filler cells that a termination within the month would
    // get.
    for (bool m1057 : {false, true}) {
        ASSERT_TRUE(Monta(m1057));
        EXPECT_EQ(Quantas(monta.Proventos(), 6), 0u);
        EXPECT_EQ(Quantas(monta.Descontos(), 6), 0u);
    }
}

// The union, class and function of the filter group narrow the terminations, by the rows in force.
TEST_F(ReciboDemissao, TheFilterGroupNarrowsTheTerminations) {
    Rescisao(6, "Caio Reis");
    Calculada(6, 1, "500,00");
    db.Insert("KPX_BASE_TSINDTRAB", {{"BDCODSINTRAB", 3}, {"BDDESCSINTRAB", "Sindicato"}});
    // The row dates from 08/2023 and is the one in force in the month of the termination. It sets
    // a union and neither class nor function, which is why the filters by class and function
    // further down find nobody.
    db.Insert("KPX_EMP_TCOL_VINC", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 5}, {"BDREFCOL", 202308}, {"BDCODSINTRAB", 3}});
    TFiltrosReciboRescisao f;
    f.refIni = f.refFim = kRef;
    // The lambda holds the filters by reference, so a call queries with whatever they are at that
    // moment. It asks the query directly and not the receipt, which keeps pay items and groups out
    // of the result.
    auto colaboradores = [&] {
        std::vector<int> r;
        const DbRows linhas = consulta.GetSQlRelReciboRescisao(f);
        for (size_t i = 0; i < linhas.rows.size(); ++i) r.push_back(linhas.At(i, "BDCODCOL").AsInt32());
        return r;
    };
    EXPECT_THAT(colaboradores(), ElementsAre(5, 6));
    f.sindicatos = TSelecaoCodigos{3};
    EXPECT_THAT(colaboradores(), ElementsAre(5));
    f.sindicatos = TSelecaoCodigos{4};
    EXPECT_THAT(colaboradores(), IsEmpty());
    // Each filter is emptied before the next is set. Otherwise the union 4 chosen above would go
    // on excluding everybody, and the test of the class would pass without testing it.
    f.sindicatos = {};
    f.classes = TSelecaoCodigos{1};
    EXPECT_THAT(colaboradores(), IsEmpty());
    f.classes = {};
    f.funcoes = TSelecaoCodigos{1};
    EXPECT_THAT(colaboradores(), IsEmpty());
}

// Two outcomes for a termination that was never calculated. Beside a calculated one it is named in
// the inconsistency list and the rest is printed; chosen alone, the run returns false and adds no
// message, leaving it to the caller to say that there is nothing to print.
TEST_F(ReciboDemissao, ATerminationWithoutPayItems) {
    Rescisao(6, "Caio Reis");
    ASSERT_TRUE(Monta(true));
    ASSERT_EQ(static_cast<size_t>(inconsistencias.Count()), 1u);
    EXPECT_EQ(inconsistencias.Items(0).texto,
              "O colaborador 6 - Caio Reis, da empresa 1 - Padaria Sol não possui rescisão calculada!");
    // Emptied between the runs, so that the last check speaks of the second run alone.
    inconsistencias.Clear();
    EXPECT_FALSE(Monta(true, 6));  // alone: nothing to print
    EXPECT_THAT(inconsistencias.Textos(), IsEmpty());
}

// The clerk prints Ana's receipt in the 1057 layout to PDF and reads every line and total.
TEST_F(ReciboDemissao, TheScreenPrintsThe1057ReceiptToPdf) {
    for (const TPackageUnit& unit : TerminationUnits()) classes.RegisterUnit(unit);
    Grant("TfrRelatorioReciboRescisao", TPermissoes::Todas());
    // A payroll-consigned loan of 10 instalments of 150,00 from 01/2026: 7 still due after March.
    db.Insert("KPX_EMP_TPARCELAMENTOS", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 5}, {"BDCODPARC", 1},
                                         {"BDCONTRATOPAR", "CT-778"}, {"BDNOMBAN", "Banco do Povo"}, {"BDECONSIGNADO", "TRUE"},
                                         {"BDTOTALPAR", 10}, {"BDVALORPAR", M("150,00")}});
    // The instalments fall in 202601 to 202610, one a month; adding the counter to 202600 is valid
    // up to 12. After 202603 the months 4 to 10 remain, 7 instalments of 150,00, which is the
    // 1.050,00 expected on the page.
    for (int i = 1; i <= 10; ++i)
        db.Insert("KPX_EMP_TPARCELAMENTOS_ITENS", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 5}, {"BDCODPARC", 1},
                                                   {"BDREFPI", 202600 + i}, {"BDPARCELAPI", i}, {"BDVALORPI", M("150,00")}});
    const std::filesystem::path pasta = test::MakeTempFolder();
    auto* form = dynamic_cast<TForm*>(classes.CreateInstance("TfrRelatorioReciboRescisao", app.get()));
    form->Show();
    FormDriver d(*form);
    EXPECT_EQ(form->Caption(), "Recibo de rescisão");
    EXPECT_TRUE(d.Enabled("ckAvisoCreditoTrabalhador"));
    EXPECT_TRUE(d.Checked("ckAvisoCreditoTrabalhador"));
    EXPECT_EQ(d.Text("cbModelo"), "Portaria MTE 1057 - Reforma trabalhista - Lei 13.467/2017");
    EXPECT_FALSE(d.Enabled("edRefFim")) << "the month alone";
    // A range typed and then given up: the month alone shows the one month the run takes.
    d.Pick("cbSitCol", "Somente os demitidos").Fill("edRefIni", "032026").Fill("edRefFim", "052026");
    // With the month alone the end follows the start: 05/2026, typed just before, gives way to
    // 03/2026.
    d.Pick("cbSitCol", "Somente os demitidos no mês");
    EXPECT_EQ(d.Text("edRefFim"), "03/2026");
    d.Fill("edCODEMP", "1").Fill("edCODCOLCON", "5");
    d.Pick("cbSitCol", "Somente os demitidos");
    // The months are typed again after the change of situation, because the earlier choice had
    // overwritten the end.
    d.Fill("edRefIni", "032026").Fill("edRefFim", "032026");
    d.Fill("edDiretorioExportacao", pasta.string());
    dialogs.ExpectStart(TMsgDlgType::mtInformation, "Arquivo gerado: ");
    d.Click("spExportaPDF");
    dialogs.VerifyAllShown();
    auto& tela = dynamic_cast<TfrRelatorioReciboRescisao&>(*form);
    ASSERT_EQ(tela.ArquivosGerados().size(), 1u);
    // The name holds the company in five digits and the month as mmyyyy. The files printed one per
    // employee use another pattern, with the month as yyyymm.
    EXPECT_EQ(tela.ArquivosGerados().front().filename().string(), "E00001_RECIBORESCISAO_032026.pdf");
    std::string corrido;
    // Runs of blanks become one before the search, as the distance between columns in the PDF
    // would otherwise have to be known. An expected text can then be written as field, description
    // and value with single blanks.
    for (char c : test::PdfText(tela.ArquivosGerados().front()))
        if (c != ' ' || corrido.empty() || corrido.back() != ' ') corrido += c;
    for (const char* linha :
         {"TERMO DE RESCISÃO DO CONTRATO DE TRABALHO", "PORTARIA MTE 1057", "Padaria Sol", "Ana Lima",
          "50 Saldo de salário 1.250,00", "63 13º salário proporcional 833,33", "65 Férias proporcionais 1.666,67",
          "66 Férias vencidas 2.500,00", "68 Terço constitucional de férias 1.388,89", "69 Aviso prévio indenizado 3.000,00",
          "TOTAL BRUTO 10.638,89", "112.1 Previdência Social 93,75", "112.2 Previdência Social - 13º salário 62,50",
          "TOTAL DEDUÇÕES 156,25", "VALOR LÍQUIDO 10.482,64", "CNPJ: 11222333000181",
          "Contrato CT-778 - Banco do Povo 7 parcela(s) a vencer 1.050,00"})
        EXPECT_THAT(corrido, HasSubstr(linha));
    std::filesystem::remove_all(pasta);
}

// One PDF per employee, named by company, month, employee and name.
TEST_F(ReciboDemissao, OnePdfPerEmployee) {
    Rescisao(4, "Bruno Dias");
    // An item on an existing group is enough for employee 4 to have a receipt of his own.
    Calculada(4, 1, "800,00");
    for (const TPackageUnit& unit : TerminationUnits()) classes.RegisterUnit(unit);
    Grant("TfrRelatorioReciboRescisao", TPermissoes::Todas());
    const std::filesystem::path pasta = test::MakeTempFolder();
    auto* form = dynamic_cast<TForm*>(classes.CreateInstance("TfrRelatorioReciboRescisao", app.get()));
    form->Show();
    FormDriver d(*form);
    d.Fill("edCODEMP", "1").Pick("cbSitCol", "Somente os demitidos").Fill("edRefIni", "032026").Fill("edRefFim", "032026");
    d.Fill("edDiretorioExportacao", pasta.string());
    const auto bruno = pasta / "1_202603_4_Bruno Dias_RECRESC.pdf", ana = pasta / "1_202603_5_Ana Lima_RECRESC.pdf";
    // The run ends with one message that lists both files, one per line, in the order of the
    // employee codes: 4 before 5. It is matched in full, so a second message or another order
    // fails the test.
    dialogs.Expect(TMsgDlgType::mtInformation, "Arquivo gerado: " + bruno.string() + "\nArquivo gerado: " + ana.string());
    d.Click("spExportaPDFColaborador");
    dialogs.VerifyAllShown();
    EXPECT_THAT(test::PdfText(ana), HasSubstr("10.482,64"));
    // The name of one employee must not be in the other's file, which would happen if the run
    // printed everyone into each of the files.
    EXPECT_THAT(test::PdfText(ana), ::testing::Not(HasSubstr("Bruno Dias")));
    EXPECT_THAT(test::PdfText(bruno), HasSubstr("Bruno Dias"));
    std::filesystem::remove_all(pasta);
}

// The partner who answers for the company signs the receipt: proposed for the company typed at the
// end competence, or chosen by hand; a partner that is a company signs by its legal responsible's CPF.
TEST_F(ReciboDemissao, TheResponsiblePartnerSignsTheReceipt) {
    struct Socio {
        int codigo, ref;
        const char* nome;
        const char* documento;
        const char* cpfLegal;
        bool responsavel;
    };
    // Three kinds of signer: one responsible from 01/2020, one who becomes so later, and a partner
    // that is itself a company, with no document of its own here but with the CPF of its legal
    // responsible.
    for (const Socio& s : {Socio{1, 202001, "Otávio Prado", "390.533.447-05", nullptr, true},
                           Socio{2, 202001, "Marta Reis", "529.982.247-25", nullptr, false},
                           Socio{3, 202001, "Holding Sol Ltda", "", "111.444.777-35", false}}) {
        db.Insert("EMPRESAS_TSOC", {{"BDCODEMP", kEmpresa}, {"BDCODSOC", s.codigo}, {"BDCGCCEISOC", s.documento},
                                    {"BDCPFRESPLEGALSOC", s.cpfLegal ? DbValue(s.cpfLegal) : DbValue()}});
        // The name and the mark of responsible are rows by month, while the documents are in the
        // row without a month. The two rows added below for 03/2026 change who answers without
        // touching those of 01/2020, so February still finds partner 1 and March partner 2.
        db.Insert("EMPRESAS_TSOC_REF", {{"BDCODEMP", kEmpresa}, {"BDCODSOC", s.codigo}, {"BDREFSOC", s.ref},
                                        {"BDNOMSOC", s.nome}, {"BDRESPONSAVELSOC", s.responsavel ? "TRUE" : "FALSE"}});
    }
    // From 03/2026 Marta answers for the company.
    db.Insert("EMPRESAS_TSOC_REF", {{"BDCODEMP", kEmpresa}, {"BDCODSOC", 1}, {"BDREFSOC", 202603}, {"BDNOMSOC", "Otávio Prado"},
                                    {"BDRESPONSAVELSOC", "FALSE"}});
    db.Insert("EMPRESAS_TSOC_REF", {{"BDCODEMP", kEmpresa}, {"BDCODSOC", 2}, {"BDREFSOC", 202603}, {"BDNOMSOC", "Marta Reis"},
                                    {"BDRESPONSAVELSOC", "TRUE"}});
    const std::filesystem::path pasta = test::MakeTempFolder();
    auto& tela = AbreRecibo();
    FormDriver d(tela);
    EXPECT_TRUE(d.Enabled("edCodSoc")) << "the 1057 layout signs";
    // The months come before the company, because the partner is proposed when the company is
    // typed, for the end month that is on the screen at that moment.
    d.Pick("cbSitCol", "Somente os demitidos").Fill("edRefIni", "032026").Fill("edRefFim", "032026");
    d.Fill("edCODEMP", "1");
    EXPECT_EQ(d.Text("edCodSoc"), "2");
    EXPECT_EQ(tela.edCodSoc->Descricao(), "Marta Reis");
    d.Fill("edDiretorioExportacao", pasta.string());
    // The text is compared as it comes, blanks included: the checks look for a name or a document,
    // which do not cross columns.
    auto imprime = [&] {
        dialogs.ExpectStart(TMsgDlgType::mtInformation, "Arquivo gerado: ");
        d.Click("spExportaPDF");
        dialogs.VerifyAllShown();
        std::string texto = test::PdfText(tela.ArquivosGerados().back());
        std::filesystem::remove(tela.ArquivosGerados().back());
        return texto;
    };
    std::string texto = imprime();
    EXPECT_THAT(texto, HasSubstr("Marta Reis"));
    EXPECT_THAT(texto, HasSubstr("CPF: 529.982.247-25"));
    // Signature by a partner replaces the company's: its CNPJ appears in that place only when
    // nobody signs for it, as in the last print below.
    EXPECT_THAT(texto, ::testing::Not(HasSubstr("CNPJ: 11222333000181")));

    d.Fill("edCodSoc", "3");  // chosen by hand, though its register marks no responsible
    texto = imprime();
    EXPECT_THAT(texto, HasSubstr("Holding Sol Ltda"));
    EXPECT_THAT(texto, HasSubstr("CPF: 111.444.777-35"));

    // A month when the company had no one responsible: the company signs.
    d.Fill("edRefIni", "022026").Fill("edRefFim", "022026").Fill("edCODEMP", "1");
    EXPECT_EQ(d.Text("edCodSoc"), "1") << "Otávio answered for February";
    // The field is emptied by hand and then just the months change. The company is not typed
    // again, so no partner is proposed and the company signs with its CNPJ, even though 03/2026
    // has a responsible partner.
    d.Fill("edCodSoc", "");
    d.Fill("edRefIni", "032026").Fill("edRefFim", "032026");
    texto = imprime();
    EXPECT_THAT(texto, HasSubstr("CNPJ: 11222333000181"));

    // A layout without signature turns the field off. Going to the next one, which signs, brings
    // the proposal for 03/2026 back into the field that had been emptied.
    d.Pick("cbModelo", "Verbas por classificação");
    EXPECT_FALSE(d.Enabled("edCodSoc"));
    d.Pick("cbModelo", "MTE 1621");
    EXPECT_TRUE(d.Enabled("edCodSoc"));
    EXPECT_EQ(d.Text("edCodSoc"), "2") << "proposed again for the layout that signs";
    std::filesystem::remove_all(pasta);
}

// The signature's document: its kind by its digits, punctuated or not.
TEST(DocumentoResponsavel, TheKindOfDocumentByItsDigits) {
    // Digits alone are counted: 14 make a CNPJ, 11 a CPF and 12 a CEI. The document itself is
    // returned as it was written, with its punctuation, so 11.222.333/0001-81 and 11222333000181
    // get the same prefix and different texts.
    const std::pair<const char*, const char*> casos[] = {
        {"11222333000181", "CNPJ: 11222333000181"},      {"11.222.333/0001-81", "CNPJ: 11.222.333/0001-81"},
        {"12345678909", "CPF: 12345678909"},             {"123.456.789-09", "CPF: 123.456.789-09"},
        {"123456789012", "CEI: 123456789012"},           {"", ""}};
    for (const auto& [documento, esperado] : casos)
        EXPECT_EQ(TfrRelatorioReciboRescisao::DocumentoResponsavel(documento), esperado) << documento;
}

// The screen's checks before a run, each with its message and nothing printed.
TEST_F(ReciboDemissao, TheScreenRefusesARunItCannotMake) {
    auto& tela = AbreRecibo();
    FormDriver d(tela);
    d.Fill("edCODEMP", "1").Pick("cbSitCol", "Somente os demitidos").Fill("edRefIni", "032026");
    // The check covers the employee and the whole period, so the message comes once both months
    // read 01/2026, while his termination is of 03/2026. The focus then returns to the employee's
    // field.
    dialogs.Expect(TMsgDlgType::mtInformation,
                   "Esse colaborador não possui rescisão no período informado.\n^De 01/2026 até 01/2026");
    d.Fill("edCODCOLCON", "5").Fill("edRefIni", "012026").Fill("edRefFim", "012026");
    dialogs.VerifyAllShown();
    EXPECT_EQ(d.FocusedName(), "edCODCOLCON");
    // The employee is cleared so that the next refusal comes from the missing end month and not
    // from him.
    d.Fill("edCODCOLCON", "").Fill("edRefIni", "032026");
    d.Fill("edRefFim", "");
    dialogs.Expect(TMsgDlgType::mtWarning, "Data não informada!");
    d.Click("spPreviaImpressao");
    dialogs.VerifyAllShown();
    d.Fill("edRefFim", "032026");

    d.Pick("cbModelo", "MTE 1621");
    EXPECT_TRUE(d.Enabled("edTamanhoFonte"));
    d.Focus("cbModelo").Tab();
    EXPECT_EQ(d.FocusedName(), "edTamanhoFonte") << "leaving the model goes on to the font size";
    // The limit is applied on leaving the field: after the message the 9 is replaced by the limit
    // 8, and the user is not held in the field.
    dialogs.Expect(TMsgDlgType::mtInformation, "O tamanho da fonte não deve ser maior que 8!");
    d.Fill("edTamanhoFonte", "9");
    dialogs.VerifyAllShown();
    EXPECT_EQ(d.Text("edTamanhoFonte"), "8");
    EXPECT_TRUE(tela.ArquivosGerados().empty());

    d.Pick("cbTipoFoha", "Complementar");
    EXPECT_TRUE(d.Enabled("edREFFN"));
    // Just the first day of the payment period is given. The complementary run needs both ends, so
    // it stops with the same message as a missing month.
    d.Fill("edREFFN", "01032026");
    dialogs.Expect(TMsgDlgType::mtWarning, "Data não informada!");
    d.Click("spPreviaImpressao");
    dialogs.VerifyAllShown();

    d.Pick("cbTipoFoha", "Normal").Pick("cbModelo", "Portaria MTE 1057 - Reforma trabalhista - Lei 13.467/2017");
    EXPECT_FALSE(d.Enabled("edTamanhoFonte"));
    EXPECT_FALSE(d.Enabled("edREFFN"));
    // The months are valid and no employee is chosen, so the earlier checks pass. The run is made
    // and finds no termination in 01/2026, which is told instead of showing an empty preview.
    d.Fill("edRefIni", "012026").Fill("edRefFim", "012026");
    dialogs.Expect(TMsgDlgType::mtInformation, "Não há dados a serem impressos!");
    d.Click("spPreviaImpressao");
    dialogs.VerifyAllShown();
}

// By default the form shows the first argument, the reason for leaving. After "Saque" is picked it
// shows the second, filled with zeros on the left to four characters and split in the middle: "1"
// becomes 0001 and prints 00-01, "I1" prints 00-I1. A plain "0" stands for no code and prints
// nothing.
TEST_F(ReciboDemissao, TheWithdrawalCodeAsTheFormPrintsIt) {
    auto& tela = AbreRecibo();
    FormDriver d(tela);
    EXPECT_EQ(tela.GetCodAfastamento("SJ2", "01"), "SJ2");
    d.Pick("cbCodAfastamento", "Saque");
    const std::pair<const char*, const char*> casos[] = {{"I1", "00-I1"}, {"1", "00-01"}, {"01I1", "01-I1"}, {"0", ""}};
    for (const auto& [saque, esperado] : casos) EXPECT_EQ(tela.GetCodAfastamento("SJ2", saque), esperado) << saque;
}

// The blank form: pages of 14 rows per employee, the earnings column filled with blank rows up to
// the deductions' length, on the employee's own pages and after his real earnings.
struct Formulario {
    int proventos, descontos;
    std::vector<int> paginasProventos, paginasDescontos;  // rows per page
    // The blank earnings rows expected for the employee. They are also counted in
    // paginasProventos, so 6 earnings with 3 blanks make a page of 9.
    int brancos;
};

// Built on the plain fixture and not on the worked dismissal: the rows per page have to come from
// the numbers of the parameter alone.
class FormularioBranco : public ReciboRescisao, public ::testing::WithParamInterface<Formulario> {};

TEST_P(FormularioBranco, PagesOf14RowsAndBlankEarnings) {
    const Formulario f = GetParam();
    Rescisao(5, "Ana Lima");
    Rescisao(6, "Caio Reis");
    for (int i = 0; i < f.proventos; ++i) {
        // The order starts at 10 and grows with the code, so the last real earning has order 10 +
        // n - 1. The checks on the blank rows below start from that number.
        Verba(100 + i, "Provento", ("0.010.0.0." + std::to_string(100 + i)).c_str(), 0, 10 + i);
        Calculada(5, 100 + i, "10,00");
    }
    for (int i = 0; i < f.descontos; ++i) {
        Verba(300 + i, "Desconto", ("9.020.0.0." + std::to_string(300 + i)).c_str(), 1, 10 + i);
        Calculada(5, 300 + i, "1,00");
    }
    // He reuses item 100, which exists in each of the cases since they all have at least two
    // earnings. Blank rows or page numbers running over from one employee to the next would show
    // in the counts for employee 5.
    Calculada(6, 100, "20,00");  // a second employee after her: her pages stay hers
    TMontaListasReciboRescisao listas(consulta);
    TFiltrosReciboRescisao filtros;
    filtros.refIni = filtros.refFim = kRef;
    // The second argument asks for the blank form, with its pages and blank rows; the test of the
    // lists below passes false and gets neither.
    listas.pMontaClientProvDesc(filtros, true, false);
    auto porPagina = [](const std::vector<TLinhaListaRecibo>& linhas) {
        std::vector<int> n;
        for (const auto& l : linhas)
            if (l.BDCODCOL == 5) {
                // BDFLAG is the page of the row, counted from 1, hence the subtraction below. The
                // vector grows to the highest page met, so its size is the number of pages.
                if (static_cast<int>(n.size()) < l.BDFLAG) n.resize(static_cast<size_t>(l.BDFLAG));
                ++n[static_cast<size_t>(l.BDFLAG - 1)];
            }
        return n;
    };
    EXPECT_EQ(porPagina(listas.Proventos()), f.paginasProventos);
    EXPECT_EQ(porPagina(listas.Descontos()), f.paginasDescontos);
    int brancos = 0, ultimaOrdemReal = 0;
    for (const auto& l : listas.Proventos()) {
        if (l.BDCODCOL != 5) continue;
        if (l.BDCODVER == 0) {
            ++brancos;
            // With 6 earnings and 9 deductions the last real row has order 15, and the three
            // blanks must have 16, 17 and 18. Without gaps or repeats they stay below the real
            // rows when sorted.
            EXPECT_EQ(l.BDORDEMVER, 10 + f.proventos - 1 + brancos) << "Q + k";
            EXPECT_GT(l.BDORDEMVER, ultimaOrdemReal);
        } else {
            ultimaOrdemReal = l.BDORDEMVER;
        }
    }
    EXPECT_EQ(brancos, f.brancos);
    int paginasAna = 0;
    for (const auto& [e, c, p] : listas.Paginas()) paginasAna += c == 5;
    // The longer column decides how many pages the employee has: 30 earnings and 10 deductions
    // need three, although the deductions fill part of the first.
    EXPECT_EQ(paginasAna, static_cast<int>(std::max(f.paginasProventos.size(), f.paginasDescontos.size())));
}

// Blanks are added on the earnings side alone: 2 earnings against 28 deductions get 26 blanks and
// two full pages, while 28 earnings against 3 deductions leave the deductions at 3 rows. Equal
// columns of 14 show that a full page opens no further one.
INSTANTIATE_TEST_SUITE_P(Paginas, FormularioBranco,
                         ::testing::Values(Formulario{6, 9, {9}, {9}, 3}, Formulario{30, 10, {14, 14, 2}, {10}, 0},
                                           Formulario{14, 14, {14}, {14}, 0}, Formulario{2, 28, {14, 14}, {14, 14}, 26},
                                           Formulario{28, 3, {14, 14}, {3}, 0}));

// The share replaces "1/3" just for certain classifications, and only when it is neither zero nor
// one third: 50 gives "50,00%", while an item of 0.001.0.0.001 keeps its text. 33,339 still reads
// as one third, though rounded to two decimals it would be 33,34.
TEST(DescricaoUmTerco, TheShareOfAOneThirdItemReadsWhereItSays1Of3) {
    const struct {
        const char* classificacao;
        const char* refAux;
        const char* esperado;
    } casos[] = {{"0.900.2.5.001", "50", "50,00% férias proporc."},   {"0.900.2.5.001", "33,33", "1/3 férias proporc."},
                 {"0.900.2.5.001", "33,339", "1/3 férias proporc."}, {"0.900.2.5.001", "0", "1/3 férias proporc."},
                 {"0.001.0.0.001", "50", "1/3 férias proporc."},     {"0.800.0.1.001", "40", "40,00% férias proporc."}};
    for (const auto& c : casos)
        EXPECT_EQ(TMontaListasReciboRescisao::DescricaoUmTerco("1/3 férias proporc.", c.classificacao, M(c.refAux)),
                  c.esperado)
            << c.classificacao << " " << c.refAux;
}

// The list by classification, by name: each employee's earnings and deductions together by
// classification, no blank rows; and the blank form printed to PDF.
TEST_F(ReciboDemissao, TheListsPrintEveryPayItem) {
    Rescisao(4, "Zeca Lopes");
    Calculada(4, 1, "900,00");
    TMontaListasReciboRescisao listas(consulta);
    TFiltrosReciboRescisao filtros;
    filtros.refIni = filtros.refFim = kRef;
    // Employee 4 has the lower code and the later name, so the order of the result shows that the
    // name decides and not the code.
    filtros.ordemAlfabetica = true;
    listas.pMontaClientProvDesc(filtros, false, false);
    std::vector<std::string> vistas;
    // In this list the deductions come in the same column as the earnings: the INSS of 93,75 is
    // read from BDPROVENTO too. Sorting by classification puts them last, as theirs begin with 9.
    // The informative FGTS is not listed.
    for (const auto& l : listas.Proventos()) vistas.push_back(l.BDNOMCOL + " " + l.BDCLAVER + " " + l.BDPROVENTO.ToString(2));
    EXPECT_THAT(vistas, ElementsAre("Ana Lima 0.001.0.0.001 1.250,00", "Ana Lima 0.030.0.0.700 3.000,00",
                                    "Ana Lima 0.031.0.0.702 833,33", "Ana Lima 0.032.0.0.703 2.500,00",
                                    "Ana Lima 0.032.1.0.704 833,33", "Ana Lima 0.033.0.0.707 1.666,67",
                                    "Ana Lima 0.033.1.0.708 555,56", "Ana Lima 9.010.0.1.001 93,75",
                                    "Ana Lima 9.010.0.2.001 62,50", "Zeca Lopes 0.001.0.0.001 900,00"));

    const std::filesystem::path pasta = test::MakeTempFolder();
    auto& tela = AbreRecibo();
    FormDriver d(tela);
    d.Fill("edCODEMP", "1").Pick("cbSitCol", "Somente os demitidos").Fill("edRefIni", "032026").Fill("edRefFim", "032026");
    d.Fill("edDiretorioExportacao", pasta.string());
    // In both layouts the figure before the amount is the item's reference, 0,00 here because
    // Calculada stores none. The list by classification also prints the name of the block between
    // description and reference.
    const std::pair<const char*, std::vector<const char*>> modelos[] = {
        {"Formulário branco destacado",
         {"5 - Ana Lima Folha 1", "4 - Zeca Lopes Folha 1", "PROVENTOS", "DESCONTOS", "1 Saldo de salário 0,00 1.250,00",
          "708 1/3 férias proporcionais 0,00 555,56", "301 INSS 0,00 93,75"}},
        {"Verbas por classificação",
         {"5 - Ana Lima", "4 - Zeca Lopes", "1 Saldo de salário VERBAS RESCISÓRIAS 0,00 1.250,00",
          "708 1/3 férias proporcionais VERBAS RESCISÓRIAS 0,00 555,56", "301 INSS DEDUÇÕES 0,00 93,75"}}};
    for (const auto& [modelo, linhas] : modelos) {
        SCOPED_TRACE(modelo);
        d.Pick("cbModelo", modelo);
        dialogs.ExpectStart(TMsgDlgType::mtInformation, "Arquivo gerado: ");
        d.Click("spExportaPDF");
        dialogs.VerifyAllShown();
        // The same screen prints twice, and the list of files has one entry each time: a run
        // starts it anew instead of adding to it.
        ASSERT_EQ(tela.ArquivosGerados().size(), 1u);
        std::string corrido;
        for (char c : test::PdfText(tela.ArquivosGerados().front()))
            if (c != ' ' || corrido.empty() || corrido.back() != ' ') corrido += c;
        for (const char* linha : linhas) EXPECT_THAT(corrido, HasSubstr(linha));
        std::filesystem::remove(tela.ArquivosGerados().front());
    }
    std::filesystem::remove_all(pasta);
}

// The complement texts under the lines read the figures of the employee's own pay items: days of
// salary balance net of absences, days of notice, twelfths of the 13th and of vacation, and the
// acquisition periods the payroll wrote under the due vacation.
TEST_F(ReciboRescisao, TheComplementTextsTakeTheFiguresOfThePayItems) {
    struct Item {
        int codigo;
        const char* descricao;
        const char* classificacao;
        int tipo, tipoRef;
        const char* valor;
        const char* referencia;
    };
    // The texts find their items by classification, not by code, which is why these codes can be
    // arbitrary. The reference carries what is to be counted: days for the items of reference kind
    // 2, twelfths for the 13th, which has kind 0.
    const Item itens[] = {{501, "Saldo de salário", "0.001.1.0.001", 0, 2, "1.250,00", "15"},
                          {502, "Faltas", "0.007.0.0.001", 1, 2, "250,00", "3"},
                          {503, "Aviso prévio indenizado", "0.900.0.0.001", 0, 2, "3.000,00", "36"},
                          {504, "13º salário proporcional", "0.900.1.0.001", 0, 0, "833,33", "4"},
                          {505, "Férias vencidas", "0.900.2.0.001", 0, 2, "2.500,00", "30"},
                          {506, "Férias proporcionais", "0.900.2.4.001", 0, 2, "1.666,67", "20"}};
    Rescisao(5, "Ana Lima");
    // The header and the items are inserted directly, because Calculada stores an amount without a
    // reference and the texts are made from the references.
    db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 5}, {"BDREFFN", kRef}});
    for (const Item& i : itens) {
        db.Insert("KPX_BASE_TVERBAS", {{"BDCODVER", i.codigo}, {"BDDESCVER", i.descricao}, {"BDCLAVER", i.classificacao},
                                       {"BDTIPOCODVER", i.tipo}, {"BDTIPOREFVER", i.tipoRef}});
        db.Insert("KPXF_EMP_TVERBAFN", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 5}, {"BDREFFN", kRef}, {"BDCODVER", i.codigo},
                                        {"BDVALVFN", M(i.valor)}, {"BDREFVFN", M(i.referencia)}});
    }
    int item = 0;
    for (const char* periodo : {"PER. AQUISITIVO: 16/08/2023 ATE 15/08/2024", "PER. AQUISITIVO: 16/08/2024 ATE 15/08/2025"})
        db.Insert("KPXF_EMP_TVERBAFN_DET", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 5}, {"BDREFFN", kRef}, {"BDITEMFND", ++item},
                                            {"BDCODVER", 505}, {"BDORDEMDETALHE", item}, {"BDDETALHEFND", periodo},
                                            {"BDREFVFND", M("30")}});
    // The group keys 1 to 6 are the ones passed to the lambda below, so a text is asked for with
    // the group and the item as the receipt links them.
    Grupo(1, "50", "Saldo de salário", true, {501});
    Grupo(2, "63", "13º salário proporcional", true, {504});
    Grupo(3, "65", "Férias proporcionais", true, {506});
    Grupo(4, "66", "Férias vencidas", true, {505});
    Grupo(5, "69", "Aviso prévio indenizado", true, {503});
    Grupo(6, "117", "Faltas", false, {502});

    // Filled by the run through the pointer in the options and read afterwards by the texts, so it
    // has to live through both. A text asked for before the run would have no figures to use.
    TDadosComplementoRescisao complementos;
    TFiltrosReciboRescisao f;
    f.refIni = f.refFim = kRef;
    TMontaReciboRescisaoMTE::TOpcoes o;
    o.complementos = &complementos;
    o.complemento.arredondarAvosFerias = true;
    ASSERT_TRUE(monta.pMontaDaoEventosMTE(f, o));
    auto texto = [&](const char* complemento, int chave, int verba) {
        return GetInterpretaComplemento(complemento, chave, verba, TContextoComplemento{complementos, {kEmpresa, 5, verba}, true});
    };
    // 15 days of balance less 3 of absence.
    EXPECT_EQ(texto("*DIASLIQRESC dias (*FALTAS_DSR faltas)", 1, 501), "12 dias (3 faltas)");
    // The notice is taken from the reference of item 503. The termination row holds 36 as well, so
    // this check does not tell the two sources apart.
    EXPECT_EQ(texto("*DIASAVIND dias", 5, 503), "36 dias");
    EXPECT_EQ(texto("*AVOS13SAL/12 avos", 2, 504), "4/12 avos");
    // 20 days of proportional vacation are 8 twelfths, 30 due days 12.
    EXPECT_EQ(texto("*AVOSFERPROP/12 avos", 3, 506), "8/12 avos");
    // At two and a half days per twelfth, the 30 days of the due vacation make 12; the 20 days
    // above make 8 by the same division.
    EXPECT_EQ(texto("*AVOSFERVENC/12", 4, 505), "12/12");
    // Two periods were stored under the due vacation. The text takes the start of the first and
    // the end of the last, and finds them through the group although no item is given.
    EXPECT_EQ(texto("*DATAAQUIINI a *DATAAQUIFIM", 4, 0), "16/08/2023 a 15/08/2025");
    // The plain reference of the item, without the absences: 15 here, where the net days above are
    // 12.
    EXPECT_EQ(texto("*REFVER dias", 1, 501), "15 dias");

    // A second run reads again: nothing of the first is left.
    db.Execute("delete from KPXF_EMP_TVERBAFN where BDCODVER = 502");
    // With the absence item gone the net days go back from 12 to 15. Figures kept from the first
    // run would still give 12, or would add the balance twice.
    ASSERT_TRUE(monta.pMontaDaoEventosMTE(f, o));
    EXPECT_EQ(texto("*DIASLIQRESC dias", 1, 501), "15 dias");
}

// The receipt's remuneration of the month before the dismissal comes from the unemployment-insurance
// data: into the field for one employee typed, from each employee's own data in a run of several.
// The notice kind is written out; the list for the GRRF adds the indemnified notice and its FGTS,
// the employee's 8 % cut to the cent: 3.333,33 x 8 % = 266,6664, 266,66.
TEST_F(ReciboDemissao, TheLastRemunerationTheNoticeAndTheGRRFValues) {
    // Runs before employee 4 is added, so it changes the termination of employee 5 alone. The kind
    // 0 is the one the receipt writes out as "Indenizado".
    db.Execute("update KPX_EMP_TRESCISAO set BDTIPOAVPREV = 0");
    db.Insert("KPXF_EMP_TSEGURODESEMPREGO", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 5}, {"BDREFSD", kRef}, {"BDSALULT", M("2.480,35")}});
    Rescisao(4, "Bruno Dias");
    db.Insert("KPXF_EMP_TSEGURODESEMPREGO", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 4}, {"BDREFSD", kRef}, {"BDSALULT", M("1.917,04")}});
    Verba(710, "Aviso prévio indenizado", "0.900.0.0.001", 0);
    Verba(711, "Indenização do art. 479", "0.900.0.1.001", 0);
    Calculada(4, 710, "3.333,33");
    Calculada(4, 711, "1.000,00");
    // Both new items are linked to the group of field 69. The base for the GRRF is nevertheless
    // the 3.333,33 of item 710 alone: the indemnity of 1.000,00 has another classification and
    // stays out of it.
    for (int verba : {710, 711}) db.Insert("KPX_BASE_MTE_TVERBASCONF", {{"BDCHAVECONF", 7}, {"BDCODVER", verba}});
    db.Insert("KPXF_EMP_TCOLCON_FGTSGPS", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 4}, {"BDREFCOL", 202308}, {"BDPERCFGTSCOL", M("8")}});
    const std::filesystem::path pasta = test::MakeTempFolder();
    auto& tela = AbreRecibo();
    FormDriver d(tela);
    // The field holds one remuneration, so it is open only while a single employee is typed. Once
    // he is cleared it closes, and each receipt takes the figure from the employee's own data.
    EXPECT_FALSE(d.Enabled("edMaiorRemuneracao"));
    d.Pick("cbSitCol", "Somente os demitidos").Fill("edRefIni", "032026").Fill("edRefFim", "032026");
    d.Fill("edCODEMP", "1").Fill("edCODCOLCON", "5");
    EXPECT_TRUE(d.Enabled("edMaiorRemuneracao"));
    EXPECT_EQ(d.Text("edMaiorRemuneracao"), "2.480,35");
    d.Fill("edDiretorioExportacao", pasta.string());
    auto imprime = [&] { return ImprimeTexto(d, tela); };
    std::string texto = imprime();
    EXPECT_THAT(texto, HasSubstr("2.480,35"));
    EXPECT_THAT(texto, HasSubstr("Indenizado"));

    d.Fill("edCODCOLCON", "");
    EXPECT_FALSE(d.Enabled("edMaiorRemuneracao"));
    texto = imprime();
    EXPECT_THAT(texto, HasSubstr("2.480,35"));
    EXPECT_THAT(texto, HasSubstr("1.917,04"));

    d.Pick("cbModelo", "Verbas por classificação com valores para GRRF");
    texto = imprime();
    EXPECT_THAT(texto, HasSubstr("4 - Bruno Dias\n\nBase aviso prévio indenizado: 3.333,33 FGTS aviso prévio indenizado: 266,66"));
    // Employee 5 has 3.000,00 of indemnified notice on item 700 and still shows 0,00: the
    // classification of that item, 0.030.0.0.700, is not the one the base is read from.
    EXPECT_THAT(texto, HasSubstr("5 - Ana Lima\n\nBase aviso prévio indenizado: 0,00 FGTS aviso prévio indenizado: 0,00"));
    std::filesystem::remove_all(pasta);
}

// The union that represents the employee signs its code and CNPJ on the receipt; one with no union
// registered at the ministry prints the ministry's own, as the form asks. The cost-centre filter takes
// the centre the employee worked for on the day of the termination.
TEST_F(ReciboDemissao, TheUnionOnTheReceiptAndTheCostCentreFilter) {
    db.Insert("KPX_BASE_TSINDTRAB", {{"BDCODSINTRAB", 7}, {"BDDESCSINTRAB", "Sindicato dos Padeiros"},
                                     {"BDCNPJSINTRAB", "12345678000199"}, {"BDCODCEDENTETRAB", "914.565.000.01234-5"}});
    db.Insert("KPX_EMP_TCOL_VINC", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 5}, {"BDREFCOL", 202308}, {"BDCODSINTRAB", 7}});
    Rescisao(4, "Bruno Dias");
    Calculada(4, 1, "800,00");
    // The termination is of 15/03/2026. On that day employee 5 is at centre 3, his move to 4 being
    // of April, and employee 4 is still at centre 4. His later posting is stored first, with the
    // lower order, so taking the last stored row would give the right centre by the date only.
    int ordem = 0;
    for (const auto& [colaborador, entrada, centro] :
         {std::tuple(5, TDateTime_VEK::FromYmd(2024, 1, 1), 3), std::tuple(5, TDateTime_VEK::FromYmd(2026, 4, 1), 4),
          std::tuple(4, TDateTime_VEK::FromYmd(2026, 3, 16), 3), std::tuple(4, TDateTime_VEK::FromYmd(2023, 8, 16), 4)}) {
        // The filter is compared with BDCODTPCC: it is the column that differs between the
        // postings, while BDCODCENTRO is 1 in all four.
        db.Insert("KPXF_EMP_TPREPFN", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", colaborador}, {"BDORDEM", ++ordem},
                                       {"BDDATAENTRADA", entrada}, {"BDCODCENTRO", 1}, {"BDCODTPCC", centro}});
    }
    TFiltrosReciboRescisao f;
    f.refIni = f.refFim = kRef;
    auto colaboradores = [&] {
        std::vector<int> codigos;
        const DbRows r = consulta.GetSQlRelReciboRescisao(f);
        for (size_t i = 0; i < r.rows.size(); ++i) codigos.push_back(r.At(i, "BDCODCOL").AsInt32());
        return codigos;
    };
    f.centros = TSelecaoCodigos{3};
    EXPECT_THAT(colaboradores(), ElementsAre(5)) << "Bruno moved to centre 3 the day after his termination";
    f.centros = TSelecaoCodigos{4};
    EXPECT_THAT(colaboradores(), ElementsAre(4));

    const std::filesystem::path pasta = test::MakeTempFolder();
    auto& tela = AbreRecibo();
    FormDriver d(tela);
    EXPECT_FALSE(d.Enabled("cbSitFunc"));
    d.Pick("cbSitCol", "Somente os demitidos").Fill("edRefIni", "032026").Fill("edRefFim", "032026").Fill("edCODEMP", "1");
    d.Fill("edDiretorioExportacao", pasta.string());
    dialogs.ExpectStart(TMsgDlgType::mtInformation, "Arquivo gerado: ");
    d.Click("spExportaPDF");
    dialogs.VerifyAllShown();
    const std::string texto = test::PdfText(tela.ArquivosGerados().back());
    EXPECT_THAT(texto, HasSubstr("914.565.000.01234-5"));
    EXPECT_THAT(texto, HasSubstr("12345678000199 - Sindicato dos Padeiros"));
    // Both codes are looked for in one document: the union's comes from the receipt of employee 5,
    // and the ministry's from that of employee 4, who has no union row.
    EXPECT_THAT(texto, HasSubstr("999.000.000.00000-3"));
    EXPECT_THAT(texto, HasSubstr("37.115.367/0035-00 - Ministério do Trabalho e Emprego - MTE"));
    std::filesystem::remove_all(pasta);
}

// A complementary receipt prints what the complementary payrolls of the termination's month paid in
// the period: 150,00 more of salary balance less 11,25 of INSS, net 138,75; a complement paid later
// and a termination never complemented stay out.
TEST_F(ReciboDemissao, TheComplementaryReceiptPrintsTheComplementPaidInThePeriod) {
    Rescisao(4, "Bruno Dias");
    Calculada(4, 1, "800,00");
    // Two complements of the same termination month, told apart by their order and their day of
    // payment. The April period below takes the first; adding the second would give a balance of
    // 249,00 and another net.
    for (const auto& [ordem, pagamento, saldo, inss] : {std::tuple(1, TDateTime_VEK::FromYmd(2026, 4, 10), "150,00", "11,25"),
                                                         std::tuple(2, TDateTime_VEK::FromYmd(2026, 6, 1), "99,00", "7,43")}) {
        db.Insert("KPXF_EMP_TFOLHACOMP", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 5}, {"BDREFFN", kRef}, {"BDREFFC", ordem},
                                          {"BDDATAPAGFC", pagamento}});
        for (const auto& [verba, valor] : {std::pair(1, saldo), std::pair(301, inss)})
            db.Insert("KPXF_EMP_TVERBAFC", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 5}, {"BDREFFN", kRef}, {"BDREFFC", ordem},
                                            {"BDCODVER", verba}, {"BDVALVFC", M(valor)}});
    }
    TFiltrosReciboRescisao f;
    f.refIni = f.refFim = kRef;
    // Giving a payment period is what turns the query to the complementary payrolls. The months
    // keep meaning the month of the termination, so a complement paid in April is found under
    // 03/2026.
    f.pagamentoIni = TDateTime_VEK::FromYmd(2026, 4, 1);
    f.pagamentoFim = TDateTime_VEK::FromYmd(2026, 4, 30);
    ASSERT_EQ(consulta.GetSQlRelReciboRescisao(f).rows.size(), 1u) << "only the complemented termination";
    TMontaReciboRescisaoMTE::TOpcoes o;
    ASSERT_TRUE(monta.pMontaDaoEventosMTE(f, o));
    EXPECT_THAT(Linhas(monta.Proventos(), 5), ::testing::Contains("50 Saldo de salário 150,00"));
    EXPECT_THAT(Linhas(monta.Descontos(), 5), ::testing::Contains("112.1 Previdência Social 11,25"));
    EXPECT_EQ(monta.Liquidos().at({kEmpresa, 5}).ToString(2), "138,75");
    // Employee 4 has a normal payroll and no complement, so he must have no net at all, not a net
    // of zero.
    EXPECT_EQ(monta.Liquidos().count({kEmpresa, 4}), 0u);

    const std::filesystem::path pasta = test::MakeTempFolder();
    auto& tela = AbreRecibo();
    FormDriver d(tela);
    d.Pick("cbSitCol", "Somente os demitidos").Fill("edRefIni", "032026").Fill("edRefFim", "032026").Fill("edCODEMP", "1");
    // The payment period is typed as whole days, ddmmyyyy, unlike the months above it. It is open
    // for typing once the complementary payroll is picked.
    d.Pick("cbTipoFoha", "Complementar").Fill("edREFFN", "01042026").Fill("edDtFim", "30042026");
    EXPECT_FALSE(d.Enabled("ckAvisoCreditoTrabalhador"));
    d.Fill("edDiretorioExportacao", pasta.string());
    dialogs.ExpectStart(TMsgDlgType::mtInformation, "Arquivo gerado: ");
    d.Click("spExportaPDF");
    dialogs.VerifyAllShown();
    std::string texto;
    for (char c : test::PdfText(tela.ArquivosGerados().back()))
        if (c != ' ' || texto.empty() || texto.back() != ' ') texto += c;
    EXPECT_THAT(texto, HasSubstr("TERMO DE RESCISÃO DO CONTRATO DE TRABALHO (Complementar)"));
    EXPECT_THAT(texto, HasSubstr("VALOR LÍQUIDO 138,75"));
    EXPECT_THAT(texto, ::testing::Not(HasSubstr("Bruno Dias")));
    std::filesystem::remove_all(pasta);
}

// The discharge statement (ticked for the 1057 form) and the assisted discharge each print on a page
// of their own after the receipt, with the net paid and the day of payment.
TEST_F(ReciboDemissao, TheDischargeAndHomologationPagesFollowTheReceipt) {
    // The statement names the day of payment, which the fixture leaves empty; the date here is the
    // one looked for below.
    db.Execute("update KPX_EMP_TRESCISAO set BDDATAPAGRESCISAO = '2026-03-20'");
    const std::filesystem::path pasta = test::MakeTempFolder();
    auto& tela = AbreRecibo();
    FormDriver d(tela);
    EXPECT_TRUE(d.Checked("ckQuitacao"));
    EXPECT_FALSE(d.Checked("ckHomologacao"));
    d.Pick("cbSitCol", "Somente os demitidos").Fill("edRefIni", "032026").Fill("edRefFim", "032026").Fill("edCODEMP", "1");
    d.Fill("edDiretorioExportacao", pasta.string());
    auto imprime = [&] { return ImprimeTexto(d, tela); };
    std::string texto = imprime();
    const size_t quitacao = texto.find("TERMO DE QUITAÇÃO DE RESCISÃO DO CONTRATO DE TRABALHO");
    ASSERT_NE(quitacao, std::string::npos);
    // The PDF text has a form feed between pages. One before the title shows that the statement
    // does not start on the first page, which belongs to the form.
    EXPECT_NE(texto.rfind('\f', quitacao), std::string::npos) << "a page of its own";
    EXPECT_THAT(texto.substr(quitacao), HasSubstr("No dia 20/03/2026 foi"));
    EXPECT_THAT(texto.substr(quitacao), HasSubstr("R$ 10.482,64"));
    EXPECT_THAT(texto, ::testing::Not(HasSubstr("TERMO DE HOMOLOGAÇÃO")));

    // A click reverses a box: the discharge, ticked at first, goes off, and the assisted discharge
    // and the line for place and date go on. The order of the three does not matter, as nothing is
    // printed until the next export.
    d.Click("ckQuitacao").Click("ckHomologacao").Click("ckLocalEData");
    texto = imprime();
    EXPECT_THAT(texto, ::testing::Not(HasSubstr("TERMO DE QUITAÇÃO")));
    EXPECT_THAT(texto, HasSubstr("TERMO DE HOMOLOGAÇÃO DE RESCISÃO DO CONTRATO DE TRABALHO"));
    EXPECT_THAT(texto, HasSubstr("Nome do Órgão Homologador"));
    EXPECT_THAT(texto, HasSubstr("Local e data:"));
    std::filesystem::remove_all(pasta);
}

// "Imprimir termo" leaves the form out, keeping the statements; "Assinatura do colaborador" takes the
// worker's signature off the form (the statements keep theirs).
TEST_F(ReciboDemissao, TheFormAndTheWorkersSignaturePrintAsTheOptionsSay) {
    const std::filesystem::path pasta = test::MakeTempFolder();
    auto& tela = AbreRecibo();
    FormDriver d(tela);
    EXPECT_TRUE(d.Checked("ckImprimeTermo"));
    EXPECT_TRUE(d.Checked("ckQuitacao"));
    d.Pick("cbSitCol", "Somente os demitidos").Fill("edRefIni", "032026").Fill("edRefFim", "032026").Fill("edCODEMP", "1");
    d.Fill("edDiretorioExportacao", pasta.string());
    auto imprime = [&] { return ImprimeTexto(d, tela); };
    // Counts the occurrences and not just the presence, because the form and the statement may
    // each carry the same signature text. The tests cut the document at the title of the statement
    // and count on either side.
    const auto vezes = [](const std::string& texto, const std::string& parte) {
        size_t n = 0;
        for (size_t p = texto.find(parte); p != std::string::npos; p = texto.find(parte, p + 1)) ++n;
        return n;
    };
    const std::string termo = "TERMO DE QUITAÇÃO DE RESCISÃO DO CONTRATO DE TRABALHO";

    // unticked at first: the worker signs the discharge, not the form
    EXPECT_FALSE(d.Checked("ckAssColaborador"));
    std::string texto = imprime();
    size_t quitacao = texto.find(termo);
    ASSERT_NE(quitacao, std::string::npos);
    EXPECT_THAT(texto.substr(0, quitacao), HasSubstr("DISCRIMINAÇÃO DAS VERBAS RESCISÓRIAS"));
    EXPECT_EQ(vezes(texto.substr(0, quitacao), "Assinatura do Trabalhador"), 0u);
    // The option governs the form alone: the statement has exactly one signature of the worker
    // before and after it is ticked.
    EXPECT_EQ(vezes(texto.substr(quitacao), "Assinatura do Trabalhador"), 1u) << "the discharge keeps the worker's signature";

    d.Click("ckAssColaborador");
    texto = imprime();
    quitacao = texto.find(termo);
    ASSERT_NE(quitacao, std::string::npos);
    EXPECT_EQ(vezes(texto.substr(0, quitacao), "Assinatura do Trabalhador"), 1u) << "the form is signed by the worker";
    EXPECT_EQ(vezes(texto.substr(quitacao), "Assinatura do Trabalhador"), 1u);

    // The worker's signature stays ticked, yet nothing of the form may remain. The net amount is
    // still found on the statement, which writes it in its own sentence and not as the line of the
    // form.
    d.Click("ckImprimeTermo");
    texto = imprime();
    EXPECT_THAT(texto, ::testing::Not(HasSubstr("DISCRIMINAÇÃO DAS VERBAS RESCISÓRIAS")));
    EXPECT_THAT(texto, ::testing::Not(HasSubstr("VALOR LÍQUIDO")));
    quitacao = texto.find(termo);
    ASSERT_NE(quitacao, std::string::npos);
    EXPECT_EQ(texto.rfind('\f', quitacao), std::string::npos) << "the discharge opens the document, no blank page before it";
    EXPECT_THAT(texto.substr(quitacao), HasSubstr("R$ 10.482,64"));

    // nothing left to print is told, not printed
    d.Click("ckQuitacao");
    dialogs.Expect(TMsgDlgType::mtInformation,
                   "Marque \"Imprimir termo\", \"Imprimir quitação\" ou \"Imprimir homologação\".");
    d.Click("spExportaPDF");
    dialogs.VerifyAllShown();
    std::filesystem::remove_all(pasta);
}

// The night hours of the termination's month are the quantities of the night-premium items of its
// stored payroll, in decimal hours whether the company keeps them so or in clock notation.
TEST_F(ReciboDemissao, TheNightHoursOfTheMonthComeFromItsPayroll) {
    Verba(60, "Adicional noturno", "0.002.0.0.060", 0);
    Verba(61, "Adicional noturno prorrogado", "0.002.0.0.061", 0);
    Rescisao(9, "Noturno da Silva");
    // Item 11 is overtime with a quantity of 10 and must not be counted: just the two items of the
    // night-premium classification are added.
    for (const auto& [verba, quantidade] : std::initializer_list<std::pair<int, const char*>>{{60, "7,20"}, {61, "0,40"}, {11, "10"}}) {
        Calculada(9, verba, "100,00");
        // Calculada stores the amount without a quantity, so the quantity is written afterwards,
        // on the row it has just inserted.
        db.Execute("update KPXF_EMP_TVERBAFN set BDREFVFN = ? where BDCODCOL = 9 and BDCODVER = ?", {M(quantidade), verba});
    }
    // The same 7,20 and 0,40 are read in two ways. As decimals they add up to 7,60; in clock
    // notation they are 7 h 20 min and 40 min, which make 8 hours. The month before has no payroll
    // and gives zero.
    const struct {
        int mes;
        bool relogio;
        const char* horas;
    } casos[] = {{kRef, false, "7,60"}, {kRef, true, "8"}, {kRef - 1, false, "0"}};
    for (const auto& c : casos) {
        const std::array<Currency, 3> h = TQHDiasMGR::GetHorasNoturnas(db.Context(), kEmpresa, 9, c.mes, c.relogio);
        EXPECT_EQ(h[0], M(c.horas)) << c.mes << " " << c.relogio;
        EXPECT_EQ(h[2], M(c.horas)) << c.mes << " " << c.relogio;
    }
    EXPECT_EQ(TQHDiasMGR::GetHorasNoturnas(db.Context(), kEmpresa, 1, kRef, false)[2], M("0")) << "no night premium";
}

// A report sequence prints the terminations of the months of its dates, whatever the screen held.
TEST_F(ReciboDemissao, AReportSequencePrintsTheMonthsOfItsDates) {
    const std::filesystem::path pasta = test::MakeTempFolder();
    auto& tela = AbreRecibo();
    FormDriver d(tela);
    // The screen is left on a month without terminations on purpose: if the sequence did not
    // replace it, there would be no file and no name to find.
    d.Pick("cbSitCol", "Somente os demitidos").Fill("edRefIni", "012026").Fill("edRefFim", "012026").Fill("edCODEMP", "1");
    d.Fill("edDiretorioExportacao", pasta.string());
    dialogs.ExpectStart(TMsgDlgType::mtInformation, "Arquivo gerado: ");
    tela.ExportarSequencia(TDateTime_VEK::FromYmd(2026, 3, 1), TDateTime_VEK::FromYmd(2026, 3, 31));
    dialogs.VerifyAllShown();
    EXPECT_EQ(d.Text("edRefIni"), "03/2026");
    EXPECT_EQ(d.Text("edRefFim"), "03/2026");
    ASSERT_FALSE(tela.ArquivosGerados().empty());
    EXPECT_THAT(test::PdfText(tela.ArquivosGerados().back()), HasSubstr("Ana Lima"));
    std::filesystem::remove_all(pasta);
}

// A pay item falls into the group of its classification, else of its shorter prefixes.
TEST_F(ReciboRescisao, APayItemFallsIntoTheGroupOfItsClassificationOrItsPrefix) {
    Verba(1, "Família", "1.100", 0);
    Verba(2, "Raiz", "1", 0);
    Verba(3, "Item", "1.100.025", 0);
    Grupo(1, "95.1", "Família", false, {1});
    Grupo(2, "95.2", "Raiz", false, {2});
    Rescisao(5, "Ana Lima");
    // The search works on the groups this run has loaded, so it must come first. Its result is not
    // checked, as the termination has no pay items.
    Monta(true);
    EXPECT_EQ(monta.fPesquisaClassificacao("1.100.025"), 1);
    // The classification is shortened a part at a time from the right: 1.200.025, then 1.200, then
    // 1, which belongs to the second group. 1.100.025 stops earlier, at 1.100. For 2.100 not even
    // the first part is known, and -1 says so.
    EXPECT_EQ(monta.fPesquisaClassificacao("1.200.025"), 2);
    EXPECT_EQ(monta.fPesquisaClassificacao("2.100"), -1);
}

TEST(ClassificacaoReciboRescisao, FieldNumbersAsSortingTexts) {
    EXPECT_EQ(GetMontaClassificacao("50"), "50.0000");
    EXPECT_EQ(GetMontaClassificacao("95.1"), "95.0001");
    EXPECT_EQ(GetMontaClassificacao("114.0002"), "114.0002");
    EXPECT_EQ(IncChaveAtu("120"), "120.0001");
    EXPECT_EQ(IncChaveAtu("114.0009"), "114.0010");
    EXPECT_EQ(GetMontaClassificacaoCurr("56.2"), M("56,0002"));
    EXPECT_EQ(GetMontaClassificacaoCurr("abc"), Currency());
}

// Employees with only seeded lines (each group printed when zero): the blank cells and totals
// the blocks of 32 earnings and 18 deductions get.
struct Blocos {
    int proventos, descontos;
    size_t linhasProventos, linhasDescontos;
    int posicaoTotal;  // of "TOTAL DEDUÇÕES" among the deduction lines, from 0
};

// Built on the fixture without groups, so the number of lines follows from the parameter alone.
class BlocosRecibo : public ReciboRescisao, public ::testing::WithParamInterface<Blocos> {};

TEST_P(BlocosRecibo, BlankCellsAndTotals) {
    const Blocos b = GetParam();
    int chave = 0;
    // No pay item is linked, so the field number is what separates the sides: earnings go from 50
    // up, at most to 89 in the cases below, and deductions from 100 up. Being printed when zero,
    // each group gives one line.
    for (int i = 0; i < b.proventos; ++i) Grupo(++chave, std::to_string(50 + i).c_str(), "Provento", true);
    for (int i = 0; i < b.descontos; ++i) Grupo(++chave, std::to_string(100 + i).c_str(), "Desconto", true);
    Rescisao(5, "Ana Lima");
    // The result is not checked: the employee has no pay items, yet the lines and blocks are built
    // and can be measured.
    Monta(true);
    const auto& p = monta.Proventos();
    ASSERT_EQ(p.size(), b.linhasProventos);
    EXPECT_EQ(p.back().BDDESCRICAO, "TOTAL BRUTO");
    const auto& d = monta.Descontos();
    ASSERT_EQ(d.size(), b.linhasDescontos);
    EXPECT_EQ(d[static_cast<size_t>(b.posicaoTotal)].BDDESCRICAO, "TOTAL DEDUÇÕES");
    EXPECT_EQ(d.back().BDDESCRICAO, "VALOR LÍQUIDO");
    // Leaves out the total and the last row, which is the net; what remains must be a real
    // deduction or a blank cell, so no second total can hide in a longer block.
    for (size_t i = 0; i < d.size(); ++i)
        if (i != static_cast<size_t>(b.posicaoTotal) && i + 1 != d.size()) {
            EXPECT_TRUE(d[i].BDDESCRICAO == "Desconto" || d[i].BDDESCRICAO.empty()) << i;
        }
}

// Earnings fill up to the next multiple of 32 and add the total: 20 give 33 rows and 40 give 65.
// With 17 deductions no blank fits, so there are 17 + total + net = 19 rows. With 18 a second
// block opens: 36 rows, the total at 18 + 14 = 32 and the net at 35.
INSTANTIATE_TEST_SUITE_P(Celulas, BlocosRecibo,
                         ::testing::Values(Blocos{20, 3, 33, 18, 14}, Blocos{32, 15, 33, 18, 14}, Blocos{40, 17, 65, 19, 17},
                                           Blocos{1, 18, 33, 36, 32}));

}  // namespace
}  // namespace
}  // namespace pm
