#include "platform/staff/contract/TTipoCalculoRH.h"

#include <array>

namespace pm {

namespace {

constexpr std::array<TTipoCalculoRH, 11> kTiposCalculo{{
    {0, "Todos", -1, ""},
    {1, "Folha normal", 0, "Folha normal"},
    {2, "Férias", 3, "Férias"},
    {4, "13º salário", 5, "13º salário"},
    {5, "Complemento 13º salário", -1, ""},
    {6, "Adiantamento salarial", 4, "Adiantamento salarial"},
    {7, "Folha complementar", 1, "Folha complementar"},
    {8, "Folha avulsa", 6, "Folha avulsa"},
    {-1, "", 2, "Serviços"},
    {-1, "", 15, "RRA"},
    {-1, "", 16, "Aluguel"},
}};

}  // namespace

std::span<const TTipoCalculoRH> TiposCalculoRH() { return kTiposCalculo; }

}  // namespace pm
