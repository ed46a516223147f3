#pragma once
#include <vector>

#include <string>

#include "platform/core/Currency.h"
#include "platform/paycontrols/model/TOrVerba.h"

namespace pm {

class TVerbasCalc;
struct TLancamentoMes;

// A row of the calculation grid: a pay item as the person left it, with its description and
// where it came from (a recalculation keeps the origin).
struct TVerbaGrid {
    int codigo = 0;
    Currency referencia;
    Currency referenciaAuxiliar;
    Currency valor;
    std::string FDescVerba{};
    TOrVerba FOrVerba = TOrVerba::tovNenhum;
    std::string FDescCompOrVerba{};
    bool operator==(const TVerbaGrid&) const = default;
};

// The pay items the grid shows; ExecuteCalc recalculates the month from them.
class TListaVerbasGrid {
public:
    void Assign(const TVerbasCalc& verbas);
    void Clear() { itens_.clear(); }
    int Count() const { return static_cast<int>(itens_.size()); }
    TVerbaGrid& GetItem(int index) { return itens_.at(static_cast<size_t>(index)); }
    const TVerbaGrid& GetItem(int index) const { return itens_.at(static_cast<size_t>(index)); }
    // The row of the code; null when the grid has none.
    TVerbaGrid* GetVerba(int codigo);
    void Add(TVerbaGrid verba) { itens_.push_back(verba); }
    // Removes the row of the code; false when there was none.
    bool Remove(int codigo);
    const std::vector<TVerbaGrid>& Itens() const { return itens_; }
    const TVerbaGrid& Get(int index) const { return GetItem(index); }
    // The rows in the order of their codes (Ordena, OrdenaVerba), of their descriptions, or of
    // their origins' texts (then codes).
    void Ordena() { OrdenaVerba(); }
    void OrdenaVerba();
    void OrdenaDescVerba();
    void OrdenaOrigemVerba();
    // The rows as the person left them over `anteriores`, the calculation the grid showed (null:
    // another one): the reference and value given win, except that a reference changed with the
    // value as it was, or a new row without a value, asks the value again of the calculation.
    std::vector<TLancamentoMes> Editadas(const TVerbasCalc* anteriores) const;

private:
    std::vector<TVerbaGrid> itens_;
};

}  // namespace pm
