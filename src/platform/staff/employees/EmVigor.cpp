#include "platform/staff/employees/EmVigor.h"

namespace pm {

std::string EmVigor(const std::string& tabela, const std::string& alias, const std::string& chave,
                    const std::string& colunaRef, const std::string& de) {
    std::string igual;
    for (const char* coluna : {"BDCODEMP", "BDCODCOL"})
        igual += " and X." + std::string(coluna) + " = " + de + "." + coluna;
    if (!chave.empty()) igual += " and X." + chave + " = " + de + "." + chave;
    std::string on = alias + ".BDCODEMP = " + de + ".BDCODEMP and " + alias + ".BDCODCOL = " + de + ".BDCODCOL";
    if (!chave.empty()) on += " and " + alias + "." + chave + " = " + de + "." + chave;
    return " left join " + tabela + " " + alias + " on " + on + " and " + alias + "." + colunaRef + " = coalesce((select max(X." +
           colunaRef + ") from " + tabela + " X where X." + colunaRef + " <= P.REF" + igual + "), (select min(X." + colunaRef +
           ") from " + tabela + " X where 1 = 1" + igual + "))";
}

}  // namespace pm
