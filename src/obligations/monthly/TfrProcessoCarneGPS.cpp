/*
 * Turns the GPS screen into one that issues guides by employee, keeping the base screen's flow.
 * The constructor adds the employee search and hides the base fields it does not use, while two
 * overrides supply the guide source and add the chosen employees to the filter.
 */
#include "obligations/monthly/TfrProcessoCarneGPS.h"

#include "platform/db/DbContext.h"
#include "platform/paycontrols/guias/TCarneGPSEmitidosFolhaMGR.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPanel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"

namespace pm {

TfrProcessoCarneGPS::TfrProcessoCarneGPS(TComponent* owner) : TfrProcessoGPS(owner) {
    SetCaption("Guia da previdência social - ^Carnê GPS");
    lbCODCOLCON = Add<TLabel>("lbCODCOLCON");
    lbCODCOLCON->SetCaption("Colaborador:");
    edCODCOLCON = Add<TEdit_Codigo_Search_VEK>("edCODCOLCON");
    edCODCOLCON->SetPesquisa("VW_KPX_EMP_TCOLCON_CAD", "BDCODCOL", "BDNOMCOL");
    // Ties the employee search to the company field of the base screen.
    edCODCOLCON->SetMasterEdit(edCODEMP);
    edCODCOLCON->SetMultiSelecao(true);
    edCODCOLCON->SetMaxLength(6);
    edMaskPis = Add<TEdit>("edMaskPis");
    edMaskPis->SetEnabled(false);
    for (TControl* c : std::initializer_list<TControl*>{lbCODTPCC, edCODTPCC, pnCentroCusto, edIdentificador}) c->SetVisible(false);
    AntesDoPagamento({edCODCOLCON});
    SetNameFormRel("frProcessoGPS");
}

void TfrProcessoCarneGPS::SetCriaDaoFactory() {
    FDaoImposto = TCarneGPSEmitidosFolhaMGR::CreateMGR(Servico<DbContext>(), this, true);
}

void TfrProcessoCarneGPS::SetFiltroImposto() {
    // The base fills the shared FFiltro first; the employees are added after it, so its work
    // cannot overwrite them.
    TfrProcessoGPS::SetFiltroImposto();
    FFiltro.colaboradores = edCODCOLCON->SelecaoCadastrada();
}

}  // namespace pm
