/*
 * Edits the bands of an income tax table for one competence, keyed by table, competence code and
 * order. Three managers divide the work: faixas_ serves the record on screen, grade_ fills the
 * grid with the bands of the chosen pair, and dados_ reads the value per dependant and finds the
 * competence that suits a calculation. Entering the order or the base edit refreshes the grid from
 * the codes typed before it. SetListaObj lets a caller open the screen already positioned; it
 * needs FormCreate to have run, because it uses dados_.
 */
#include "frame/tables/CadTabIrFaixas.h"

#include <charconv>
#include <string>

#include "platform/core/Errors.h"
#include "platform/vekcontrols/LogEvent.h"
#include "platform/core/Referencia.h"
#include "platform/core/Texts.h"
#include "platform/veklink/HostContext.h"

namespace pm {

namespace {

// Creates a numeric edit owned by the form, with two decimals; digitos is the one thing that
// varies between the amounts and the rate.
TEdit_Numerico_Padrao_VEK* Valor(TForm& form, const char* nome, int digitos) {
    auto* edit = form.Add<TEdit_Numerico_Padrao_VEK>(nome);
    edit->SetDigitos(digitos);
    edit->SetDecimais(2);
    return edit;
}

// The number a text holds, 0 when it holds none.
int Numero(std::string_view texto) {
    texto = Trim(texto);
    int valor = 0;
    const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
    // The whole text must be a number, not just its start: " 12 " gives 12 after the trim, while
    // "12a" stops before the end and gives 0. Empty text and a value too large for int also give
    // 0, so callers cannot tell these from a typed zero.
    return erro == std::errc() && fim == texto.data() + texto.size() ? valor : 0;
}

}  // namespace

TfrCadTabIrFaixas::TfrCadTabIrFaixas(TComponent* owner) : TfrCadFaixasIr_Padrao(owner) {
    SetCaption("Cadastro de faixas de ^IR");
    lbCODIR = Add<TLabel>("lbCODIR");
    lbCODIR->SetCaption("* Tabela de IR:");
    edCODIR = Add<TEdit_Codigo_Search_VEK>("edCODIR");
    edCODIR->SetMaxLength(4);
    edCODIR->SetPesquisa("KPXF_TABELAS_TIR", "BDCODIR", "BDDESCIR");
    edCODIR->OnEnter = Method(this, &TfrCadTabIrFaixas::edCODIREnter);
    lbCODDIR = Add<TLabel>("lbCODDIR");
    lbCODDIR->SetCaption("* Código competência:");
    edCODDIR = Add<TEdit_Codigo_Search_VEK>("edCODDIR");
    edCODDIR->SetMaxLength(4);
    edCODDIR->SetPesquisa("KPXF_TABELAS_TIRDADOS", "BDCODDIR", "BDREFIR");
    // Competence codes are looked up within the table typed in edCODIR. The order edit below
    // depends on both codes, in the same sequence as the record's key.
    edCODDIR->AddMasterEdit(edCODIR);
    edCODDIR->OnEnter = Method(this, &TfrCadTabIrFaixas::edCODDIREnter);
    lbOrdemIR = Add<TLabel>("lbOrdemIR");
    lbOrdemIR->SetCaption("* Ordem:");
    edOrdemIR = Add<TEdit_Codigo_Search_VEK>("edOrdemIR");
    edOrdemIR->SetMaxLength(4);
    edOrdemIR->AddMasterEdit(edCODIR);
    edOrdemIR->AddMasterEdit(edCODDIR);
    edOrdemIR->OnEnter = Method(this, &TfrCadTabIrFaixas::edOrdemIREnter);
    lbFAIXAIR = Add<TLabel>("lbFAIXAIR");
    lbFAIXAIR->SetCaption("Base (a partir de):");
    edFAIXAIR = Valor(*this, "edFAIXAIR", 8);
    edFAIXAIR->OnEnter = Method(this, &TfrCadTabIrFaixas::edFAIXAIREnter);
    lbALIQIR = Add<TLabel>("lbALIQIR");
    lbALIQIR->SetCaption("Alíquota:");
    edALIQIR = Valor(*this, "edALIQIR", 4);
    lbPARCDEDIR = Add<TLabel>("lbPARCDEDIR");
    lbPARCDEDIR->SetCaption("Parcela a deduzir:");
    edPARCDEDIR = Valor(*this, "edPARCDEDIR", 7);
    lbValDep = Add<TLabel>("lbValDep");
    lbValDep->SetCaption("Valor por dependente:");
    edValDep = Valor(*this, "edValDep", 9);
    // Shown for reference and not editable: the value belongs to the competence record, so this
    // edit is not bound to a column in fcFaixasIR and is filled by edOrdemIREnter.
    edValDep->SetEnabled(false);

    fcFaixasIR = Add<TFieldsContainerFolha>("fcFaixasIR");
    // Table and competence are part of the key but hidden as grid columns, since each row listed
    // belongs to the pair already chosen in the edits.
    fcFaixasIR->Add("BDCODIR", edCODIR, lbCODIR).SetChave().SetVisivel(false);
    fcFaixasIR->Add("BDCODDIR", edCODDIR, lbCODDIR).SetChave().SetVisivel(false);
    fcFaixasIR->Add("BDORDEMIR", edOrdemIR, lbOrdemIR).SetChave();
    fcFaixasIR->AddColuna("BDREFIR", "Competência").SetCompetencia();
    fcFaixasIR->Add("BDFAIXAIR", edFAIXAIR, lbFAIXAIR);
    fcFaixasIR->Add("BDALIQIR", edALIQIR, lbALIQIR);
    fcFaixasIR->Add("BDPARCDEDIR", edPARCDEDIR, lbPARCDEDIR);
    fcFaixasIR->SetGrid(grGridCad);
    LogEvent->SetTabela(TIrFaixasMGR::kTable);
}

TDAOFactory* TfrCadTabIrFaixas::SetDAOFactory() {
    // The grid has a manager of its own, apart from faixas_, so moving through the listed bands
    // does not disturb the record being edited.
    grade_ = TIrFaixasMGR::CreateMgr(*Host().Db(), this, false);
    return grade_.get();
}

void TfrCadTabIrFaixas::FormCreate() {
    DbContext* db = Host().Db();
    // Tested before the base FormCreate because SetDAOFactory dereferences the host's database
    // without a test of its own.
    if (db == nullptr) throw Error("O cadastro de faixas de IR precisa do banco de dados do host");
    TfrCadFaixasIr_Padrao::FormCreate();
    faixas_ = TIrFaixasMGR::CreateMgr(*db, this, true);
    SetFieldsContainer(*faixas_, *fcFaixasIR);
    // The edit given here becomes the owner of the consult, which reads that edit's masters to
    // limit what it lists.
    fcFaixasIR->SetSearchWithOwner("TfrConsultaTabIrFaixas", edOrdemIR);
    fcFaixasIR->SetSearchWithOwner("TfrConsultaTabIrDados", edCODDIR);
    fcFaixasIR->SetSearchMaster("TfrConsultaTabIR");
    dados_ = TIrDadosMGR::CreateMgr(*db, this, false);
}

void TfrCadTabIrFaixas::FormDestroy() {
    TfrCadFaixasIr_Padrao::FormDestroy();
    // The managers go after the base teardown, since the container still refers to faixas_ until
    // then.
    faixas_.reset();
    grade_.reset();
    dados_.reset();
}

void TfrCadTabIrFaixas::SetGridConsulta() {
    // The grid may be asked for before SetDAOFactory has created its manager; there is nothing to
    // select then.
    if (grade_ != nullptr) grade_->SelectFaixasIR(edCODIR->ValorInteger(), edCODDIR->ValorInteger());
}

// The value per dependant is true for one table and competence only. Going back to either code
// clears it, so an old value is not shown beside a new choice; entering the order edit reads it
// again.
void TfrCadTabIrFaixas::edCODIREnter(TObject*) { edValDep->SetText(""); }

void TfrCadTabIrFaixas::edCODDIREnter(TObject*) { edValDep->SetText(""); }

void TfrCadTabIrFaixas::edOrdemIREnter(TObject*) {
    AtualizaGrid();
    // By the time the order is entered both codes have been typed, so the pair can be looked up; a
    // pair with no record leaves the value blank rather than zero.
    if (dados_->Select_CadFaixas(edCODIR->ValorInteger(), edCODDIR->ValorInteger()))
        edValDep->SetValor(dados_->GetVALDEPIR());
    else
        edValDep->SetText("");
}

void TfrCadTabIrFaixas::edFAIXAIREnter(TObject*) { AtualizaGrid(); }

void TfrCadTabIrFaixas::SetListaObj(const TListaObj& lista) {
    TfrCadFaixasIr_Padrao::SetListaObj(lista);
    // The caller's list must hold four items in this order: a control with the table code, a
    // control with the competence, a string with the calculation kind and an edit with the
    // calculation table. Shorter lists get the base behaviour alone.
    if (lista.Count() <= 3) return;
    const auto* tabela = lista.As<TControl>(0);
    const int codigo = tabela != nullptr ? Numero(tabela->Text()) : 0;
    // Numero gives 0 for text that is no number, so this also stops on a blank or unreadable table
    // code.
    if (codigo <= 0) return;
    edCODIR->Vale(codigo);
    edCODIR->AtualizaDescricao();
    if (edCODIR->CanFocus()) edCODIR->SetFocus();
    const auto* competencia = lista.As<TControl>(1);
    const auto* tipo = lista.As<TString_Padrao_VEK>(2);
    const auto* tabelaCalculo = lista.As<TEdit_Codigo_Padrao>(3);
    // A wrong type in the list comes back as null. The table code set above stays, and the
    // competence is left for the person to choose.
    if (competencia == nullptr || tipo == nullptr || tabelaCalculo == nullptr) return;
    // Text that cannot be read as a competence becomes a default TReferencia_VEK, and the search
    // below still runs with it.
    const int referencia = TReferencia_VEK::TryParse(competencia->Text()).value_or(TReferencia_VEK()).GetAnoMesDB();
    if (!dados_->Select_Calculo_Individual(tabelaCalculo->ValorInteger(), 0, referencia, Numero(tipo->GetValor()))) return;
    edCODDIR->Vale(dados_->GetCODDIR());
    edCODDIR->AtualizaDescricao();
    // Through the competence to the order, as a person would go: the bands load.
    if (edOrdemIR->CanFocus()) edOrdemIR->SetFocus();
    // Called directly so that the grid and the value per dependant load even when the edit cannot
    // take the focus. Running after an OnEnter does no harm, as the handler just reads again.
    edOrdemIREnter(edOrdemIR);
}

}  // namespace pm
