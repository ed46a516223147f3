#pragma once
#include "platform/ui/TObject.h"

namespace pm {

// A manager or value of the opener borrowed as an element of an object list, found by its class.
template <class T>
struct TObjetoNaLista : TObject {
    explicit TObjetoNaLista(T& o) : objeto(o) {}
    T& objeto;
};

}  // namespace pm
