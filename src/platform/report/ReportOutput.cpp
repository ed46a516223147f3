#include "platform/report/ReportOutput.h"

#include <algorithm>
#include <set>

#include <fmt/format.h>

#include "platform/core/Error.h"
#include "platform/core/FileWriteBatch.h"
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

namespace {

// What a name may take of a file system's bytes (ext4, XFS, NTFS in UTF-8 ...).
constexpr size_t kMaxNameBytes = 255;

}  // namespace

std::string SafeFileName(std::string_view name, std::string_view extension, std::string_view fallback) {
    std::string safe = WithoutControlCharacters(name, "_");
    for (char& c : safe)
        if (c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|') c = '_';
    const size_t start = safe.find_first_not_of(". ");
    safe.erase(0, start == std::string::npos ? safe.size() : start);
    if (Trim(safe).empty()) safe = fallback;
    const std::string dotExtension = extension.empty() ? std::string() : "." + std::string(extension);
    return std::string(Utf8Prefix(safe, kMaxNameBytes - std::min(dotExtension.size(), kMaxNameBytes))) + dotExtension;
}

SplitFiles WriteSplit(ReportFormat format, const std::vector<PreparedReport>& documents, const std::filesystem::path& folder,
                      const SplitFileName& fileName) {
    SplitFiles written;
    FileWriteBatch batch;
    std::set<std::string> used;  // upper-case names, so that no file overwrites another on any disk
    const std::string extension = Extension(format);
    for (size_t index = 0; index < documents.size(); ++index) {
        const PreparedReport& document = documents[index];
        const std::string base = SafeFileName(fileName ? fileName(document) : document.splitValue, "");
        // The number of a repeated name goes before the extension, within the name's bytes.
        std::string name;
        for (int count = 1;; ++count) {
            const std::string repeat = count > 1 ? fmt::format(" ({})", count) : std::string();
            name = SafeFileName(std::string(Utf8Prefix(base, kMaxNameBytes - repeat.size() - extension.size() - 1)) + repeat,
                                extension);
            if (used.insert(ToUpper(name)).second) break;
        }
        auto file = folder / name;
        try {
            WriteReport(format, document, file);
            written.files.push_back(std::move(file));
            written.documents.push_back(index);
        } catch (const std::exception& e) {
            written.failures.emplace_back(e.what());
        }
    }
    batch.Finish();
    return written;
}

}  // namespace pm::report
