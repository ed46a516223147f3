// The statement of contribution salaries as a clerk prints it for 03/2026: the twelve months of
// INSS bases two a line, the parcels each month is made of, the salary history with a reduction
// agreement and the partner who signs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/report/ReportFiles.h"
#include "reports/RelatoriosUnits.h"
#include "reports/TfrRelatorioSalariosContribuicao.h"
#include "support/DbScreenTest.h"
#include "support/TestDatabase.h"

namespace pm {
namespace local_reports_SalariosContribuicaoTest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The same string names the permission granted in the constructor and the class created in Abre,
// so both always speak of one screen.
constexpr const char* kTela = "TfrRelatorioSalariosContribuicao";

// Amounts are written with a decimal comma and no thousands separator, as in "2902,84".
Currency M(const char* v) { return Currency::Parse(v); }

// Company 1 "Metalúrgica Aurora" (partner 1 Joana Prado answers for it, partner 2 Pedro Alves does
// not), company 2 "Padaria Sol" with no partner. The statement of 03/2026 runs from 04/2025:
//   1/1 Rui Souza   six payrolls 10/2025 to 03/2026 (and one of 03/2025, outside)
//   1/2 Bruno Lima  five payrolls 11/2025 to 03/2026, 03/2026 with base 0 (a whole month away)
//   1/3 Carla Dias  the payroll of 03/2026 and the INSS sheet of 12/2025 (and of 04/2024, outside)
//   2/1 Fábio Nunes the payroll of 03/2026
class SalariosContribuicaoTest : public test::DbScreenTest {
protected:
    // Seeds the whole data set before each test, since gtest builds a new fixture object for each
    // one. The expected lines in the tests are worked out from these rows, so a changed amount or
    // month here usually changes several tests.
    SalariosContribuicaoTest() {
        // Abre creates the form by class name, so the units have to be registered before it runs.
        for (const TPackageUnit& unit : RelatoriosUnits()) classes.RegisterUnit(unit);
        Grant(kTela, TPermissoes::Todas());
        pasta = test::MakeTempFolder();
        const struct {
            int codigo;
            const char* nome;
            const char* cnpj;
        } empresas[] = {{1, "Metalúrgica Aurora", "11222333000181"}, {2, "Padaria Sol", "44555666000199"}};
        // The name sits in a row dated by reference, 202001, which lies well before the months of
        // the statement, while the CNPJ sits in the undated row.
        for (const auto& e : empresas) {
            db.Insert("TEMPRESAS", {{"BDCODEMP", e.codigo}, {"BDCNPJEMP", e.cnpj}});
            db.Insert("TEMPRESAS_REF", {{"BDCODEMP", e.codigo}, {"BDREFEMP", 202001}, {"BDNOMEMP", e.nome}});
        }
        const struct {
            int codigo;
            const char* nome;
            bool responsavel;
        } socios[] = {{1, "Joana Prado", true}, {2, "Pedro Alves", false}};
        // Both partners belong to company 1, and company 2 gets none. The responsible flag is
        // stored as the text TRUE or FALSE, not as a number.
        for (const auto& s : socios) {
            db.Insert("EMPRESAS_TSOC", {{"BDCODEMP", 1}, {"BDCODSOC", s.codigo}});
            db.Insert("EMPRESAS_TSOC_REF", {{"BDCODEMP", 1}, {"BDCODSOC", s.codigo}, {"BDREFSOC", 202001}, {"BDNOMSOC", s.nome},
                                             {"BDRESPONSAVELSOC", s.responsavel ? "TRUE" : "FALSE"}});
        }
        const struct {
            int empresa, colaborador;
            const char* nome;
        } colaboradores[] = {{1, 1, "Rui Souza"}, {1, 2, "Bruno Lima"}, {1, 3, "Carla Dias"}, {2, 1, "Fábio Nunes"}};
        // Collaborator codes repeat between companies: 1/1 is Rui and 2/1 is Fábio. Rows must
        // therefore be matched on company and collaborator together.
        for (const auto& c : colaboradores) {
            db.Insert("KPX_EMP_TCOLCON", {{"BDCODEMP", c.empresa}, {"BDCODCOL", c.colaborador}, {"BDCPFCOL", "52998224725"},
                                           {"BDDATAADMCOL", TDateTime_VEK::FromYmd(2024, 2, 1)}});
            db.Insert("KPX_EMP_TCOLCON_CAD",
                      {{"BDCODEMP", c.empresa}, {"BDCODCOL", c.colaborador}, {"BDREFCOL", 202001}, {"BDNOMCOL", c.nome}});
        }
        // This is the month just before the window opens at 04/2025, so a lower bound one month
        // too early would print an extra line with 2.900,00.
        Folha(1, 1, 202503, "2900", "230");
        const char* basesRui[] = {"3000", "3000", "3100", "3100", "3200", "9000"};
        // A competence is the number yyyymm, so counting up cannot cross a year end and the index
        // is split there: i = 2 gives 202512, i = 3 gives 202601 and i = 5 gives 202603, which
        // receives the base of 9000.
        for (int i = 0; i < 6; ++i) Folha(1, 1, i < 3 ? 202510 + i : 202601 + i - 3, basesRui[i], "250");
        const char* basesBruno[] = {"2000", "2000", "2000", "2000", "0"};
        // Same split at the year end: i = 0 and 1 give 202511 and 202512, i = 2 to 4 give 202601
        // to 202603. The last month has both base and INSS at zero, yet its payroll row exists.
        for (int i = 0; i < 5; ++i) Folha(1, 2, i < 2 ? 202511 + i : 202601 + i - 2, basesBruno[i], i == 4 ? "0" : "160");
        Folha(1, 3, 202603, "2500", "200");
        // The 2026 INSS table: its last band ends at the ceiling, 8.475,55.
        const char* faixas[] = {"1621", "2902,84", "4354,27", "8475,55"};
        // The statement overwrites a band that is already there under the same code, reference and
        // order, and inserts it otherwise, so it works whether or not the database comes with this
        // table filled.
        for (int i = 0; i < 4; ++i)
            db.Execute("update or insert into KPXF_TABELAS_TINSSFAIXAS (BDCODINSS, BDREFINSS, BDORDEM, BDFAIXAINSS) values (1, 202601, "
                       "?, ?) matching (BDCODINSS, BDREFINSS, BDORDEM)",
                       {i + 1, M(faixas[i])});
        Folha(2, 1, 202603, "1800", "135");
        // Both sheets carry the same amounts, and only the one of 202512 lies in the window. The
        // statement line takes the 2000 alone as base; the vacation and 13th salary amounts show
        // up only in the parcels.
        for (int ref : {202404, 202512})
            db.Insert("KPXF_EMP_TFICHAINSS", {{"BDCODEMP", 1}, {"BDCODCOL", 3}, {"BDREF_FINSS", ref}, {"BDBINSSN_FINSS", M("2000")},
                                               {"BDINSSN_FINSS", M("160")}, {"BDBINSSFER_FINSS", M("500")},
                                               {"BDBINSS13_FINSS", M("1000")}, {"BDBINSSC13_FINSS", M("200")}});
        // The verbas of Rui: the INSS withholding itself takes no part in the base.
        const struct {
            int codigo;
            const char* descricao;
            const char* classificacao;
            int tipo;  // 0 earning, 1 deduction
            // In the rows below, 0 goes with the withholding itself, 1 with the monthly verbas, 2
            // with the vacation ones and 3 with the 13th salary.
            int inss;
        } verbas[] = {{1, "Salário", "0.001.1.0.001", 0, 1},       {2, "Horas extras 50%", "0.006.0.0.001", 0, 1},
                      {3, "Faltas", "0.007.0.0.001", 1, 1},        {4, "Prêmio", "0.900.0.0.001", 0, 1},
                      {5, "INSS", "9.010.0.0.001", 1, 0},          {6, "Férias", "0.800.0.0.001", 0, 2},
                      {7, "1/3 de férias", "0.800.0.1.001", 0, 2}, {8, "13º salário", "5.001.0.0.001", 0, 3}};
        // The two vacation verbas have the same type and the same INSS mark; of the fields that
        // sort them, only the classification differs, yet the parcels test expects them in
        // separate columns.
        for (const auto& v : verbas)
            db.Insert("KPX_BASE_TVERBAS", {{"BDCODVER", v.codigo}, {"BDDESCVER", v.descricao}, {"BDCLAVER", v.classificacao},
                                            {"BDTIPOCODVER", v.tipo}, {"BDINSSVER", v.inss}});
        // The third decimal of 150,555 makes the rounding visible: the parcels test expects 150,56
        // in the column and the same 150,56 inside the total.
        const struct {
            int referencia, verba;
            const char* valor;
        } lancadas[] = {{202603, 1, "3200"}, {202603, 2, "150,555"}, {202603, 3, "100"}, {202603, 4, "50"},
                        {202603, 5, "300"},  {202602, 6, "1000"},    {202602, 7, "333,33"}};
        for (const auto& l : lancadas)
            db.Insert("KPXF_EMP_TVERBAFN", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFFN", l.referencia}, {"BDCODVER", l.verba},
                                             {"BDVALVFN", M(l.valor)}});
        // The 13th salary lives in its own table with its own reference column. Rui has no monthly
        // verbas in 202512, so that month's parcels consist of this 1500 alone.
        db.Insert("KPXF_EMP_TVERBA13",
                  {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREF13", 202512}, {"BDCODVER", 8}, {"BDVALV13", M("1500")}});
        // Rui's salary: 3.000,00 from 01/2025, 3.200,00 from 01/2026, reduced by 25 % through February 2026.
        db.Insert("KPX_EMP_THIST_AUM", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDDATAHAUM", TDateTime_VEK::FromYmd(2025, 1, 1)},
                                         {"BDDATAEFEITOHAUM", TDateTime_VEK::FromYmd(2025, 1, 1)}, {"BDSALBASEHAUM", M("3000")}});
        // The raise is recorded on 20/12/2025 but takes effect on 01/01/2026. The history test
        // expects the effective date, so the two must stay different for it to tell them apart.
        db.Insert("KPX_EMP_THIST_AUM", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDDATAHAUM", TDateTime_VEK::FromYmd(2025, 12, 20)},
                                         {"BDDATAEFEITOHAUM", TDateTime_VEK::FromYmd(2026, 1, 1)}, {"BDSALBASEHAUM", M("3200")}});
        // 25 % of 3.200,00 is 800,00, which leaves 2.400,00 from 01/02/2026. The agreement ends on
        // 28/02/2026, so the full salary is expected back on the following day, 01/03/2026.
        db.Insert("KPX_EMP_TREDUCAOCOL", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDCODREDSAL", 1}, {"BDREDSAL", "TRUE"},
                                           {"BDDATAINIREDSAL", TDateTime_VEK::FromYmd(2026, 2, 1)},
                                           {"BDDATAFIMREDSAL", TDateTime_VEK::FromYmd(2026, 2, 28)}, {"BDPERCREDSAL", M("25")}});
    }
    ~SalariosContribuicaoTest() override { std::filesystem::remove_all(pasta); }

    // Adds one payroll row whose payment date is the last day of the competence, so 202601 is paid
    // on 31/01/2026. The tests compare payment dates with that rule.
    void Folha(int empresa, int colaborador, int competencia, const char* base, const char* inss) {
        const TReferencia_VEK mes(competencia);
        db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", empresa}, {"BDCODCOL", colaborador}, {"BDREFFN", competencia},
                                             {"BDDATAPGTOFN", mes.GetUltDiaToDate()}, {"BDBINSSFN", M(base)}, {"BDINSSFN", M(inss)}});
    }

    FormDriver Abre() {
        auto* form = dynamic_cast<TForm*>(classes.CreateInstance(kTela, app.get()));
        form->Show();
        return FormDriver(*form);
    }
    // The cast is to a reference, so a form of another class throws std::bad_cast instead of
    // giving a null pointer.
    TfrRelatorioSalariosContribuicao& Tela(FormDriver& d) { return dynamic_cast<TfrRelatorioSalariosContribuicao&>(d.Form()); }
    // Exports through the screen and returns the text of the PDF, leaving its file name in
    // nomeArquivo. The checks are EXPECT because gtest's ASSERT macros cannot be used in a
    // function that returns a value. Unless exactly one file was made, the result is empty and
    // nomeArquivo keeps its former value.
    std::string Pdf(FormDriver& d) {
        d.Fill("edDiretorioExportacao", pasta.string());
        EXPECT_TRUE(d.Enabled("spExportaPDF"));
        // The message has to be announced before the click that raises it. Only its beginning is
        // compared, because the rest varies with the temporary folder.
        dialogs.ExpectStart(TMsgDlgType::mtInformation, "Arquivo gerado: ");
        d.Click("spExportaPDF");
        dialogs.VerifyAllShown();
        const auto& arquivos = Tela(d).ArquivosGerados();
        if (arquivos.size() != 1) return {};
        nomeArquivo = arquivos.front().filename().string();
        std::string corrido;
        // Folds each run of blanks into one, so that expected fragments need not follow the column
        // spacing of the page. Only the space character is folded; line breaks stay.
        for (char c : test::PdfText(arquivos.front()))
            if (c != ' ' || corrido.empty() || corrido.back() != ' ') corrido += c;
        std::filesystem::remove(arquivos.front());
        return corrido;
    }
    // The printed lines: "employee: left month base | right month base [right codes]".
    static std::vector<std::string> Linhas(const DbRows& rows) {
        std::vector<std::string> linhas;
        for (size_t i = 0; i < rows.rows.size(); ++i) {
            std::string l = rows.At(i, "bdCODEMP").AsString() + "/" + rows.At(i, "bdCODCOL").AsString() + ": " +
                            rows.At(i, "bdREFINSS").AsString() + " " + rows.At(i, "bdBASEINSS").AsCurrency().ToString(2) + " |";
            // Null means there is no right month at all, which is different from a right month
            // with base zero: Bruno's lines show both, "| 202603 0,00" and a bare "|".
            if (!rows.At(i, "bdREFINSSAUX").IsNull())
                l += " " + rows.At(i, "bdREFINSSAUX").AsString() + " " + rows.At(i, "bdBASEINSSAUX").AsCurrency().ToString(2);
            // Tested apart from the right month, because a line can have a right month and still
            // carry no codes, as Bruno's first two do.
            if (!rows.At(i, "bdcodcolaux").IsNull()) l += " [" + rows.At(i, "bdcodempaux").AsString() + "/" + rows.At(i, "bdcodcolaux").AsString() + "]";
            linhas.push_back(l);
        }
        return linhas;
    }

    std::filesystem::path pasta;
    std::string nomeArquivo;
};

