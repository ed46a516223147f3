#pragma once
#include <pugixml.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pm {

class EZipError;
class TFragmentosXml;
class ZipArchive;
class ZipMemberStream;

// What one workbook may hold, stated by each import for the files it really receives (a workbook
// of a few kilobytes may expand a thousandfold). A part (a sheet, the shared strings) larger than
// `bytesPorParte` is refused, and so is a part that would take the bytes read from the package,
// every part counted each time it is read, past `bytesTotal`. A sheet with a row numbered past
// `linhas`, or a cell in a column past `colunas` (column A is the first), is refused.
struct TLimitesXlsx {
    uint64_t bytesPorParte;
    uint64_t bytesTotal;
    uint64_t linhas;
    size_t colunas;
};

// Reads the sheets of an XLSX workbook (Office Open XML spreadsheet) as rows of cell texts.
//
// Safety rules:
// - The package is read with ZipArchive::ReadMember: nothing is written to disk. The size a part
//   declares is checked against the limits before it is inflated, and the bytes really inflated
//   while they are, so an archive that lies about its sizes (a zip bomb) stops at the limit.
// - Every part is XML read by ParseXml: a document type declaration (where entities and outside
//   references live) is refused; only the five predefined entities and character references are
//   expanded. Elements are matched by local name, whatever their prefix.
// - The sheets come from xl/workbook.xml and its relationships (xl/_rels/workbook.xml.rels).
//   Targets are resolved relative to xl/ ("/xl/..." is taken from the package root); a target
//   that leaves the package ("../../x"), names a drive or a scheme ("C:", "http:"), uses a
//   backslash or is marked TargetMode="External" is refused, as is a part missing from the package.
// - Sheets and the shared strings are read in blocks, one row (one string) at a time: what is held
//   is the shared strings' texts, the current row and a block of the part, whatever the number
//   of rows. The workbook, its relationships and its styles are read whole (small parts).
// - A sheet is checked whole when it is opened (walked once), before its first row is given, and
//   then read again row by row (its bytes count once against `bytesTotal`): a refusal (a row
//   or a cell past the limits or out of order, a shared string that is not there, a cell type or a
//   date not understood) throws from AbrePlanilha and no row of that sheet is returned.
// Every refusal throws EXlsxError naming the file and the place (part, sheet, row or cell) and the
// limit passed.
//
// Cell texts (UTF-8):
// - shared strings (t="s"): the `si` text, its rich-text runs (`r/t`) joined; phonetic runs are
//   left out. Inline strings (t="inlineStr", `is`) alike; t="str" (a formula's text) as stored;
// - booleans (t="b"): "VERDADEIRO" for 1 and "FALSO" for 0, as a Brazilian spreadsheet shows them;
// - errors (t="e"): the text as stored ("#N/A", "#DIV/0!");
// - numbers: the stored text ("1234.5", "1E-3"), never printed again from a double; a number whose
//   style (xl/styles.xml, cellXfs[s].numFmtId) is a date format - built-in 14-22, 27-36, 45-47,
//   50-58, or a custom code with d, m, y, h or s outside quotes and brackets - is given as
//   "DD/MM/YYYY" when whole and "DD/MM/YYYY HH:MM:SS" (rounded to the second) with a fraction, in
//   the 1900 date system (serial 1 is 01/01/1900; serial 60, the 29/02/1900 that never was, is
//   refused) or in the 1904 one when the workbook says date1904. A date serial below the first day
//   (a time of day alone) or past 31/12/9999 is refused;
// - a cell without a value (a formula never calculated, a styled empty cell) is "".
// Cells are placed by their reference ("C12": index 2); a cell without one follows the previous.
// Gaps are ""; trailing empty cells are trimmed, so an empty row gives no cell. Rows come in
// sheet order, only those the sheet holds; a row without `r` follows the previous one.
class TLeitorXlsx {
public:
    // Reads the package's workbook, relationships, shared strings and styles. Throws EXlsxError
    // when the file is not a ZIP package, a part is missing, refused or past a limit.
    TLeitorXlsx(const std::filesystem::path& arquivo, TLimitesXlsx limites);
    ~TLeitorXlsx();
    TLeitorXlsx(const TLeitorXlsx&) = delete;
    TLeitorXlsx& operator=(const TLeitorXlsx&) = delete;

