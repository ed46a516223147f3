#pragma once
#include <string>
#include <utility>
#include <vector>

namespace pm {

class DbContext;

// The whole-number settings of the installation kept in TPARAMETRO by name (BDVALORINT).
class TParametroInteiroMgr {
public:
    // The settings of the names that are stored, each with its value (0 when it has none).
    static std::vector<std::pair<std::string, int>> Le(DbContext& db, const std::vector<std::string>& nomes);
    // Stores the value under the name, replacing what it held.
    static void Grava(DbContext& db, const std::string& nome, int valor);
};

}  // namespace pm
