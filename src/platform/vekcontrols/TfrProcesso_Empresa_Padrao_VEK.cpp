#include "platform/vekcontrols/TfrProcesso_Empresa_Padrao_VEK.h"

#include "platform/core/Texts.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TToolButton.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TSelecaoCodigos.h"

namespace pm {

TfrProcesso_Empresa_Padrao_VEK::TfrProcesso_Empresa_Padrao_VEK(TComponent* owner) : TfrProcesso_Padrao_VEK(owner) {
    lbCODEMP = Add<TLabel>("lbCODEMP");
    lbCODEMP->SetCaption("Empresa:");
    edCODEMP = Add<TEdit_Codigo_Search_VEK>("edCODEMP");
    edCODEMP->SetPesquisaEmpresas();
    edCODEMP->SetMultiSelecao(true);
    tbSeparadorConsulta = Add<TToolButton>("tbSeparadorConsulta");
    tbSeparadorConsulta->SetStyle(TToolButtonStyle::tbsSeparator);
    spConsulta = Add<TSpeedButton>("spConsulta");
    spConsulta->SetHint("Consulta");
}

SqlCommand TfrProcesso_Empresa_Padrao_VEK::CondicaoEmpresas(std::string_view coluna) const {
    return edCODEMP->GetSQLMultiSelectString(coluna);
}

bool TfrProcesso_Empresa_Padrao_VEK::PodeIniciarProcesso() {
    return TfrProcesso_Padrao_VEK::PodeIniciarProcesso() && ValidaEmpresas(*this, *edCODEMP);
}

bool TfrProcesso_Empresa_Padrao_VEK::ValidaEmpresas(TForm& tela, TEdit_Codigo_Search_VEK& empresas) {
    if (Trim(empresas.Text()).empty() || TSelecaoCodigos::Le(empresas.Text())) return true;
    DlgWarOk(&tela, "Empresas inválidas: informe os códigos separados por \";\" e as faixas com \"-\" (1;3;5-8).");
    if (empresas.CanFocus()) empresas.SetFocus();
    return false;
}

}  // namespace pm