    // Sheet names, in the workbook's order.
    std::vector<std::string> Planilhas() const;

    // Opens one sheet (by its exact name) for reading rows in order, dropping the sheet open
    // before. Throws EXlsxError when the workbook has no such sheet or the sheet is refused.
    void AbrePlanilha(std::string_view nome);
    // The next row of the open sheet; false at its end. Called with no sheet open (none opened,
    // or the last one refused) it throws Error: a program fault.
    bool Proximo();
    // The current row's cell texts, index = column (A=0).
    const std::vector<std::string>& Celulas() const;
    // 1-based row number of the current row in the sheet.
    uint64_t Linha() const;

    const std::filesystem::path& Arquivo() const;

private:
    struct Planilha {
        std::string nome;
        std::string parte;  // part name in the package
    };

    // A part's content within the limits; `deQuem` tells whose it is in a message (" da planilha \"X\"").
    // A part as its messages name it: "\"xl/worksheets/sheet1.xml\" da planilha \"X\" do arquivo XLSX <file>".
    std::string OrigemDaParte(const std::string& parte, std::string_view deQuem) const;
    // The limit a part is read within, refused when what it declares passes it.
    uint64_t LimiteDaParte(const std::string& parte, std::string_view deQuem) const;
    [[noreturn]] void RecusaLeitura(const std::string& parte, std::string_view deQuem, uint64_t limite, const EZipError& e) const;
    std::string LeParte(const std::string& parte, std::string_view deQuem = "");
    // Walks the `item` children of the `recipiente` element of a part read in blocks, each read
    // whole with ParseXml and handed to `cadaItem`; `aoFim` sees the walk ended (its root, whether
    // the container was there). Answers the bytes read.
    uint64_t PercorreParte(const std::string& parte, std::string_view deQuem, std::string_view recipiente,
                           std::string_view item, uint64_t limite, const std::function<void(const pugi::xml_node&)>& cadaItem,
                           const std::function<void(const TFragmentosXml&)>& aoFim) const;
    std::string_view TextoCompartilhado(size_t indice) const;
    size_t TotalTextosCompartilhados() const;
    pugi::xml_document LeXml(const std::string& parte, std::string_view deQuem = "");
    void LeEstilos(const std::string& parte);
    void LeTextosCompartilhados(const std::string& parte);
    // Reads one row element into `celulas`, checking it; `anterior` is the previous row's number.
    uint64_t LeLinha(const pugi::xml_node& linha, uint64_t anterior, std::vector<std::string>& celulas) const;
    std::string TextoDaCelula(const pugi::xml_node& celula, std::string_view referencia) const;
    [[noreturn]] void Recusa(std::string_view motivo) const;
    [[noreturn]] void RecusaNaPlanilha(std::string_view lugar, std::string_view motivo) const;

    std::filesystem::path arquivo_;
    TLimitesXlsx limites_;
    std::unique_ptr<ZipArchive> pacote_;
    std::map<std::string, uint64_t> partes_;  // part name -> size it declares
    uint64_t bytesLidos_ = 0;
    std::vector<Planilha> planilhas_;
    std::string textos_;                    // shared strings, one after the other
    std::vector<size_t> inicioTextos_;      // where each starts, and the end of the last
    std::vector<bool> estiloData_;          // per cellXfs index: a date format
    bool data1904_ = false;

    // The open sheet.
    const Planilha* aberta_ = nullptr;
    std::unique_ptr<ZipMemberStream> fluxo_;
    std::unique_ptr<TFragmentosXml> fragmentos_;
    uint64_t linha_ = 0;
    std::vector<std::string> celulas_;
};

}  // namespace pm
