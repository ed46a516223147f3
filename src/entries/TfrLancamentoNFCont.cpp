/*
 * Enters invoices that belong either to a participant (type 0) or to a cost centre of the company
 * (type 1). The type combo drives the screen: AplicaTipo enables and requires one of the two
 * groups, and Duplicada and the save write or compare zeros for the other. Leaving either code
 * field checks for a duplicate, and validation checks again before saving. While the record is
 * saved, a task for the participants' GPS joins its commands, and the resource count rises after
 * confirmation. Companies that withhold INSS are refused new entries here, both on entering the
 * competence and at validation.
 */
#include "entries/TfrLancamentoNFCont.h"

#include "entries/TEdit_NumeroNF.h"
#include "entries/TEdit_TomadorNF.h"
#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/paycontrols/guias/TGPSContratanteEmitidosMGR.h"
#include "platform/paycontrols/notas/TLancamentoNFContMGR.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EAbort.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TResourceCountVEK.h"
#include "platform/vekcontrols/TTarefaUtil.h"

namespace pm {

namespace {

constexpr int kRecursoNFCont = 20;
constexpr int kSistemaFolha = 2;

}  // namespace

TfrLancamentoNFCont::TfrLancamentoNFCont(TComponent* owner) : TfrLancamentoPadraoNF(owner) {
    SetCaption("Lançamento de notas fiscais participantes/contratantes");
    lbREFNF->SetCaption("* Competência:");
    lbNotaFiscal->SetCaption("* Nota fiscal:");
    lbDATAEMINF->SetCaption("* Data emissão:");
    lbVALNF->SetCaption("* Valor da nota:");
    fcNotaFiscal->Campo("BDREFNF")->SetObrigatorio();
    Campo(*fcNotaFiscal, "BDTIPONF", lbTipoNF, "Tipo:", cbTipoNF, "cbTipoNF");
    for (const std::string& tipo : TGPSContratanteEmitidosMGR::TextosTipoNF()) cbTipoNF->Items().Add(tipo);
    // Tipo() reads the position in the list, so the order of the texts matters: the second one
    // must be the cost-centre type.
    cbTipoNF->SetItemIndex(0);
    Campo(*fcNotaFiscal, "BDCODTER", lbCODTER, "* Participantes/Contratantes:", edCODTER, "edCODTER");
    edCODTER->SetPesquisa("TTERCEIROS", "BDCODTER", "BDNOMTER");
    edCODTER->SetMaxLength(9);
    edCODTPCC->SetAceitaVazio(false);
    edCODTPCC->SetAceitaZero(false);
    edCHAVE->OnEnter = Method(this, &TfrLancamentoNFCont::edCHAVEEnter);
    edREFNF->OnEnter = Method(this, &TfrLancamentoNFCont::edREFNFEnter);
    cbTipoNF->OnChange = Method(this, &TfrLancamentoNFCont::cbTipoNFChange);
    edCODTER->OnExit = Method(this, &TfrLancamentoNFCont::edCODTERExit);
    edCODTPCC->OnExit = Method(this, &TfrLancamentoNFCont::edCODTPCCExit);
    fcNotaFiscal->AfterLoadFields = Method(this, &TfrLancamentoNFCont::fcNotaFiscalAfterLoadFields);
    // The handler already set by the base form is captured and called first; assigning without it
    // would drop the base's work on a new record. The type is applied afterwards, without
    // clearing.
    fcNotaFiscal->AfterInsert = [this, base = fcNotaFiscal->AfterInsert](TObject* sender) {
        if (base) base(sender);
        MostraTipo(1);
        AplicaTipo(false);
    };
    fcNotaFiscal->OnValidateOK = Method(this, &TfrLancamentoNFCont::fcNotaFiscalValidateOK);
    fcNotaFiscal->BeforeApplyUpdates = Method(this, &TfrLancamentoNFCont::fcNotaFiscalBeforeApplyUpdates);
    fcNotaFiscal->AfterConfirmation = Method(this, &TfrLancamentoNFCont::fcNotaFiscalAfterConfirmation);
    fcNotaFiscal->OnLogGravacao = Method(this, &TfrLancamentoNFCont::fcNotaFiscalLogGravacao);
    fcNotaFiscal->BeforeDelete = Method(this, &TfrLancamentoNFCont::fcNotaFiscalBeforeDelete);
    AplicaTipo(false);
}

void TfrLancamentoNFCont::FormCreate() {
    TfrLancamentoPadraoNF::FormCreate();
    SetGerenciador(TLancamentoNFContMGR::CreateMgr(Servico<DbContext>(), this, true), "TfrConsultaLancamentoNFCont");
}

// Any position other than 1, including -1 for no selection, counts as the participant type.
int TfrLancamentoNFCont::Tipo() const { return cbTipoNF->ItemIndex() == 1 ? 1 : 0; }

// With limpa true, the code of the group being switched off is erased too, so that it is not left
// behind in the record. Callers that set up a new or loaded record pass false to keep the values.
void TfrLancamentoNFCont::AplicaTipo(bool limpa) {
    const bool centro = Tipo() == 1;
    lbCODTPCC->SetEnabled(centro);
    edCODTPCC->SetEnabled(centro);
    lbCODTER->SetEnabled(!centro);
    edCODTER->SetEnabled(!centro);
    fcNotaFiscal->Campo("BDCODTPCC")->SetObrigatorio(centro);
    fcNotaFiscal->Campo("BDCODTER")->SetObrigatorio(!centro);
    if (!limpa) return;
    if (centro) {
        edCODTER->SetText("");
        edCODTER->SetDescricao({});
    } else {
        edCODTPCC->SetText("");
        edCODTPCC->SetDescricao({});
    }
}

void TfrLancamentoNFCont::cbTipoNFChange(TObject*) {
    // Loading a record also changes the combo; clearing at that moment would erase codes that have
    // just been read.
    if (!fcNotaFiscal->Carregando()) AplicaTipo(true);
}

// Restores the rule that edREFNFEnter relaxes, so the competence is required again once the focus
// is back on the key.
void TfrLancamentoNFCont::edCHAVEEnter(TObject*) { edREFNF->SetAceitaVazio(false); }

void TfrLancamentoNFCont::edREFNFEnter(TObject*) {
    if (!Inserindo() || !EmpresaRetemINSS()) return;
    DlgInfOk(this, "Esse registro só pode se lançado na Escrita Fiscal!");
    // An empty competence has to be accepted for a moment, or the field could hold the focus and
    // block the move to the key.
    edREFNF->SetAceitaVazio(true);
    if (edCHAVE->CanFocus()) edCHAVE->SetFocus();
}

void TfrLancamentoNFCont::edCODTERExit(TObject*) {
    if (edCODTER->GetExitAcima()) return;
    if (Tipo() == 0 && Trim(edCODTER->Text()).empty()) {
        DlgWarOk(this, "Terceiro inválido!");
        // Abort raises EAbort, so the duplicate check below is not reached.
        Abort();
    }
    if (Duplicada()) Abort();
}

void TfrLancamentoNFCont::edCODTPCCExit(TObject*) {
    if (edCODTPCC->GetExitAcima()) return;
    if (Duplicada()) Abort();
}

bool TfrLancamentoNFCont::Duplicada() {
    // Without a company or an invoice number there is nothing to compare yet, so this counts as
    // not duplicated.
    if (!edCODEMP->ValorInformado() || Trim(edNotaFiscal->Text()).empty()) return false;
    const int chave = edCHAVE->ValorInteger();
    const int tipo = Tipo();
    auto& dao = static_cast<TLancamentoNFContMGR&>(*FLancamentoPadraoNFDAO);
    // The codes of the type not in use go as 0. Participant 57 searches with type 0 and 57, 0, 0;
    // cost centre 12 of plan 3 searches with type 1 and 0, 3, 12. The record's own key goes along.
    // The cast above is unchecked and relies on FormCreate having supplied a TLancamentoNFContMGR.
    if (!dao.ExisteUnique(edCODEMP->ValorInteger(), edREFNF->GetData_AnoMesBD(), std::string(Trim(edNotaFiscal->Text())), tipo,
                          tipo == 0 ? edCODTER->ValorInteger() : 0, tipo == 1 ? PlanoEmpresa() : 0,
                          tipo == 1 ? edCODTPCC->ValorInteger() : 0, chave))
        return false;
    DlgWarOk(this, "A nota fiscal informada já existe para esta empresa!");
    if (edREFNF->CanFocus()) edREFNF->SetFocus();
    return true;
}

void TfrLancamentoNFCont::fcNotaFiscalAfterLoadFields(TObject*) {
    // The type is applied without clearing, so both loaded codes stay as they were stored.
    MostraTipo(1);
    AplicaTipo(false);
    if ((TTipoLancamentoNF::Integrado(TipoLancamento()) || EmpresaRetemINSS()) && edCHAVE->CanFocus()) edCHAVE->SetFocus();
}

void TfrLancamentoNFCont::fcNotaFiscalValidateOK(TObject*, bool& inconsistente) {
    if (Inserindo() && EmpresaRetemINSS()) {
        DlgInfOk(this, "Esse registro só pode se lançado na Escrita Fiscal!");
        inconsistente = true;
        return;
    }
    struct Exigido {
        bool falta;
        const char* mensagem;
        TWinControl* campo;
    };
    // The order is the order of the warnings: the loop stops at the first one missing, so an empty
    // number together with a zero value reports the number alone. ValidaValor comes before
    // GetValor, so an invalid text is not read as an amount.
    const Exigido exigidos[] = {
        {Trim(edNotaFiscal->Text()).empty(), "Número da nota fiscal não informado!", edNotaFiscal},
        {edDATAEMINF->IsEmpty(), "Data de emissão não informada!", edDATAEMINF},
        {!edVALNF->ValidaValor() || edVALNF->GetValor().IsZero(), "Valor da nota fiscal não informado!", edVALNF},
    };
    for (const Exigido& e : exigidos) {
        if (!e.falta) continue;
        DlgWarOk(this, e.mensagem);
        if (e.campo->CanFocus()) e.campo->SetFocus();
        inconsistente = true;
        return;
    }
    // Duplicada shows its own warning and moves the focus, so its result is all that is needed
    // here.
    inconsistente = Duplicada();
}

void TfrLancamentoNFCont::fcNotaFiscalBeforeApplyUpdates(TObject*) {
    // The plan goes with the cost centre; a participant's invoice stores 0, the same value
    // Duplicada searches with.
    GravaPlanoETipo(Tipo() == 1 ? DbValue(PlanoEmpresa()) : DbValue(0));
}

void TfrLancamentoNFCont::fcNotaFiscalAfterConfirmation(TObject*) {
    TResourceCountVEK::Increment(*this, kRecursoNFCont, kSistemaFolha);
}

// The GPS of participants of the competence is asked for again in the save's own transaction:
// never a saved invoice the GPS does not hear of.
void TfrLancamentoNFCont::fcNotaFiscalLogGravacao(TObject*, std::vector<SqlCommand>& comandos) {
    comandos.push_back(TTarefaUtil::ComandoGPSParticipante(edCODEMP->ValorInteger(), edREFNF->GetData()));
}

void TfrLancamentoNFCont::fcNotaFiscalBeforeDelete(TObject*) { RecusaExclusaoProtegida(); }

}  // namespace pm
