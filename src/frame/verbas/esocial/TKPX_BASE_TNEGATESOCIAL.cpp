#include "frame/verbas/esocial/TKPX_BASE_TNEGATESOCIAL.h"

namespace pm {

void TKPX_BASE_TNEGATESOCIAL::SetCODVER(int codigo) {
    codVer_ = codigo;
    FN("BDCODVER").SetAsInteger(codigo);
}

void TKPX_BASE_TNEGATESOCIAL::SetCODVERNEG(int codigo) {
    codVerNeg_ = codigo;
    FN("BDCODVERNEG").SetAsInteger(codigo);
}

int TKPX_BASE_TNEGATESOCIAL::GetCODVER() {
    codVer_ = FN("BDCODVER").AsInteger();
    return codVer_;
}

int TKPX_BASE_TNEGATESOCIAL::GetCODVERNEG() {
    codVerNeg_ = FN("BDCODVERNEG").AsInteger();
    return codVerNeg_;
}

}  // namespace pm
