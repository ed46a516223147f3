#pragma once
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>

namespace pm {

// The statutory tables of one run (INSS bands, IRRF, salário-família ...), loaded once per run by
// the engine that needs them and kept here for every employee of the run. Created empty by the
// caller next to TParCalculo; each engine keeps its tables under their own type, so this holder
// knows none of them.
class TTabelasCalculo {
public:
    bool Vazia() const { return tabelas_.empty(); }
    void Limpa() { tabelas_.clear(); }

    template <class Tabela> bool Tem() const { return tabelas_.contains(std::type_index(typeid(Tabela))); }
    // The table of that type, or null when the run has not loaded it yet.
    template <class Tabela> const Tabela* Busca() const {
        auto found = tabelas_.find(std::type_index(typeid(Tabela)));
        return found == tabelas_.end() ? nullptr : static_cast<const Tabela*>(found->second.get());
    }
    // Keeps a loaded table for the rest of the run, replacing one of the same type.
    template <class Tabela> const Tabela& Guarda(Tabela tabela) {
        auto held = std::make_shared<Tabela>(std::move(tabela));
        const Tabela& ref = *held;
        tabelas_[std::type_index(typeid(Tabela))] = std::move(held);
        return ref;
    }

private:
    std::unordered_map<std::type_index, std::shared_ptr<const void>> tabelas_;
};

}  // namespace pm
