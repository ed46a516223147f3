/*
 * Sets the calculation tree up for self-employed contributors by swapping the employee look-up for
 * the contributors' register and giving the base its query, field dictionary and grid titles.
 */
#include "records/TfrConsultaCalculosAutonomos.h"

#include "platform/ui/TLabel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "records/TConsultasPorChamado.h"

namespace pm {

TfrConsultaCalculosAutonomos::TfrConsultaCalculosAutonomos(TComponent* owner) : TfrConsulta_Padrao_Calculos_Treeview(owner) {
    SetCaption("Consulta cálculos de autônomos");
    // contributors are the host's register, not a company's employees: no employee situation
    lbCODCOL->SetCaption("Autônomo:");
    edCODCOL->SetPesquisa("TTERCEIROS", "BDCODTER", "BDNOMTER");
    // With no master edit the look-up stops depending on another field, so a contributor is
    // searched by code alone, whatever company is typed.
    edCODCOL->SetMasterEdit(nullptr);
    spSituacao->SetVisible(false);
}

std::unique_ptr<TDadosConsultaCalculo> TfrConsultaCalculosAutonomos::GetDadosConsultaCalculo() {
    return std::make_unique<TDadosConsultaPorChamado>(kConsultaAutonomos);
}

std::vector<std::string> TfrConsultaCalculosAutonomos::GetDicionario() {
    return DicionarioItens("PHYSICTABLE=KPXF_BASE_ITEMS_CALCTERC", "DATAMODULE=dmRHCadastro", "TABLE=tbItemCalcServTerc");
}

std::vector<std::string> TfrConsultaCalculosAutonomos::TitulosGrade() const { return TitulosItens(); }

}  // namespace pm
