#pragma once
#include "platform/report/ReportOutput.h"

namespace pm {

// A file type a report is written in, as its combos offer it.
struct FormatoRelatorio {
    const char* nome;
    report::ReportFormat formato;
};

// The report's file types, in the order of the combos (their positions are kept in saved settings).
inline constexpr FormatoRelatorio kFormatosRelatorio[] = {{"PDF", report::ReportFormat::Pdf},
                                                          {"Planilha (XLSX)", report::ReportFormat::Xlsx},
                                                          {"Texto separado por ponto e vírgula (CSV)", report::ReportFormat::Csv},
                                                          {"Texto (TXT)", report::ReportFormat::Txt},
                                                          {"Página (HTML)", report::ReportFormat::Html}};

}  // namespace pm
