#pragma once
#include <vector>

#include "reports/TItemRelEstruturaBases.h"

namespace pm {

// The bases and amounts the annual financial sheet shows, in their order (FGTS, INSS, IR and RAIS
// of each payroll kind).
class TRelEstruturaBases {
public:
    TRelEstruturaBases() { MontaLista(); }

    int Count() const { return static_cast<int>(FLista.size()); }
    void Clear() { FLista.clear(); }
    const TItemRelEstruturaBases& GetItem(int prIndex) const { return FLista.at(static_cast<size_t>(prIndex)); }
    const TItemRelEstruturaBases& operator[](int prIndex) const { return GetItem(prIndex); }
    const std::vector<TItemRelEstruturaBases>& Items() const { return FLista; }

    static constexpr int kImposto = 1;
    static constexpr int kBase = 2;

private:
    void MontaLista();
    std::vector<TItemRelEstruturaBases> FLista;
};

}  // namespace pm
