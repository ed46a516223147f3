/*
 * Feeds workbooks to TLeitorXlsx and compares the rows it gives, or the message of its refusal,
 * with what each case expects. Most cases start from a list of XML parts, swap or drop one of
 * them, zip the list into a directory made for that test and open the archive under explicit
 * limits. One case has libxlsxwriter produce the file, so the reader also meets markup that was
 * not written by hand here. The refusal helper goes no further than opening the sheet, so a
 * refusal it reports came before a row was asked for. The part names, relationship ids, style
 * numbers and shared text indexes are spread over several constants and must change together.
 */
#include "platform/vekbase/TLeitorXlsx.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <xlsxwriter.h>
#include <zip.h>

#include <cstdlib>
#include <fstream>
#include <functional>

#include "platform/vekbase/EXlsxError.h"
#include "support/ZipDeclaredSizes.h"

namespace pm {
namespace local_vekbase_LeitorXlsxTest {
namespace {

namespace fs = std::filesystem;

// Limits far above what the workbooks of a case hold.
constexpr TLimitesXlsx kFolga{1u << 20, 4u << 20, 1000, 100};

using Partes = std::vector<std::pair<std::string, std::string>>;

// One row as the reader gave it. The row number is compared along with the cells, so a row that
// was skipped or numbered wrongly fails a case even when its texts are right.
struct Lida {
    uint64_t linha;
    std::vector<std::string> celulas;
    bool operator==(const Lida&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Lida;
// elsewhere a failed comparison would fall back to a generic dump.
void PrintTo(const Lida& l, std::ostream* os) {
    *os << "linha " << l.linha << ":";
    // The brackets make empty cells and outer blanks visible: row 3 with "" and "42" prints as
    // "linha 3: [] [42]".
    for (const auto& c : l.celulas) *os << " [" << c << "]";
}

constexpr const char* kTiposDeConteudo =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/></Types>";

// The target is the name Pacote gives the workbook part; renaming one means renaming the other.
constexpr const char* kRelacoesDoPacote =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
    "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";

// A workbook of one sheet "Plan1" in the 1900 date system, its parts as another program writes them.
std::string PastaDeTrabalho(std::string_view propriedades = "") {
    // The r:id "rId1" is the link to the sheet's relationship in Relacoes. The argument goes in
    // unescaped, before the sheets element.
    return fmt::format(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
        "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">{}"
        "<sheets><sheet name=\"Plan1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>",
        propriedades);
}

// The three ids are fixed and only the sheet's target varies. Targets without a leading slash are
// relative to xl/, so "styles.xml" is the part xl/styles.xml. TargetMode is written only when a
// mode is given, since a part inside the package normally carries none.
std::string Relacoes(std::string_view destinoDaFolha, std::string_view modo = "") {
    return fmt::format(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
        "worksheet\" Target=\"{}\"{}/>"
        "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
        "styles\" Target=\"styles.xml\"/>"
        "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
        "sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>",
        destinoDaFolha, modo.empty() ? std::string() : fmt::format(" TargetMode=\"{}\"", modo));
}

// Styles: 0 general, 1 custom date "dd/mm/yyyy", 2 built-in 14, 3 a custom number with "d" only in
// quoted text and "[Red]", 4 built-in 22 (date and time), 5 custom "hh:mm" behind an escaped "\d".
constexpr const char* kEstilos =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
    "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<numFmts count=\"3\"><numFmt numFmtId=\"164\" formatCode=\"dd/mm/yyyy\"/>"
    "<numFmt numFmtId=\"165\" formatCode=\"[Red]#,##0.00&quot; dias&quot;\"/>"
    "<numFmt numFmtId=\"166\" formatCode=\"\\d\\i\\a\\ hh:mm\"/></numFmts>"
    "<cellXfs count=\"6\"><xf numFmtId=\"0\"/><xf numFmtId=\"164\" applyNumberFormat=\"1\"/>"
    "<xf numFmtId=\"14\" applyNumberFormat=\"1\"/><xf numFmtId=\"165\" applyNumberFormat=\"1\"/>"
    "<xf numFmtId=\"22\" applyNumberFormat=\"1\"/><xf numFmtId=\"166\" applyNumberFormat=\"1\"/></cellXfs>"
    "</styleSheet>";

// Index 0 is plain text. Index 1 is split in two formatted runs that must join as "João da Silva",
// which needs the preserved blank after "João"; its phonetic text "JOAO" must stay out of the
// result. With two entries, index 2 is the first that does not exist, and a refusal case below
// relies on that.
constexpr const char* kTextos =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
    "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"2\" uniqueCount=\"2\">"
    "<si><t>Matrícula</t></si>"
    "<si><r><rPr><b/></rPr><t xml:space=\"preserve\">João </t></r><r><t>da Silva</t></r>"
    "<rPh sb=\"0\" eb=\"1\"><t>JOAO</t></rPh></si></sst>";

// The rows are inserted as they are, so callers escape their own text (as "&amp;" in a formula)
// and can pass markup that is deliberately odd.
std::string Folha(std::string_view linhas) {
    return fmt::format(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
        "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>{}</sheetData>"
        "</worksheet>",
        linhas);
}

// The smallest package the cases start from, with the sheet as its last part. An empty argument
// gives a valid sheet without rows, handy when the case then replaces or removes a part.
Partes Pacote(std::string_view linhas) {
    return {{"[Content_Types].xml", kTiposDeConteudo},
            {"_rels/.rels", kRelacoesDoPacote},
            {"xl/workbook.xml", PastaDeTrabalho()},
            {"xl/_rels/workbook.xml.rels", Relacoes("worksheets/sheet1.xml")},
            {"xl/styles.xml", kEstilos},
            {"xl/sharedStrings.xml", kTextos},
            {"xl/worksheets/sheet1.xml", Folha(linhas)}};
}

// Takes the list by value, so the caller's package stays as it was and calls can be chained. A
// known name is replaced in place, keeping the order of the parts; an unknown one is appended.
Partes Com(Partes partes, const std::string& nome, std::string conteudo) {
    for (auto& [n, c] : partes)
        if (n == nome) {
            c = std::move(conteudo);
            // Returning at once keeps conteudo, already moved from, out of the emplace_back below.
            return partes;
        }
    partes.emplace_back(nome, std::move(conteudo));
    return partes;
}

// A name that matches nothing leaves the package whole; Recusa then reports "not refused", so a
// misspelt part name does not pass unnoticed.
Partes Sem(Partes partes, const std::string& nome) {
    std::erase_if(partes, [&](const auto& p) { return p.first == nome; });
    return partes;
}

// A sheet must be opened before Proximo is called, and Linha and Celulas are read once for each
// row it announces. The same reader can be passed again for another sheet, as the library case
// does.
std::vector<Lida> LeTudo(TLeitorXlsx& leitor, std::string_view planilha) {
    leitor.AbrePlanilha(planilha);
    std::vector<Lida> linhas;
    while (leitor.Proximo()) linhas.push_back({leitor.Linha(), leitor.Celulas()});
    return linhas;
}

class LeitorXlsxTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X in the buffer it is given, hence a mutable string and not a
        // literal. A fresh directory for each test keeps parallel runs from sharing files.
        std::string nome = (fs::temp_directory_path() / "pm-xlsx-XXXXXX").string();
        raiz_ = mkdtemp(nome.data());
    }
    // Runs after the body of the test has ended, so the readers it declared are already destroyed
    // when their files go.
    void TearDown() override { fs::remove_all(raiz_); }

