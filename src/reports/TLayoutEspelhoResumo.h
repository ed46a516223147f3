#pragma once
#include <map>
#include <string>

namespace pm {

namespace report {
class Report;
}

// The templates of the mirror family: the mirror (a block per employee's payroll with his verbas,
// totals, bases and net pay, then per company the summary of verbas, the general totals and the
// month's guides) and the accounting summary (the verbas' totals per company with its guides).
struct TLayoutEspelhoResumo {
    struct Funcao {
        std::string declaracao, categoria, descricao;
    };
    // The script functions the templates call, by name, as they are registered.
    static const std::map<std::string, Funcao>& Funcoes();
    // `totalGeral`: the run covers several companies, whose grand total may print at the end.
    static void Monta(report::Report& relatorio, bool contabil, bool totalGeral);
};

}  // namespace pm
