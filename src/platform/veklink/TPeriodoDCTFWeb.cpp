/*
 * Turns a period option into months and counts them back from a YYYYMM reference.
 */
#include "platform/veklink/TPeriodoDCTFWeb.h"

#include <string>

#include "platform/core/Error.h"

namespace pm {

int MesesPeriodoDCTFWeb(int ordinal) {
    if (ordinal < 0 || ordinal > 12) throw Error("período da DCTFWeb inválido: " + std::to_string(ordinal));
    if (ordinal <= 6) return ordinal;
    if (ordinal == 7) return 9;
    return 12 * (ordinal - 7);
}

int InicioPeriodoDCTFWeb(int referencia, int ordinal) {
    const int meses = MesesPeriodoDCTFWeb(ordinal);
    if (meses == 0) return referencia;
    // Both ends count: 202403 with ordinal 3 gives 24290 - 3 + 1 = 24288, hence 202401.
    const int indice = (referencia / 100) * 12 + (referencia % 100 - 1) - meses + 1;
    return (indice / 12) * 100 + indice % 12 + 1;
}

}  // namespace pm
