#pragma once
#include <span>

namespace pm {

// One calculation kind of the HR platform and its two codes: the payroll-kind combo's (the suite's
// calculation-type numbering, 0 = all kinds, 8 = loose payroll; stored in BDTIPOCALCFIR of the IR
// data) and the calculation checklist's (0 to 16; stored in BDTIPOCALC of the IR reduction
// kinds). A kind that one of them does not offer has -1 there.
struct TTipoCalculoRH {
    int tipoCombo;
    const char* textoCombo;
    int tipoCheckList;
    const char* textoCheckList;
};

// Every kind, the combo's in their code order, then the checklist's own.
std::span<const TTipoCalculoRH> TiposCalculoRH();

inline constexpr int kTipoCalculoTodos = 0;
inline constexpr int kTipoCalculoFolhaAvulsa = 8;
inline constexpr int kTipoCheckListFolhaNormal = 0;
inline constexpr int kTipoCheckListFerias = 3;
inline constexpr int kTipoCheckListFolhaAvulsa = 6;
inline constexpr int kTipoCheckList13Salario = 5;

}  // namespace pm
