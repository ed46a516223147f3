#pragma once
#include <string>
#include <vector>

#include "platform/core/Currency.h"

namespace pm {

// The instalments of worker-credit loans a calculation deducts, for the screen's worker-credit
// tab: the largest instalment the pay allowed, how it was reached, and one item per instalment,
// keyed by loan start "yyyymmdd", first competence, competence, loan code and instalment number
// joined by ".".
class TInfoParcelamentoCalculo {
public:
    struct TItem {
        std::string chave;
        int FParcelaPI = 0;
        std::string FContrato;
        std::string FBanco;
        Currency FValorPI;    // contracted instalment
        Currency FValorDesc;  // what the payroll deducted
    };

    Currency FMaximoPossivel;
    std::string FDescricaoDesc;

    void Clear() {
        itens_.clear();
        FMaximoPossivel = Currency();
        FDescricaoDesc.clear();
    }
    void Add(std::string chave) {
        TItem item;
        item.chave = std::move(chave);
        itens_.push_back(std::move(item));
    }
    void Add(TItem item) { itens_.push_back(std::move(item)); }
    int Count() const { return static_cast<int>(itens_.size()); }
    const std::string& GetItem(int index) const { return Parcela(index).chave; }
    const TItem& Parcela(int index) const { return itens_.at(static_cast<size_t>(index)); }
    TItem& Parcela(int index) { return itens_.at(static_cast<size_t>(index)); }

private:
    std::vector<TItem> itens_;
};

}  // namespace pm
