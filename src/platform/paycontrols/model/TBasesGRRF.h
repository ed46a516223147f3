#pragma once
#include <string>

#include "platform/core/Currency.h"

namespace pm {

struct TBasesResc;

// The GRRF panels of the bases tab: what the rescission FGTS guide deposits and the fine it
// collects. The 10 % social contribution on the fine ended with December 2019.
class TBasesGRRF {
public:
    static constexpr int kFimMulta10 = 202001;

    Currency base;
    Currency valor;

    static TBasesGRRF Calcula(const TBasesResc& resc, int referencia);
    std::string BaseTexto() const { return base.ToString(2); }
    std::string ValorTexto() const { return valor.ToString(2); }
};

}  // namespace pm
