#pragma once
#include <string>

namespace pm::report {

// A running total that the templates read as a variable. It adds the expression at every printed
// row of the dataset's data band and starts again at `resetAt`: the header of the group of that
// name, or every row of the dataset of that name (a slip's totals over its verbas); empty, once
// per document.
struct ReportAggregate {
    enum class Kind { Sum, Count };
    std::string name;
    std::string expression;
    std::string dataset;
    Kind kind = Kind::Sum;
    std::string resetAt;
};

}  // namespace pm::report
