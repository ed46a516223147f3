#include "frame/verbas/esocial/TConfigRubricaeSocialDomesticaMGR.h"

#include "platform/core/Texts.h"

namespace pm {

bool TConfigRubricaeSocialDomesticaMGR::Padrao() const {
    if (IsEmpty()) return false;
    const DbValue& padrao = FN("BDPADRAO").Value();
    return !padrao.IsNull() && ToUpper(Trim(padrao.AsString())) == "TRUE";
}

}  // namespace pm
