#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/report/PreparedReport.h"

namespace pm::report {

class ReportEngine;
class ReportTable;

enum class ReportFormat { Pdf, Xlsx, Csv, Txt, Html };

// The files of a prepared report. PDF draws every page with real fonts (selectable text); HTML
// places the pages as they print. The data exports (XLSX, CSV, TXT) give one row per printed band,
// one column per distinct left edge of the report's texts, the page header once and no page
// footer; XLSX keeps numbers as numbers. Each file is written whole: a run killed meanwhile leaves
// the earlier file in its place, never a part of the new one. A file that cannot be written throws
// Error naming it.
void WritePdf(const PreparedReport& report, const std::filesystem::path& file);
// Several documents one after another in one PDF (the split documents printed together).
void WritePdf(const std::vector<PreparedReport>& documents, const std::filesystem::path& file);
// The same PDF, its pages drawn as the engine lays them out, each forgotten once drawn: memory
// does not grow with the pages. Gives the documents without their pages.
std::vector<PreparedReport> WritePdf(ReportEngine& engine, const std::filesystem::path& file);
void WriteXlsx(const PreparedReport& report, const std::filesystem::path& file);
void WriteCsv(const PreparedReport& report, const std::filesystem::path& file);
void WriteTxt(const PreparedReport& report, const std::filesystem::path& file);
void WriteHtml(const PreparedReport& report, const std::filesystem::path& file);
void WriteReport(ReportFormat format, const PreparedReport& report, const std::filesystem::path& file);
// A data export (XLSX, CSV or TXT) of the table of a report.
void WriteTable(ReportFormat format, const ReportTable& table, const std::filesystem::path& file);
// The report the engine lays out written as one file: a PDF page by page (WritePdf), a data
// export from the cells of each page as it is laid out (the pages are not kept), HTML from the
// document whole. Gives the documents (a PDF's and a data export's without their pages).
std::vector<PreparedReport> WriteReport(ReportFormat format, ReportEngine& engine, const std::filesystem::path& file);

// "pdf", "xlsx", "csv", "txt", "html".
std::string Extension(ReportFormat format);

// A file name made from data (an employee's name, a company's nickname): control characters
// (line breaks, tabs ...) and the characters no file system takes in a name (/ \\ : * ? " < > |)
// become "_", blanks and dots at the start go (so that no name climbs out of the folder or hides),
// and the name with `extension` is cut to the 255 bytes a name may have, on a character boundary,
// the extension kept. An empty name becomes `fallback`.
std::string SafeFileName(std::string_view name, std::string_view extension, std::string_view fallback = "relatorio");

// One file per split document, in `folder`, named by `fileName` (the document's split value
// without extension; made safe by SafeFileName, the extension of the format added); names that
// repeat get " (2)", " (3)". A file that cannot be written is told in `failures` and the others
// are written all the same. Each file is written whole (WriteWholeFile).
struct SplitFiles {
    std::vector<std::filesystem::path> files;  // in document order
    std::vector<size_t> documents;             // of each file, its document's place in `documents`
    std::vector<std::string> failures;         // one message per file not written, naming it
};
using SplitFileName = std::function<std::string(const PreparedReport& document)>;
SplitFiles WriteSplit(ReportFormat format, const std::vector<PreparedReport>& documents, const std::filesystem::path& folder,
                      const SplitFileName& fileName);
// The same files, each document written as soon as the engine has finished it and then
// forgotten: memory holds one document, not the report. `documents` gets the documents without
// their pages. An error of the engine stops the run and throws.
SplitFiles WriteSplit(ReportFormat format, ReportEngine& engine, const std::filesystem::path& folder, const SplitFileName& fileName,
                      std::vector<PreparedReport>& documents);

}  // namespace pm::report
