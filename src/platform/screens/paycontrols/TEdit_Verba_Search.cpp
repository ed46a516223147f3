/*
 * Sets up the verba search once, at construction: register table, code and description columns,
 * consult and code length.
 */
#include "platform/screens/paycontrols/TEdit_Verba_Search.h"

namespace pm {

TEdit_Verba_Search::TEdit_Verba_Search(TComponent* owner) : TEdit_Codigo_Search_VEK(owner) {
    SetPesquisa("KPX_BASE_TVERBAS", "BDCODVER", "BDDESCVER");
    SetConsulta(kConsulta);
    SetMaxLength(6);
}

}  // namespace pm
