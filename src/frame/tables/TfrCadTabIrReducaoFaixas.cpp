/*
 * Edits the bands of one IR reduction, keyed by table, reduction code and order. The constructor
 * binds the edits and the grid, SetDAOFactory supplies the manager that lists the bands, and
 * FormCreate attaches a second one that stores the band being edited. The index is typed as plain
 * text, so its range is checked here when the person leaves the edit.
 */
#include "frame/tables/TfrCadTabIrReducaoFaixas.h"

#include <optional>

#include "platform/vekcontrols/TLogEvent.h"
#include "platform/core/Texts.h"
#include "platform/ui/Dialogs.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"

namespace pm {

namespace {

// An index of up to two integer digits and six decimals ("0,133145"), not negative.
bool IndiceValido(std::string_view texto) {
    // A text that cannot be read as a decimal throws, and the catch turns that into an invalid
    // index.
    try {
        const DbDecimal d = DbValue(std::string(Trim(texto))).AsDecimal();
        if (d.raw < 0 || d.scale < -6) return false;
        // Scales raw down or up to its integer part: raw 133145 with scale -6 is cut to 0 and
        // accepted, raw 995 with scale -1 gives 99 and is accepted, and raw 100 with scale 0 is
        // refused. A scale of -7 has already been refused above.
        int64_t inteiro = d.raw;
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
    fcFaixasIR = Add<TFieldsContainerFolha>("fcFaixasIR");
    Campo(*fcFaixasIR, "BDCODIR", lbCODIR, "* Tabela de IR:", edCODIR, "edCODIR").SetChave().SetVisivel(false);
    edCODIR->SetMaxLength(4);
    edCODIR->SetPesquisa("KPXF_TABELAS_TIR", "BDCODIR", "BDDESCIR");
    Campo(*fcFaixasIR, "BDCODIRRED", lbCODIRRED, "* Código competência:", edCODIRRED, "edCODIRRED").SetChave().SetVisivel(false);
    edCODIRRED->SetMaxLength(6);
    edCODIRRED->SetPesquisa("KPXF_TABELAS_TIRREDUCAO", "BDCODIRRED", "BDREFIR");
    edCODIRRED->AddMasterEdit(edCODIR);
    Campo(*fcFaixasIR, "BDCODFAIXA", lbCODFAIXA, "* Ordem:", edCODFAIXA, "edCODFAIXA").SetChave();
    edCODFAIXA->SetMaxLength(4);
    edCODFAIXA->AddMasterEdit(edCODIR);
    edCODFAIXA->AddMasterEdit(edCODIRRED);
    // Entering the order, or the income limit further down, refreshes the grid for the master keys
    // typed so far.
    edCODFAIXA->OnEnter = [this](TObject*) { AtualizaGrid(); };
    Campo(*fcFaixasIR, "BDVALORATE", lbVALORATE, "Limite de renda (até):", edVALORATE, "edVALORATE");
    edVALORATE->SetDigitos(8);
    edVALORATE->OnEnter = [this](TObject*) { AtualizaGrid(); };
    Campo(*fcFaixasIR, "BDLIMITEDED", lbLIMITEDED, "Redutor:", edLIMITEDED, "edLIMITEDED");
    edLIMITEDED->SetDigitos(6);
    Campo(*fcFaixasIR, "BDINDICE", lbINDICE, "Índice:", edINDICE, "edINDICE");
    edINDICE->SetMaxLength(9);
    edINDICE->OnExit = Method(this, &TfrCadTabIrReducaoFaixas::edINDICEExit);
    fcFaixasIR->SetGrid(grGridCad);
    SetColunasIndice({"BDINDICE"});
    LogEvent->SetTabela(TKPXF_TABELAS_TIRREDFAIXASMGR::kTable);
}

TDAOFactory* TfrCadTabIrReducaoFaixas::SetDAOFactory() {
    grade_ = Possui(TKPXF_TABELAS_TIRREDFAIXASMGR::CreateMgr(Servico<DbContext>(), this, false));
    return grade_;
}

void TfrCadTabIrReducaoFaixas::FormCreate() {
    TfrCadFaixasIr_Padrao::FormCreate();
    faixas_ = Possui(TKPXF_TABELAS_TIRREDFAIXASMGR::CreateMgr(Servico<DbContext>(), this, true));
    SetFieldsContainer(*faixas_, *fcFaixasIR);
    fcFaixasIR->SetSearchWithOwner("TfrConsultaTabIrReducaoFaixas", edCODFAIXA);
    fcFaixasIR->SetSearchWithOwner("TfrConsultaTabIRReducao", edCODIRRED);
    fcFaixasIR->SetSearchMaster("TfrConsultaTabIR");
}

void TfrCadTabIrReducaoFaixas::SetGridConsulta() {
    // Before SetDAOFactory has run there is no manager to query.
    if (grade_ != nullptr) grade_->SelectFaixasIr(edCODIR->ValorInteger(), edCODIRRED->ValorInteger());
}

void TfrCadTabIrReducaoFaixas::edINDICEExit(TObject*) {
    // An empty index is accepted, and an exit flagged by GetExitAcima is not checked, so the
    // person can go back without correcting the text first.
    if (edINDICE->GetExitAcima() || edINDICE->IsEmpty() || IndiceValido(edINDICE->Text())) return;
    // The edit is marked before the warning opens, and the focus returns to it only once the
    // warning has been answered.
    edINDICE->SetInconsistente(true);
    DlgWarOk(this, "Valor inválido!");
    edINDICE->SetFocus();
}

}  // namespace pm
