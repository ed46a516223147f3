/*
 * Narrows the GPS guide screen to service providers' invoices by adding an invoice number and a
 * participant to the filter the base screen calculates with. The base drives the run; this class
 * supplies the fields, the guide manager and the two extra filter values.
 */
#include "platform/screens/paycontrols/TfrProcessoGPSContratanteFolhaEF.h"

#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/paycontrols/guias/TGPSContratanteEmitidosMGR.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"

namespace pm {

TfrProcessoGPSContratanteFolhaEF::TfrProcessoGPSContratanteFolhaEF(TComponent* owner) : TfrProcesso_GPS_Padrao_Folha(owner) {
    SetCaption("Guia da previdência social - GPS de participantes/contratantes");
    lbNotaFiscal = Add<TLabel>("lbNotaFiscal");
    lbNotaFiscal->SetCaption("Nota fiscal:");
    edNotaFiscal = Add<TEdit>("edNotaFiscal");
    edNotaFiscal->SetMaxLength(15);
    lbCODTER = Add<TLabel>("lbCODTER");
    lbCODTER->SetCaption("Participante/Contratante:");
    edCODTER = Add<TEdit_Codigo_Search_VEK>("edCODTER");
    edCODTER->SetMaxLength(9);
    edCODTER->SetPesquisa("TTERCEIROS", "BDCODTER", "BDNOMTER");
    // Both fields come before the payment date in tab order because leaving that date starts the
    // calculation, which must already see them.
    AntesDoPagamento({edNotaFiscal, edCODTER});
    SetNameFormRel("frProcessoGPS");
}

void TfrProcessoGPSContratanteFolhaEF::FormCreate() {
    TfrProcesso_GPS_Padrao_Folha::FormCreate();
    FCabecalho.FImprimir = false;
    FRodape.FImprimir = false;
}

void TfrProcessoGPSContratanteFolhaEF::SetCriaDaoFactory() {
    FDaoImposto = TGPSContratanteEmitidosMGR::CreateMGR(Servico<DbContext>(), this, true);
}

void TfrProcessoGPSContratanteFolhaEF::SetFiltroImposto() {
    // The base resets the whole filter, so the two values are set after it.
    TfrProcesso_GPS_Padrao_Folha::SetFiltroImposto();
    const std::string nota(Trim(edNotaFiscal->Text()));
    // A typed "0" counts as no invoice, the same as an empty field.
    FFiltro.notaFiscal = nota == "0" ? std::string() : nota;
    FFiltro.terceiros.clear();
    if (edCODTER->ValorInformado()) FFiltro.terceiros = {edCODTER->ValorInteger()};
}

}  // namespace pm
