/*
 * Edits an employee's fixed advance amount, stored under company, employee and initial competence.
 * The constructor declares the fields and their limits; FormCreate then creates the data manager
 * and binds it to the container, which carries values between the two. FormShow starts on the
 * session's company.
 */
#include "entries/TfrLancamentoAdSalFixo.h"

#include "platform/db/DbContext.h"
#include "platform/paycontrols/adiantamento/TKPXF_EMP_TADSAL_FIXOMGR.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"

namespace pm {

TfrLancamentoAdSalFixo::TfrLancamentoAdSalFixo(TComponent* owner) : TfrDigitacao_Padrao_VEK(owner) {
    SetCaption("Lançamento de valores de adiantamento salarial");
    fcAdSal = Add<TFieldsContainerFolha>("fcAdSal");
    Campo(*fcAdSal, "BDCODEMP", lbCODEMP, "Empresa:", edCODEMP, "edCODEMP").SetChave().SetObrigatorio();
    edCODEMP->SetPesquisaEmpresas();
    edCODEMP->SetMaxLength(6);
    Campo(*fcAdSal, "BDCODCOL", lbCODCOL, "Colaborador:", edCODCOL, "edCODCOL").SetChave().SetObrigatorio();
    edCODCOL->SetPesquisa("VW_COLABORADORES_REF_ATUAL", "BDCODCOL", "BDNOMCOL");
    edCODCOL->SetConsulta("TfrConsultaColCon");
    // The employee's code is looked up within the company typed, so edCODEMP must be built first.
    edCODCOL->SetMasterEdit(edCODEMP);
    edCODCOL->SetMaxLength(6);
    edCODCOL->SetAceitaVazio(false);
    Campo(*fcAdSal, "BDREFADSAL", lbREFADSAL, "Competência inicial:", edREFADSAL, "edREFADSAL").SetChave().SetCompetencia();
    edREFADSAL->SetAceitaVazio(false);
    Campo(*fcAdSal, "BDVALORADSAL", lbVALORADSAL, "Valor:", edVALORADSAL, "edVALORADSAL").SetObrigatorio();
    edVALORADSAL->SetDigitos(12);
    // Two decimals fit a money amount, and negatives are refused at the edit itself.
    edVALORADSAL->SetDecimais(2);
    edVALORADSAL->SetAceitaNegativo(false);
}

void TfrLancamentoAdSalFixo::FormCreate() {
    TfrDigitacao_Padrao_VEK::FormCreate();
    valores_ = Possui(TKPXF_EMP_TADSAL_FIXOMGR::CreateMgr(Servico<DbContext>(), this, true));
    // The manager must exist before it is bound, and the searches are set on the container once
    // that is done.
    SetFieldsContainer(*valores_, *fcAdSal);
    fcAdSal->SetSearchWithOwner("TfrConsultaLancamentoAdSalFixo", edREFADSAL);
    fcAdSal->SetSearchMaster("TfrConsultaEmpresas");
}

void TfrLancamentoAdSalFixo::FormShow() {
    TfrDigitacao_Padrao_VEK::FormShow();
    IniciaEmpresaDaSessao(*edCODEMP);
}

}  // namespace pm