// The left column takes the first half of the months, rounded up: six months give 3 and 3, five
// give 3 and 2. Line one therefore pairs month 1 with month 4 for Rui, 202510 with 202601.
TEST_F(SalariosContribuicaoTest, TheTwelveMonthsTwoALineFirstHalfOnTheLeft) {
    FormDriver d = Abre();
    EXPECT_EQ(d.Form().Caption(), "Relação dos salários de contribuição");
    d.Fill("edCODEMP", "1").Fill("edReferencia", "032026");
    const std::string texto = Pdf(d);
    // The file name carries the company code padded to five digits and the reference as typed,
    // month first, whereas the rows hold it as yyyymm.
    EXPECT_EQ(nomeArquivo, "E00001_SALARIOSCONTRIBUICAO_032026.pdf");
    // 03/2026's base of 9.000,00 stops at the ceiling. Six months pair evenly with the codes of the right month; five leave the last line without a
    // right month and the codes empty, the right month of base 0 still printed; the INSS sheet fills
    // the month without a payroll, the months before 04/2025 stay out.
    EXPECT_THAT(Linhas(Tela(d).ContribAux()),
                ElementsAre("1/1: 202510 3.000,00 | 202601 3.100,00 [1/1]", "1/1: 202511 3.000,00 | 202602 3.200,00 [1/1]",
                            "1/1: 202512 3.100,00 | 202603 8.475,55 [1/1]", "1/2: 202511 2.000,00 | 202602 2.000,00",
                            "1/2: 202512 2.000,00 | 202603 0,00", "1/2: 202601 2.000,00 |",
                            "1/3: 202512 2.000,00 | 202603 2.500,00 [1/3]"));
    EXPECT_EQ(Tela(d).ContribAux().At(0, "bdDATAINSSAUX").AsDate(), TDateTime_VEK::FromYmd(2026, 1, 31));
    // Row 6 is Carla's only line, the last of the seven, and its left month comes from her INSS
    // sheet.
    EXPECT_TRUE(Tela(d).ContribAux().At(6, "bdDATAINSS").IsNull()) << "a month of the INSS sheet has no payment date";
    for (const char* trecho : {"Relação dos salários de contribuição", "Colaborador: 1 - Rui Souza", "CNPJ: 11222333000181",
                               "10/2025 3.000,00 250,00 31/10/2025 01/2026 3.100,00 250,00 31/01/2026",
                               "Responsável: Joana Prado"})
        EXPECT_THAT(texto, HasSubstr(trecho));
}

