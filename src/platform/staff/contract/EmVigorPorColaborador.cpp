#include "platform/staff/contract/EmVigorPorColaborador.h"

#include "platform/db/DbRows.h"
#include "platform/db/ResultSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace pm {

std::vector<DbRow> EmVigorPorChave(std::vector<DbRow> linhas, size_t chaves, int referencia) {
    std::vector<DbRow> emVigor;
    const auto mesmaChave = [chaves](const DbRow& a, const DbRow& b) {
        for (size_t i = 0; i < chaves; ++i)
            if (a[i].AsInt64() != b[i].AsInt64()) return false;
        return true;
    };
    for (DbRow& r : linhas) {
        const bool primeira = emVigor.empty() || !mesmaChave(emVigor.back(), r);
        if (primeira)
            emVigor.push_back(std::move(r));
        else if (r[chaves].AsInt32() <= referencia)
            emVigor.back() = std::move(r);
    }
    return emVigor;
}

std::vector<std::pair<int, DbRow>> EmVigorPorColaborador(Transaction& t, const char* tabela,
                                                         std::initializer_list<std::string_view> colunas,
                                                         const std::string& chave, const DbParams& params, int referencia) {
    std::string lista = "C.BDCODCOL, C.BDREFCOL";
    for (std::string_view coluna : colunas) (lista += ", C.") += coluna;
    // Read as they come: only each employee's row in force so far is kept, not the whole table.
    ResultSet linhas =
        t.Prepared("select " + lista + " from " + tabela + " C" + chave + " order by C.BDCODCOL, C.BDREFCOL")->Open(params);
    std::vector<std::pair<int, DbRow>> emVigor;
    while (linhas.Next()) {
        const DbRow& r = linhas.Row();
        const int colaborador = r[0].AsInt32();
        const bool primeira = emVigor.empty() || emVigor.back().first != colaborador;
        if (!primeira && r[1].AsInt32() > referencia) continue;
        DbRow valores(r.begin() + 2, r.end());
        if (primeira)
            emVigor.emplace_back(colaborador, std::move(valores));
        else
            emVigor.back().second = std::move(valores);
    }
    return emVigor;
}

}  // namespace pm
