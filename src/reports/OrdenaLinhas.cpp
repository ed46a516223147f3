#include "reports/OrdenaLinhas.h"

#include <algorithm>

#include "platform/core/Currency.h"
#include "platform/core/Error.h"
#include "platform/core/Texts.h"

namespace pm {
namespace {

int Compara(const DbValue& a, const DbValue& b) {
    if (a.IsNull() || b.IsNull()) return a.IsNull() == b.IsNull() ? 0 : (a.IsNull() ? -1 : 1);
    if (a.GetKind() == DbValue::Kind::Text || b.GetKind() == DbValue::Kind::Text) {
        const std::string x = ToUpper(a.AsString()), y = ToUpper(b.AsString());
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    if (a.GetKind() == DbValue::Kind::Date) {
        const auto x = a.AsSysDays(), y = b.AsSysDays();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    if (a.GetKind() == DbValue::Kind::Flag) return static_cast<int>(a.AsFlag()) - static_cast<int>(b.AsFlag());
    const Currency x = a.AsCurrency(), y = b.AsCurrency();
    return x < y ? -1 : (y < x ? 1 : 0);
}

// The columns named, by their place among the rows' columns.
template <class Rows> std::vector<size_t> Colunas(const Rows& rows, std::string_view nomes) {
    std::vector<size_t> indices;
    for (size_t inicio = 0; inicio <= nomes.size();) {
        const size_t fim = std::min(nomes.find(';', inicio), nomes.size());
        const std::string_view nome = nomes.substr(inicio, fim - inicio);
        inicio = fim + 1;
        if (nome.empty()) continue;
        const int i = rows.IndexOf(nome);
        if (i < 0) throw Error("as linhas do relatório não têm a coluna " + std::string(nome));
        indices.push_back(static_cast<size_t>(i));
    }
    return indices;
}

// Stable, by the columns' values of the row each element stands for.
template <class Elemento, class Linha>
void Ordena(const DbRows& rows, std::vector<Elemento>& alvo, std::string_view nomes, Linha linha) {
    const std::vector<size_t> indices = Colunas(rows, nomes);
    std::stable_sort(alvo.begin(), alvo.end(), [&](const Elemento& a, const Elemento& b) {
        const DbRow &x = linha(a), &y = linha(b);
        for (size_t i : indices)
            if (const int c = Compara(x[i], y[i]); c != 0) return c < 0;
        return false;
    });
}

}  // namespace

void OrdenaPor(const DbRows& rows, std::vector<DbRow>& alvo, std::string_view nomes) {
    Ordena(rows, alvo, nomes, [](const DbRow& row) -> const DbRow& { return row; });
}

void OrdenaPor(const DbRows& rows, std::vector<const DbRow*>& alvo, std::string_view nomes) {
    Ordena(rows, alvo, nomes, [](const DbRow* row) -> const DbRow& { return *row; });
}

void OrdenaPor(report::CompactRows& rows, std::string_view nomes) {
    const std::vector<size_t> indices = Colunas(rows, nomes);
    std::vector<size_t> ordem(rows.RowCount());
    for (size_t i = 0; i < ordem.size(); ++i) ordem[i] = i;
    std::stable_sort(ordem.begin(), ordem.end(), [&](size_t a, size_t b) {
        for (size_t i : indices)
            if (const int c = Compara(rows.Value(a, i), rows.Value(b, i)); c != 0) return c < 0;
        return false;
    });
    rows.Reorder(ordem);
}

}  // namespace pm
