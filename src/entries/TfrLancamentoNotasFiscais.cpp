/*
 * Takes invoices with a retention on top of the shared invoice form: the constructor adds the rate
 * and amount fields and hooks the events, and FormCreate builds the managers those events use.
 * Loading a record locks or frees its fields, a new one starts from an earlier invoice's rate, and
 * leaving the value or the rate recalculates the amount. A save passes fcNotaFiscalValidateOK,
 * which also runs the online accounting, then fcNotaFiscalBeforeApplyUpdates, which completes the
 * row, and fcNotaFiscalAfterConfirmation, which counts it. EmpresaRetemINSS and the origin kind
 * decide across these steps what may be changed.
 */
#include "entries/TfrLancamentoNotasFiscais.h"

#include "entries/TConsultaNotasFiscais.h"
#include "entries/TEdit_NumeroNF.h"
#include "entries/TEdit_TomadorNF.h"
#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/paycontrols/notas/TKPXF_EMP_TNOTASFISCAISMGR.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EAbort.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TResourceCountVEK.h"
#include "platform/veklink/THostContext.h"

namespace pm {

namespace {

constexpr int kRecursoNotasFiscais = 18;
constexpr int kSistemaFolhaNotas = 2;
constexpr const char* kSoEscritaFiscal = "Esse registro só pode se lançado na Escrita Fiscal!";
constexpr const char* kAvisoReinf =
    "^Para empresas em ^Produção - ^Real, a partir da 4ª fase do ^eSocial, conforme ^Instrução ^Normativa ^RFB 1.787 de "
    "2018 e ^Instrução ^Normativa ^RFB 1.884 de 2019, as retenções de ^INSS sobre ^NF de serviços prestados deverão ser "
    "declaradas na ^EFD-^Reinf e posteriormente apuradas na ^DCTFWeb.";

}  // namespace

TfrLancamentoNotasFiscais::TfrLancamentoNotasFiscais(TComponent* owner) : TfrLancamentoPadraoNF(owner) {
    SetCaption("Lançamento de notas fiscais de produtos/serviços");
    Campo(*fcNotaFiscal, "BDPERCRETENCAONF", lbPERCRETENCAONF, "Percentual de retenção:", edPERCRETENCAONF, "edPERCRETENCAONF")
        .SetDecimais(4);
    edPERCRETENCAONF->SetDigitos(5);
    edPERCRETENCAONF->SetDecimais(4);
    Campo(*fcNotaFiscal, "BDVALDESCNF", lbVALDESCNF, "Valor do desconto:", edVALDESCNF, "edVALDESCNF");
    edVALDESCNF->SetDigitos(8);
    edVALDESCNF->SetDecimais(2);
    edCHAVE->OnEnter = Method(this, &TfrLancamentoNotasFiscais::edCHAVEEnter);
    edREFNF->OnEnter = Method(this, &TfrLancamentoNotasFiscais::edREFNFEnter);
    edREFNF->OnExit = Method(this, &TfrLancamentoNotasFiscais::edREFNFExit);
    edVALNF->OnExit = Method(this, &TfrLancamentoNotasFiscais::CalculaRetencao);
    edPERCRETENCAONF->OnExit = Method(this, &TfrLancamentoNotasFiscais::CalculaRetencao);
    fcNotaFiscal->AfterLoadFields = Method(this, &TfrLancamentoNotasFiscais::fcNotaFiscalAfterLoadFields);
    // The base form's handler is kept and run first: a plain assignment would drop it, and with it
    // the key typed as 0 that starts a new entry.
    fcNotaFiscal->AfterInsert = [this, base = fcNotaFiscal->AfterInsert](TObject* sender) {
        if (base) base(sender);
        fcNotaFiscalAfterInsert(sender);
    };
    fcNotaFiscal->OnValidateOK = Method(this, &TfrLancamentoNotasFiscais::fcNotaFiscalValidateOK);
    fcNotaFiscal->BeforeApplyUpdates = Method(this, &TfrLancamentoNotasFiscais::fcNotaFiscalBeforeApplyUpdates);
    fcNotaFiscal->AfterConfirmation = Method(this, &TfrLancamentoNotasFiscais::fcNotaFiscalAfterConfirmation);
    fcNotaFiscal->BeforeDelete = Method(this, &TfrLancamentoNotasFiscais::fcNotaFiscalBeforeDelete);
}

void TfrLancamentoNotasFiscais::FormCreate() {
    TfrLancamentoPadraoNF::FormCreate();
    DbContext& db = Servico<DbContext>();
    auto notas = TKPXF_EMP_TNOTASFISCAISMGR::CreateMgr(db, this, true);
    notas->Criar_Contabilizacao(TKPXF_EMP_TNOTASFISCAISMGR::kTransacaoRetencao);
    // Taken before the move below, which empties `notas`. The base form owns the manager from then
    // on, so this pointer is only borrowed.
    FDAONotas = notas.get();
    SetGerenciador(std::move(notas), "TfrConsultaLancamentoNotasFiscais");
    // A second manager reads the last invoice, so that its query does not displace the record
    // FDAONotas has on the screen.
    FDAOUltimaNota = Possui(TKPXF_EMP_TNOTASFISCAISMGR::CreateMgr(db, this, false));
}

// Takes back the permission edREFNFEnter gives: once the person is on the key again, the
// competence may no longer stay empty.
void TfrLancamentoNotasFiscais::edCHAVEEnter(TObject*) { edREFNF->SetAceitaVazio(false); }

void TfrLancamentoNotasFiscais::edREFNFEnter(TObject*) {
    if (!Inserindo() || !EmpresaRetemINSS()) return;
    DlgInfOk(this, kSoEscritaFiscal);
    // Set before the focus moves, since the competence is left still empty when the person is sent
    // back to the key.
    edREFNF->SetAceitaVazio(true);
    if (edCHAVE->CanFocus()) edCHAVE->SetFocus();
}

// From the DCTFWeb on, a company in production declares the retentions in the EFD-Reinf: the
// person is told once for the competence typed; the entry is still taken.
void TfrLancamentoNotasFiscais::edREFNFExit(TObject*) {
    if (edREFNF->GetExitAcima() || !edCODEMP->ValorInformado()) return;
    const int referencia = edREFNF->GetData_AnoMesBD();
    if (referencia == 0 || referencia == referenciaAvisada_) return;
    const auto faseamento =
        TConsultaNotasFiscais::FaseamentoESocial(Servico<DbContext>(), static_cast<int>(edCODEMP->ValorInteger()));
    if (!faseamento) return;
    const int inicio = faseamento->inicioDCTFWeb;
    // The notice needs a start that is set, option 1 and a competence not before the start: with a
    // start in 10/2021, 09/2021 passes silently and 10/2021 is told.
    if (inicio <= 0 || referencia < inicio || faseamento->opcao != 1) return;
    // Remembered before Abort, which ends the handler: the next exit with the same competence
    // returns at the check above instead of telling it again.
    referenciaAvisada_ = referencia;
    DlgInfOk(this, kAvisoReinf);
    Abort();
}

// The amount retained follows the value and the rate, whichever changed.
void TfrLancamentoNotasFiscais::CalculaRetencao(TObject*) {
    // A disabled amount belongs to a locked entry and stays as stored; a value or rate that does
    // not validate leaves the last amount standing.
    if (!edVALDESCNF->Enabled() || !edVALNF->ValidaValor() || !edPERCRETENCAONF->ValidaValor()) return;
    // Rounded to cents, half a cent upwards: 1,000.00 at 11 % gives 110.00, and 10.50 at 5 % gives
    // 0.525, kept as 0.53.
    edVALDESCNF->SetValor(edVALNF->GetValor().Percent(edPERCRETENCAONF->GetValor(), 2, RoundingRule::HalfUp));
}

// The cost centre is not in the list, so it stays open on a locked entry.
void TfrLancamentoNotasFiscais::HabilitaCampos(bool habilita) {
    for (TControl* campo : std::initializer_list<TControl*>{edREFNF, edNotaFiscal, edDATAEMINF, edVALNF, edPERCRETENCAONF,
                                                             edVALDESCNF})
        campo->SetEnabled(habilita);
}

void TfrLancamentoNotasFiscais::fcNotaFiscalAfterLoadFields(TObject*) {
    MostraTipo(1);
    // Either reason is enough to lock: an integration placed the entry, or the company's
    // retentions belong to the fiscal books.
    const bool travado = TTipoLancamentoNF::Integrado(TipoLancamento()) || EmpresaRetemINSS();
    HabilitaCampos(!travado);
    if (travado && edCODTPCC->CanFocus()) {
        edCODTPCC->SetFocus();
        if (edCODTPCC->ValorInteger() > 0) edCODTPCC->AtualizaDescricao();
    }
}

// A new entry starts with the rate of the company's last invoice of the workstation's competence.
void TfrLancamentoNotasFiscais::fcNotaFiscalAfterInsert(TObject*) {
    MostraTipo(1);
    // The record shown before may have left the fields locked. They open here even for a company
    // that is refused, which edREFNFEnter and the validation handle.
    HabilitaCampos(true);
    if (!edCODEMP->ValorInformado()) return;
    FDAOUltimaNota->getUltimaNotaFiscal(edCODEMP->ValorInteger(), Host().GetRefMicro());
    // With no earlier invoice, or a null or zero rate on it, the rate field is left untouched.
    if (FDAOUltimaNota->IsEmpty() || FDAOUltimaNota->FN("BDPERCRETENCAONF").IsNull()) return;
    if (const Currency taxa = FDAOUltimaNota->FN("BDPERCRETENCAONF").AsCurrency(); !taxa.IsZero())
        edPERCRETENCAONF->SetValor(taxa);
}

void TfrLancamentoNotasFiscais::fcNotaFiscalValidateOK(TObject*, bool& inconsistente) {
    // A new entry of a company whose retentions go to the fiscal books is refused however the
    // person reached the save.
    if (Inserindo() && EmpresaRetemINSS()) {
        DlgInfOk(this, kSoEscritaFiscal);
        inconsistente = true;
    }
    // The retention of a typed invoice is posted to the accounting with the save: what keeps it
    // from being posted keeps the invoice unsaved. An integration's entry keeps its own postings.
    if (inconsistente || !TTipoLancamentoNF::Digitado(TipoLancamento())) return;
    // The manager gets the values from the controls, as the row is not written yet; OnLine then
    // tries the posting with them, so this call has to come first.
    FDAONotas->SetValidacaoOnLine(edCODEMP->ValorInteger(), PlanoEmpresa(), edREFNF->GetData_AnoMesBD(),
                                  edCODTPCC->ValorInteger(), edVALDESCNF->GetValor(), edDATAEMINF->GetData(),
                                  std::string(Trim(edNotaFiscal->Text())));
    if (!FDAONotas->OnLine()) {
        DlgWarOk(this, FDAONotas->ErroContabil());
        inconsistente = true;
    }
}

// Runs once the validation has passed, so that the plan and the kind go with the same save.
void TfrLancamentoNotasFiscais::fcNotaFiscalBeforeApplyUpdates(TObject*) { GravaPlanoETipo(PlanoEmpresa()); }

void TfrLancamentoNotasFiscais::fcNotaFiscalAfterConfirmation(TObject*) {
    TResourceCountVEK::Increment(*this, kRecursoNotasFiscais, kSistemaFolhaNotas);
}

void TfrLancamentoNotasFiscais::fcNotaFiscalBeforeDelete(TObject*) { RecusaExclusaoProtegida(); }

}  // namespace pm
