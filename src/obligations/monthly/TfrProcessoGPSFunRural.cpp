#include "obligations/monthly/TfrProcessoGPSFunRural.h"

#include "platform/db/DbContext.h"
#include "platform/paycontrols/guias/TGPSFunRuralEmitidosMGR.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataset.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"

namespace pm {

TfrProcessoGPSFunRural::TfrProcessoGPSFunRural(TComponent* owner) : TfrProcesso_GPS_Padrao_Folha(owner) {
    SetCaption("Guia de previdência social - GPS FunRural");
    lbCHAVE = Add<TLabel>("lbCHAVE");
    lbCHAVE->SetCaption("Nota fiscal:");
    edCHAVE = Add<TEdit>("edCHAVE");
    edCHAVE->SetMaxLength(15);
    edCHAVE->OnChange = Method(this, &TfrProcessoGPSFunRural::edCHAVEChange);
    edCHAVE->OnExit = Method(this, &TfrProcessoGPSFunRural::edCHAVEExit);
    lbEmissao = Add<TLabel>("lbEmissao");
    lbEmissao->SetCaption("Emissão:");
    cbEmissao = Add<TComboBox>("cbEmissao");
    cbEmissao->SetStyle(TComboBoxStyle::csDropDownList);
    cbEmissao->SetEnabled(false);
    lbEmissao->SetEnabled(false);
    IncGPSFunRural = Add<TInconsistencias_VEK>("IncGPSFunRural");
    AntesDoPagamento({edCHAVE, cbEmissao});
    SetNameFormRel("frProcessoGPS");
}

void TfrProcessoGPSFunRural::SetCriaDaoFactory() { FDaoImposto = TGPSFunRuralEmitidosMGR::CreateMGR(Servico<DbContext>(), this, true); }

void TfrProcessoGPSFunRural::FormCreate() {
    TfrProcesso_GPS_Padrao_Folha::FormCreate();
    FCabecalho.FImprimir = false;
    FRodape.FImprimir = false;
}

void TfrProcessoGPSFunRural::FormShow() {
    TfrProcesso_GPS_Padrao_Folha::FormShow();
    cbEmissao->Items().Clear();
    for (const std::string& t : TGPSFunRuralEmitidosMGR::TextosEmissao()) cbEmissao->Items().Add(t);
    cbEmissao->SetItemIndex(0);
    EstadoEmissao(false);
}

// The emission kind is offered for every invoice and for one alike: one invoice is either a purchase
// or a sale, and the kind then only confirms it.
void TfrProcessoGPSFunRural::EstadoEmissao(bool) {
    lbEmissao->SetEnabled(true);
    cbEmissao->SetEnabled(true);
}

void TfrProcessoGPSFunRural::edCHAVEChange(TObject*) { EstadoEmissao(!edCHAVE->Text().empty() && edCHAVE->Text() != "0"); }

void TfrProcessoGPSFunRural::edCHAVEExit(TObject* sender) {
    if (edCHAVE->GetExitAcima()) return;
    if (edCHAVE->Text().find_first_not_of("0123456789") != std::string::npos) {
        AvisaGuia("O número da nota fiscal deve ter apenas dígitos!");
        if (!FProcessoRoboSemDlg && edCHAVE->CanFocus()) edCHAVE->SetFocus();
        return;
    }
    edCHAVEChange(sender);
    if (cbEmissao->Enabled() && cbEmissao->CanFocus()) cbEmissao->SetFocus();
}

void TfrProcessoGPSFunRural::SetFiltroImposto() {
    TfrProcesso_GPS_Padrao_Folha::SetFiltroImposto();
    FFiltro.notaFiscal = edCHAVE->Text() == "0" ? std::string() : edCHAVE->Text();
    FFiltro.emissao = std::max(0, cbEmissao->ItemIndex());
}

void TfrProcessoGPSFunRural::pExecuteProcessoNovo() {
    TfrProcesso_GPS_Padrao_Folha::pExecuteProcessoNovo();
    IncGPSFunRural->Clear();
    for (const std::string& texto : DaoImposto().Inconsistencias()) IncGPSFunRural->Add_Atencao(texto);
}

std::string TfrProcessoGPSFunRural::TipoNotaQTZ(int quota) {
    const std::string tipo = quota == 1 ? "Compra" : quota == 2 ? "Venda" : "Todas";
    return std::string(10 - tipo.size(), '_') + tipo;
}

void TfrProcessoGPSFunRural::MontaRelatorio(report::Report& r) {
    TfrProcesso_GPS_Padrao_Folha::MontaRelatorio(r);
    // The kind of invoice of the guide printed: purchases or sales, from the guide kept.
    std::vector<int> quotas;
    for (const TGuiaEmitida& g : Guias())
        if (!g.abaixoMinimo) quotas.push_back(g.quota);
    const std::string tipo = TipoNotaQTZ(quotas.size() == 1 ? quotas[0] : 0);
    r.AddFunction("TipoNotaQTZ", "function TipoNotaQTZ:String", "Vek Report", "Retorna o tipo de nota do relatório.",
                  [tipo](const std::vector<DbValue>&) { return DbValue(tipo); });
}

}  // namespace pm
