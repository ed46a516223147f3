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
    // as `alias` to the rows of `linhas`: the row at or before the competence that no later such
    // row follows, probed by the table's key instead of grouping the table per row.
    void JuntaVigente(const std::string& tabela, const std::string& alias, const std::string& linhas, int competencia) {
        (*this)(" left join " + tabela + " " + alias + " on " + alias + ".BDCODEMP = " + linhas + ".BDCODEMP and " + alias +
                    ".BDCODCOL = " + linhas + ".BDCODCOL and " + alias + ".BDREFCOL <= ?",
                competencia);
        (*this)(" and not exists (select 1 from " + tabela + " X where X.BDCODEMP = " + alias + ".BDCODEMP and X.BDCODCOL = " +
                    alias + ".BDCODCOL and X.BDREFCOL > " + alias + ".BDREFCOL and X.BDREFCOL <= ?)",
                competencia);
    }
};

}  // namespace pm
