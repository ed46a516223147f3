#include "platform/report/ReportOutput.h"

#include <algorithm>
#include <set>

#include <fmt/format.h>

#include "platform/core/DevolveMemoriaAoFim.h"
#include "platform/core/Error.h"
#include "platform/core/FileWriteBatch.h"
#include "platform/core/Texts.h"
#include "platform/report/PageSink.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportTable.h"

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

namespace {

// A spreadsheet writes an amount as its number: its text would be formatted for nothing.
ReportEngine::AmountTexts AmountTextsOf(ReportFormat format) {
    return format == ReportFormat::Xlsx ? ReportEngine::AmountTexts::Omitted : ReportEngine::AmountTexts::Formatted;
}

// Takes the pages of the first document into the table as the engine finishes them: the file
// holds one document, as when it is written from the report prepared whole.
class TableSink final : public PageSink {
public:
    explicit TableSink(ReportTable& table) : table_(table) {}
    void BeginDocument(const PreparedReport&) override { ++documents_; }
    void AddPage(const PreparedReport&, const PreparedReport::Page& page) override {
        if (documents_ == 1) table_.AddPage(page);
    }
    void EndDocument(const PreparedReport&) override {}

private:
    ReportTable& table_;
    size_t documents_ = 0;
};

}  // namespace

std::vector<PreparedReport> WriteReport(ReportFormat format, ReportEngine& engine, const std::filesystem::path& file) {
    if (format == ReportFormat::Pdf) return WritePdf(engine, file);
    if (format == ReportFormat::Html) {
        std::vector<PreparedReport> documents = engine.Prepare();
        if (!documents.empty()) WriteHtml(documents.front(), file);
        return documents;
    }
    // A data export's columns are known once every page is in: the table keeps each page's
    // cells as it comes, never the pages, and the file is written from it at the end.
    ReportTable table;
    TableSink sink(table);
    std::vector<PreparedReport> documents = engine.Prepare(sink, AmountTextsOf(format));
    table.Finish();
    if (!documents.empty()) WriteTable(format, table, file);
    return documents;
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

namespace {

// Writes the split documents one by one, each under its own name, telling a file that cannot be
// written and going on with the others.
class SplitWriter {
public:
    SplitWriter(ReportFormat format, const std::filesystem::path& folder, const SplitFileName& fileName)
        : format_(format), folder_(folder), fileName_(fileName), extension_(Extension(format)) {}

    void Write(const PreparedReport& document, size_t index) {
        const std::string base = SafeFileName(fileName_ ? fileName_(document) : document.splitValue, "");
        // The number of a repeated name goes before the extension, within the name's bytes.
        std::string name;
        for (int count = 1;; ++count) {
            const std::string repeat = count > 1 ? fmt::format(" ({})", count) : std::string();
            name = SafeFileName(std::string(Utf8Prefix(base, kMaxNameBytes - repeat.size() - extension_.size() - 1)) + repeat,
                                extension_);
            if (used_.insert(ToUpper(name)).second) break;
        }
        auto file = folder_ / name;
        try {
            WriteReport(format_, document, file);
            written_.files.push_back(std::move(file));
            written_.documents.push_back(index);
        } catch (const std::exception& e) {
            written_.failures.emplace_back(e.what());
        }
    }
    SplitFiles Finish() {
        batch_.Finish();
        return std::move(written_);
    }

private:
    ReportFormat format_;
    const std::filesystem::path& folder_;
    const SplitFileName& fileName_;
    const std::string extension_;
    FileWriteBatch batch_;
    std::set<std::string> used_;  // upper-case names, so that no file overwrites another on any disk
    SplitFiles written_;
};

// Gathers each document's pages as the engine hands them over and writes the document once it
// ends, then forgets its pages.
class SplitSink final : public PageSink {
public:
    explicit SplitSink(SplitWriter& writer) : writer_(writer) {}

    void BeginDocument(const PreparedReport& document) override {
        current_ = document;
        current_.pages.clear();
    }
    void AddPage(const PreparedReport&, const PreparedReport::Page& page) override { current_.pages.push_back(page); }
    void EndDocument(const PreparedReport&) override {
        writer_.Write(current_, index_++);
        current_.pages = {};
    }

private:
    SplitWriter& writer_;
    PreparedReport current_;
    size_t index_ = 0;
};

}  // namespace

SplitFiles WriteSplit(ReportFormat format, const std::vector<PreparedReport>& documents, const std::filesystem::path& folder,
                      const SplitFileName& fileName) {
    SplitWriter writer(format, folder, fileName);
    for (size_t index = 0; index < documents.size(); ++index) writer.Write(documents[index], index);
    return writer.Finish();
}

SplitFiles WriteSplit(ReportFormat format, ReportEngine& engine, const std::filesystem::path& folder, const SplitFileName& fileName,
                      std::vector<PreparedReport>& documents) {
    SplitWriter writer(format, folder, fileName);
    SplitSink sink(writer);
    documents = engine.Prepare(sink, AmountTextsOf(format));
    SplitFiles written = writer.Finish();
    DevolveMemoriaAoFim::Devolve();
    return written;
}

}  // namespace pm::report
