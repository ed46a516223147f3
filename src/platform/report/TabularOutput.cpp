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

static void WriteCsvTo(const PreparedReport& report, const std::filesystem::path& file) {
    const auto table = ReportTable::Of(report);
    auto out = OpenText(file);
    for (const auto& row : table.rows) {
        for (size_t c = 0; c < row.cells.size(); ++c) {
            if (c > 0) out << ';';
            if (row.cells[c]) out << CsvField(row.cells[c]->text);
        }
        out << "\r\n";
    }
    Close(out, file);
}

static void WriteTxtTo(const PreparedReport& report, const std::filesystem::path& file) {
    const auto table = ReportTable::Of(report);
    auto out = OpenText(file);
    for (const auto& row : table.rows) {
        std::string line;
        size_t used = 0;  // characters in line
        for (const auto* cell : row.cells) {
            if (!cell) continue;
            const auto& d = *cell->definition;
            const size_t width = size_t(std::lround(d.width / kMmPerChar));
            std::string text = cell->text;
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
            size_t start = size_t(std::lround((cell->x - table.columns.front()) / kMmPerChar));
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

static void WriteXlsxTo(const PreparedReport& report, const std::filesystem::path& file) {
    const auto table = ReportTable::Of(report);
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
    for (size_t c = 0; c + 1 < table.columns.size(); ++c)
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), (table.columns[c + 1] - table.columns[c]) / 2.0, nullptr);
    for (size_t r = 0; r < table.rows.size(); ++r) {
        const auto& row = table.rows[r];
        for (size_t c = 0; c < row.cells.size(); ++c) {
            const auto* cell = row.cells[c];
            if (!cell) continue;
            const auto kind = cell->value.GetKind();
            lxw_format* format = cell->definition->font.bold ? bold : nullptr;
            if (kind == DbValue::Kind::Integer) {
                worksheet_write_number(sheet, lxw_row_t(r), lxw_col_t(c), double(cell->value.AsInt64()), format);
            } else if (kind == DbValue::Kind::Currency) {
                worksheet_write_number(sheet, lxw_row_t(r), lxw_col_t(c), XlsxNumber(cell->value.AsCurrency()), money);
            } else {
                worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), cell->text.c_str(), format);
            }
        }
    }
    const lxw_error error = workbook_close(workbook);
    if (error != LXW_NO_ERROR)
        throw Error(fmt::format("Não foi possível gravar o arquivo {}: {}.", file.string(), lxw_strerror(error)));
}

void WriteCsv(const PreparedReport& report, const std::filesystem::path& file) {
    WriteWholeFile(file, [&](const std::filesystem::path& partial) { WriteCsvTo(report, partial); });
}

void WriteTxt(const PreparedReport& report, const std::filesystem::path& file) {
    WriteWholeFile(file, [&](const std::filesystem::path& partial) { WriteTxtTo(report, partial); });
}

void WriteXlsx(const PreparedReport& report, const std::filesystem::path& file) {
    WriteWholeFile(file, [&](const std::filesystem::path& partial) { WriteXlsxTo(report, partial); });
}

}  // namespace pm::report
