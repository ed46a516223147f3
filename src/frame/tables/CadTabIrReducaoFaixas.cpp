/*
 * Edits the bands of the income tax reduction: an income limit, a reducer and an index, keyed by
 * table, reduction code and order. As on the other bands screen, faixas_ serves the record being
 * edited while grade_ fills the grid for the pair of codes chosen. Entering the order or the limit
 * edit refreshes that grid. The index is a plain text edit, so this file checks its format itself
 * when the person leaves it.
 */
#include "frame/tables/CadTabIrReducaoFaixas.h"

#include <optional>

#include "platform/core/Errors.h"
#include "platform/vekcontrols/LogEvent.h"
#include "platform/core/Texts.h"
#include "platform/ui/Dialogs.h"
#include "platform/veklink/HostContext.h"

namespace pm {

namespace {

// Creates a numeric edit with two decimals. The index does not use it, because it needs up to six.
TEdit_Numerico_Padrao_VEK* Valor(TForm& form, const char* nome, int digitos) {
    auto* edit = form.Add<TEdit_Numerico_Padrao_VEK>(nome);
    edit->SetDigitos(digitos);
    edit->SetDecimais(2);
    return edit;
}

// An index of up to two integer digits and six decimals ("0,133145"), not negative.
bool IndiceValido(std::string_view texto) {
    try {
        // Text that cannot be converted is expected to throw here, and the catch turns that into
        // an invalid index.
        const DbDecimal d = DbValue(std::string(Trim(texto))).AsDecimal();
        // A negative scale counts decimal places, so -6 is the last one accepted and a seventh
        // decimal is refused.
        if (d.raw < 0 || d.scale < -6) return false;
        int64_t inteiro = d.raw;
        // Drops the decimals to leave the integer part: raw 133145 at scale -6 is divided six
        // times and gives 0, which is valid; raw 125 at scale -1 gives 12. A positive scale is
        // undone by multiplying, so raw 1 at scale 2 gives 100 and is refused.
        for (int s = d.scale; s < 0; ++s) inteiro /= 10;
        for (int s = d.scale; s > 0; --s) inteiro *= 10;
        return inteiro < 100;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

TfrCadTabIrReducaoFaixas::TfrCadTabIrReducaoFaixas(TComponent* owner) : TfrCadFaixasIr_Padrao(owner) {
    SetCaption("Cadastro de faixas de ^IR (^Redução)");
    lbCODIR = Add<TLabel>("lbCODIR");
    lbCODIR->SetCaption("* Tabela de IR:");
    edCODIR = Add<TEdit_Codigo_Search_VEK>("edCODIR");
    edCODIR->SetMaxLength(4);
    edCODIR->SetPesquisa("KPXF_TABELAS_TIR", "BDCODIR", "BDDESCIR");
    lbCODIRRED = Add<TLabel>("lbCODIRRED");
    lbCODIRRED->SetCaption("* Código competência:");
    // This edit and the order edit are payroll search edits, while the table is a plain one. The
    // bands consult tells the two master codes apart by that difference in type, so changing a
    // type here would make it lose a code.
    edCODIRRED = Add<TEdit_Codigo_Search_Folha>("edCODIRRED");
    edCODIRRED->SetMaxLength(6);
    edCODIRRED->SetPesquisa("KPXF_TABELAS_TIRREDUCAO", "BDCODIRRED", "BDREFIR");
    edCODIRRED->AddMasterEdit(edCODIR);
    lbCODFAIXA = Add<TLabel>("lbCODFAIXA");
    lbCODFAIXA->SetCaption("* Ordem:");
    edCODFAIXA = Add<TEdit_Codigo_Search_Folha>("edCODFAIXA");
    edCODFAIXA->SetMaxLength(4);
    edCODFAIXA->AddMasterEdit(edCODIR);
    edCODFAIXA->AddMasterEdit(edCODIRRED);
    edCODFAIXA->OnEnter = [this](TObject*) { AtualizaGrid(); };
    lbVALORATE = Add<TLabel>("lbVALORATE");
    lbVALORATE->SetCaption("Limite de renda (até):");
    edVALORATE = Valor(*this, "edVALORATE", 8);
    edVALORATE->OnEnter = [this](TObject*) { AtualizaGrid(); };
    lbLIMITEDED = Add<TLabel>("lbLIMITEDED");
    lbLIMITEDED->SetCaption("Redutor:");
    edLIMITEDED = Valor(*this, "edLIMITEDED", 6);
    lbINDICE = Add<TLabel>("lbINDICE");
    lbINDICE->SetCaption("Indice:");
    edINDICE = Add<TEdit>("edINDICE");
    // Nine characters fit the longest valid index: two integer digits, the separator and six
    // decimals, as in "99,999999".
    edINDICE->SetMaxLength(9);
    edINDICE->OnExit = Method(this, &TfrCadTabIrReducaoFaixas::edINDICEExit);

    fcFaixasIR = Add<TFieldsContainerFolha>("fcFaixasIR");
    fcFaixasIR->Add("BDCODIR", edCODIR, lbCODIR).SetChave().SetVisivel(false);
    fcFaixasIR->Add("BDCODIRRED", edCODIRRED, lbCODIRRED).SetChave().SetVisivel(false);
    fcFaixasIR->Add("BDCODFAIXA", edCODFAIXA, lbCODFAIXA).SetChave();
    fcFaixasIR->Add("BDVALORATE", edVALORATE, lbVALORATE);
    fcFaixasIR->Add("BDLIMITEDED", edLIMITEDED, lbLIMITEDED);
    fcFaixasIR->Add("BDINDICE", edINDICE, lbINDICE);
    fcFaixasIR->SetGrid(grGridCad);
    // The index column is named to the base because it does not follow the two decimals of the
    // other amounts.
    SetColunasIndice({"BDINDICE"});
    LogEvent->SetTabela(TKPXF_TABELAS_TIRREDFAIXASMGR::kTable);
}

TDAOFactory* TfrCadTabIrReducaoFaixas::SetDAOFactory() {
    grade_ = TKPXF_TABELAS_TIRREDFAIXASMGR::CreateMgr(*Host().Db(), this, false);
    return grade_.get();
}

void TfrCadTabIrReducaoFaixas::FormCreate() {
    DbContext* db = Host().Db();
    // Must precede the base FormCreate, as SetDAOFactory uses the host's database unchecked.
    if (db == nullptr) throw Error("O cadastro de faixas de redução do IR precisa do banco de dados do host");
    TfrCadFaixasIr_Padrao::FormCreate();
    faixas_ = TKPXF_TABELAS_TIRREDFAIXASMGR::CreateMgr(*db, this, true);
    SetFieldsContainer(*faixas_, *fcFaixasIR);
    fcFaixasIR->SetSearchWithOwner("TfrConsultaTabIrReducaoFaixas", edCODFAIXA);
    fcFaixasIR->SetSearchWithOwner("TfrConsultaTabIRReducao", edCODIRRED);
    fcFaixasIR->SetSearchMaster("TfrConsultaTabIR");
}

void TfrCadTabIrReducaoFaixas::FormDestroy() {
    TfrCadFaixasIr_Padrao::FormDestroy();
    faixas_.reset();
    grade_.reset();
}

void TfrCadTabIrReducaoFaixas::SetGridConsulta() {
    // Does nothing until SetDAOFactory has created the grid's manager.
    if (grade_ != nullptr) grade_->SelectFaixasIr(edCODIR->ValorInteger(), edCODIRRED->ValorInteger());
}

void TfrCadTabIrReducaoFaixas::edINDICEExit(TObject*) {
    // An empty index is accepted, as the field is optional. Leaving the edit with GetExitAcima set
    // is not checked either.
    if (edINDICE->GetExitAcima() || edINDICE->IsEmpty() || IndiceValido(edINDICE->Text())) return;
    // The edit is marked before the message appears, and the focus returns to it afterwards so
    // that the index can be corrected at once.
    edINDICE->SetInconsistente(true);
    DlgWarOk(this, "Valor inválido!");
    edINDICE->SetFocus();
}

}  // namespace pm
