#include "platform/report/ReportOutput.h"

#include <map>

#include <fmt/format.h>

#include "platform/core/Error.h"
#include "platform/core/Texts.h"

namespace pm::report {

std::string Extension(ReportFormat format) {
    switch (format) {
        case ReportFormat::Pdf: return "pdf";
        case ReportFormat::Xlsx: return "xlsx";
        case ReportFormat::Csv: return "csv";
        case ReportFormat::Txt: return "txt";
        case ReportFormat::Html: return "html";
    }
    throw Error("Formato de relatório desconhecido.");
}

void WriteReport(ReportFormat format, const PreparedReport& report, const std::filesystem::path& file) {
    switch (format) {
        case ReportFormat::Pdf: return WritePdf(report, file);
        case ReportFormat::Xlsx: return WriteXlsx(report, file);
        case ReportFormat::Csv: return WriteCsv(report, file);
        case ReportFormat::Txt: return WriteTxt(report, file);
        case ReportFormat::Html: return WriteHtml(report, file);
    }
}

std::vector<std::filesystem::path> WriteSplit(ReportFormat format, const std::vector<PreparedReport>& documents,
                                              const std::filesystem::path& folder, const SplitFileName& fileName) {
    std::vector<std::filesystem::path> files;
    std::map<std::string, int> seen;  // upper-case names, so that no file overwrites another on any disk
    for (const auto& document : documents) {
        std::string name = fileName ? fileName(document) : document.splitValue;
        for (char& c : name)
            if (c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|')
                c = '_';
        if (Trim(name).empty()) name = "relatorio";
        const int count = ++seen[ToUpper(name)];
        if (count > 1) name += fmt::format(" ({})", count);
        auto file = folder / (name + "." + Extension(format));
        WriteReport(format, document, file);
        files.push_back(std::move(file));
    }
    return files;
}

}  // namespace pm::report