TEST_F(SalariosContribuicaoTest, ByNameTheLinesComeByCompanyNameAndCompetence) {
    FormDriver d = Abre();
    // No company is filled in, so both are printed and the file name begins with EMPRESAS instead
    // of a company code.
    d.Fill("edReferencia", "032026");
    d.PickIndex("cbOrdemImpressao", 1);
    Pdf(d);
    EXPECT_EQ(nomeArquivo, "EMPRESAS_SALARIOSCONTRIBUICAO_032026.pdf");
    std::vector<std::string> ordem;
    const DbRows& linhas = Tela(d).ContribAux();
    for (size_t i = 0; i < linhas.rows.size(); ++i)
        ordem.push_back(linhas.At(i, "bdNOMCOL").AsString() + " " + linhas.At(i, "bdREFINSS").AsString());
    // Names are sorted within a company, not across them: Fábio comes after Rui because he belongs
    // to company 2. Rui, whose code is 1, comes last in company 1, which shows that the code no
    // longer decides.
    EXPECT_THAT(ordem, ElementsAre("Bruno Lima 202511", "Bruno Lima 202512", "Bruno Lima 202601", "Carla Dias 202512",
                                   "Rui Souza 202510", "Rui Souza 202511", "Rui Souza 202512", "Fábio Nunes 202603"));
}

