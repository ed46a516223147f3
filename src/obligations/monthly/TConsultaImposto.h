#pragma once
#include <cstdint>
#include <optional>

namespace pm {

class DbContext;

// What a guide's screen reads of a tax of the register (TIMPOSTO), in a read transaction of its own.
class TConsultaImposto {
public:
    // The tax's fixed due day (0: none) and the document it is paid with (0: none).
    struct Vencimento {
        int dia = 0;
        int documento = 0;
    };
    // None when the tax is not stored.
    static std::optional<Vencimento> DoImposto(DbContext& db, int64_t imposto);
};

}  // namespace pm
