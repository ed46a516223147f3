/*
 * Fills string lists with the HR calculation kinds and the vacation-third roles, attaching to each
 * item its numeric code as a TInteger_VEK, and reads codes and texts back from such lists. An item
 * is known by its attached code and not by its position, so the list lookups go through GetCodigo,
 * which answers -1 when there is no code to read.
 */
#include "platform/screens/staff/TPreencheCombosRH.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <vector>

#include "platform/staff/contract/TTipoCalculoRH.h"
#include "platform/core/Texts.h"
#include "platform/ui/TStrings.h"
#include "platform/vekcontrols/TInteger_VEK.h"

namespace pm {

namespace {

// The kinds a list offers, in the order of its codes.
template <class Codigo>
std::vector<const TTipoCalculoRH*> Ordenados(Codigo codigo) {
    // A negative code keeps a kind out of the list. The pointers refer to the elements of the
    // table itself, which must outlive the result.
    std::vector<const TTipoCalculoRH*> tipos;
    for (const auto& t : TiposCalculoRH())
        if (codigo(t) >= 0) tipos.push_back(&t);
    // Stable, so kinds that share a code stay in table order.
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

void TPreencheCombosRH::SetListaTipo(TStrings& lista, TTipo_1_3_Ferias) {
    lista.Clear();
    for (size_t i = 0; i < kTextosTipo_1_3_Ferias.size(); ++i)
        lista.AddObject(kTextosTipo_1_3_Ferias[i], std::make_shared<TInteger_VEK>(static_cast<int64_t>(i)));
}

std::string TPreencheCombosRH::GetDescTipo_1_3_Ferias(std::string_view ordinal) {
    const std::string_view texto = Trim(ordinal);
    size_t valor = 0;
    const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
    // The whole trimmed text must be an ordinal in range: "1x", "-1" and an empty text all end as
    // 0.
    if (erro != std::errc() || fim != texto.data() + texto.size() || valor >= kTextosTipo_1_3_Ferias.size()) valor = 0;
    return kTextosTipo_1_3_Ferias[valor];
}

void TPreencheCombosRH::AddListaTipoCheckList(TStrings& lista) {
    for (const TTipoCalculoRH* t : Ordenados(CodigoCheckList))
        lista.AddObject(t->textoCheckList, std::make_shared<TInteger_VEK>(t->tipoCheckList));
}

int TPreencheCombosRH::GetCodigo(const TStrings& lista, int index) {
    if (index < 0 || index >= lista.Count()) return -1;
    // An item with no object and one with an object of another type both give null here.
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
    // Reads the table directly and needs no filled list; the sign test keeps a negative tipo from
    // matching a kind left out of the checklist.
    for (const auto& t : TiposCalculoRH())
        if (t.tipoCheckList >= 0 && t.tipoCheckList == tipo) return t.textoCheckList;
    return {};
}

}  // namespace pm
