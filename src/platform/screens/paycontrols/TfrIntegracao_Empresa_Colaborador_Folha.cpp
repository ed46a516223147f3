/*
 * Adapts the file export screen to a choice of companies and employees. The constructor turns the
 * file choice into a folder choice and adds two multiple-selection edits; the company selection is
 * then checked before the run and offered to exports as an SQL condition.
 */
#include "platform/screens/paycontrols/TfrIntegracao_Empresa_Colaborador_Folha.h"

#include "platform/screens/paycontrols/TEdit_ColCon.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPanel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TfrProcesso_Empresa_Padrao_VEK.h"

namespace pm {

TfrIntegracao_Empresa_Colaborador_Folha::TfrIntegracao_Empresa_Colaborador_Folha(TComponent* owner)
    : TfrIntegracao_Padrao(owner) {
    SetSelecionaPasta(true);
    lbArquivo->SetCaption("Diretório:");
    spArquivo->SetHint("Selecionar a pasta");
    lbCodEmp = Add<TLabel>("lbCodEmp");
    lbCodEmp->SetCaption("Empresa:");
    edCodEmp = Add<TEdit_Codigo_Search_VEK>("edCodEmp");
    edCodEmp->SetPesquisaEmpresas();
    edCodEmp->SetMultiSelecao(true);
    pnCODCOL = Add<TPanel>("pnCODCOL");
    lbCODCOL = Add<TLabel>("lbCODCOL");
    // Label and edit are children of pnCODCOL, so hiding the panel hides both.
    lbCODCOL->SetParent(pnCODCOL);
    lbCODCOL->SetCaption("Colaborador:");
    edCODCOL = Add<TEdit_ColCon>("edCODCOL");
    edCODCOL->SetParent(pnCODCOL);
    edCODCOL->SetPesquisa("VW_COLABORADORES_REF_ATUAL", "BDCODCOL", "BDNOMCOL");
    edCODCOL->SetConsulta("TfrConsultaColCon");
    // edCodEmp must already exist here, because the employees offered depend on it.
    edCODCOL->SetMasterEdit(edCodEmp);
    edCODCOL->SetMultiSelecao(true);
    edCODCOL->SetHint("|F11 - Selecionar, Ctrl + F11 - Tira seleção");
}

SqlCommand TfrIntegracao_Empresa_Colaborador_Folha::CondicaoEmpresas(std::string_view coluna) const {
    return edCodEmp->GetSQLMultiSelectString(coluna);
}

bool TfrIntegracao_Empresa_Colaborador_Folha::PodeIniciarProcesso() {
    // The base check comes first; when it refuses, the company selection is not validated, so the
    // person is not told twice.
    return TfrIntegracao_Padrao::PodeIniciarProcesso() && TfrProcesso_Empresa_Padrao_VEK::ValidaEmpresas(*this, *edCodEmp);
}

}  // namespace pm
