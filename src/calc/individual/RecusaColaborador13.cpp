#include "calc/individual/RecusaColaborador13.h"

#include "platform/screens/paycontrols/TfrPadraoCalc_Individual.h"
#include "platform/staff/managers/TRH_COLCONMGR.h"
#include "platform/ui/Dialogs.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"

namespace pm {

bool RecusaColaborador13(TfrPadraoCalc_Individual& tela, DbContext& db, int empresa, int colaborador, bool socioCotista) {
    auto colaboradores = TRH_COLCONMGR::CreateMgr(db, &tela, false);
    const char* recusa = nullptr;
    if (colaboradores->IsColaboradorVerdeAmarelo(empresa, colaborador))
        recusa = "Não é possível realizar este tipo de cálculo para colaboradores com categoria ^eSocial 107 e 108 "
                 "(^Contrato de trabalho ^Verde e ^Amarelo).";
    else if (socioCotista && colaboradores->IsContribuinteSocioCotista(empresa, colaborador))
        recusa = "Não é possível realizar este tipo de cálculo para contribuintes com o grupo de classe "
                 "\"12 - ^Sócio cotista\".";
    if (recusa == nullptr) return false;
    DlgWarOk(&tela, recusa);
    tela.edCODCOL->SetFocus();
    return true;
}

}  // namespace pm
