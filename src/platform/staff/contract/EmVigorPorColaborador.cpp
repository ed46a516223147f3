#include "platform/staff/contract/EmVigorPorColaborador.h"

#include "platform/db/DbRows.h"
#include "platform/db/ResultSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace pm {

namespace {

// Where a row goes among the rows in force so far, the rows coming in key order, each key's
// versions ascending (the key in the first `chaves` columns, the version next): a new key's
// first row is added, a later version not after `referencia` takes its key's place; null when
// the row is passed over.
DbRow* LugarEmVigor(std::vector<DbRow>& emVigor, const DbRow& linha, size_t chaves, int referencia) {
    const auto mesmaChave = [&](const DbRow& a) {
        for (size_t i = 0; i < chaves; ++i)
            if (a[i].AsInt64() != linha[i].AsInt64()) return false;
        return true;
    };
    if (emVigor.empty() || !mesmaChave(emVigor.back())) return &emVigor.emplace_back();
    return linha[chaves].AsInt32() <= referencia ? &emVigor.back() : nullptr;
}

}  // namespace

std::vector<DbRow> EmVigorPorChave(std::vector<DbRow> linhas, size_t chaves, int referencia) {
    std::vector<DbRow> emVigor;
    for (DbRow& r : linhas)
        if (DbRow* lugar = LugarEmVigor(emVigor, r, chaves, referencia)) *lugar = std::move(r);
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
    std::vector<DbRow> linhasEmVigor;
    while (linhas.Next())
        if (DbRow* lugar = LugarEmVigor(linhasEmVigor, linhas.Row(), 1, referencia)) *lugar = linhas.Row();
    std::vector<std::pair<int, DbRow>> emVigor;
    emVigor.reserve(linhasEmVigor.size());
    for (DbRow& r : linhasEmVigor) {
        const int colaborador = r[0].AsInt32();
        r.erase(r.begin(), r.begin() + 2);
        emVigor.emplace_back(colaborador, std::move(r));
    }
    return emVigor;
}

}  // namespace pm
