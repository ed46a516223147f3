#include <cmath>
#include <cstdlib>
#include <fstream>

#include <fmt/format.h>
#include <xlsxwriter.h>

#include "platform/core/Error.h"
#include "platform/core/WholeFile.h"
#include "platform/core/Texts.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportTable.h"

namespace pm::report {

namespace {

std::ofstream OpenText(const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::binary);
    if (!out) throw Error(fmt::format("Não foi possível gravar o arquivo {}.", file.string()));
    return out;
}

void Close(std::ofstream& out, const std::filesystem::path& file) {
    out.close();
    if (!out) throw Error(fmt::format("Não foi possível gravar o arquivo {}.", file.string()));
}

std::string CsvField(const std::string& text) {
    if (text.find_first_of(";\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

// Fixed-width text at ten characters per inch: a text starts at the column of its left edge
// (right-aligned ones end at the column of their right edge).
constexpr double kMmPerChar = 2.54;

}  // namespace

static void WriteCsvTo(const ReportTable& table, const std::filesystem::path& file) {
    auto out = OpenText(file);
    for (size_t r = 0; r < table.RowCount(); ++r) {
        size_t column = 0;
        const auto row = table.Row(r);
        for (const auto& cell : row.cells) {
            for (; column < cell.column; ++column) out << ';';
            out << CsvField(std::string(row.Text(cell)));
        }
        for (; column + 1 < table.Columns().size(); ++column) out << ';';
        out << "\r\n";
    }
    Close(out, file);
}

static void WriteTxtTo(const ReportTable& table, const std::filesystem::path& file) {
    auto out = OpenText(file);
    for (size_t r = 0; r < table.RowCount(); ++r) {
        std::string line;
        size_t used = 0;  // characters in line
        const auto row = table.Row(r);
        for (const auto& cell : row.cells) {
            const auto& d = *cell.definition;
            const size_t width = size_t(std::lround(d.width / kMmPerChar));
            std::string text(row.Text(cell));
            if (Utf8Length(text) > width && width > 0) {
                // cut at a character boundary
                size_t bytes = 0, chars = 0;
                while (bytes < text.size() && chars < width) {
                    ++bytes;
                    while (bytes < text.size() && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) ++bytes;
                    ++chars;
                }
                text.resize(bytes);
            }
            size_t start = size_t(std::lround((cell.x - table.Columns().front()) / kMmPerChar));
            if (d.align == ReportAlign::Right) start += width - std::min(width, Utf8Length(text));
            if (start < used) start = used + (used > 0 ? 1 : 0);
            line += std::string(start - used, ' ');
            line += text;
            used = start + Utf8Length(text);
        }
        out << line << "\r\n";
    }
    Close(out, file);
}

// The file carries the number as decimal text; a double holds every amount of up to fifteen
// digits exactly as that text, and the money stays Currency everywhere else. Up to 2^53 ten-
// thousandths the quotient is the double nearest the amount, as the text read back would be.
static double XlsxNumber(Currency amount) {
    constexpr int64_t exato = int64_t(1) << 53;
    if (amount.Raw() >= -exato && amount.Raw() <= exato)
        return static_cast<double>(amount.Raw()) / static_cast<double>(Currency::kScale);
    return std::strtod(amount.ToDbText().c_str(), nullptr);
}

static void WriteXlsxTo(const ReportTable& table, const std::filesystem::path& file) {
    // Each row goes to the file once it is written rather than waiting, with every cell of the
    // sheet, for the close: the table's rows come in order, and a report of many thousand
    // employees would hold the sheet twice in memory, as the report and as the library's cells.
    // Its texts are then inline strings.
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    lxw_workbook* workbook = workbook_new_opt(file.c_str(), &options);
    if (!workbook) throw Error(fmt::format("Não foi possível gravar o arquivo {}.", file.string()));
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Relatório");
    lxw_format* money = workbook_add_format(workbook);
    format_set_num_format(money, "#,##0.00");
    lxw_format* bold = workbook_add_format(workbook);
    format_set_bold(bold);
    const auto& columns = table.Columns();
    for (size_t c = 0; c + 1 < columns.size(); ++c)
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), (columns[c + 1] - columns[c]) / 2.0, nullptr);
    std::string text;
    for (size_t r = 0; r < table.RowCount(); ++r) {
        const auto row = table.Row(r);
        for (const auto& cell : row.cells) {
            const lxw_col_t c = lxw_col_t(cell.column);
            lxw_format* format = cell.definition->font.bold ? bold : nullptr;
            if (cell.kind == ReportTable::Cell::Number::Integer) {
                worksheet_write_number(sheet, lxw_row_t(r), c, double(cell.number), format);
            } else if (cell.kind == ReportTable::Cell::Number::Currency) {
                worksheet_write_number(sheet, lxw_row_t(r), c, XlsxNumber(Currency::FromRaw(cell.number)), money);
            } else {
                text.assign(row.Text(cell));
                worksheet_write_string(sheet, lxw_row_t(r), c, text.c_str(), format);
            }
        }
    }
    const lxw_error error = workbook_close(workbook);
    if (error != LXW_NO_ERROR)
        throw Error(fmt::format("Não foi possível gravar o arquivo {}: {}.", file.string(), lxw_strerror(error)));
}

void WriteTable(ReportFormat format, const ReportTable& table, const std::filesystem::path& file) {
    WriteWholeFile(file, [&](const std::filesystem::path& partial) {
        switch (format) {
            case ReportFormat::Xlsx: return WriteXlsxTo(table, partial);
            case ReportFormat::Csv: return WriteCsvTo(table, partial);
            case ReportFormat::Txt: return WriteTxtTo(table, partial);
            default: throw Error("Formato de exportação de dados desconhecido.");
        }
    });
}

void WriteCsv(const PreparedReport& report, const std::filesystem::path& file) {
    WriteTable(ReportFormat::Csv, ReportTable::Of(report), file);
}

void WriteTxt(const PreparedReport& report, const std::filesystem::path& file) {
    WriteTable(ReportFormat::Txt, ReportTable::Of(report), file);
}

void WriteXlsx(const PreparedReport& report, const std::filesystem::path& file) {
    WriteTable(ReportFormat::Xlsx, ReportTable::Of(report), file);
}

}  // namespace pm::report
