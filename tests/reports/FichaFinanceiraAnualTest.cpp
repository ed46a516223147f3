// The annual financial sheet as a clerk prints it for a period across two years: every verba
// month by month, the bases and amounts of the payrolls and the totals, one sheet per year.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/report/ReportFiles.h"
#include "reports/RelatoriosUnits.h"
#include "reports/TRelEstruturaBases.h"
#include "reports/TfrRelatorioFichaFinanceiraAnual.h"
#include "platform/paycontrols/autonomo_Fixture.h"
#include "platform/screens/paycontrols/TEdit_ColCon.h"
#include "support/DbScreenTest.h"
#include "support/TestDatabase.h"

namespace pm {
namespace local_reports_FichaFinanceiraAnualTest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Fills the filters of the annual financial sheet screen over a test database, prints or previews,
// and compares the row sets the screen then holds with figures worked out by hand. One fixture
// stores payroll rows directly and reads the PDF back as well; the other has the engine calculate
// services of self-employed contributors and uses the preview. The row sets are read after the
// print or preview click, because that run produces the rows under test. Both fixtures turn rows
// into text through the same public static helper, so a change to its format touches the
// expectations of both. The last test needs no database and checks the fixed table of bases alone.
constexpr const char* kTela = "TfrRelatorioFichaFinanceiraAnual";

Currency M(const char* v) { return Currency::Parse(v); }

// Company 1, employee 1 Rui Souza and employee 2 Ana Lima. Rui's normal payrolls of 02/2025
// (before the period), 03/2025, 12/2025 and 01/2026 and his 13th salary of 2025; Ana's payroll
// of 04/2025, and bases of 05/2025 with no verba.
class FichaFinanceiraAnualTest : public test::DbScreenTest {
protected:
    // The report units are registered here because the tests create the screen by its class name.
    // The rows are chosen so that each exclusion has something to exclude: a month before the
    // period, a verba of kind 2, payrolls with zero bases and a month with bases but no verba.
    FichaFinanceiraAnualTest() {
        for (const TPackageUnit& unit : RelatoriosUnits()) classes.RegisterUnit(unit);
        Grant(kTela, TPermissoes::Todas());
        pasta = test::MakeTempFolder();
        db.Insert("TEMPRESAS", {{"BDCODEMP", 1}});
        db.Insert("TEMPRESAS_REF", {{"BDCODEMP", 1}, {"BDREFEMP", 202001}, {"BDNOMEMP", "Metalúrgica Aurora"}});
        for (const auto& [codigo, nome] : {std::pair{1, "Rui Souza"}, std::pair{2, "Ana Lima"}}) {
            db.Insert("KPX_EMP_TCOLCON", {{"BDCODEMP", 1}, {"BDCODCOL", codigo}});
            db.Insert("KPX_EMP_TCOLCON_CAD", {{"BDCODEMP", 1}, {"BDCODCOL", codigo}, {"BDREFCOL", 202001}, {"BDNOMCOL", nome}});
        }
        // Kind 0 ends up among the earnings and kind 1 among the deductions. Verba 3, of kind 2,
        // has 10,00 in 12/2025; if it were counted, December's earnings would be 6.010,00 or its
        // deductions 260,00.
        const struct {
            int codigo;
            const char* descricao;
            int tipo;
        } verbas[] = {{1, "Salário", 0}, {2, "INSS", 1}, {3, "Base informativa", 2}, {4, "13º salário", 0}};
        for (const auto& v : verbas)
            db.Insert("KPX_BASE_TVERBAS",
                      {{"BDCODVER", v.codigo}, {"BDDESCVER", v.descricao}, {"BDCLAVER", "0.001.1.0.00" + std::to_string(v.codigo)},
                       {"BDTIPOCODVER", v.tipo}});
        // The four texts are INSS base, INSS, FGTS base and FGTS. The zero rows give a payroll
        // month that must produce no base line, as 12/2025 does, while 202505 of employee 2 has
        // bases and no entry in the verba list below.
        const struct {
            int colaborador, referencia;
            const char *binss, *inss, *bfgts, *fgts;
        } folhas[] = {{1, 202502, "0", "0", "0", "0"},     {1, 202503, "3000", "250", "3000", "240"},
                      {1, 202512, "0", "0", "0", "0"},     {1, 202601, "3200", "270", "0", "0"},
                      {2, 202504, "0", "0", "0", "0"},     {2, 202505, "1800", "135", "0", "0"}};
        for (const auto& f : folhas)
            db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", 1}, {"BDCODCOL", f.colaborador}, {"BDREFFN", f.referencia},
                                                 {"BDBINSSFN", M(f.binss)}, {"BDINSSFN", M(f.inss)}, {"BDBFGTSFN", M(f.bfgts)},
                                                 {"BDFGTSFN", M(f.fgts)}, {"BDIRRFFN", M("0")}});
        // The 2.900,00 of 202502 would appear as FEV=2.900,00 in the 2025 lines if the start of
        // the period were not respected.
        const struct {
            int colaborador, referencia, verba;
            const char* valor;
        } lancadas[] = {{1, 202502, 1, "2900"}, {1, 202503, 1, "3000"}, {1, 202503, 2, "250"}, {1, 202512, 1, "3000"},
                        {1, 202512, 2, "250"},  {1, 202512, 3, "10"},   {1, 202601, 1, "3200"}, {1, 202601, 2, "270"},
                        {2, 202504, 1, "1800"}};
        for (const auto& l : lancadas)
            db.Insert("KPXF_EMP_TVERBAFN", {{"BDCODEMP", 1}, {"BDCODCOL", l.colaborador}, {"BDREFFN", l.referencia},
                                             {"BDCODVER", l.verba}, {"BDVALVFN", M(l.valor)}});
        // The 13th salary has its own table and reference. Its 202512 puts it in the December
        // column beside the normal salary, which is why December's earnings are 3.000,00 +
        // 3.000,00 = 6.000,00.
        db.Insert("KPXF_EMP_TVERBA13",
                  {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREF13", 202512}, {"BDCODVER", 4}, {"BDVALV13", M("3000")}});
    }
    ~FichaFinanceiraAnualTest() override { std::filesystem::remove_all(pasta); }

    FormDriver Abre() {
        auto* form = dynamic_cast<TForm*>(classes.CreateInstance(kTela, app.get()));
        form->Show();
        return FormDriver(*form);
    }
    TfrRelatorioFichaFinanceiraAnual& Tela(FormDriver& d) { return dynamic_cast<TfrRelatorioFichaFinanceiraAnual&>(d.Form()); }
    // Exports through the screen's PDF button and returns the text of the file. Unless exactly one
    // file was generated it returns an empty string, so a caller looking for a passage fails on
    // it. The file is deleted once read, leaving the folder empty for another export.
    std::string Pdf(FormDriver& d) {
        d.Fill("edDiretorioExportacao", pasta.string());
        // The expectation is queued before the click that raises the message, and only the start
        // of the message is compared.
        dialogs.ExpectStart(TMsgDlgType::mtInformation, "Arquivo gerado: ");
        d.Click("spExportaPDF");
        dialogs.VerifyAllShown();
        const auto& arquivos = Tela(d).ArquivosGerados();
        if (arquivos.size() != 1) return {};
        std::string corrido;
        // A space is dropped when the last character kept is also a space, so "Salário   0,00"
        // becomes "Salário 0,00". The passages searched for then don't depend on how wide the
        // printed columns are.
        for (char c : test::PdfText(arquivos.front()))
            if (c != ' ' || corrido.empty() || corrido.back() != ' ') corrido += c;
        std::filesystem::remove(arquivos.front());
        return corrido;
    }
public:
    // "employee/year line text: month=value ... = total", only the months with a value.
    static std::vector<std::string> Linhas(const DbRows& rows) {
        static const char* meses[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
        std::vector<std::string> linhas;
        // Row sets that carry BDDESCVER are described by it and the others by BDDESCRICAO, which
        // lets one helper serve verbas, bases and totals alike.
        const std::string descricao = rows.IndexOf("BDDESCVER") >= 0 ? "BDDESCVER" : "BDDESCRICAO";
        for (size_t i = 0; i < rows.rows.size(); ++i) {
            std::string l = rows.At(i, "BDCODCOL").AsString() + "/" + rows.At(i, "BDANO").AsString() + " " +
                            rows.At(i, descricao).AsString() + ":";
            for (const char* m : meses) {
                // The column name is the prefix plus the month, BDVALVFN and MAR giving
                // BDVALVFNMAR. A zero month is left out of the text, so a value in an unexpected
                // month changes the line and fails the comparison.
                const Currency v = rows.At(i, std::string("BDVALVFN") + m).AsCurrency();
                if (!v.IsZero()) l += std::string(" ") + m + "=" + v.ToString(2);
            }
            // The total is the row's own BDTOTAL and is not summed here, so the comparison also
            // checks the report's addition.
            linhas.push_back(l + " = " + rows.At(i, "BDTOTAL").AsCurrency().ToString(2));
        }
        return linhas;
    }

protected:
    std::filesystem::path pasta;
};

// The twelve months from 03/2025 to 02/2026 touch two calendar years, so one employee gets two
// sheets, and each holds only the months of its own year that fall within the period.
TEST_F(FichaFinanceiraAnualTest, ThePeriodAcrossTwoYearsGivesOneSheetPerYear) {
    FormDriver d = Abre();
    EXPECT_EQ(d.Form().Caption(), "Relatório de ficha financeira anual");
    d.Fill("edCODEMP", "1").Fill("edCODCOLCON", "1").Fill("edCOMPINI", "032025").Fill("edCOMPFIM", "022026");
    EXPECT_EQ(Tela(d).getTituloRelatorio(), "Ficha financeira anual - Período 03/2025 até 02/2026");
    const std::string texto = Pdf(d);
    const TfrRelatorioFichaFinanceiraAnual& t = Tela(d);
    // An ASSERT, because the next lines read rows 0 and 1 and must not run with fewer.
    ASSERT_EQ(t.RelCol().rows.size(), 2u);
    EXPECT_EQ(t.RelCol().At(0, "BDANO").AsInt32(), 2025);
    EXPECT_EQ(t.RelCol().At(1, "BDANO").AsInt32(), 2026);
    // The verba of kind 2 counts nowhere; 02/2025 is before the period.
    EXPECT_THAT(Linhas(t.RelProv()), ElementsAre("1/2025 Salário: MAR=3.000,00 DEZ=3.000,00 = 6.000,00",
                                                 "1/2025 13º salário: DEZ=3.000,00 = 3.000,00",
                                                 "1/2026 Salário: JAN=3.200,00 = 3.200,00"));
    EXPECT_THAT(Linhas(t.RelDesc()),
                ElementsAre("1/2025 INSS: MAR=250,00 DEZ=250,00 = 500,00", "1/2026 INSS: JAN=270,00 = 270,00"));
    // A base of 0 makes no line.
    EXPECT_THAT(Linhas(t.RelBases()),
                ElementsAre("1/2025 FGTS folha normal: MAR=240,00 = 240,00", "1/2025 Base de FGTS folha normal: MAR=3.000,00 = 3.000,00",
                            "1/2025 INSS folha normal: MAR=250,00 = 250,00",
                            "1/2025 Base de INSS folha normal: MAR=3.000,00 = 3.000,00",
                            "1/2026 INSS folha normal: JAN=270,00 = 270,00",
                            "1/2026 Base de INSS folha normal: JAN=3.200,00 = 3.200,00"));
    // The net line is worked month by month: March 3.000,00 - 250,00 = 2.750,00, and December
    // 6.000,00 - 250,00 = 5.750,00 with the 13th salary included. Together they make the 8.500,00
    // of the year.
    EXPECT_THAT(Linhas(t.RelTotPD()),
                ElementsAre("1/2025 Total de proventos (A): MAR=3.000,00 DEZ=6.000,00 = 9.000,00",
                            "1/2025 Total de descontos (B): MAR=250,00 DEZ=250,00 = 500,00",
                            "1/2025 Líquido (A - B): MAR=2.750,00 DEZ=5.750,00 = 8.500,00",
                            "1/2026 Total de proventos (A): JAN=3.200,00 = 3.200,00",
                            "1/2026 Total de descontos (B): JAN=270,00 = 270,00", "1/2026 Líquido (A - B): JAN=2.930,00 = 2.930,00"));
    // Total C adds bases and amounts together: March 2025 is 240,00 + 3.000,00 + 250,00 + 3.000,00
    // = 6.490,00. The last line then gives 3.000,00 - 250,00 + 6.490,00 = 9.240,00. December has
    // no base line, so its result stays at the 5.750,00 of earnings less deductions.
    EXPECT_THAT(Linhas(t.RelTotGeral()),
                ElementsAre("1/2025 TOTAL (A): MAR=3.000,00 DEZ=6.000,00 = 9.000,00",
                            "1/2025 TOTAL (B): MAR=250,00 DEZ=250,00 = 500,00", "1/2025 TOTAL (C): MAR=6.490,00 = 6.490,00",
                            "1/2025 LÍQUIDO (A - B + C): MAR=9.240,00 DEZ=5.750,00 = 14.990,00",
                            "1/2026 TOTAL (A): JAN=3.200,00 = 3.200,00", "1/2026 TOTAL (B): JAN=270,00 = 270,00",
                            "1/2026 TOTAL (C): JAN=3.470,00 = 3.470,00",
                            "1/2026 LÍQUIDO (A - B + C): JAN=6.400,00 = 6.400,00"));
    // The salary passage starts at the January column: two zeros, March's 3.000,00, then April's
    // zero. It matches only because the PDF text had its repeated spaces collapsed.
    for (const char* trecho : {"1 - Rui Souza Ano: 2025", "Ficha financeira anual - Período 03/2025 até 02/2026", "Salário 0,00 0,00 3.000,00 0,00", "1 - Rui Souza Ano: 2026"})
        EXPECT_THAT(texto, HasSubstr(trecho));
}

TEST_F(FichaFinanceiraAnualTest, OnlyTheBasesPrintWithTheirTotals) {
    FormDriver d = Abre();
    d.Fill("edCODEMP", "1").Fill("edCOMPINI", "032025").Fill("edCOMPFIM", "122025");
    // The total of earnings and deductions has nothing to add once both are off, so its box must
    // end up disabled and also unticked.
    d.Check("ckProventos", false).Check("ckDescontos", false);
    EXPECT_FALSE(d.Enabled("ckTotalProvDesc"));
    EXPECT_FALSE(Tela(d).ckTotalProvDesc->Checked());
    // Without the amounts only the bases are summed: March falls from 6.490,00 to 3.000,00 +
    // 3.000,00 = 6.000,00.
    d.Check("ckImpostos", false);
    Pdf(d);
    const TfrRelatorioFichaFinanceiraAnual& t = Tela(d);
    // Ana's bases of 05/2025 have no verba, so no sheet; her sheet of 2025 comes from her verba.
    ASSERT_EQ(t.RelCol().rows.size(), 2u);
    EXPECT_THAT(t.RelProv().rows, IsEmpty());
    EXPECT_THAT(t.RelDesc().rows, IsEmpty());
    // Totals A and B disappear with their sections, and the last line equals C because nothing is
    // left to add or subtract. Employee 2 shows only May, since her April payroll has zero bases.
    EXPECT_THAT(Linhas(t.RelTotGeral()),
                ElementsAre("1/2025 TOTAL (C): MAR=6.000,00 = 6.000,00", "1/2025 LÍQUIDO (A - B + C): MAR=6.000,00 = 6.000,00",
                            "2/2025 TOTAL (C): MAI=1.800,00 = 1.800,00", "2/2025 LÍQUIDO (A - B + C): MAI=1.800,00 = 1.800,00"));
    // Ticking one of the two sections is enough to enable the total again.
    d.Check("ckDescontos", true);
    EXPECT_TRUE(d.Enabled("ckTotalProvDesc"));
}

// By code employee 1 would come first. Index 1 of the print order puts employee 2 ahead by name,
// and the sheets of one person still follow each other by year.
TEST_F(FichaFinanceiraAnualTest, ByNameTheSheetsComeByName) {
    FormDriver d = Abre();
    d.Fill("edCODEMP", "1").Fill("edCOMPINI", "032025").Fill("edCOMPFIM", "022026");
    d.PickIndex("cbOrdemImpressao", 1);
    Pdf(d);
    std::vector<std::string> ordem;
    const DbRows& c = Tela(d).RelCol();
    for (size_t i = 0; i < c.rows.size(); ++i) ordem.push_back(c.At(i, "BDNOMCOL").AsString() + " " + c.At(i, "BDANO").AsString());
    EXPECT_THAT(ordem, ElementsAre("Ana Lima 2025", "Rui Souza 2025", "Rui Souza 2026"));
}

// Covers what filling the initial competence does to the final one, then the messages that stop an
// export. No case may leave a generated file behind.
TEST_F(FichaFinanceiraAnualTest, JanuaryRunsToDecemberAndTheChecksStopThePreview) {
    FormDriver d = Abre();
    // The final competence is filled first, so that any change caused by filling the initial one
    // can be seen.
    d.Fill("edCOMPFIM", "062026").Fill("edCOMPINI", "022024");
    EXPECT_EQ(Tela(d).edCOMPFIM->GetData_AnoMesBD(), 202606) << "February leaves the final competence alone";
    // A January start replaces the 202606 typed before with December of the same year, 202412.
    d.Fill("edCOMPINI", "012024");
    EXPECT_EQ(Tela(d).edCOMPFIM->GetData_AnoMesBD(), 202412);

    // Each case breaks one condition and keeps the others valid. The fourth has a valid period but
    // every box off; the last passes the checks and fails only because no payroll exists in
    // 03/2030.
    const struct {
        const char *ini, *fim;
        bool nenhum;
        TMsgDlgType tipo;
        const char* mensagem;
    } casos[] = {{"", "122025", false, TMsgDlgType::mtWarning, "Competência inicial não informada!"},
                 {"032025", "", false, TMsgDlgType::mtWarning, "Competência final não informada!"},
                 {"032025", "022025", false, TMsgDlgType::mtInformation,
                  "Competência inicial não pode ser maior que a competência final!"},
                 {"032025", "032025", true, TMsgDlgType::mtInformation, "Não foi selecionado nenhum tipo de dados!"},
                 {"032030", "032030", false, TMsgDlgType::mtInformation, "Não há dados a serem impressos!"}};
    // Every case opens its own screen, so no competence or tick is carried over from the case
    // before.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        FormDriver t = Abre();
        t.Fill("edCOMPINI", c.ini).Fill("edCOMPFIM", c.fim);
        for (const char* ck : {"ckProventos", "ckDescontos", "ckBases", "ckImpostos"}) t.Check(ck, !c.nenhum);
        t.Fill("edDiretorioExportacao", pasta.string());
        dialogs.Expect(c.tipo, c.mensagem);
        t.Click("spExportaPDF");
        dialogs.VerifyAllShown();
        EXPECT_TRUE(Tela(t).ArquivosGerados().empty());
    }
}

// The self-employed beside the employees: each contributor's sheet from the services the engine
// calculated, the INSS in the services' competence and the IR in the month they were paid. By
// hand, 2026 tables:
//   1 "Autônomo 1", 3.000,00 on 10/03: INSS 11 % 330,00; IR exempt; net 2.670,00
//   2 "Autônomo 2", 10.000,00 on 12/03, paid 06/04: INSS at the ceiling 8.475,55 x 11 % = 932,31;
//     IR base 10.000,00 - 932,31 = 9.067,69, x 27,5 % - 908,73 = 1.584,88 (April); net 7.482,81
// Employee 900 "Gil Prado" with a salary of 1.000,00 in 03/2026.
class FichaFinanceiraAutonomosTest : public test::DbScreenTest {
protected:
    // The base class is built before the member, so the database exists when the contributor
    // helper receives it. Contributors come before their services, and services before the
    // calculation that reads them. Verba 520 is used without being inserted here, so it has to
    // come with the seeded content.
    FichaFinanceiraAutonomosTest() : test::DbScreenTest(test::TestDatabase::Content::Seeded), cadastro(db) {
        for (const TPackageUnit& unit : RelatoriosUnits()) classes.RegisterUnit(unit);
        Grant(kTela, TPermissoes::Todas());
        cadastro.Terceiro(1);
        cadastro.Terceiro(2);
        cadastro.Servico(1, 1, TDateTime_VEK::FromYmd(2026, 3, 10), "3.000,00");
        cadastro.Servico(2, 2, TDateTime_VEK::FromYmd(2026, 3, 12), "10.000,00", TDateTime_VEK::FromYmd(2026, 4, 6));
        cadastro.Calcula(1, 1);
        cadastro.Calcula(2, 2);
        db.Insert("KPX_EMP_TCOLCON", {{"BDCODEMP", 1}, {"BDCODCOL", 900}});
        db.Insert("KPX_EMP_TCOLCON_CAD", {{"BDCODEMP", 1}, {"BDCODCOL", 900}, {"BDREFCOL", 202001}, {"BDNOMCOL", "Gil Prado"}});
        db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", 1}, {"BDCODCOL", 900}, {"BDREFFN", 202603}});
        db.Insert("KPXF_EMP_TVERBAFN",
                  {{"BDCODEMP", 1}, {"BDCODCOL", 900}, {"BDREFFN", 202603}, {"BDCODVER", 520}, {"BDVALVFN", M("1000")}});
    }