    // Writes the parts as an archive and returns its path. With the default name each call
    // replaces the previous archive, so a case that wants a file kept apart passes a name of its
    // own.
    fs::path Zip(const Partes& partes, const std::string& nome = "planilha.xlsx") {
        const fs::path arquivo = raiz_ / nome;
        // ZIP_EXCL makes zip_open fail on an existing file, so the archive of an earlier call in
        // the same test has to go first. Removing a file that is not there is no error.
        fs::remove(arquivo);
        int codigo = 0;
        zip_t* z = zip_open(arquivo.c_str(), ZIP_CREATE | ZIP_EXCL, &codigo);
        EXPECT_NE(z, nullptr);
        for (const auto& [parte, conteudo] : partes) {
            // The last argument 0 leaves the buffer with the caller: libzip keeps a pointer and
            // reads the bytes in zip_close. The loop therefore binds by reference, and partes must
            // outlive the close; a copy made inside the loop would dangle.
            zip_source_t* src = zip_source_buffer(z, conteudo.data(), conteudo.size(), 0);
            EXPECT_GE(zip_file_add(z, parte.c_str(), src, ZIP_FL_ENC_UTF_8), 0) << parte;
        }
        // The archive is compressed and written here, so a failure to store a part may show up
        // only at this call.
        EXPECT_EQ(zip_close(z), 0);
        return arquivo;
    }

