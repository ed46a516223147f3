#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "frame/verbas/TDescritorVerbas.h"
#include "platform/dao/TDAOFactory.h"

namespace pm {

// Manager of one member's standing-verba table (the descriptor names it): the rows of an entity,
// the consult's list with the names of the entity and of the verba, and the copy between
// entities. Entity codes are given in the order of the descriptor's keys; 0 is "any".
class TVerbasEntidadeMGR : public TDAOFactory {
public:
    TVerbasEntidadeMGR(DbContext& db, TComponent* owner, bool cad, const TDescritorVerbas& descritor);
    static std::unique_ptr<TVerbasEntidadeMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad,
                                                         const TDescritorVerbas& descritor) {
        return std::make_unique<TVerbasEntidadeMGR>(db, owner, cad, descritor);
    }

    const TDescritorVerbas& Descritor() const { return *descritor_; }

    // The rows of the entity codes typed, with the names of each key (its colunaNome) and the
    // verba's description (BDDESCVER), in key order.
    void SelectConsulta(const std::vector<int64_t>& chaves);
    // The name the register gives the key of level `nivel` (0 or 1) of these codes; empty when
    // it is not registered.
    std::string NomeChave(size_t nivel, const std::vector<int64_t>& chaves) const;

    // The row of an entity, verba and start date; true when it exists, the manager then on it.
    bool Search(const std::vector<int64_t>& chaves, int codVer, int dia, int mes, int ano);

    // The statement that writes one row of these column values, inserting it or replacing the
    // row of the same key: for a caller that runs it in a script with what lands beside it.
    SqlCommand ComandoGrava(const std::vector<std::pair<std::string, DbValue>>& valores) const;
    // The statement that deletes the row of an entity, verba and start date.
    SqlCommand ComandoExclui(const std::vector<int64_t>& chaves, int codVer, int dia, int mes, int ano) const;

    // Every verba of the origin entity written to the destination, replacing the destination's
    // row of the same verba and start date, in one transaction; the count of rows copied.
    int CopiaVerbas(const std::vector<int64_t>& origem, const std::vector<int64_t>& destino);

private:
    Filter FiltroChaves(const std::vector<int64_t>& chaves) const;

    const TDescritorVerbas* descritor_;
};

}  // namespace pm
