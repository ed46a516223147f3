#pragma once
#include "platform/paycontrols/verbas/TVerbaProvDesc.h"
#include "platform/screens/paycontrols/TObjetoNaLista.h"
#include "platform/vekcontrols/TListaObj.h"

namespace pm {

// Short names of the columns a base's lines are shown in, for the bases consultation screens.
inline constexpr auto kProv = TVerbaProvDesc::vpdProvento, kDesc = TVerbaProvDesc::vpdDesconto,
                      kOutrosProv = TVerbaProvDesc::vpdOutrosProventos,
                      kOutrosDesc = TVerbaProvDesc::vpdOutrosDescontos;

// Where the INSS was still calculated on the old table with the links' bases (before 03/2020).
inline constexpr int kInicioInssProgressivo = 202003;

// The first object of type T the calculation handed in the list, from position inicio on.
template <class T>
T* ObjetoDesde(const TListaObj& lista, int inicio) {
    for (int i = inicio; i < lista.Count(); ++i)
        if (auto* o = lista.As<TObjetoNaLista<T>>(i)) return &o->objeto;
    return nullptr;
}

// The first object of type T lent by the calculation, after the nine fixed entries of the list.
template <class T>
T* Emprestado(const TListaObj& lista) {
    for (int i = 9; i < lista.Count(); ++i)
        if (auto* o = lista.As<TObjetoNaLista<T>>(i)) return &o->objeto;
    return nullptr;
}

}  // namespace pm
