/*
 * Enters invoices of cooperatives and works out an amount from the invoice's value and a
 * percentage. A change to either field runs CalculaLiquido, so the order of typing does not
 * matter, and the save adds the company's plan.
 */
#include "entries/TfrLancamentoNFCoop.h"

#include "entries/TEdit_TomadorNF.h"
#include "platform/db/DbContext.h"
#include "platform/paycontrols/notas/TLancamentoNFCoopMGR.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"
#include "platform/ui/TLabel.h"

namespace pm {

TfrLancamentoNFCoop::TfrLancamentoNFCoop(TComponent* owner) : TfrLancamentoPadraoNF(owner) {
    SetCaption("Lançamento de notas fiscais de cooperativas para a GPS");
    lbVALNF->SetCaption("* Valor da nota:");
    fcNotaFiscal->Campo("BDVALNF")->SetObrigatorio();
    Campo(*fcNotaFiscal, "BDPERCRETNF", lbPERCRETNF, "Perc. de retenção:", edPERCRETNF, "edPERCRETNF");
    edPERCRETNF->SetDigitos(3);
    edPERCRETNF->SetDecimais(2);
    Campo(*fcNotaFiscal, "BDVALLIQNF", lbVALLIQNF, "Valor líquido:", edVALLIQNF, "edVALLIQNF");
    edVALLIQNF->SetDigitos(8);
    edVALLIQNF->SetDecimais(2);
    edPERCRETNF->OnChange = Method(this, &TfrLancamentoNFCoop::CalculaLiquido);
    edVALNF->OnChange = Method(this, &TfrLancamentoNFCoop::CalculaLiquido);
    fcNotaFiscal->BeforeApplyUpdates = Method(this, &TfrLancamentoNFCoop::fcNotaFiscalBeforeApplyUpdates);
}

void TfrLancamentoNFCoop::FormCreate() {
    TfrLancamentoPadraoNF::FormCreate();
    SetGerenciador(TLancamentoNFCoopMGR::CreateMgr(Servico<DbContext>(), this, true), "TfrConsultaLancamentoNFCoop");
}

// A record being loaded brings its stored amount; the person's changes recompute it.
void TfrLancamentoNFCoop::CalculaLiquido(TObject*) {
    // Text that is not yet a valid number leaves the last amount in place.
    if (fcNotaFiscal->Carregando() || !edVALNF->ValidaValor() || !edPERCRETNF->ValidaValor()) return;
    // This is the percentage itself, not the value less the percentage: 1500.00 at 15.00 gives
    // 225.00. Halves round up at two places, so 33.30 at 15.00, which is 4.995, gives 5.00.
    edVALLIQNF->SetValor(edVALNF->GetValor().Percent(edPERCRETNF->GetValor(), 2, RoundingRule::HalfUp));
}

void TfrLancamentoNFCoop::fcNotaFiscalBeforeApplyUpdates(TObject*) { GravaPlanoETipo(PlanoEmpresa(), false); }

}  // namespace pm
