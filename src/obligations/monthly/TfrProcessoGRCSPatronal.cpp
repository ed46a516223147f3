/*
 * Builds the screen that issues the employer's union contribution guide, leaving the run itself to
 * the base form. The constructor adds the union field with its search button, SetCriaDaoFactory
 * supplies the employer's guide manager, and SetFiltroImposto adds the union to the filter the
 * base form has filled.
 */
#include "obligations/monthly/TfrProcessoGRCSPatronal.h"

#include "platform/db/DbContext.h"
#include "platform/paycontrols/guias/TGuiaEmitidaGRCSPatronalMGR.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TPanel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"

namespace pm {

TfrProcessoGRCSPatronal::TfrProcessoGRCSPatronal(TComponent* owner) : TfrProcesso_GRCS_Padrao(owner) {
    SetCaption("Emissão de GRCS patronal");
    pnTipoGRCS = Add<TPanel>("pnTipoGRCS");
    lbTipoGRCS = Add<TLabel>("lbTipoGRCS");
    lbTipoGRCS->SetParent(pnTipoGRCS);
    lbTipoGRCS->SetCaption("GRCS - Guia de Recolhimento da Contribuição Sindical Urbana - GRCSU");
    lbCODSINPAT = Add<TLabel>("lbCODSINPAT");
    lbCODSINPAT->SetCaption("Sindicato:");
    edCODSINPAT = Add<TEdit_Codigo_Search_VEK>("edCODSINPAT");
    edCODSINPAT->SetPesquisa("KPXF_BASE_TSINDPAT", "BDCODSINPAT", "BDDESCSINPAT");
    edCODSINPAT->SetMaxLength(4);
    spConsSindicatoPatronal = Add<TSpeedButton>("spConsSindicatoPatronal");
    spConsSindicatoPatronal->SetHint("Consulta sindicatos patronal");
    spConsSindicatoPatronal->SetBeside(edCODSINPAT);
    spConsSindicatoPatronal->OnClick = [this](TObject*) { edCODSINPAT->AbreConsulta(); };
    AntesDoPagamento({edCODSINPAT});
    SetNameFormRel("frProcessoGRCSPatronal");
}

// FColaboradores is false here, the opposite of the employees' screen, and has to be set before
// the pointer is moved into FDaoImposto.
void TfrProcessoGRCSPatronal::SetCriaDaoFactory() {
    auto mgr = TGuiaEmitidaGRCSPatronalMGR::CreateMgr(Servico<DbContext>(), this, true);
    mgr->FColaboradores = false;
    FDaoImposto = std::move(mgr);
}

// Runs after the base form's filter so that the union is set last; an empty field gives 0.
void TfrProcessoGRCSPatronal::SetFiltroImposto() {
    TfrProcesso_GRCS_Padrao::SetFiltroImposto();
    FFiltro.sindicato = edCODSINPAT->ValorInformado() ? static_cast<int>(edCODSINPAT->ValorInteger()) : 0;
}

}  // namespace pm
