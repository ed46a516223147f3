/*
 * Creates the toolbar and the company and employee edits in the constructor; spOK gets its caption
 * and hint here but no click handler, so the storing is connected elsewhere.
 */
#include "platform/screens/paycontrols/TfrDigitacao_Padrao_Ficha_Folha.h"

#include "platform/ui/TLabel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TToolBar.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"

namespace pm {

TfrDigitacao_Padrao_Ficha_Folha::TfrDigitacao_Padrao_Ficha_Folha(TComponent* owner) : TfrSimples_VEK(owner) {
    tbPadrao = Add<TToolBar>("tbPadrao");
    spOK = Add<TSpeedButton>("spOK", tbPadrao);
    spOK->SetCaption("OK");
    spOK->SetHint("Gravar a lista");
    lbCODEMP = Add<TLabel>("lbCODEMP");
    lbCODEMP->SetCaption("* Empresa:");
    edCODEMP = Add<TEdit_Codigo_Search_VEK>("edCODEMP");
    edCODEMP->SetPesquisaEmpresas();
    edCODEMP->SetMaxLength(6);
    lbCODCOL = Add<TLabel>("lbCODCOL");
    lbCODCOL->SetCaption("* Colaborador:");
    edCODCOL = Add<TEdit_Codigo_Search_VEK>("edCODCOL");
    edCODCOL->SetPesquisa("VW_KPX_EMP_TCOLCON_CAD", "BDCODCOL", "BDNOMCOL");
    edCODCOL->SetConsulta("TfrConsultaColCon");
    // The employee search depends on the company chosen, so edCODEMP has to be created before this
    // link: until its Add the pointer holds no valid value.
    edCODCOL->SetMasterEdit(edCODEMP);
    edCODCOL->SetMaxLength(6);
}

}  // namespace pm