TEST_F(SalariosContribuicaoTest, EachMonthSplitIntoItsParcelsWithTheirTotal) {
    FormDriver d = Abre();
    // The collaborator field takes a list separated by semicolons; Bruno, code 2, is left out.
    d.Fill("edCODEMP", "1").Fill("edCODCOLCON", "1;3").Fill("edReferencia", "032026");
    Pdf(d);
    const DbRows& p = Tela(d).ParcelasSalarioContrib();
    std::vector<std::string> meses;
    for (size_t i = 0; i < p.rows.size(); ++i) {
        std::string l = p.At(i, "bdCODCOL").AsString() + " " + p.At(i, "bdREF").AsString() + ":";
        // The order here fixes the order of the figures in the expected strings. Deductions are
        // held as positive amounts, so the absences print as 100,00 and are taken off only in
        // bdTOTVER.
        for (const char* c : {"bdSALFIXO", "bdADIC", "bdRENDAVAR", "bdHORASEXT", "bdFERIAS", "bdTERCFERIAS", "bd13SAL",
                              "bdOUTROSPROV", "bdFALTAS", "bdOUTROSDESC", "bdTOTVER"})
            l += " " + p.At(i, c).AsCurrency().ToString(2);
        meses.push_back(l);
    }
    // 03/2026: 3.200,00 + 150,56 (rounded once) + 50,00 − 100,00; the INSS itself is no parcel.
    // 12/2025 of Carla from her INSS sheet: 2.000,00 + 500,00 + 1.000,00 + 200,00; her sheet of 2024
    // is no month of the statement.
    EXPECT_THAT(meses, ElementsAre("1 202512: 0,00 0,00 0,00 0,00 0,00 0,00 1.500,00 0,00 0,00 0,00 1.500,00",
                                   "1 202602: 0,00 0,00 0,00 0,00 1.000,00 333,33 0,00 0,00 0,00 0,00 1.333,33",
                                   "1 202603: 3.200,00 0,00 0,00 150,56 0,00 0,00 0,00 50,00 100,00 0,00 3.300,56",
                                   "3 202512: 2.000,00 0,00 0,00 0,00 500,00 0,00 1.200,00 0,00 0,00 0,00 3.700,00"));
}

