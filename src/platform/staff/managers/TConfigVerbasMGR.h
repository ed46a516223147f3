#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/dao/TDAOFactory.h"

namespace pm {

class Transaction;

// One pay item of a configuration list as stored: its code and description.
struct TVerbaConfig {
    int codigo = 0;
    std::string descricao;
};

// Manager of a configuration list of pay items: the pay items associated with one key (an
// eSocial rubrica, a pay item) in a table of (key, pay item) rows. The list it selects has the
// columns the list screens show and the verba selection fills, kColunaCodigo and
// kColunaDescricao (and, where the list says so, more). The writes run in the caller's
// transaction, so that a list replaced lands whole with what goes with it.
class TConfigVerbasMGR : public TDAOFactory {
public:
    static constexpr const char* kColunaCodigo = "Código";
    static constexpr const char* kColunaDescricao = "Descrição da verba";

    // The pay items of `chave`, by code; an association whose pay item is gone still shows (its
    // description empty), so that replacing the list never drops it unseen.
    void SelectConfigVerbas(int64_t chave);
    // The same list read in `t` (what a store replaces).
    std::vector<TVerbaConfig> VerbasGravadas(Transaction& t, int64_t chave) const;
    void InsertConfigVerbas(Transaction& t, int64_t chave, int codigo) const;
    // Every association of the key.
    void DeleteConfigVerbas(Transaction& t, int64_t chave) const;

    const std::string& ColunaChave() const { return colunaChave_; }
    const std::string& ColunaVerba() const { return colunaVerba_; }

protected:
    TConfigVerbasMGR(DbContext& db, TComponent* owner, bool cad, std::string tabela, std::string colunaChave,
                     std::string colunaVerba);
    // Columns the list selects besides the key, the code and the description, each "<expr> \"<name>\""
    // over the association X and the pay item Y.
    virtual std::string ColunasExtras() const { return {}; }

private:
    std::string SelectDaChave() const;

    std::string tabela_;
    std::string colunaChave_;
    std::string colunaVerba_;
};

}  // namespace pm
