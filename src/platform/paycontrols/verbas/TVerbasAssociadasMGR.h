#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// Which standing verbas a listing takes: both kinds, the verbas sim or the verbas não.
enum class TTipoVerbasAssociadas { Todas = 0, Sim = 1, Nao = 2 };

// The entity whose standing verbas (verbas sim and verbas não) a
// listing reads.
enum class TNivelVerbasAssociadas { Colaborador, Funcao, Empresa, Sindicato };

// The standing verbas of one kind of entity, both kinds in one list: the entity's key columns,
// BDCODVER, BDDESCVER, BDCLAVER, TIPOVERBA ("Sim" or "Não"), INICIO and FIM (the validity as
// typed, "dd/mm/aaaa" with the parts not typed left out), by key and verba. With a competence,
// only the verbas in force at some day of it (and, for a verba não, within its competences).
class TVerbasAssociadasMGR : public TDAOFactory {
public:
    TVerbasAssociadasMGR(DbContext& db, TComponent* owner, bool cad, TNivelVerbasAssociadas nivel)
        : TDAOFactory(db, owner, cad), nivel_(nivel) {}

protected:
    // The rows of the entities whose first key is in `primeiras` (all when empty) and, for a
    // two-column key, whose second key is `segunda` when given.
    void Seleciona(const std::vector<int>& primeiras, std::optional<int> segunda, TTipoVerbasAssociadas tipo,
                   int competencia);

private:
    TNivelVerbasAssociadas nivel_;
};

}  // namespace pm
