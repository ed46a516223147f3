#pragma once
#include <filesystem>
#include <optional>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"

namespace pm {

// What a guide of FGTS Digital (its PDF) says: the due date and the amount to pay.
class ILeitorGuiaFGTS {
public:
    struct TDadosGuia {
        TDateTime_VEK vencimento;  // empty when the guide does not show it
        std::optional<Currency> valor;
    };
    virtual ~ILeitorGuiaFGTS() = default;
    virtual TDadosGuia pGetDtValidVlrFGTS(const std::filesystem::path& guia, bool mensal) const = 0;
};

}  // namespace pm
