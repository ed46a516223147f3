#pragma once
#include <string>
#include <vector>

#include "platform/report/Report.h"
#include "platform/report/ReportDataset.h"

namespace pm::test {

// A pay-slip-like report: one slip per employee (a master row) with its verbas (the detail rows),
// earnings and deductions totals, net pay and bases at the foot, a new page per employee. The
// odd verba codes i are earnings of (e * 1000 + i) reais and i cents for employee e, the even
// ones deductions of (e * 10 + i) reais and i cents.
struct SlipLikeReport {
    SlipLikeReport(int employees, int verbasPerEmployee);
    // the verba count of one employee changed (a long slip)
    void SetVerbas(int employee, int verbas);

    report::ReportDataset colaboradores{"Colaboradores"};
    report::ReportDataset verbas{"Verbas"};
    report::Report report;

    // the description of a verba code
    static std::string Description(int code);
};

}  // namespace pm::test
