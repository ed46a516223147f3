/*
 * Lets a caller change a query's result as rows in memory. Consulta runs the query and must come
 * first, since it fills the column names the other methods look up. Edits go to a row model, and
 * Publica then rebuilds the cursor's rows from it and restores a position.
 */
#include "platform/vekcontrols/TConsultaGrupoDAO.h"

#include <algorithm>

#include "platform/core/Error.h"
#include "platform/db/DbRows.h"
#include "platform/db/SqlIdentifier.h"

namespace pm {

void TConsultaGrupoDAO::Consulta(const std::string& sql, const DbParams& params) {
    sql_ = sql;
    parametros_ = params;
    CommandText(sql, CommandMode::Open, params);
    colunas_.clear();
    for (int i = 0; i < FieldCount(); ++i) colunas_.push_back(Column(i).name);
    // The swap also releases the earlier rows' memory, which clear() need not do. With modelo_
    // false, the next Modelo() call copies the new result.
    std::vector<DbRow>().swap(linhas_);
    modelo_ = false;
    First();
}

size_t TConsultaGrupoDAO::Coluna(std::string_view coluna) const {
    for (size_t i = 0; i < colunas_.size(); ++i)
        if (SameIdentifier(colunas_[i], coluna)) return i;
    throw Error("a consulta não tem a coluna " + std::string(coluna));
}

std::vector<DbRow>& TConsultaGrupoDAO::Modelo() const {
    // The copy waits for the first use, so a query that is only browsed does not pay for it. From
    // then on linhas_ is what Publica rebuilds from.
    if (!modelo_) {
        linhas_ = RowsHeld().rows;
        modelo_ = true;
    }
    return linhas_;
}

const DbValue& TConsultaGrupoDAO::Valor(int linha, std::string_view coluna) const {
    // Rows count from 1, so row 1 is index 0. Row 0 wraps to a huge index, which at() rejects by
    // throwing.
    return Modelo().at(static_cast<size_t>(linha - 1)).at(Coluna(coluna));
}

void TConsultaGrupoDAO::SetValor(int linha, std::string_view coluna, const DbValue& valor) {
    Modelo().at(static_cast<size_t>(linha - 1)).at(Coluna(coluna)) = valor;
    Publica(RecNo());
}

void TConsultaGrupoDAO::Acrescenta(const std::vector<std::pair<std::string, DbValue>>& valores) {
    // Columns the caller does not name keep a default DbValue.
    DbRow linha(colunas_.size(), DbValue());
    for (const auto& [coluna, valor] : valores) linha[Coluna(coluna)] = valor;
    Modelo().push_back(std::move(linha));
    Publica(static_cast<int>(linhas_.size()));
}

// `linha` must be an existing row, as erase does not check it. The position stays on the same
// number or moves to the new last row: removing row 3 of 3 gives min(3, 2) = 2.
void TConsultaGrupoDAO::Remove(int linha) {
    std::vector<DbRow>& modelo = Modelo();
    modelo.erase(modelo.begin() + (linha - 1));
    Publica(std::min(linha, static_cast<int>(linhas_.size())));
}

void TConsultaGrupoDAO::Posiciona(int linha) {
    First();
    for (int i = 1; i < linha && !Eof(); ++i) Next();
    // A number past the end settles on the last row.
    if (Eof() && !IsEmpty()) Last();
}

void TConsultaGrupoDAO::OrdenaPelaChave() {
    const size_t chave = Coluna(chave_);
    std::vector<DbRow>& modelo = Modelo();
    // Null keys sort as 0, and the stable sort keeps rows with equal keys in their present order.
    std::stable_sort(modelo.begin(), modelo.end(), [chave](const DbRow& a, const DbRow& b) {
        const int64_t x = a[chave].IsNull() ? 0 : a[chave].AsInt64();
        const int64_t y = b[chave].IsNull() ? 0 : b[chave].AsInt64();
        return x < y;
    });
    Publica(RecNo());
}

void TConsultaGrupoDAO::Publica(int atual) {
    // The model must be fetched before the loop below empties the cursor, because a first call
    // copies the rows from there.
    const std::vector<DbRow>& modelo = Modelo();
    while (!IsEmpty()) {
        Last();
        Delete(false);
    }
    for (const DbRow& linha : modelo) {
        std::vector<std::pair<std::string, DbValue>> valores;
        for (size_t i = 0; i < colunas_.size(); ++i) valores.emplace_back(colunas_[i], linha[i]);
        AppendHeld(valores);
    }
    Posiciona(atual);
}

}  // namespace pm
