#pragma once
#include <optional>
#include <string>

#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"

namespace pm {

// The number of copies of a printout: a whole number from 1 to 999, 1 to start with; anything
// else is refused on leaving the field and by Vias.
class TNumeroVias_Padrao_VEK : public TEdit_Numerico_Padrao_VEK {
public:
    static constexpr int kMaximo = 999;
    static constexpr const char* kRecusa = "O número de vias deve ser um número inteiro de 1 a 999.";

    explicit TNumeroVias_Padrao_VEK(TComponent* owner);

    // The copies typed; nothing when they are out of 1 to 999.
    std::optional<int> Vias() const;

protected:
    std::string Recusa() const override;
};

}  // namespace pm
