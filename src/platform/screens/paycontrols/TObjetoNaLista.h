#pragma once
#include <utility>

#include "platform/ui/TObject.h"

namespace pm {

// A manager or value of the opener borrowed as an element of an object list, found by its class.
template <class T>
struct TObjetoNaLista : TObject {
    explicit TObjetoNaLista(T& o) : objeto(o) {}
    T& objeto;
};

// A value handed over as an element of an object list, kept by the list (the screen opened
// reads it, or copies it, while the opener goes on).
template <class T>
struct TCopiaNaLista : TObject {
    explicit TCopiaNaLista(T o) : objeto(std::move(o)) {}
    T objeto;
};

}  // namespace pm
