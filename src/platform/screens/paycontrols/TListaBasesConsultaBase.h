#pragma once
#include <deque>
#include <string>

#include "platform/screens/paycontrols/TBaseConsultaBase.h"

namespace pm {

// The base lines of one tab of a bases consult, in the order they are shown. A total line
// (caption "TOTAL") shows the list's total and does not count in it.
class TListaBasesConsultaBase {
public:
    static constexpr const char* kTotal = "TOTAL";

    TBaseConsultaBase& Add(int id, std::string caption = {}, std::string descricao = {});
    // The line of the identifier; null when the list has none.
    TBaseConsultaBase* GetItem_ID(int id);
    const TBaseConsultaBase* GetItem_ID(int id) const;
    // The sum of the totals of the lines (a line to be shown as zero counts zero).
    Currency GetTotal() const;
    // That total as the consult shows it: "1.234,56".
    std::string GetTotalString() const { return GetTotal().ToString(2); }
    void Clear() { itens_.clear(); }
    bool IsEmpty() const { return itens_.empty(); }
    const std::deque<TBaseConsultaBase>& Itens() const { return itens_; }

private:
    std::deque<TBaseConsultaBase> itens_;
};

}  // namespace pm
