/*
 * Sets up the company and employee edits shared by employee entry screens, both bound as keys of
 * fcFolha. The employee search depends on the company edit, which is therefore created first.
 */
#include "platform/screens/staff/TfrDigitacao_Padrao_Colaborador_RH.h"

#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"

namespace pm {

TfrDigitacao_Padrao_Colaborador_RH::TfrDigitacao_Padrao_Colaborador_RH(TComponent* owner) : TfrDigitacao_Padrao_VEK(owner) {
    fcFolha = Add<TFieldsContainerFolha>("fcFolha");
    // TfrConsultaColCon finds the company by the control name edCODEMP, so renaming this edit
    // would break that match.
    Campo(*fcFolha, "BDCODEMP", lbCODEMP, "* Empresa:", edCODEMP, "edCODEMP").SetChave().SetObrigatorio();
    edCODEMP->SetPesquisaEmpresas();
    edCODEMP->SetMaxLength(6);
    Campo(*fcFolha, "BDCODCOL", lbCODCOL, "* Colaborador:", edCODCOL, "edCODCOL").SetChave();
    edCODCOL->SetPesquisa("VW_KPX_EMP_TCOLCON_CAD", "BDCODCOL", "BDNOMCOL");
    edCODCOL->SetConsulta("TfrConsultaColCon");
    edCODCOL->SetMasterEdit(edCODEMP);
    edCODCOL->SetMaxLength(6);
}

}  // namespace pm
