#pragma once
#include <string>

namespace pm::report {

// A running total that the templates read as a variable. It adds the expression at every printed
// row of the dataset's data band and starts again at the header of the named group (empty: once
// per document).
struct ReportAggregate {
    enum class Kind { Sum, Count };
    std::string name;
    std::string expression;
    std::string dataset;
    Kind kind = Kind::Sum;
    std::string resetGroup;
};

}  // namespace pm::report
