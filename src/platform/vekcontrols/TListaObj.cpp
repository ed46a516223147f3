/*
 * Checked access to an object list: an index outside it throws, while an empty place inside gives
 * nullptr.
 */
#include "platform/vekcontrols/TListaObj.h"

#include "platform/core/Error.h"

namespace pm {

TObject* TListaObj::Items(int index) const {
    if (index < 0 || index >= Count()) {
        throw Error("Objeto " + std::to_string(index) + " fora da lista de " + std::to_string(Count()) + " objetos");
    }
    return items_[static_cast<size_t>(index)].Get();
}

}  // namespace pm
