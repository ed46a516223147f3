#include "obligations/monthly/TfrProcessoGPSContratante.h"

#include "platform/paycontrols/guias/TGPSContratanteEmitidosMGR.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"

namespace pm {

TfrProcessoGPSContratante::TfrProcessoGPSContratante(TComponent* owner) : TfrProcessoGPSContratanteFolhaEF(owner) {
    lbTipoNF = Add<TLabel>("lbTipoNF");
    lbTipoNF->SetCaption("Tipo:");
    cbTipoNF = Add<TComboBox>("cbTipoNF");
    cbTipoNF->SetStyle(TComboBoxStyle::csDropDownList);
    cbTipoNF->OnChange = Method(this, &TfrProcessoGPSContratante::cbTipoNFChange);
    lbCODTPCC = Add<TLabel>("lbCODTPCC");
    lbCODTPCC->SetCaption("Centro de custo:");
    edCODTPCC = Add<TEdit_Codigo_Search_VEK>("edCODTPCC");
    edCODTPCC->SetMaxLength(10);
    edCODTPCC->SetPesquisa("CENTROS_TPCC", "BDCODTPCC", "BDNOMCTA");
    edCODTPCC->SetEnabled(false);
    pnCODTPCC = Add<TPanel>("pnCODTPCC");
    spCODTPCC = Add<TSpeedButton>("spCODTPCC");
    spCODTPCC->SetHint("Consulta centros de custo");
    spCODTPCC->OnClick = [this](TObject*) { edCODTPCC->AbreConsulta(); };
    AntesDoPagamento({cbTipoNF, edNotaFiscal, edCODTER, edCODTPCC});
}

void TfrProcessoGPSContratante::FormShow() {
    TfrProcessoGPSContratanteFolhaEF::FormShow();
    cbTipoNF->Items().Clear();
    for (const std::string& t : TGPSContratanteEmitidosMGR::TextosTipoNF()) cbTipoNF->Items().Add(t);
    cbTipoNF->SetItemIndex(0);
    cbTipoNFChange(cbTipoNF);
}

void TfrProcessoGPSContratante::cbTipoNFChange(TObject*) {
    const bool participante = cbTipoNF->ItemIndex() == static_cast<int>(TTipoNFGPSContratante::Participante);
    const bool centro = cbTipoNF->ItemIndex() == static_cast<int>(TTipoNFGPSContratante::CentroCusto);
    lbCODTER->SetEnabled(participante);
    edCODTER->SetEnabled(participante);
    lbCODTPCC->SetEnabled(centro);
    edCODTPCC->SetEnabled(centro);
    spCODTPCC->SetEnabled(centro);
}

void TfrProcessoGPSContratante::SetFiltroImposto() {
    TfrProcessoGPSContratanteFolhaEF::SetFiltroImposto();
    FFiltro.tipoNFContratante = std::max(0, cbTipoNF->ItemIndex());
    if (!edCODTER->Enabled()) FFiltro.terceiros.clear();
    FFiltro.centrosCusto.clear();
    const std::string centro = edCODTPCC->Valor();
    if (edCODTPCC->Enabled() && !centro.empty() && centro.find_first_not_of('0') != std::string::npos)
        FFiltro.centrosCusto = {std::stoll(centro)};
}

}  // namespace pm