// Two raises and one agreement give four lines, since the agreement adds one line when it starts
// and another when it ends.
TEST_F(SalariosContribuicaoTest, TheSalaryHistoryTakesTheReductionAgreementIn) {
    FormDriver d = Abre();
    d.Fill("edCODEMP", "1").Fill("edCODCOLCON", "1").Fill("edReferencia", "032026");
    Pdf(d);
    const DbRows& h = Tela(d).AumentoSalarial();
    std::vector<std::string> linhas;
    for (size_t i = 0; i < h.rows.size(); ++i)
        linhas.push_back(h.At(i, "BDDATAEFEITO").AsDate().ToString() + " " + h.At(i, "BDSALARIO").AsCurrency().ToString(2) +
                         " " + h.At(i, "BDMOTIVO").AsString());
    EXPECT_THAT(linhas, ElementsAre("01/01/2025 3.000,00 Alteração salarial", "01/01/2026 3.200,00 Alteração salarial",
                                    "01/02/2026 2.400,00 Redução salarial", "01/03/2026 3.200,00 Fim da redução salarial"));
}

TEST_F(SalariosContribuicaoTest, ThePartnerTypedSignsElseTheCompanysResponsible) {
    FormDriver d = Abre();
    d.Fill("edCODEMP", "1").Fill("edReferencia", "032026").Fill("edCodSoc", "2");
    // The flag follows the partner field at once, before any export. Pedro is not marked
    // responsible, yet he signs when his code is typed.
    EXPECT_TRUE(Tela(d).SocioDaTela());
    EXPECT_THAT(Pdf(d), HasSubstr("Responsável: Pedro Alves"));
    d.Fill("edCodSoc", "");
    EXPECT_FALSE(Tela(d).SocioDaTela());
    // The rows read next come from the latest export, so the report has to be run again after each
    // change of the fields.
    Pdf(d);
    EXPECT_EQ(Tela(d).ContribAux().At(0, "RESPONSAVELSOC").AsString(), "Joana Prado");
    // Company 2 has no partner: nobody signs.
    d.Fill("edCODEMP", "2");
    Pdf(d);
    EXPECT_EQ(Tela(d).ContribAux().At(0, "RESPONSAVELSOC").AsString(), "");
}

TEST_F(SalariosContribuicaoTest, NothingToPrintIsSaidAndNoFileMade) {
    FormDriver d = Abre();
    // The twelve months up to 03/2024 hold no amounts: the earliest payroll is of 202503, and
    // Carla's sheet of 202404 falls one month after the end. Pdf is not used here because it
    // expects the message of a generated file.
    d.Fill("edCODEMP", "1").Fill("edReferencia", "032024").Fill("edDiretorioExportacao", pasta.string());
    dialogs.Expect(TMsgDlgType::mtInformation, "Não há dados a serem impressos!");
    d.Click("spExportaPDF");
    dialogs.VerifyAllShown();
    EXPECT_TRUE(Tela(d).ArquivosGerados().empty());
}

}  // namespace
}  // namespace
}  // namespace pm
