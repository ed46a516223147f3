#pragma once
#include <array>
#include <string_view>

namespace pm {

// The documents a vacation receipt run prints, in the order the receipt screens list them.
enum class TTipoReciboFerias {
    trfAvisoRecibo = 0,        // the notice and the receipt
    trfSomenteRecibo = 1,      // the receipt alone
    trfSomenteAviso = 2,       // the notice alone
    trfAvisoReciboAbono = 3,   // the notice, the receipt and the abono receipt
    trfSomenteAbono = 4,       // the abono receipt alone
};

struct TTipoReciboFeriasItem {
    TTipoReciboFerias tipo;
    std::string_view nome;   // the value's name, the templates' report item
    std::string_view texto;  // what the combo shows
};

inline constexpr std::array<TTipoReciboFeriasItem, 5> kTiposReciboFerias{{
    {TTipoReciboFerias::trfAvisoRecibo, "trfAvisoRecibo", "Aviso e recibo"},
    {TTipoReciboFerias::trfSomenteRecibo, "trfSomenteRecibo", "Somente recibo"},
    {TTipoReciboFerias::trfSomenteAviso, "trfSomenteAviso", "Somente aviso"},
    {TTipoReciboFerias::trfAvisoReciboAbono, "trfAvisoReciboAbono", "Aviso, recibo e abono"},
    {TTipoReciboFerias::trfSomenteAbono, "trfSomenteAbono", "Somente abono"},
}};

}  // namespace pm
