#pragma once
#include <string>
#include <vector>

namespace pm {

// What a table service answers for one kind of statutory table: the tables of the competences
// it has within the range asked, by competence; or, when it could not give them, `erro` saying
// why (and no table). A service that cannot be reached throws.
template <class Tabela>
struct TRespostaTabelas {
    std::string erro;
    std::vector<Tabela> tabelas;
};

// A source of one kind of statutory table (TTabelaCargaINSS, TTabelaCargaIR ...): the
// installation's publishing server over HTTPS, or what a test gives.
template <class Tabela>
class IServicoTabelas {
public:
    virtual ~IServicoTabelas() = default;
    // The tables from competence `de` to `ate` (YYYYMM, both included).
    virtual TRespostaTabelas<Tabela> Busca(int de, int ate) = 0;
};

}  // namespace pm
