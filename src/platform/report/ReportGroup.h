#pragma once
#include <string>

#include "platform/report/ReportBand.h"

namespace pm::report {

// A break of a data band: when the condition's value changes from one row to the next, the
// footer closes the old group and the header opens the new one. Aggregates that name the group
// start again at its header.
struct ReportGroup {
    std::string name;
    std::string condition;  // an expression: "Dados.Codigo_Empresa"
    ReportBand header;
    ReportBand footer;
    bool startNewPage = false;          // every group after the first begins on a new page
    bool repeatHeaderOnNewPage = false;  // the header is printed again at the top of a continued page
};

}  // namespace pm::report