    // The rows of Plan1 of a workbook of these parts.
    std::vector<Lida> Linhas(const Partes& partes, TLimitesXlsx limites = kFolga) {
        TLeitorXlsx leitor(Zip(partes), limites);
        return LeTudo(leitor, "Plan1");
    }

    // The message of the refusal of a workbook, which comes before any row of Plan1 is given.
    std::string Recusa(const fs::path& arquivo, TLimitesXlsx limites = kFolga) {
        // Construction and opening share the try because a fault may be found in either. Another
        // exception type is not caught and fails the test.
        try {
            TLeitorXlsx leitor(arquivo, limites);
            leitor.AbrePlanilha("Plan1");
            // ADD_FAILURE records the failure but does not leave the function; the empty text
            // returned next makes the caller's search for a message fail as well.
            ADD_FAILURE() << "not refused: " << arquivo;
            return "";
        } catch (const EXlsxError& e) {
            return e.what();
        }
    }
    // The archive gets the default name, which is why a case can look for "planilha.xlsx" in the
    // message.
    std::string Recusa(const Partes& partes, TLimitesXlsx limites = kFolga) { return Recusa(Zip(partes), limites); }

    fs::path raiz_;
};

// The library counts rows and columns from 0 and the reader counts rows from 1: what is written at
// row 2, column 1 is expected in row 3, second cell.
TEST_F(LeitorXlsxTest, ReadsBackWhatTheReportWriterLibraryWrites) {
    const fs::path arquivo = raiz_ / "empregados.xlsx";
    lxw_workbook* pasta = workbook_new(arquivo.c_str());
    ASSERT_NE(pasta, nullptr);
    lxw_worksheet* empregados = workbook_add_worksheet(pasta, "Empregados");
    lxw_worksheet* eventos = workbook_add_worksheet(pasta, "Eventos");
    lxw_format* data = workbook_add_format(pasta);
    format_set_num_format(data, "dd/mm/yyyy");
    lxw_format* dataHora = workbook_add_format(pasta);
    format_set_num_format(dataHora, "dd/mm/yyyy hh:mm:ss");
    lxw_format* embutida = workbook_add_format(pasta);
    // A built-in format is stored by number with no format code in the file, so the reader has to
    // know by itself that 14 is a date.
    format_set_num_format_index(embutida, 14);
    lxw_format* dinheiro = workbook_add_format(pasta);
    format_set_num_format(dinheiro, "#,##0.00");
    worksheet_write_string(empregados, 0, 0, "Nome", nullptr);
    worksheet_write_string(empregados, 0, 1, "Salário", nullptr);
    worksheet_write_string(empregados, 0, 2, "Admissão", nullptr);
    worksheet_write_string(empregados, 1, 0, "José da Conceição", nullptr);
    worksheet_write_number(empregados, 1, 1, 1234.56, dinheiro);
    lxw_datetime admissao{2026, 1, 15, 0, 0, 0};
    worksheet_write_datetime(empregados, 1, 2, &admissao, data);
    lxw_datetime ponto{2026, 3, 2, 14, 30, 15};
    worksheet_write_datetime(empregados, 1, 3, &ponto, dataHora);
    lxw_datetime limite{1900, 2, 28, 0, 0, 0};
    worksheet_write_datetime(empregados, 1, 4, &limite, embutida);
    // Column 0 of this row is not written; the reader must fill it with "" so that "42" stays in
    // the second position.
    worksheet_write_number(empregados, 2, 1, 42, nullptr);
    worksheet_write_string(eventos, 0, 0, "Código", nullptr);
    // Row index 1 of this sheet holds nothing, so the expected rows jump from 1 to 3 instead of
    // including an empty row 2.
    worksheet_write_string(eventos, 2, 1, "fim", nullptr);
    // Closing writes the file and frees the workbook with its sheets and formats. The reader can
    // open the file only after this, and none of those pointers may be used again.
    ASSERT_EQ(workbook_close(pasta), LXW_NO_ERROR);

    TLeitorXlsx leitor(arquivo, kFolga);
    EXPECT_EQ(leitor.Planilhas(), (std::vector<std::string>{"Empregados", "Eventos"}));
    // 15/01/2026 is serial 46037: 01/01/1900 is 1, each of the 126 years 1900-2025 has 365 days
    // and 31 of them (1904..2024) one more, plus the 29/02/1900 the system counts: 46023 on
    // 01/01/2026, 14 days later 46037. 02/03/2026 14:30:15 is 46083 + 52215/86400 of a day,
    // written by the library as a decimal and read back to the second. 28/02/1900 is serial 59.
    EXPECT_EQ(LeTudo(leitor, "Empregados"),
              (std::vector<Lida>{{1, {"Nome", "Salário", "Admissão"}},
                                 {2, {"José da Conceição", "1234.56", "15/01/2026", "02/03/2026 14:30:15", "28/02/1900"}},
                                 {3, {"", "42"}}}));
    EXPECT_EQ(LeTudo(leitor, "Eventos"), (std::vector<Lida>{{1, {"Código"}}, {3, {"", "fim"}}}));
}

// Rows and cells without an r attribute take the next position: after row 4 come 5 and 6, and
// their cells start at column A.
TEST_F(LeitorXlsxTest, ReadsEveryKindOfCellOfAWorkbookAssembledPartByPart) {
    const std::string linhas =
        "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"C1\" t=\"s\"><v>1</v></c></row>"
        "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>Férias</t></is></c>"
        "<c r=\"B2\" t=\"inlineStr\"><is><r><t xml:space=\"preserve\">13º </t></r><r><rPr><i/></rPr><t>salário</t></r></is></c>"
        "<c r=\"C2\" t=\"str\"><f>A2&amp;\"!\"</f><v>Férias!</v></c></row>"
        "<row r=\"4\"><c r=\"A4\" t=\"b\"><v>1</v></c><c r=\"B4\" t=\"b\"><v>0</v></c>"
        "<c r=\"C4\" t=\"e\"><f>1/0</f><v>#DIV/0!</v></c><c r=\"D4\" t=\"e\"><v>#N/A</v></c></row>"
        // Numbers as stored, whatever their style but a date's; the formula never calculated is empty.
        "<row><c><v>1234.5</v></c><c s=\"3\"><v>-0.0001</v></c><c s=\"0\"><v>1E-3</v></c>"
        "<c><f>SUM(A1:A2)</f></c><c s=\"1\"/></row>"
        // 46037 is 15/01/2026 (see the library case); 46037.75 is 18:00 of it (0.75 x 24 h).
        "<row><c s=\"1\"><v>46037</v></c><c s=\"2\"><v>46037</v></c><c s=\"4\"><v>46037.75</v></c>"
        "<c s=\"5\"><v>0.75</v></c></row>";
    // The time-only custom format counts as a date format: 0.75 has no day, refused below; here
    // the row without it.
    const std::string semHora = linhas.substr(0, linhas.rfind("<c s=\"5\">")) + "</row>";
    // An empty cell between filled ones is kept as "" (B1), while row 5 stores five cells and
    // gives three, its last two having no value. Numbers keep their stored spelling, "1E-3"
    // included. Style 3 has a "d" only in quoted text, so -0.0001 must not be taken as a date.
    EXPECT_EQ(Linhas(Pacote(semHora)),
              (std::vector<Lida>{{1, {"Matrícula", "", "João da Silva"}},
                                 {2, {"Férias", "13º salário", "Férias!"}},
                                 {4, {"VERDADEIRO", "FALSO", "#DIV/0!", "#N/A"}},
                                 {5, {"1234.5", "-0.0001", "1E-3"}},
                                 {6, {"15/01/2026", "15/01/2026", "15/01/2026 18:00:00"}}}));

    // A workbook in the 1904 date system, every element with a prefix and the sheet's target
    // absolute: serial 0 is 01/01/1904 and 44576 is 16/01/2026 (the 122 years 1904-2025 have
    // 122 x 365 + 31 leap days = 44561 days; 44576 - 44561 = 15 days after 01/01/2026).
    Partes p1904 = Pacote("");
    // The relationship id uses the prefix "rel" here and not the customary "r", so a reader that
    // compares raw attribute names would miss it. Styles and shared texts keep their unprefixed
    // parts.
    p1904 = Com(p1904, "xl/workbook.xml",
                "<x:workbook xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                "xmlns:rel=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                "<x:workbookPr date1904=\"1\"/><x:sheets><x:sheet name=\"Plan1\" sheetId=\"1\" rel:id=\"rId1\"/>"
                "</x:sheets></x:workbook>");
    // A leading slash counts from the root of the package, so this reaches the same part as
    // "worksheets/sheet1.xml" does from xl/.
    p1904 = Com(p1904, "xl/_rels/workbook.xml.rels", Relacoes("/xl/worksheets/sheet1.xml"));
    p1904 = Com(p1904, "xl/worksheets/sheet1.xml",
                "<x:worksheet xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><x:sheetData>"
                "<x:row r=\"1\"><x:c r=\"A1\" s=\"1\"><x:v>0</x:v></x:c><x:c r=\"B1\" s=\"2\"><x:v>44576</x:v></x:c>"
                "<x:c r=\"C1\" t=\"s\"><x:v>1</x:v></x:c></x:row></x:sheetData></x:worksheet>");
    EXPECT_EQ(Linhas(p1904), (std::vector<Lida>{{1, {"01/01/1904", "16/01/2026", "João da Silva"}}}));
}

TEST_F(LeitorXlsxTest, DateSerialsAtTheEdgesOfThe1900System) {
    struct Caso {
        const char* valor;
        const char* texto;  // "" when refused
    } casos[] = {
        {"1", "01/01/1900"},              // day 1 of the system
        {"59", "28/02/1900"},             // 31 days of January + 28 of February
        {"60", ""},                       // the 29/02/1900 that never was
        {"61", "01/03/1900"},             // counted past it: 31 + 29 + 1
        {"0", ""},                        // before the first day
        {"0.5", ""},                      // a time of day alone
        {"46037.5", "15/01/2026 12:00:00"},
        {"4.6037E4", "15/01/2026"},       // the same serial in exponent notation
        {"46037.00001", "15/01/2026 00:00:01"},     // 0.00001 x 86400 = 0.864 s, rounded to 1 s
        {"46037.999994", "15/01/2026 23:59:59"},    // 86399.48 s
        {"46037.999995", "16/01/2026 00:00:00"},    // 86399.568 s rounds to the next day
        {"2958465", "31/12/9999"},        // the system's last day
        {"2958466", ""},
        {"-1", ""},
        {"1E20", ""},                     // past the last day, however many digits
        {"abc", ""},
    };
    for (const Caso& caso : casos) {
        // The value sits in B1, so an accepted row must start with "" and a refusal must name B1.
        // Style 1 is a date without time, yet 46037.5 is expected with 12:00:00: the fraction of
        // the serial brings the time out, not the format.
        const Partes partes = Pacote(fmt::format("<row r=\"1\"><c r=\"B1\" s=\"1\"><v>{}</v></c></row>", caso.valor));
        if (*caso.texto != '\0') {
            EXPECT_EQ(Linhas(partes), (std::vector<Lida>{{1, {"", caso.texto}}})) << caso.valor;
        } else {
            const std::string m = Recusa(partes);
            EXPECT_NE(m.find("planilha \"Plan1\", célula B1"), std::string::npos) << m;
            EXPECT_NE(m.find(caso.valor), std::string::npos) << m;
        }
    }
}

TEST_F(LeitorXlsxTest, FilesThatAreNoWorkbookAreRefusedNamingTheFile) {
    const fs::path texto = raiz_ / "texto.xlsx";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the reader opens it.
    std::ofstream(texto) << "Nome;Salário\nJosé;1000,00\n";
    EXPECT_NE(Recusa(texto).find(texto.string()), std::string::npos);

    // A workbook cut in half, as an interrupted download leaves it.
    const fs::path inteiro = Zip(Pacote("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>"), "inteiro.xlsx");
    const fs::path cortado = raiz_ / "cortado.xlsx";
    fs::copy_file(inteiro, cortado);
    // A ZIP keeps its central directory at the end, so the first half has lost the list of its
    // parts.
    fs::resize_file(cortado, fs::file_size(inteiro) / 2);
    EXPECT_NE(Recusa(cortado).find(cortado.string()), std::string::npos);

    const std::string semPasta = Recusa(Sem(Pacote(""), "xl/workbook.xml"));
    EXPECT_NE(semPasta.find("a parte \"xl/workbook.xml\" não existe no pacote"), std::string::npos) << semPasta;
    const std::string semFolha = Recusa(Sem(Pacote(""), "xl/worksheets/sheet1.xml"));
    EXPECT_NE(semFolha.find("a parte \"xl/worksheets/sheet1.xml\" da planilha \"Plan1\" não existe no pacote"), std::string::npos) << semFolha;

    TLeitorXlsx leitor(Zip(Pacote("")), kFolga);
    // Recusa asks for "Plan1", so another sheet name needs its own try. The message must also list
    // the sheets that do exist.
    try {
        leitor.AbrePlanilha("Folha");
        ADD_FAILURE();
    } catch (const EXlsxError& e) {
        EXPECT_NE(std::string(e.what()).find("não há planilha \"Folha\" (há \"Plan1\")"), std::string::npos) << e.what();
    }
}

TEST_F(LeitorXlsxTest, ASheetIsWalkedInBlocksWhateverItsMarkupHoldsAndACutPartIsRefused) {
    // Markup that only looks like rows (a comment, CDATA, an attribute holding '>') and a prefixed
    // row must not move the row boundaries; 3,000 rows of some 120 bytes span several read blocks.
    std::string linhas =
        "<!-- <row r=\"9\"> --><row r=\"1\" spans=\"1:2\" x:marca=\"a>b\" xmlns:x=\"urn:x\">"
        "<c r=\"A1\" t=\"inlineStr\"><is><t><![CDATA[</row><row r=\"2\">]]></t></is></c></row>"
        "<x:row r=\"2\" xmlns:x=\"urn:x\"><x:c r=\"B2\" t=\"s\"><x:v>1</x:v></x:c></x:row><row r=\"3\"/>";
    for (int n = 4; n <= 3003; ++n)
        linhas += fmt::format("<row r=\"{0}\"><c r=\"A{0}\" t=\"inlineStr\"><is><t>Colaborador número {0} da planilha "
                              "grande</t></is></c><c r=\"B{0}\"><v>{0}.5</v></c></row>",
                              n);
    // The limit of rows is raised to 5000 because kFolga stops at 1000 and this sheet has 3003.
    const std::vector<Lida> lidas = Linhas(Pacote(linhas), {1u << 20, 4u << 20, 5000, 100});
    // Must be an ASSERT: the lines below index up to lidas[3002], which would be out of range on a
    // shorter result.
    ASSERT_EQ(lidas.size(), 3003u);
    EXPECT_EQ(lidas[0], (Lida{1, {"</row><row r=\"2\">"}}));
    EXPECT_EQ(lidas[1], (Lida{2, {"", "João da Silva"}}));
    // A row element without cells is given as an empty row; a row missing from the markup is not
    // given.
    EXPECT_EQ(lidas[2], (Lida{3, {}}));
    EXPECT_EQ(lidas[3002], (Lida{3003, {"Colaborador número 3003 da planilha grande", "3003.5"}}));

    // A sheet part that ends inside a row, or before its rows close, is refused before any row.
    const std::string inteira = Folha("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row><row r=\"2\"><c r=\"A2\"><v>2</v></c></row>");
    const size_t segunda = inteira.find("<row r=\"2\">");
    // The start tag of row 2 has 11 characters, so the first cut (+14) ends just inside the
    // following cell tag and the last (+3) ends at "<ro". The middle one keeps both rows whole and
    // loses only the closing tags. Row 1 is good in all three, and still nothing is read.
    for (const std::string& cortada : {inteira.substr(0, segunda + 14), inteira.substr(0, inteira.find("</sheetData>")),
                                       inteira.substr(0, segunda + 3)}) {
        const std::string motivo = Recusa(Com(Pacote(""), "xl/worksheets/sheet1.xml", cortada));
        EXPECT_NE(motivo.find("termina antes do fim"), std::string::npos) << motivo;
    }
    const std::string semDados =
        Recusa(Com(Pacote(""), "xl/worksheets/sheet1.xml", "<worksheet><sheetViews/></worksheet>"));
    EXPECT_NE(semDados.find("a planilha não tem sheetData"), std::string::npos) << semDados;
    const std::string declaracao =
        Recusa(Com(Pacote(""), "xl/worksheets/sheet1.xml", "<worksheet><sheetData><!ENTITY x \"y\"></sheetData></worksheet>"));
    EXPECT_NE(declaracao.find("declarações não são aceitas"), std::string::npos) << declaracao;
}

TEST_F(LeitorXlsxTest, AZipBombIsStoppedAtThePartLimit) {
    // 64 MB of one byte repeated inflate from about 64 KB; the cap is 8 MB a part.
    const TLimitesXlsx limites{8u << 20, 16u << 20, 1000, 100};
    Partes bomba = Com(Pacote(""), "xl/worksheets/sheet1.xml", std::string(64u << 20, ' '));
    // The message tells the size of the part, 64 MB, which is what the archive declares for it.
    const std::string declarada = Recusa(bomba, limites);
    EXPECT_NE(declarada.find("a parte \"xl/worksheets/sheet1.xml\" da planilha \"Plan1\" tem 64 MB, acima do limite de 8 MB por parte"),
              std::string::npos)
        << declarada;

    // The same archive lying that the part holds 1000 bytes is stopped while it inflates.
    const fs::path mentirosa = Zip(bomba, "mentirosa.xlsx");
    // 1000 is far below the cap of 8 MB, so the declared size no longer gives the part away and
    // the limit has to act on the bytes that come out; the different message below tells the two
    // paths apart.
    test::DeclareUncompressedSizes(mentirosa, 1000, 6);
    const std::string lida = Recusa(mentirosa, limites);
    EXPECT_NE(lida.find("a parte \"xl/worksheets/sheet1.xml\" da planilha \"Plan1\" não pôde ser lida dentro do limite de 8 MB"),
              std::string::npos)
        << lida;

    // Every part counted against the workbook's total: the sheet alone fits a part, not what is left.
    const std::string folha = Folha("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>");
    // Sums, in bytes, the four parts that count against the total before the sheet: workbook, its
    // relationships, styles and shared texts. [Content_Types].xml and _rels/.rels are not in the
    // sum. A reader that starts to count another part makes the exact limit below fail until that
    // part is added here.
    const uint64_t antes = PastaDeTrabalho().size() + Relacoes("worksheets/sheet1.xml").size() +
                           std::string_view(kEstilos).size() + std::string_view(kTextos).size();
    const TLimitesXlsx justo{1u << 20, antes + folha.size(), 1000, 100};
    const Partes partes = Com(Pacote(""), "xl/worksheets/sheet1.xml", folha);
    EXPECT_EQ(Linhas(partes, justo), (std::vector<Lida>{{1, {"1"}}}));
    // One byte less than the total that was just accepted, which fixes the limit as inclusive.
    const std::string total = Recusa(partes, {1u << 20, antes + folha.size() - 1, 1000, 100});
    EXPECT_NE(total.find("passaria do limite de"), std::string::npos) << total;
}

TEST_F(LeitorXlsxTest, DocumentTypesAndTargetsOutsideThePackageAreRefused) {
    const std::string entidade = Recusa(Com(Pacote(""), "xl/worksheets/sheet1.xml",
                                            "<?xml version=\"1.0\"?><!DOCTYPE worksheet [<!ENTITY x SYSTEM "
                                            "\"file:///etc/passwd\">]><worksheet><sheetData><row><c t=\"inlineStr\">"
                                            "<is><t>&x;</t></is></c></row></sheetData></worksheet>"));
    EXPECT_NE(entidade.find("\"xl/worksheets/sheet1.xml\" da planilha \"Plan1\""), std::string::npos) << entidade;
    EXPECT_NE(entidade.find("DOCTYPE"), std::string::npos) << entidade;
    // Lines of /etc/passwd usually start with "root:"; finding that in the message would mean the
    // external entity had been expanded.
    EXPECT_EQ(entidade.find("root:"), std::string::npos) << entidade;

    struct Caso {
        const char* destino;
        const char* modo;
    } casos[] = {
        {"../../etc/passwd", ""},
        {"/../etc/passwd", ""},
        {"worksheets/../../../sheet1.xml", ""},
        {"C:/Windows/win.ini", ""},
        {"http://exemplo.com.br/sheet1.xml", ""},
        {"..\\..\\sheet1.xml", ""},
        {"worksheets/sheet1.xml", "External"},
    };
    for (const Caso& caso : casos) {
        // Targets are resolved from xl/: in "../../etc/passwd" the first step up reaches the root
        // of the package and the second leaves it. The last case names a part that exists, so its
        // mode alone must cause the refusal.
        const std::string m = Recusa(Com(Pacote(""), "xl/_rels/workbook.xml.rels", Relacoes(caso.destino, caso.modo)));
        // The message quotes the target as the file spells it, not in a resolved form.
        EXPECT_NE(m.find(fmt::format("a relação \"rId1\" da planilha \"Plan1\" aponta para \"{}\"", caso.destino)),
                  std::string::npos)
            << m;
    }
    // A target that climbs out of xl/ but stays in the package is a part like any other.
    Partes acima = Com(Pacote(""), "xl/_rels/workbook.xml.rels", Relacoes("../folhas/./um.xml"));
    // From xl/, "../folhas/./um.xml" comes to folhas/um.xml. The usual sheet part is still in the
    // package without rows, so reading "7" shows that the target was followed.
    acima = Com(acima, "folhas/um.xml", Folha("<row r=\"1\"><c r=\"A1\"><v>7</v></c></row>"));
    EXPECT_EQ(Linhas(acima), (std::vector<Lida>{{1, {"7"}}}));
}

TEST_F(LeitorXlsxTest, RowsAndCellsPastTheLimitsOrOutOfOrderAreRefusedBeforeAnyRow) {
    const TLimitesXlsx limites{1u << 20, 4u << 20, 3, 26};
    // At the limits: row 3, column Z (the 26th); rows without r follow the previous one.
    std::vector<std::string> ateZ(26);
    // Columns A to Y come back as "" and Z, the 26th, sits at index 25.
    ateZ[25] = "2";
    EXPECT_EQ(Linhas(Pacote("<row><c><v>1</v></c></row><row r=\"3\"><c r=\"Z3\"><v>2</v></c></row>"), limites),
              (std::vector<Lida>{{1, {"1"}}, {3, ateZ}}));

    // AA is column 27, the first past the limit. The long run of Z would overflow a 64-bit column
    // number (26 to the 14th is already above 2 to the 64th), so the reader must stop at the limit
    // instead of wrapping to a small column. Where a row or cell has no r, the message must name
    // the position worked out for it, such as AA1 after Z1.
    struct Caso {
        const char* linhas;
        const char* mensagem;
    } casos[] = {
        {"<row r=\"1\"/><row r=\"4\"><c r=\"A4\"><v>1</v></c></row>", "planilha \"Plan1\", linha 4: passa do limite de 3 linhas"},
        {"<row/><row/><row/><row/>", "planilha \"Plan1\", linha 4: passa do limite de 3 linhas"},
        {"<row r=\"1\"><c r=\"AA1\"><v>1</v></c></row>", "planilha \"Plan1\", célula AA1: a coluna passa do limite de 26 colunas"},
        {"<row r=\"1\"><c r=\"XFD1\"><v>1</v></c></row>", "planilha \"Plan1\", célula XFD1: a coluna passa do limite de 26 colunas"},
        {"<row r=\"1\"><c r=\"ZZZZZZZZZZZZZZZZZZZZ1\"><v>1</v></c></row>", "célula ZZZZZZZZZZZZZZZZZZZZ1: a coluna passa do limite"},
        {"<row r=\"1\"><c r=\"Z1\"><v>1</v></c><c><v>2</v></c></row>", "planilha \"Plan1\", célula AA1: a coluna passa do limite"},
        {"<row r=\"2\"/><row r=\"1\"/>", "planilha \"Plan1\", linha 1: vem depois da linha 2"},
        {"<row r=\"2\"/><row r=\"2\"/>", "planilha \"Plan1\", linha 2: vem depois da linha 2"},
        {"<row r=\"1\"><c r=\"C1\"><v>1</v></c><c r=\"B1\"><v>2</v></c></row>", "célula B1: vem depois da coluna C"},
        {"<row r=\"1\"><c r=\"A2\"><v>1</v></c></row>", "célula A2: a célula não é da linha 1"},
        {"<row r=\"1\"><c r=\"1A\"><v>1</v></c></row>", "linha 1: a referência de célula \"1A\" não é uma célula"},
        {"<row r=\"1\"><c r=\"A1\" t=\"s\"><v>2</v></c></row>", "célula A1: o texto compartilhado \"2\" não existe"},
        {"<row r=\"1\"><c r=\"A1\" t=\"b\"><v>2</v></c></row>", "célula A1: o valor lógico \"2\" não é 1 nem 0"},
        {"<row r=\"1\"><c r=\"A1\" s=\"9\"><v>2</v></c></row>", "célula A1: o estilo \"9\" não existe"},
        {"<row r=\"1\"><c r=\"A1\" t=\"d\"><v>2026-01-15</v></c></row>", "célula A1: o tipo de célula \"d\" não é lido"},
    };
    for (const Caso& caso : casos) {
        // The good rows before the fault are not given either: the sheet is refused when opened.
        const std::string m = Recusa(Pacote(caso.linhas), limites);
        EXPECT_NE(m.find(caso.mensagem), std::string::npos) << m;
        // Each message must carry the name of the file as well as the place in the sheet.
        EXPECT_NE(m.find("planilha.xlsx"), std::string::npos) << m;
    }
}

}  // namespace
}  // namespace local_vekbase_LeitorXlsxTest
}  // namespace pm
