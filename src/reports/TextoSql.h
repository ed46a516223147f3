#pragma once
#include <string>

#include "platform/db/DbRows.h"
#include "platform/dao/TDAOFactory.h"

namespace pm {

// A report's select built piece by piece, each value it takes bound in the order it is written.
struct TextoSql {
    std::string sql;
    DbParams params;
    TextoSql& operator()(const std::string& parte) {
        sql += parte;
        return *this;
    }
    TextoSql& operator()(const std::string& parte, DbValue valor) {
        sql += parte;
        params.push_back(std::move(valor));
        return *this;
    }
    // " and " the condition, when there is one.
    void E(const SqlCommand& c) {
        if (c.sql.empty()) return;
        sql += " and " + c.sql;
        params.insert(params.end(), c.params.begin(), c.params.end());
    }
    // The employee's row of a dated table (keyed by BDREFCOL) in force at the competence, joined
    // as `alias` to the rows of `linhas`. The competences in force are found once for the whole
    // table, not once per row.
    void JuntaVigente(const std::string& tabela, const std::string& alias, const std::string& linhas, int competencia) {
        const std::string v = alias + "_V";
        (*this)(" left join (select X.BDCODEMP, X.BDCODCOL, max(X.BDREFCOL) BDREFCOL from " + tabela +
                    " X where X.BDREFCOL <= ? group by 1, 2) " + v + " on " + v + ".BDCODEMP = " + linhas + ".BDCODEMP and " + v +
                    ".BDCODCOL = " + linhas + ".BDCODCOL",
                competencia);
        (*this)(" left join " + tabela + " " + alias + " on " + alias + ".BDCODEMP = " + v + ".BDCODEMP and " + alias +
                ".BDCODCOL = " + v + ".BDCODCOL and " + alias + ".BDREFCOL = " + v + ".BDREFCOL");
    }
};

}  // namespace pm
