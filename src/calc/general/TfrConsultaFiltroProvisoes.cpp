/*
 * Asks for companies, employees and a competence, and has the accrual consult that owns the dialog
 * list them. SetOrigem must be called before the form is shown, because FormShow copies the run's
 * selection from those edits. Confirming validates the competence, passes the codes to the consult
 * and closes; cancelling just closes. FormClose enables the consult again whichever way the dialog
 * ends.
 */
#include "calc/general/TfrConsultaFiltroProvisoes.h"

#include "calc/general/TfrConsultaProvisao_Padrao.h"
#include "platform/screens/paycontrols/TEdit_Codigo_Search_Folha.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TToolBar.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"

namespace pm {
namespace {

// The edit takes the opener's text and name.
void CopiaSelecao(TEdit_Codigo_Search_VEK& destino, const TEdit_Codigo_Search_VEK& origem) {
    destino.SetText(origem.Text());
    destino.SetDescricao(origem.Descricao());
}

}  // namespace

TfrConsultaFiltroProvisoes::TfrConsultaFiltroProvisoes(TComponent* owner) : TfrSimples_VEK(owner) {
    SetCaption("Filtro de provisões");
    tbPadrao = Add<TToolBar>("tbPadrao");
    spConfirmar = Add<TSpeedButton>("spConfirmar", tbPadrao);
    spConfirmar->SetCaption("Confirmar");
    spConfirmar->SetHint("Listar as provisões do filtro");
    spConfirmar->OnClick = Method(this, &TfrConsultaFiltroProvisoes::spConfirmarClick);
    spCancelar = Add<TSpeedButton>("spCancelar", tbPadrao);
    spCancelar->SetCaption("Cancelar");
    spCancelar->SetHint("Fechar sem filtrar");
    spCancelar->OnClick = Method(this, &TfrConsultaFiltroProvisoes::spCancelarClick);

    lbCODEMP = Add<TLabel>("lbCODEMP");
    lbCODEMP->SetCaption("Empresa:");
    edCODEMP = Add<TEdit_Codigo_Search_VEK>("edCODEMP");
    edCODEMP->SetPesquisaEmpresas();
    edCODEMP->SetMultiSelecao(true);
    lbCODCOLCON = Add<TLabel>("lbCODCOLCON");
    lbCODCOLCON->SetCaption("Colaborador:");
    edCODCOLCON = Add<TEdit_Codigo_Search_Folha>("edCODCOLCON");
    edCODCOLCON->SetPesquisa("VW_COLABORADORES_REF_ATUAL", "BDCODCOL", "BDNOMCOL");
    edCODCOLCON->SetConsulta("TfrConsultaColCon");
    // Ties the employee edit to the company edit as its master, so the company edit must have been
    // created by now.
    edCODCOLCON->SetMasterEdit(edCODEMP);
    edCODCOLCON->SetMultiSelecao(true);
    lbReferencia = Add<TLabel>("lbReferencia");
    lbReferencia->SetCaption("Competência:");
    edReferencia = Add<TEdit_Competencia_VEK>("edReferencia");
}

void TfrConsultaFiltroProvisoes::SetOrigem(TEdit_Codigo_Search_VEK* empresa, TEdit_Codigo_Search_VEK* colaborador) {
    // The edits belong to another form, so they are held weakly: if one is destroyed before the
    // dialog is shown, Get returns null and its field simply starts empty.
    empresaOrigem_ = TWeakRef<TEdit_Codigo_Search_VEK>(empresa);
    colaboradorOrigem_ = TWeakRef<TEdit_Codigo_Search_VEK>(colaborador);
}

TfrConsultaProvisao_Padrao* TfrConsultaFiltroProvisoes::Consulta() const {
    return dynamic_cast<TfrConsultaProvisao_Padrao*>(Owner());
}

// A single company of the run is fixed; several stay open to choose from. A single employee of
// the run is fixed too.
void TfrConsultaFiltroProvisoes::FormShow() {
    TfrSimples_VEK::FormShow();
    if (const TEdit_Codigo_Search_VEK* empresa = empresaOrigem_.Get(); empresa != nullptr && !empresa->Selecao().Vazia()) {
        // The number of registered companies selected decides the state. One is copied and locked;
        // three are copied, left editable and given the focus; none leaves the field enabled
        // without moving the focus.
        const size_t empresas = empresa->SelecaoCadastrada().size();
        CopiaSelecao(*edCODEMP, *empresa);
        edCODEMP->SetEnabled(empresas != 1);
        if (empresas > 1 && edCODEMP->CanFocus()) edCODEMP->SetFocus();
    }
    // Only a single employee is carried over. With several selected in the run the field starts
    // empty and enabled, and no employee code then reaches the consult, which lists all of them.
    if (const TEdit_Codigo_Search_VEK* colaborador = colaboradorOrigem_.Get();
        colaborador != nullptr && !colaborador->Selecao().Vazia() && colaborador->SelecaoCadastrada().size() == 1) {
        CopiaSelecao(*edCODCOLCON, *colaborador);
        edCODCOLCON->SetEnabled(false);
    }
}

void TfrConsultaFiltroProvisoes::spConfirmarClick(TObject*) {
    // An invalid competence keeps the dialog open with the cursor on the field, and the consult's
    // list is left as it was.
    if (!edReferencia->ValidaData()) {
        DlgWarOk(this, "Competência inválida!");
        if (edReferencia->CanFocus()) edReferencia->SetFocus();
        return;
    }
    if (TfrConsultaProvisao_Padrao* consulta = Consulta()) {
        // The consult is disabled while the dialog is open, so it is enabled before its list is
        // rebuilt; FormClose repeats this for the other ways out.
        consulta->SetEnabled(true);
        consulta->SelectConsulta(TfrConsultaProvisao_Padrao::Codigos(edCODEMP),
                                 TfrConsultaProvisao_Padrao::Codigos(edCODCOLCON), edReferencia->GetData_AnoMesBD());
        // Comes after the selection: from here on the consult's deletion covers every listed row
        // instead of one record.
        consulta->SetRegistrosFiltrados();
    }
    Fecha();
}

void TfrConsultaFiltroProvisoes::spCancelarClick(TObject*) { Fecha(); }

void TfrConsultaFiltroProvisoes::Fecha() {
    // Tells PodeFecharForm that a button asked to close, so it does not send the focus back to the
    // company edit. Cleared afterwards so a later close by other means is checked again.
    fechando_ = true;
    Close();
    fechando_ = false;
}

void TfrConsultaFiltroProvisoes::FormClose(TCloseAction& action) {
    TfrSimples_VEK::FormClose(action);
    if (TfrConsultaProvisao_Padrao* consulta = Consulta()) consulta->SetEnabled(true);
    action = TCloseAction::caFree;
}

// Closed otherwise than by its buttons, the dialog goes back to the company first.
bool TfrConsultaFiltroProvisoes::PodeFecharForm() {
    // Closing is also allowed when the company edit already has the focus or cannot take it, as
    // when a single company locked it. Otherwise the first attempt only moves the focus there, and
    // a second one closes.
    if (fechando_ || FocusedControl() == edCODEMP || !edCODEMP->CanFocus()) return true;
    edCODEMP->SetFocus();
    return false;
}

}  // namespace pm
