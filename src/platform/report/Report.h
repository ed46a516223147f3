#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/DbValue.h"
#include "platform/report/ReportAggregate.h"
#include "platform/report/ReportBand.h"
#include "platform/report/ReportDataBand.h"

namespace pm::report {

class ReportDataset;

// A report definition: page, bands, the datasets it prints from (not owned: they must outlive
// every run), the functions and values its expressions call, and the break that splits the
// output into one document per value. The expressions read, besides the datasets' fields:
// Page (the page number in its document), TotalPages (shown in texts only: it is filled in when
// the document ends), Line (the row number in its data band), the aggregates by name, the
// variables set here, and last what the value provider answers.
class Report {
public:
    using Function = std::function<DbValue(const std::vector<DbValue>& args)>;
    // Answers the names the report's variables do not know ("user dataset" values of a screen).
    using ValueProvider = std::function<std::optional<DbValue>(std::string_view name)>;

    struct Page {
        double width = 210, height = 297;  // millimetres, A4 portrait
        double left = 10, top = 10, right = 10, bottom = 10;
    };
    struct FunctionInfo {
        std::string declaration;  // "function GetCompetencias(prCodEmp: Integer): String"
        std::string category;
        std::string description;
        Function handler;
    };

    Page page;
    std::string title;       // the document title of PDF and HTML outputs
    std::string watermark;   // drawn across every page, light grey; empty for none
    ReportBand reportTitle;  // once, at the top of the first page of every document
    ReportBand pageHeader;
    ReportBand pageFooter;
    ReportBand summary;      // once, after the last row of every document
    ReportDataBand master;
    std::vector<ReportAggregate> aggregates;
    // One document per value of this expression over the master rows (one file per employee);
    // page numbers and document aggregates restart in each.
    std::string splitFormula;

    void AddDataset(ReportDataset& dataset);
    ReportDataset* FindDataset(std::string_view name) const;  // case-insensitive; nullptr when absent

    // The name is the one the expressions call, case-insensitive.
    void AddFunction(std::string_view name, std::string declaration, std::string category, std::string description,
                     Function handler);
    const FunctionInfo* FindFunction(std::string_view name) const;

    void SetVariable(std::string_view name, DbValue value);
    std::optional<DbValue> FindVariable(std::string_view name) const;
    void SetValueProvider(ValueProvider provider) { valueProvider_ = std::move(provider); }
    const ValueProvider& GetValueProvider() const { return valueProvider_; }

private:
    std::map<std::string, ReportDataset*> datasets_;  // by upper-case name
    std::map<std::string, FunctionInfo> functions_;
    std::map<std::string, DbValue> variables_;
    ValueProvider valueProvider_;
};

}  // namespace pm::report
