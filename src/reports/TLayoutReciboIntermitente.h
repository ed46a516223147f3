#pragma once

namespace pm {

namespace report {
class Report;
}

// The intermittent slip's sheet over the slip dataset "Dados" (already added to the report): one
// slip per company, employee, call, competence and copy, its verbas, totals and net.
class TLayoutReciboIntermitente {
public:
    static void Monta(report::Report& relatorio);
};

}  // namespace pm
