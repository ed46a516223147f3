/*
 * Given 202603 typed and 202601 in force, the caption reads "em vigor desde 01/2026"; a 0 on
 * either side hides the label.
 */
#include "frame/tables/FaixasEmVigor.h"

#include "platform/core/TReferencia_VEK.h"
#include "platform/ui/TLabel.h"

namespace pm {

void MostraFaixasEmVigor(TLabel& rotulo, int digitada, int emVigor) {
    const bool anterior = digitada != 0 && emVigor != 0 && emVigor < digitada;
    rotulo.SetCaption(anterior ? "em vigor desde " + TReferencia_VEK(emVigor).GetParseToStr(FmtMonthYear) : "");
    rotulo.SetVisible(anterior);
}

}  // namespace pm
