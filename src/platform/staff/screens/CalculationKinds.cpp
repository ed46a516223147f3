#include "platform/staff/screens/CalculationKinds.h"

#include <algorithm>
#include <array>
#include <memory>

#include "platform/ui/TStrings.h"
#include "platform/vekcontrols/ObjectList.h"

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

int CodigoDoItem(const TStrings& items, int index) {
    if (index < 0 || index >= items.Count()) return -1;
    const auto* codigo = dynamic_cast<const TInteger_VEK*>(items.Objects(index));
    return codigo != nullptr ? static_cast<int>(codigo->GetValor()) : -1;
}

int IndiceDoCodigo(const TStrings& items, int tipo) {
    for (int i = 0; i < items.Count(); ++i)
        if (CodigoDoItem(items, i) == tipo) return i;
    return -1;
}

}  // namespace

// --- TComboBox_TipoCalculos_RH ---

TComboBox_TipoCalculos_RH::TComboBox_TipoCalculos_RH(TComponent* owner) : TComboBox(owner) {
    SetStyle(TComboBoxStyle::csDropDownList);
    TPreencheCombosRH::SetListaTipo(Items());
}

int TComboBox_TipoCalculos_RH::GetTipoComboCalc() const { return CodigoDoItem(Items(), ItemIndex()); }

void TComboBox_TipoCalculos_RH::SetIndexTipo(int tipo) { SetItemIndex(IndiceDoCodigo(Items(), tipo)); }

// --- TCheckListBox_TipoCalculo_RH ---

TCheckListBox_TipoCalculo_RH::TCheckListBox_TipoCalculo_RH(TComponent* owner) : TCheckListBox(owner) {
    SetColumns(2);
    for (const TTipoCalculoRH* t : Ordenados(CodigoCheckList))
        Items().AddObject(t->textoCheckList, std::make_shared<TInteger_VEK>(t->tipoCheckList));
}

int TCheckListBox_TipoCalculo_RH::GetTipo(int index) const { return CodigoDoItem(Items(), index); }

int TCheckListBox_TipoCalculo_RH::IndexOfTipo(int tipo) const { return IndiceDoCodigo(Items(), tipo); }

std::vector<int> TCheckListBox_TipoCalculo_RH::GetTiposMarcados() const {
    std::vector<int> tipos;
    for (int i = 0; i < Items().Count(); ++i)
        if (Checked(i)) tipos.push_back(GetTipo(i));
    return tipos;
}

void TCheckListBox_TipoCalculo_RH::SetTiposMarcados(const std::vector<int>& tipos) {
    CheckAll(false);
    for (int tipo : tipos)
        if (const int index = IndexOfTipo(tipo); index >= 0) SetChecked(index, true);
}

// --- TPreencheCombosRH ---

void TPreencheCombosRH::SetListaTipo(TStrings& lista) {
    lista.Clear();
    for (const TTipoCalculoRH* t : Ordenados(CodigoCombo))
        lista.AddObject(t->textoCombo, std::make_shared<TInteger_VEK>(t->tipoCombo));
}

std::string TPreencheCombosRH::GetDescTipo(const TStrings& lista, int tipo) {
    const int index = IndiceDoCodigo(lista, tipo);
    return index >= 0 ? lista[index] : std::string();
}

std::string TPreencheCombosRH::GetDescTipoFolhaCheckList(int tipo) {
    for (const auto& t : TiposCalculoRH())
        if (t.tipoCheckList >= 0 && t.tipoCheckList == tipo) return t.textoCheckList;
    return {};
}

}  // namespace pm
