/*
 * Common base of the sheet entry forms: it ties the form to the tree that opened it and offers
 * helpers for employee, value and competence fields. FormCreate disables the owning tree, and
 * FormClose enables and refreshes it, so the two must stay paired.
 */
#include "records/TfrCadFichaFolha.h"

#include "platform/screens/paycontrols/TfrConsulta_Padrao_Fichas_Treeview.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"

namespace pm {

TfrCadFichaFolha::TfrCadFichaFolha(TComponent* owner, std::string arvore)
    : TfrDigitacao_Padrao_Colaborador_RH(owner), FClasseArvore(std::move(arvore)) {}

void TfrCadFichaFolha::FormCreate() {
    TfrDigitacao_Padrao_Colaborador_RH::FormCreate();
    auto* arvore = dynamic_cast<TfrConsulta_Padrao_Fichas_Treeview*>(Owner());
    // The owner counts only if its class name is the one given to the constructor; opened from
    // elsewhere, the form leaves its owner alone.
    if (arvore != nullptr && arvore->ClassName() == FClasseArvore) {
        FArvore = arvore;
        FArvore->SetEnabled(false);
    }
}

void TfrCadFichaFolha::FormClose(TCloseAction& action) {
    TfrDigitacao_Padrao_Colaborador_RH::FormClose(action);
    // No tree was tied at creation, so there is none to enable or refresh.
    if (FArvore == nullptr) return;
    FArvore->SetEnabled(true);
    FArvore->AtualizaAposCadastro();
}

// Replaces the OK button's handler: without an employee it warns, cancels the entry and stops, and
// otherwise passes the click to spOKClick.
void TfrCadFichaFolha::ExigeColaboradorNoOK() {
    spOK->OnClick = [this](TObject* sender) {
        if (!edCODCOL->ValorInformado()) {
            DlgWarOk(this, kCampoObrigatorio);
            fcFolha->Cancela();
            if (edCODCOL->CanFocus()) edCODCOL->SetFocus();
            return;
        }
        spOKClick(sender);
    };
}

void TfrCadFichaFolha::Valor(TEdit_Numerico_Padrao_VEK& edit) {
    edit.SetDigitos(9);
    edit.SetDecimais(2);
    edit.SetAceitaNegativo(false);
}

void TfrCadFichaFolha::CamposValores(std::initializer_list<TCampoValor> valores) {
    for (const TCampoValor& v : valores) {
        // Campo has to come before Valor, which dereferences the edit pointer that v.edit points
        // to.
        Campo(*fcFolha, v.coluna, *v.label, v.legenda, *v.edit, v.nome);
        Valor(**v.edit);
    }
}

// Gives 0 for an empty or invalid date, so callers must treat 0 as no competence.
int TfrCadFichaFolha::Competencia(const TEdit_Competencia_VEK& edit) {
    return edit.IsEmpty() || !edit.ValidaData() ? 0 : edit.GetData_AnoMesBD();
}

}  // namespace pm
