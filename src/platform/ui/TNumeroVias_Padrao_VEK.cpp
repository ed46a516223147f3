#include "platform/ui/TNumeroVias_Padrao_VEK.h"

namespace pm {

TNumeroVias_Padrao_VEK::TNumeroVias_Padrao_VEK(TComponent* owner) : TEdit_Numerico_Padrao_VEK(owner) {
    SetDecimais(0);
    SetDigitos(3);
    SetAceitaVazio(false);
    SetText("1");
}

std::optional<int> TNumeroVias_Padrao_VEK::Vias() const {
    const std::optional<Currency> valor = Parse();
    if (IsEmpty() || !valor || valor->Raw() % 10000 != 0) return std::nullopt;
    const int64_t vias = valor->IntegerPart();
    if (vias < 1 || vias > kMaximo) return std::nullopt;
    return static_cast<int>(vias);
}

// One message for every refusal: the general example of a number (1.234) is no number of copies.
std::string TNumeroVias_Padrao_VEK::Recusa() const { return Vias() ? std::string() : kRecusa; }

}  // namespace pm
