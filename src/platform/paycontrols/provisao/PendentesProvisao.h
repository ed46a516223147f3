#pragma once
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/staff/contract/TRHCOLAB_CONTR.h"

namespace pm {

// The employees an accrual engine calculated and has not written yet, one entry each: calculating
// an employee again replaces his entry, and a rolled-back employee leaves the batch.
template <class Apurado>
class PendentesProvisao {
public:
    struct Pendente {
        int empresa = 0;
        int colaborador = 0;
        int referencia = 0;
        TAlocacao alocacao;
        Apurado apurado;
    };

    void Substitui(Pendente pendente) {
        Remove(pendente.empresa, pendente.colaborador);
        itens_.push_back(std::move(pendente));
    }
    bool Tem(int empresa, int colaborador) const {
        return std::any_of(itens_.begin(), itens_.end(), [&](const Pendente& p) { return Eh(p, empresa, colaborador); });
    }
    void Remove(int empresa, int colaborador) {
        std::erase_if(itens_, [&](const Pendente& p) { return Eh(p, empresa, colaborador); });
    }
    void Limpa() { itens_.clear(); }
    int Quantos() const { return static_cast<int>(itens_.size()); }
    auto begin() const { return itens_.begin(); }
    auto end() const { return itens_.end(); }

private:
    static bool Eh(const Pendente& p, int empresa, int colaborador) {
        return p.empresa == empresa && p.colaborador == colaborador;
    }
    std::vector<Pendente> itens_;
};

}  // namespace pm
