#include "platform/staff/screens/TPreencheCombosRH.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/staff/contract/TTipoCalculoRH.h"
#include "platform/ui/TStrings.h"
#include "platform/vekcontrols/TInteger_VEK.h"

namespace pm {

namespace {

// The kinds a list offers, in the order of its codes.
template <class Codigo>
std::vector<const TTipoCalculoRH*> Ordenados(Codigo codigo) {
    std::vector<const TTipoCalculoRH*> tipos;
    for (const auto& t : TiposCalculoRH())
        if (codigo(t) >= 0) tipos.push_back(&t);
    std::stable_sort(tipos.begin(), tipos.end(), [&](const auto* a, const auto* b) { return codigo(*a) < codigo(*b); });
    return tipos;
}

int CodigoCombo(const TTipoCalculoRH& t) { return t.tipoCombo; }
int CodigoCheckList(const TTipoCalculoRH& t) { return t.tipoCheckList; }

}  // namespace

void TPreencheCombosRH::SetListaTipo(TStrings& lista) {
    lista.Clear();
    for (const TTipoCalculoRH* t : Ordenados(CodigoCombo))
        lista.AddObject(t->textoCombo, std::make_shared<TInteger_VEK>(t->tipoCombo));
}

void TPreencheCombosRH::AddListaTipoCheckList(TStrings& lista) {
    for (const TTipoCalculoRH* t : Ordenados(CodigoCheckList))
        lista.AddObject(t->textoCheckList, std::make_shared<TInteger_VEK>(t->tipoCheckList));
}

int TPreencheCombosRH::GetCodigo(const TStrings& lista, int index) {
    if (index < 0 || index >= lista.Count()) return -1;
    const auto* codigo = dynamic_cast<const TInteger_VEK*>(lista.Objects(index));
    return codigo != nullptr ? static_cast<int>(codigo->GetValor()) : -1;
}

int TPreencheCombosRH::IndexOfCodigo(const TStrings& lista, int tipo) {
    for (int i = 0; i < lista.Count(); ++i)
        if (GetCodigo(lista, i) == tipo) return i;
    return -1;
}

std::string TPreencheCombosRH::GetDescTipo(const TStrings& lista, int tipo) {
    const int index = IndexOfCodigo(lista, tipo);
    return index >= 0 ? lista[index] : std::string();
}

std::string TPreencheCombosRH::GetDescTipoFolhaCheckList(int tipo) {
    for (const auto& t : TiposCalculoRH())
        if (t.tipoCheckList >= 0 && t.tipoCheckList == tipo) return t.textoCheckList;
    return {};
}

}  // namespace pm
