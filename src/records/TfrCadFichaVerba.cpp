/*
 * Implements the common register of manual verba rows, with columns, captions and messages taken
 * from a TDescricaoFichaVerba. A derived class passes its description to the constructor and its
 * DAO through CriaFicha, which FormCreate calls before connecting the fields. Loading a row leads
 * to AfterLoadFields, which turns away rows of calculated origin, and saving leads to ValidaOK,
 * which checks the competence and the verba. Both refuse through Recusa, while Botoes keeps OK and
 * delete off until the keys have been passed.
 */
#include "records/TfrCadFichaVerba.h"

#include "platform/db/DbContext.h"
#include "platform/paycontrols/verbas/CalculoNaCompetencia.h"
#include "platform/paycontrols/verbas/TVerbasMGR.h"
#include "platform/screens/paycontrols/TEdit_Verba_Search.h"
#include "platform/screens/paycontrols/TfrConsulta_Padrao_Fichas_Treeview.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"

namespace pm {

// Only a reference to the description is kept, so it must outlive the form; the sheets pass
// constants of static lifetime.
TfrCadFichaVerba::TfrCadFichaVerba(TComponent* owner, const TDescricaoFichaVerba& descricao)
    : TfrCadFichaFolha(owner, descricao.arvore), FDescricao(descricao) {
    SetCaption(descricao.caption);
    fcFolha->Campo("BDCODCOL")->SetObrigatorio();
    Campo(*fcFolha, "BDCODVER", lbCODVERBA, "Verba:", edCODVERBA, "edCODVERBA").SetChave().SetObrigatorio();
    edCODVERBA->SetMaxLength(6);
    Campo(*fcFolha, descricao.colunaRef, lbReferencia, "Competência:", edReferencia, "edReferencia")
        .SetChave()
        .SetCompetencia()
        .SetObrigatorio();
    // Without a quantity column edQuantidade stays null, and later code tests for that before
    // using it.
    if (descricao.colunaQtd != nullptr) {
        Campo(*fcFolha, descricao.colunaQtd, lbQuantidade, "Referência:", edQuantidade, descricao.nomeQtd);
        Valor(*edQuantidade);
    }
    // The value edit exists even when the sheet shows none, because the column must still be
    // written. It then takes the hidden name, and ValidaOK fills it from the quantity, so such a
    // sheet needs a quantity column.
    Campo(*fcFolha, descricao.colunaValor, lbValor, "Valor:", edValor,
          descricao.nomeValor != nullptr ? descricao.nomeValor : descricao.nomeValorOculto);
    Valor(*edValor);
    if (descricao.nomeValor == nullptr) {
        lbValor->SetVisible(false);
        edValor->SetVisible(false);
    }
    // No edit is tied to this column: saved rows get origin 9999, the mark by which
    // AfterLoadFields later tells them from calculated ones.
    fcFolha->Add(descricao.colunaTipo, nullptr).SetValorFixo(DbValue(kOrigemManual));
    fcFolha->Add(descricao.colunaCC, nullptr).SetValorFixo(DbValue(0));
    spConsulta->SetVisible(false);
    spNovo->SetVisible(false);

    // OK and delete only once company, employee, verba and competence were passed
    for (TWinControl* e : std::initializer_list<TWinControl*>{edCODEMP, edCODCOL})
        e->OnEnter = [this](TObject*) { Botoes(false); };
    (edQuantidade != nullptr ? static_cast<TWinControl*>(edQuantidade) : edValor)->OnEnter = [this](TObject*) {
        // These are the first edits after the keys, so reaching one means that the keys were
        // passed; going back to company or employee turns the buttons off again.
        Botoes(true);
    };
    fcFolha->AfterLoadFields = Method(this, &TfrCadFichaVerba::AfterLoadFields);
    fcFolha->OnValidateOK = [this](TObject*, bool& inconsistente) { ValidaOK(inconsistente); };
}

void TfrCadFichaVerba::FormCreate() {
    TfrCadFichaFolha::FormCreate();
    edCODVERBA->SetClassificacoes(FDescricao.classificacoes);
    // The virtual call has to wait until here: inside the base constructor the derived CriaFicha
    // would not be reached.
    FFicha = Possui(CriaFicha());
    SetFieldsContainer(*FFicha, *fcFolha);
    fcFolha->SetPrivilegioForm(FDescricao.arvore);
    // Arvore() is null when no tree consult opened the form, and the keys are then left alone. A
    // selected code of 0 means nothing is selected: the company is kept as it is, but the employee
    // is cleared.
    if (TfrConsulta_Padrao_Fichas_Treeview* arvore = Arvore()) {
        if (arvore->FCodEmpSel != 0) {
            edCODEMP->SetText(std::to_string(arvore->FCodEmpSel));
            edCODEMP->AtualizaDescricao();
        }
        if (arvore->FCodColSel != 0) {
            edCODCOL->SetText(std::to_string(arvore->FCodColSel));
            edCODCOL->AtualizaDescricao();
        } else {
            edCODCOL->SetText("");
        }
    }
}

void TfrCadFichaVerba::Botoes(bool habilitados) {
    spOK->SetEnabled(habilitados);
    spExcluir->SetEnabled(habilitados);
}

void TfrCadFichaVerba::Recusa(const char* mensagem) {
    DlgInfOk(this, mensagem);
    // The record is cancelled before the focus moves, so the refused row is not left being edited.
    // Entering edCODCOL already turns the buttons off; the last call covers the case where it
    // can't take the focus.
    fcFolha->Cancela();
    if (edCODCOL->CanFocus()) edCODCOL->SetFocus();
    Botoes(false);
}

void TfrCadFichaVerba::AfterLoadFields(TObject*) {
    const auto origem = FFicha->FN(FDescricao.colunaTipo);
    // Only an origin of exactly 9999 may be edited. A null origin is treated like a calculated one
    // and refused.
    if (!origem.IsNull() && origem.AsInteger() == kOrigemManual) return;
    Recusa(FDescricao.oriundoDaFolha);
}

void TfrCadFichaVerba::ValidaOK(bool& inconsistente) {
    // a sheet of quantities alone keeps its value equal to the quantity
    if (FDescricao.nomeValor == nullptr) edValor->SetText(edQuantidade->Text());
    const int empresa = edCODEMP->ValorInteger(), colaborador = edCODCOL->ValorInteger();
    const int competencia = Competencia(*edReferencia);
    // Checked on saving because a new row never passes the origin test of a loaded one. It applies
    // to changed rows too, so a manual row can't be altered once the payroll of its competence is
    // stored.
    if (ExisteCalculoNaCompetencia(Servico<DbContext>(), TCalculoArmazenado::FolhaNormalTodos, empresa, colaborador,
                                   competencia)) {
        Recusa(FDescricao.calculoExistente);
        inconsistente = true;
        return;
    }
    if (FDescricao.classificacoes.empty()) return;
    // only the verbas of the sheet's classifications
    auto verbas = TVerbasMGR::CreateMgr(Servico<DbContext>(), this, false);
    // A verba that isn't found gets an empty classification, which matches no prefix and is
    // refused below like one from another sheet.
    const std::string classificacao = verbas->SearchVerba(edCODVERBA->ValorInteger()) ? verbas->GetCLAVER() : std::string();
    for (const std::string& prefixo : FDescricao.classificacoes)
        if (classificacao.rfind(prefixo, 0) == 0) return;
    std::string lista;
    for (const std::string& prefixo : FDescricao.classificacoes) lista += (lista.empty() ? "" : ", ") + prefixo;
    DlgWarOk(this, "A verba " + std::to_string(edCODVERBA->ValorInteger()) +
                       " não pertence a esta ficha: informe uma verba das classificações " + lista + ".");
    if (edCODVERBA->CanFocus()) edCODVERBA->SetFocus();
    inconsistente = true;
}

}  // namespace pm
