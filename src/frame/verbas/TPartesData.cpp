/*
 * Packs the three part edits into one number, so that dates with missing parts compare as plain
 * integers.
 */
#include "frame/verbas/TPartesData.h"

#include "platform/ui/TEdit_Codigo_Padrao.h"

namespace pm {

int TPartesData::Limite(bool fim) const {
    const int a = ano->ValorInteger(), m = mes->ValorInteger(), d = dia->ValorInteger();
    if (!fim) return a * 10000 + m * 100 + d;
    // An end without a year is open, whatever day or month was typed: it lies above every date.
    if (a == 0) return 99999999;
    // 0/05/2026 gives 20260500 as a start and 20260531 as an end. Day 31 serves every month, since
    // the result is a bound to compare with and not a calendar date.
    return a * 10000 + (m == 0 ? 12 : m) * 100 + (d == 0 ? 31 : d);
}

}  // namespace pm
