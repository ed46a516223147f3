#pragma once
#include <string>
#include <vector>

namespace pm {

class TCheckBox;
class TGroupBox;
class TParCalculo;

// The "Filtros de cálculo" group of the general runs: the check boxes of who takes part (the
// terminated, transferred, on vacation or in a situation in the month) and of recalculating what
// is stored, the run's filters they give and their lines in an audit entry.
struct TFiltrosCalculoGeral {
    TGroupBox* grupo = nullptr;
    TCheckBox* demitidos = nullptr;
    TCheckBox* transferidos = nullptr;
    TCheckBox* ferias = nullptr;
    TCheckBox* situacoes = nullptr;
    TCheckBox* recalcula = nullptr;

    // The four filters of who takes part.
    void Aplica(TParCalculo& par) const;
    // "<caption> Sim" or "<caption> Não" for each of the five.
    std::vector<std::string> Linhas() const;
};

}  // namespace pm