    // Returns the screen already filtered to company 1 and the whole of 2026, so each test adds
    // only the filter it is about.
    FormDriver Abre() {
        auto* form = dynamic_cast<TForm*>(classes.CreateInstance(kTela, app.get()));
        form->Show();
        FormDriver d(*form);
        d.Fill("edCODEMP", "1").Fill("edCOMPINI", "012026").Fill("edCOMPFIM", "122026");
        return d;
    }
    // The result refers to the open form itself and is no copy: another preview on the same driver
    // changes what an earlier reference shows.
    const TfrRelatorioFichaFinanceiraAnual& Previa(FormDriver& d) {
        d.Click("spPreviaImpressao");
        return dynamic_cast<const TfrRelatorioFichaFinanceiraAnual&>(d.Form());
    }
    // "kind/code name" of each sheet, in print order.
    static std::vector<std::string> Pessoas(const DbRows& c) {
        std::vector<std::string> v;
        for (size_t i = 0; i < c.rows.size(); ++i)
            v.push_back(c.At(i, "BDTIPOCOL").AsString() + "/" + c.At(i, "BDCODCOL").AsString() + " " + c.At(i, "BDNOMCOL").AsString());
        return v;
    }

    test::CadastroAutonomo cadastro;
};

// Employees come first and contributors after them. The same IR of 1.584,88 is expected in two
// months: in March among the deductions, beside the service it was withheld from, and in April
// among the bases, when the service was paid.
TEST_F(FichaFinanceiraAutonomosTest, EachContributorHasHisSheetBesideTheEmployees) {
    FormDriver d = Abre();
    const TfrRelatorioFichaFinanceiraAnual& t = Previa(d);
    EXPECT_THAT(Pessoas(t.RelCol()), ElementsAre("0/900 Gil Prado", "1/1 Autônomo 1", "1/2 Autônomo 2"));
    EXPECT_THAT(FichaFinanceiraAnualTest::Linhas(t.RelDesc()),
                ElementsAre("1/2026 INSS sobre serviços de autônomo: MAR=330,00 = 330,00",
                            "2/2026 INSS sobre serviços de autônomo: MAR=932,31 = 932,31",
                            "2/2026 IRRF sobre serviços de autônomo: MAR=1.584,88 = 1.584,88"));
    // The contributor's bases and amounts: INSS in March, IR in April when the service was paid.
    std::vector<std::string> bases2;
    // rfind with position 0 matches only at the start of the line, so this keeps the lines whose
    // person code is exactly 2.
    for (const std::string& l : FichaFinanceiraAnualTest::Linhas(t.RelBases()))
        if (l.rfind("2/", 0) == 0) bases2.push_back(l);
    EXPECT_THAT(bases2, ElementsAre("2/2026 INSS folha normal: MAR=932,31 = 932,31",
                                    "2/2026 Base de INSS folha normal: MAR=8.475,55 = 8.475,55",
                                    "2/2026 IR folha normal: ABR=1.584,88 = 1.584,88",
                                    "2/2026 Base de IR folha normal: ABR=9.067,69 = 9.067,69"));
    std::vector<std::string> liquido;
    // The net closes within March because both deductions stand there: 3.000,00 - 330,00 =
    // 2.670,00 and 10.000,00 - 932,31 - 1.584,88 = 7.482,81.
    for (const std::string& l : FichaFinanceiraAnualTest::Linhas(t.RelTotPD()))
        if (l.find("Líquido") != std::string::npos) liquido.push_back(l);
    EXPECT_THAT(liquido, ElementsAre("900/2026 Líquido (A - B): MAR=1.000,00 = 1.000,00",
                                     "1/2026 Líquido (A - B): MAR=2.670,00 = 2.670,00",
                                     "2/2026 Líquido (A - B): MAR=7.482,81 = 7.482,81"));
}

// One screen goes through the whole sequence, so each step starts from the filters and F5 states
// left by the one before; reordering the steps changes what is expected.
TEST_F(FichaFinanceiraAutonomosTest, TheContributorsAreChosenOrSwitchedOffWithF5) {
    FormDriver d = Abre();
    d.Fill("edCodAut", "2");
    EXPECT_THAT(Pessoas(Previa(d).RelCol()), ElementsAre("0/900 Gil Prado", "1/2 Autônomo 2"));
    // An employee code narrows the employees only: contributor 2 is no employee 900.
    d.Fill("edCODCOLCON", "900");
    EXPECT_THAT(Pessoas(Previa(d).RelCol()), ElementsAre("0/900 Gil Prado", "1/2 Autônomo 2"));
    d.Fill("edCODCOLCON", "");
    // The first F5 removes the code 2 typed earlier and leaves the contributors out of the next
    // preview.
    d.KeyOn("edCodAut", VK_F5);
    EXPECT_EQ(dynamic_cast<TfrRelatorioFichaFinanceiraAnual&>(d.Form()).edCodAut->Text(), "") << "F5 clears the codes";
    EXPECT_THAT(Pessoas(Previa(d).RelCol()), ElementsAre("0/900 Gil Prado"));
    // A second F5 on the contributors brings them all back, since their code is now empty. The F5
    // on the employees takes employee 900 out.
    d.KeyOn("edCodAut", VK_F5).KeyOn("edCODCOLCON", VK_F5);
    EXPECT_THAT(Pessoas(Previa(d).RelCol()), ElementsAre("1/1 Autônomo 1", "1/2 Autônomo 2"));
    // The contributors have no union: a union typed leaves them out, and nobody is left.
    db.Insert("KPX_BASE_TSINDTRAB", {{"BDCODSINTRAB", 7}, {"BDDESCSINTRAB", "Sindicato dos padeiros"}});
    // The employees are still switched off at this point, so once the union leaves the
    // contributors out there is no sheet to print.
    d.Fill("edCODSINTRAB", "7");
    dialogs.Expect(TMsgDlgType::mtInformation, "Não há dados a serem impressos!");
    d.Click("spPreviaImpressao");
    dialogs.VerifyAllShown();
}

// Positions count from 0 and the codes from 1, so position 24 holds code 25. The table runs from
// an amount, BDFGTSFN, to a base, BDBRAISFA, at position 34.
TEST(TRelEstruturaBases, ThirtyFiveLinesAmountsAndBasesInTheirOrder) {
    const TRelEstruturaBases e;
    ASSERT_EQ(e.Count(), 35);
    EXPECT_EQ(e[0].FCampo, "BDFGTSFN");
    EXPECT_EQ(e[24].FCodBase, 25);
    EXPECT_EQ(e[24].FDescricao, "IR férias");
    EXPECT_EQ(e[34].FCampo, "BDBRAISFA");
    EXPECT_EQ(e[34].FBaseOuImp, TRelEstruturaBases::kBase);
}

}  // namespace
}  // namespace
}  // namespace pm
