/*
 * Edits the data an IR table has for each competence, and opens the import of tables as an
 * alternative to typing. The loose-payroll type depends on the calculation kind, so
 * AplicaTipoAvulsa runs whenever the kind may have changed: on a change by hand, a load, an insert
 * and before the confirmation. Leaving the competence edit of a new record may offer the download;
 * accepting it cancels the record and clicks the import button, which needs a table code.
 */
#include "frame/tables/TfrCadTabIrrfDados.h"

#include <string>

#include "frame/tables/TableDownloadOffer.h"
#include "platform/ui/Dialogs.h"
#include "platform/staff/contract/TTipoCalculoRH.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/ui/IDialogService.h"

namespace pm {

TfrCadTabIrrfDados::TfrCadTabIrrfDados(TComponent* owner) : TfrDigitacao_Padrao_VEK(owner) {
    SetCaption("Cadastro de tabelas de ^IR");
    spAtuTabela = Add<TSpeedButton>("spAtuTabela", tbPadrao);
    spAtuTabela->SetCaption("Importar tabela");
    spAtuTabela->SetHint("Importar tabela de IR do site da VEK");
    spAtuTabela->OnClick = Method(this, &TfrCadTabIrrfDados::spAtuTabelaClick);

    fcDadosIr = Add<TFieldsContainerFolha>("fcDadosIr");
    Campo(*fcDadosIr, "BDCODIR", lbCODIR, "* Tabela de IR:", edCODIR, "edCODIR").SetChave().SetObrigatorio();
    edCODIR->SetMaxLength(4);
    edCODIR->SetPesquisa("KPXF_TABELAS_TIR", "BDCODIR", "BDDESCIR");
    Campo(*fcDadosIr, "BDCODDIR", lbCODDIR, "Código competência:", edCODDIR, "edCODDIR").SetNovoCodigo();
    edCODDIR->SetMaxLength(4);
    edCODDIR->AddMasterEdit(edCODIR);
    Campo(*fcDadosIr, "BDREFIR", lbREFIR, "* Competência:", edREFIR, "edREFIR").SetObrigatorio().SetCompetencia();
    edREFIR->OnExit = Method(this, &TfrCadTabIrrfDados::edREFIRExit);
    Campo(*fcDadosIr, "BDTIPOCALCFIR", lbTIPOCALCFIR, "Tipo de cálculo:", cbTIPOCALCFIR, "cbTIPOCALCFIR");
    cbTIPOCALCFIR->OnChange = Method(this, &TfrCadTabIrrfDados::cbTIPOCALCFIRChange);
    Campo(*fcDadosIr, "BDVALDEPIR", lbVALDEPIR, "Valor por dependente:", edVALDEPIR, "edVALDEPIR");
    edVALDEPIR->SetDigitos(9);
    Campo(*fcDadosIr, "BDDESCMINIR", lbDESCMINIR, "Desconto mínimo:", edDESCMINIR, "edDESCMINIR");
    edDESCMINIR->SetDigitos(6);
    Campo(*fcDadosIr, "BDCODTCA", lbCODTCA, "Código:", edCODTCA, "edCODTCA").SetTitulo("Tipo de folha avulsa");
    edCODTCA->SetMaxLength(6);
    edCODTCA->SetPesquisa("KPX_BASE_TTIPOCALCAVUL", "BDCODTCA", "BDDESCTCA");
    Campo(*fcDadosIr, "BDDESCONTOSIMPLIFICADO", lbDescontoSimplificado, "Valor desconto simplificado:", edDescontoSimplificado,
          "edDescontoSimplificado");
    edDescontoSimplificado->SetDigitos(9);
    fcDadosIr->AfterLoadFields = Method(this, &TfrCadTabIrrfDados::fcDadosIrAfterLoadFields);
    fcDadosIr->AfterInsert = Method(this, &TfrCadTabIrrfDados::fcDadosIrAfterInsert);
    fcDadosIr->BeforeConfirmation = Method(this, &TfrCadTabIrrfDados::fcDadosIrBeforeConfirmation);
    // No change event has come yet, so the loose-payroll edit gets its first state here.
    AplicaTipoAvulsa();
}

void TfrCadTabIrrfDados::FormCreate() {
    TfrDigitacao_Padrao_VEK::FormCreate();
    dados_ = Possui(TIrDadosMGR::CreateMgr(Servico<DbContext>(), this, true));
    SetFieldsContainer(*dados_, *fcDadosIr);
    fcDadosIr->SetGenerator(TIrDadosMGR::kSequence);
    fcDadosIr->SetSearchWithOwner("TfrConsultaTabIrDados", edCODDIR);
    fcDadosIr->SetSearchMaster("TfrConsultaTabIR");
}

void TfrCadTabIrrfDados::AplicaTipoAvulsa() {
    // For another kind the edit is emptied as well as disabled, so a type chosen earlier is not
    // saved with a kind it does not belong to.
    const bool avulsa = cbTIPOCALCFIR->GetTipoComboCalc() == kTipoCalculoFolhaAvulsa;
    lbCODTCA->SetEnabled(avulsa);
    edCODTCA->SetEnabled(avulsa);
    if (!avulsa) edCODTCA->SetText("");
}

void TfrCadTabIrrfDados::cbTIPOCALCFIRChange(TObject*) { AplicaTipoAvulsa(); }

void TfrCadTabIrrfDados::fcDadosIrAfterLoadFields(TObject*) {
    AplicaTipoAvulsa();
    // Runs after AplicaTipoAvulsa, which may have emptied the code, so that the description
    // matches what is left in the edit.
    edCODTCA->AtualizaDescricao();
}

void TfrCadTabIrrfDados::fcDadosIrAfterInsert(TObject*) {
    // Each insert starts a new record, which may be offered the download once again.
    ofereceuDownload_ = false;
    AplicaTipoAvulsa();
}

// A competence saved without a kind chosen serves all kinds.
void TfrCadTabIrrfDados::fcDadosIrBeforeConfirmation(TObject*) {
    // A negative index means that no kind is selected. The dependent edit is adjusted afterwards
    // because the kind may have just been set by code.
    if (cbTIPOCALCFIR->ItemIndex() < 0) cbTIPOCALCFIR->SetIndexTipo(kTipoCalculoTodos);
    AplicaTipoAvulsa();
}

// A competence typed for a record being started may come from the download instead (asked once
// per new record).
void TfrCadTabIrrfDados::edREFIRExit(TObject*) {
    // Nothing is offered for an exit flagged by GetExitAcima, an empty competence, a record that
    // already exists or a record that has had its offer.
    if (edREFIR->GetExitAcima() || edREFIR->IsEmpty() || fcDadosIr->Estado() != TEstadoRegistro::Inclusao || ofereceuDownload_)
        return;
    // Without a person to answer there is no question; the flag is still unset here, so the offer
    // is not used up.
    if (!Dialogs().Interactive()) return;
    // Set before asking, so that a refusal, or another exit from the edit while the question is
    // open, does not bring the question again.
    ofereceuDownload_ = true;
    if (!oferta_.Oferece(*this, *edREFIR)) return;
    // The half-typed record is dropped before the import opens, since the competence is to come
    // from the download. The table code is still checked by the click handler.
    fcDadosIr->Cancela();
    edCODDIR->SetFocus();
    spAtuTabela->Click();
}

void TfrCadTabIrrfDados::spAtuTabelaClick(TObject*) {
    if (!edCODIR->ValorInformado()) {
        DlgInfOk(this, "Informe o código da tabela de IR que receberá os dados!");
        if (edCODIR->CanFocus()) edCODIR->SetFocus();
        return;
    }
    // The competence is asked of the same oferta_ that made the offer, because on that path the
    // record has already been cancelled by the time this runs.
    AbreImportacaoTabelas(this, TTabelaImportacao::Ir, std::to_string(edCODIR->ValorInteger()),
                          oferta_.Competencia(*edREFIR));
}

}  // namespace pm
