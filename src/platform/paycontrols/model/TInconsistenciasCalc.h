#pragma once
#include <string>
#include <vector>

namespace pm {

// What a calculation run found wrong, in Portuguese, for the screen's or process's inconsistency
// list (the screen copies the items into its own list). An employee with an error has nothing
// stored; warnings and notes do not stop a calculation.
class TInconsistenciasCalc {
public:
    enum class Tipo { Erro, Atencao, Informativo };
    struct Item {
        Tipo tipo = Tipo::Erro;
        int empresa = 0;
        int colaborador = 0;  // 0: about the run, not one employee
        std::string texto;
        bool operator==(const Item&) const = default;
    };

    void Clear() { itens_.clear(); }
    void Add_Erro(int empresa, int colaborador, std::string texto) { Add({Tipo::Erro, empresa, colaborador, std::move(texto)}); }
    void Add_Atencao(int empresa, int colaborador, std::string texto) {
        Add({Tipo::Atencao, empresa, colaborador, std::move(texto)});
    }
    void Add(Item item) { itens_.push_back(std::move(item)); }
    int Count() const { return static_cast<int>(itens_.size()); }
    bool TemErros() const;
    const Item& GetItem(int index) const { return itens_.at(static_cast<size_t>(index)); }
    const std::vector<Item>& Itens() const { return itens_; }
    std::vector<std::string> Textos() const;

private:
    std::vector<Item> itens_;
};

}  // namespace pm
