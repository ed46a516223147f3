/*
 * Keeps base lines in the order they were added, finds one by scanning for its identifier (the
 * first match wins) and sums those that count.
 */
#include "platform/screens/paycontrols/TListaBasesConsultaBase.h"

namespace pm {

TBaseConsultaBase& TListaBasesConsultaBase::Add(int id, std::string caption, std::string descricao) {
    // Growing a deque at its end leaves references to its elements valid, so this one outlives
    // later Adds.
    return itens_.emplace_back(id, std::move(caption), std::move(descricao));
}

TBaseConsultaBase* TListaBasesConsultaBase::GetItem_ID(int id) {
    for (TBaseConsultaBase& b : itens_)
        if (b.FID == id) return &b;
    return nullptr;
}

const TBaseConsultaBase* TListaBasesConsultaBase::GetItem_ID(int id) const {
    return const_cast<TListaBasesConsultaBase*>(this)->GetItem_ID(id);
}

Currency TListaBasesConsultaBase::GetTotal() const {
    Currency total;
    for (const TBaseConsultaBase& b : itens_)
        if (b.FCaption != kTotal && !b.FDeveZerarTot) total += b.GetTotal();
    return total;
}

}  // namespace pm
