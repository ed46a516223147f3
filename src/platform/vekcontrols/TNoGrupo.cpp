/*
 * Looks up and derives the column keys of a tree node, comparing names with SameIdentifier.
 */
#include "platform/vekcontrols/TNoGrupo.h"

#include "platform/db/SqlIdentifier.h"

namespace pm {

namespace {
// Lives as long as the program, so Chave can return a reference to it for a missing column.
const DbValue kChaveAusente;
}

const DbValue& TNoGrupo::Chave(std::string_view campo) const {
    for (const auto& [nome, valor] : chaves_)
        if (SameIdentifier(nome, campo)) return valor;
    return kChaveAusente;
}

bool TNoGrupo::TemChave(std::string_view campo) const {
    for (const auto& par : chaves_)
        if (SameIdentifier(par.first, campo)) return true;
    return false;
}

// The node itself is unchanged; a replaced key moves to the end of the copy.
TNoGrupo::Chaves TNoGrupo::Com(std::string campo, DbValue valor) const {
    Chaves chaves;
    for (const auto& par : chaves_)
        if (!SameIdentifier(par.first, campo)) chaves.push_back(par);
    chaves.emplace_back(std::move(campo), std::move(valor));
    return chaves;
}

}  // namespace pm
