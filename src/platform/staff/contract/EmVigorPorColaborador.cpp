#include "platform/staff/contract/EmVigorPorColaborador.h"

#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"

namespace pm {

std::vector<std::pair<int, DbRow>> EmVigorPorColaborador(Transaction& t, const char* tabela,
                                                         std::initializer_list<const char*> colunas,
                                                         const std::string& chave, const DbParams& params, int referencia) {
    std::string lista = "C.BDCODCOL, C.BDREFCOL";
    for (const char* coluna : colunas) lista += std::string(", C.") + coluna;
    DbRows linhas = t.Query("select " + lista + " from " + tabela + " C" + chave + " order by C.BDCODCOL, C.BDREFCOL", params);
    std::vector<std::pair<int, DbRow>> emVigor;
    for (DbRow& r : linhas.rows) {
        const int colaborador = r[0].AsInt32();
        const bool primeira = emVigor.empty() || emVigor.back().first != colaborador;
        if (!primeira && r[1].AsInt32() > referencia) continue;
        r.erase(r.begin(), r.begin() + 2);
        if (primeira)
            emVigor.emplace_back(colaborador, std::move(r));
        else
            emVigor.back().second = std::move(r);
    }
    return emVigor;
}

}  // namespace pm
