#include "platform/staff/contract/EmVigorPorColaborador.h"

#include "platform/db/DbRows.h"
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
                                                         std::initializer_list<const char*> colunas,
                                                         const std::string& chave, const DbParams& params, int referencia) {
    std::string lista = "C.BDCODCOL, C.BDREFCOL";
    for (const char* coluna : colunas) lista += std::string(", C.") + coluna;
    std::vector<std::pair<int, DbRow>> emVigor;
    for (DbRow& r : EmVigorPorChave(
             t.Query("select " + lista + " from " + tabela + " C" + chave + " order by C.BDCODCOL, C.BDREFCOL", params).rows, 1,
             referencia)) {
        const int colaborador = r[0].AsInt32();
        r.erase(r.begin(), r.begin() + 2);
        emVigor.emplace_back(colaborador, std::move(r));
    }
    return emVigor;
}

}  // namespace pm
