/*
 * Lets the user build an employee's overtime sheet item by item and store it as a whole. Leaving
 * the employee field loads the stored items into FFicha, Enter in the amount field adds one, and
 * OK writes them. FFicha holds the items; the list view is only a picture of it, redrawn after
 * each load or addition.
 */
#include "records/TfrFichaHorasExtras.h"

#include <cstdio>

#include "platform/db/DbContext.h"
#include "platform/paycontrols/verbas/TFichaHE.h"
#include "platform/screens/paycontrols/TEdit_Verba_Search.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Events.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TListItem.h"
#include "platform/ui/TListView.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"

namespace pm {

namespace {
// Turns a YYYYMM number into month and year: 202603 gives "03/2026".
std::string Mes(int competencia) {
    char texto[16];
    std::snprintf(texto, sizeof texto, "%02d/%04d", competencia % 100, competencia / 100);
    return texto;
}
}  // namespace

TfrFichaHorasExtras::TfrFichaHorasExtras(TComponent* owner) : TfrDigitacao_Padrao_Ficha_Folha(owner) {
    SetCaption("Ficha financeira de horas extras");
    lbCODVER = Add<TLabel>("lbCODVER");
    lbCODVER->SetCaption("Verba:");
    edCODVER = Add<TEdit_Verba_Search>("edCODVER");
    edCODVER->SetMaxLength(6);
    lbREFFHE = Add<TLabel>("lbREFFHE");
    lbREFFHE->SetCaption("Referência:");
    edREFFHE = Add<TEdit_Competencia_VEK>("edREFFHE");
    lbREFVALFHE = Add<TLabel>("lbREFVALFHE");
    lbREFVALFHE->SetCaption("Qtd/valor:");
    edREFVALFHE = Add<TEdit_Numerico_Padrao_VEK>("edREFVALFHE");
    edREFVALFHE->SetDigitos(8);
    edREFVALFHE->SetDecimais(2);
    edREFVALFHE->SetAceitaNegativo(false);
    lvItensFicha = Add<TListView>("lvItensFicha");
    lvItensFicha->SetViewStyle(TViewStyle::vsReport);
    lvItensFicha->AddColumn("Verba", 80);
    lvItensFicha->AddColumn("Referência", 80);
    lvItensFicha->AddColumn("Qtd/valor", 100);
    // Enter adds the item; the key is set to zero so that it is not handled a second time.
    edREFVALFHE->OnKeyDown = [this](TObject*, uint16_t& key, TShiftState) {
        if (key != VK_RETURN) return;
        key = 0;
        Adiciona();
    };
}

// Defined here because deleting FFicha needs the full TFichaHE type, which this file includes.
TfrFichaHorasExtras::~TfrFichaHorasExtras() = default;

void TfrFichaHorasExtras::FormCreate() {
    TfrDigitacao_Padrao_Ficha_Folha::FormCreate();
    // the overtime verbas, at level 3 of their classification
    edCODVER->SetClassificacoes({"0.006.0"});
    FFicha = std::make_unique<TFichaHE>(Servico<DbContext>());
}

// The handlers are assigned after the base FormShow, so they replace whatever it may have set.
void TfrFichaHorasExtras::FormShow() {
    TfrDigitacao_Padrao_Ficha_Folha::FormShow();
    spOK->OnClick = Method(this, &TfrFichaHorasExtras::spOKClick);
    edCODCOL->OnExit = Method(this, &TfrFichaHorasExtras::edCODCOLExit);
}

// Loads nothing when the field was left with GetExitAcima true, or while company or employee is
// missing.
void TfrFichaHorasExtras::edCODCOLExit(TObject*) {
    if (edCODCOL->GetExitAcima() || !edCODEMP->ValorInformado() || !edCODCOL->ValorInformado()) return;
    FFicha->SetEmpCol(edCODEMP->ValorInteger(), edCODCOL->ValorInteger(), 999999, 0);
    FFicha->Carrega();
    AtualizaLV();
}

// The empty test comes before ValidaData, so an empty reference is refused without being
// validated. Focus then returns to the verba for the next item.
void TfrFichaHorasExtras::Adiciona() {
    if (!edCODVER->ValorInformado() || edREFFHE->IsEmpty() || !edREFFHE->ValidaData()) {
        DlgWarOk(this, "Informe a verba e a referência do item.");
        return;
    }
    FFicha->AddLista(edCODVER->ValorInteger(), edREFFHE->GetData_AnoMesBD(), edREFVALFHE->GetValor());
    AtualizaLV();
    if (edCODVER->CanFocus()) edCODVER->SetFocus();
}

// Cleared and refilled in full, so an item cannot appear twice after several additions.
void TfrFichaHorasExtras::AtualizaLV() {
    lvItensFicha->Clear();
    for (const TItemFichaVerba& i : FFicha->Itens()) {
        TListItem* item = lvItensFicha->Add();
        item->SetCaption(std::to_string(i.verba));
        item->SubItems().Add(Mes(i.competencia));
        item->SubItems().Add(i.valor.ToString(2, true));
    }
}

// Grava takes no arguments: company and employee are those edCODCOLExit last gave to SetEmpCol.
void TfrFichaHorasExtras::spOKClick(TObject*) {
    if (!edCODEMP->ValorInformado() || !edCODCOL->ValorInformado()) {
        DlgWarOk(this, "Campo obrigatório, não pode ficar vazio!");
        return;
    }
    FFicha->Grava();
    if (edCODCOL->CanFocus()) edCODCOL->SetFocus();
}

}  // namespace pm
