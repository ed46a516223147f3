/*
 * Assembles one select from the kind's table, join, condition and frozen marker, narrows it by the
 * chosen companies and employees, and returns the first match or nothing.
 */
#include "platform/screens/paycontrols/TConsultaVerbasCongeladas.h"

#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"

namespace pm {

std::optional<std::pair<int, int>> TConsultaVerbasCongeladas::Primeira(DbContext& db, const TFiltro& f) {
    const TRecalculadas& r = f.recalculadas;
    const std::string s = f.sufixo;
    const std::string congelada = !r.congelada.empty() ? r.congelada
                                                       : "(v.BDIGNVAL" + s + " = 'TRUE' or v.BDIGNREF" + s +
                                                             " = 'TRUE' or v.BDIGNREFA" + s + " = 'TRUE')";
    std::string sql = "select first 1 v.BDCODEMP, " + r.colaborador + " from " + f.tabela + " v" + r.juncao + " where " +
                      congelada + " and " + r.condicao;
    // The caller's values come first because their placeholders precede the filters'; filters are
    // therefore only ever appended, text and value together.
    DbParams params = r.valores;
    // the codes chosen, each a bound value
    auto filtra = [&](const std::string& coluna, const std::vector<int64_t>& codigos) {
        // An empty list means no restriction, and "in ()" would be invalid SQL; {3, 8} gives "in
        // (?, ?)".
        if (codigos.empty()) return;
        sql += " and " + coluna + " in (";
        for (size_t i = 0; i < codigos.size(); ++i) {
            sql += i == 0 ? "?" : ", ?";
            params.push_back(codigos[i]);
        }
        sql += ")";
    };
    filtra("v.BDCODEMP", f.empresas);
    filtra(r.colaborador, f.colaboradores);
    // With "first 1" this picks the lowest company code, then its lowest employee code.
    sql += " order by 1, 2";
    Transaction leitura(db.Connection(), DbContext::ReadOptions());
    const DbRows achada = leitura.Query(sql, params);
    leitura.Commit();
    if (achada.rows.empty()) return std::nullopt;
    return std::pair{achada.rows.front()[0].AsInt32(), achada.rows.front()[1].AsInt32()};
}

}  // namespace pm
