/*
 * Registers the data of an income tax table for each competence: value per dependant, minimum
 * discount, simplified discount and the calculation kind they serve. The container drives the
 * flow, calling back after a load, after an insertion starts and before a confirmation, and each
 * of these brings the extra payroll code in line with the kind through AplicaTipoAvulsa. A new
 * record may also be abandoned in favour of an import: edREFIRExit makes the offer once, and an
 * acceptance follows the same path as the import button.
 */
#include "frame/tables/CadTabIrrfDados.h"

#include <string>

#include "frame/tables/TableDownloadOffer.h"
#include "platform/core/Errors.h"
#include "platform/ui/Dialogs.h"
#include "platform/veklink/HostContext.h"

namespace pm {

namespace {

// Creates a numeric edit with two decimals, the format shared by the three amounts of this screen.
TEdit_Numerico_Padrao_VEK* Valor(TForm& form, const char* nome, int digitos) {
    auto* edit = form.Add<TEdit_Numerico_Padrao_VEK>(nome);
    edit->SetDigitos(digitos);
    edit->SetDecimais(2);
    return edit;
}

}  // namespace

TfrCadTabIrrfDados::TfrCadTabIrrfDados(TComponent* owner) : TfrDigitacao_Padrao_VEK(owner) {
    SetCaption("Cadastro de tabelas de ^IR");
    spAtuTabela = Add<TSpeedButton>("spAtuTabela", tbPadrao);
    spAtuTabela->SetHint("Importar tabela de IR do site da VEK");
    spAtuTabela->OnClick = Method(this, &TfrCadTabIrrfDados::spAtuTabelaClick);

    lbCODIR = Add<TLabel>("lbCODIR");
    lbCODIR->SetCaption("* Tabela de IR:");
    edCODIR = Add<TEdit_Codigo_Search_VEK>("edCODIR");
    edCODIR->SetMaxLength(4);
    edCODIR->SetPesquisa("KPXF_TABELAS_TIR", "BDCODIR", "BDDESCIR");
    lbCODDIR = Add<TLabel>("lbCODDIR");
    lbCODDIR->SetCaption("Código competência:");
    edCODDIR = Add<TEdit_Codigo_Search_VEK>("edCODDIR");
    edCODDIR->SetMaxLength(4);
    // The competence code is searched within the chosen table, so edCODIR has to be filled first.
    edCODDIR->AddMasterEdit(edCODIR);
    lbREFIR = Add<TLabel>("lbREFIR");
    lbREFIR->SetCaption("* Competência:");
    edREFIR = Add<TEdit_Competencia_VEK>("edREFIR");
    edREFIR->OnExit = Method(this, &TfrCadTabIrrfDados::edREFIRExit);
    lbTIPOCALCFIR = Add<TLabel>("lbTIPOCALCFIR");
    lbTIPOCALCFIR->SetCaption("Tipo de cálculo:");
    cbTIPOCALCFIR = Add<TComboBox_TipoCalculos_RH>("cbTIPOCALCFIR");
    cbTIPOCALCFIR->OnChange = Method(this, &TfrCadTabIrrfDados::cbTIPOCALCFIRChange);
    lbVALDEPIR = Add<TLabel>("lbVALDEPIR");
    lbVALDEPIR->SetCaption("Valor por dependente:");
    edVALDEPIR = Valor(*this, "edVALDEPIR", 9);
    lbDESCMINIR = Add<TLabel>("lbDESCMINIR");
    lbDESCMINIR->SetCaption("Desconto mínimo:");
    edDESCMINIR = Valor(*this, "edDESCMINIR", 6);
    lbCODTCA = Add<TLabel>("lbCODTCA");
    lbCODTCA->SetCaption("Código:");
    edCODTCA = Add<TEdit_Codigo_Search_VEK>("edCODTCA");
    edCODTCA->SetMaxLength(6);
    edCODTCA->SetPesquisa("KPX_BASE_TTIPOCALCAVUL", "BDCODTCA", "BDDESCTCA");
    lbDescontoSimplificado = Add<TLabel>("lbDescontoSimplificado");
    lbDescontoSimplificado->SetCaption("Valor desconto simplificado:");
    edDescontoSimplificado = Valor(*this, "edDescontoSimplificado", 9);

    fcDadosIr = Add<TFieldsContainerFolha>("fcDadosIr");
    fcDadosIr->Add("BDCODIR", edCODIR, lbCODIR).SetChave().SetObrigatorio();
    // The person does not have to supply this code: it is marked as a new code here, and
    // FormCreate gives the container the sequence to draw it from.
    fcDadosIr->Add("BDCODDIR", edCODDIR, lbCODDIR).SetNovoCodigo();
    fcDadosIr->Add("BDREFIR", edREFIR, lbREFIR).SetObrigatorio().SetCompetencia();
    fcDadosIr->Add("BDTIPOCALCFIR", cbTIPOCALCFIR, lbTIPOCALCFIR);
    fcDadosIr->Add("BDVALDEPIR", edVALDEPIR, lbVALDEPIR);
    fcDadosIr->Add("BDDESCMINIR", edDESCMINIR, lbDESCMINIR);
    // The label says just "Código:", which would be unclear away from the screen's layout, so the
    // field gets a fuller title.
    fcDadosIr->Add("BDCODTCA", edCODTCA, lbCODTCA).SetTitulo("Tipo de folha avulsa");
    fcDadosIr->Add("BDDESCONTOSIMPLIFICADO", edDescontoSimplificado, lbDescontoSimplificado);
    fcDadosIr->AfterLoadFields = Method(this, &TfrCadTabIrrfDados::fcDadosIrAfterLoadFields);
    fcDadosIr->AfterInsert = Method(this, &TfrCadTabIrrfDados::fcDadosIrAfterInsert);
    fcDadosIr->BeforeConfirmation = Method(this, &TfrCadTabIrrfDados::fcDadosIrBeforeConfirmation);
    // No event has run yet, so the extra payroll code is put in its starting state by hand.
    AplicaTipoAvulsa();
}

void TfrCadTabIrrfDados::FormCreate() {
    TfrDigitacao_Padrao_VEK::FormCreate();
    DbContext* db = Host().Db();
    if (db == nullptr) throw Error("O cadastro de tabelas de IR precisa do banco de dados do host");
    dados_ = TIrDadosMGR::CreateMgr(*db, this, true);
    SetFieldsContainer(*dados_, *fcDadosIr);
    fcDadosIr->SetGenerator(TIrDadosMGR::kSequence);
    // The consult opened from the competence code has that edit as its owner and reads the table
    // code from the edit's master.
    fcDadosIr->SetSearchWithOwner("TfrConsultaTabIrDados", edCODDIR);
    fcDadosIr->SetSearchMaster("TfrConsultaTabIR");
}

void TfrCadTabIrrfDados::FormDestroy() {
    TfrDigitacao_Padrao_VEK::FormDestroy();
    // The container was connected to this manager by reference, so it is released after the base
    // teardown.
    dados_.reset();
}

void TfrCadTabIrrfDados::AplicaTipoAvulsa() {
    // The extra payroll code has meaning for this one kind. For the others it is disabled and also
    // emptied, since a disabled edit would otherwise keep its old code and the container would
    // still save it.
    const bool avulsa = cbTIPOCALCFIR->GetTipoComboCalc() == kTipoCalculoFolhaAvulsa;
    lbCODTCA->SetEnabled(avulsa);
    edCODTCA->SetEnabled(avulsa);
    if (!avulsa) edCODTCA->SetText("");
}

void TfrCadTabIrrfDados::cbTIPOCALCFIRChange(TObject*) { AplicaTipoAvulsa(); }

void TfrCadTabIrrfDados::fcDadosIrAfterLoadFields(TObject*) {
    // The loaded kind decides whether the code stays. The description is refreshed afterwards, so
    // it matches the code that was kept or the edit that was cleared.
    AplicaTipoAvulsa();
    edCODTCA->AtualizaDescricao();
}

void TfrCadTabIrrfDados::fcDadosIrAfterInsert(TObject*) {
    // Each insertion earns one new offer to import, so the mark of the previous record is dropped
    // here.
    ofereceuDownload_ = false;
    AplicaTipoAvulsa();
}

// A competence saved without a kind chosen serves all kinds.
void TfrCadTabIrrfDados::fcDadosIrBeforeConfirmation(TObject*) {
    // A negative index means that nothing is selected in the combo.
    if (cbTIPOCALCFIR->ItemIndex() < 0) cbTIPOCALCFIR->SetIndexTipo(kTipoCalculoTodos);
    // Applied once more after the kind is settled, so what is saved cannot pair an extra payroll
    // code with another kind.
    AplicaTipoAvulsa();
}

// A competence typed for a record being started may come from the download instead (asked once
// per new record).
void TfrCadTabIrrfDados::edREFIRExit(TObject*) {
    // The offer is made when a filled competence is left during an insertion. Alterations are
    // excluded because accepting the offer cancels the record in progress.
    if (edREFIR->GetExitAcima() || edREFIR->IsEmpty() || fcDadosIr->Estado() != TEstadoRegistro::Inclusao || ofereceuDownload_)
        return;
    // With nobody to answer, the question is skipped and the mark is left unset, so the offer is
    // not used up.
    if (!Dialogs().Interactive()) return;
    // Set before asking, so neither a refusal nor another exit caused by the dialog itself brings
    // the question back.
    ofereceuDownload_ = true;
    if (!OfereceBuscaTabelas(*this)) return;
    // The started record is cancelled before the import opens, so the same competence is not left
    // half typed on the screen while the import brings it in.
    fcDadosIr->Cancela();
    edCODDIR->SetFocus();
    spAtuTabela->Click();
}

void TfrCadTabIrrfDados::spAtuTabelaClick(TObject*) {
    // Imported data is stored under a table, so its code must be known first. Without one the
    // person is taken back to the edit and no import opens.
    if (!edCODIR->ValorInformado()) {
        DlgInfOk(this, "Informe o código da tabela de IR que receberá os dados!");
        if (edCODIR->CanFocus()) edCODIR->SetFocus();
        return;
    }
    AbreImportacaoTabelas(this, TTabelaImportacao::Ir, std::to_string(edCODIR->ValorInteger()));
}

}  // namespace pm
