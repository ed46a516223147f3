#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/report/PreparedReport.h"

namespace pm::report {

enum class ReportFormat { Pdf, Xlsx, Csv, Txt, Html };

// The files of a prepared report. PDF draws every page with real fonts (selectable text); HTML
// places the pages as they print. The data exports (XLSX, CSV, TXT) give one row per printed band,
// one column per distinct left edge of the report's texts, the page header once and no page
// footer; XLSX keeps numbers as numbers. A file that cannot be written throws Error naming it.
void WritePdf(const PreparedReport& report, const std::filesystem::path& file);
// Several documents one after another in one PDF (the split documents printed together).
void WritePdf(const std::vector<PreparedReport>& documents, const std::filesystem::path& file);
void WriteXlsx(const PreparedReport& report, const std::filesystem::path& file);
void WriteCsv(const PreparedReport& report, const std::filesystem::path& file);
void WriteTxt(const PreparedReport& report, const std::filesystem::path& file);
void WriteHtml(const PreparedReport& report, const std::filesystem::path& file);
void WriteReport(ReportFormat format, const PreparedReport& report, const std::filesystem::path& file);

// "pdf", "xlsx", "csv", "txt", "html".
std::string Extension(ReportFormat format);

// One file per split document, in `folder`, named by `fileName` (the document's split value
// without extension: the extension of the format is added); names that repeat get " (2)", " (3)".
// Returns the files in document order.
using SplitFileName = std::function<std::string(const PreparedReport& document)>;
std::vector<std::filesystem::path> WriteSplit(ReportFormat format, const std::vector<PreparedReport>& documents,
                                              const std::filesystem::path& folder, const SplitFileName& fileName);

}  // namespace pm::report
