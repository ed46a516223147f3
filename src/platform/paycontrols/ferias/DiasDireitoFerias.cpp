#include "platform/paycontrols/ferias/DiasDireitoFerias.h"

#include <array>

namespace pm {

int DiasDireitoPorFaltas(int faltas) {
    struct Faixa {
        int ateFaltas;
        int dias;
    };
    static constexpr std::array<Faixa, 4> kFaixas{{{5, 30}, {14, 24}, {23, 18}, {32, 12}}};
    for (const Faixa& f : kFaixas)
        if (faltas <= f.ateFaltas) return f.dias;
    return 0;
}

}  // namespace pm
