#pragma once
#include <set>
#include <string>
#include <vector>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// The statements that give the print order: each 9-character class, in the order it is added,
// takes the next number, and with it every pay item below it; the levels above it (its prefixes
// of 1, 5 and 7 characters) take the number of the first class added below them.
class TScriptOrdemVerbas {
public:
    void Adiciona(const std::string& classe);
    const std::vector<SqlCommand>& Comandos() const { return comandos_; }
    bool Vazio() const { return comandos_.empty(); }

private:
    int ordem_ = 1;
    std::set<std::string> niveis_[3];
    std::vector<SqlCommand> comandos_;
};

}  // namespace pm
