/*
 * Builds the INSS sheet screen and closes the amounts that the payroll has already calculated. The
 * constructor ties the edits to their columns and hooks the container's events; FormCreate then
 * makes the manager and connects it to the container. Each time a competence's record is looked
 * up, new or stored, the insert or load event leads to edREF_FINSSExit, which passes the three
 * base and contribution pairs to AplicaCalculosDaCompetencia.
 */
#include "records/TfrCadFichaINSS.h"

#include "platform/db/DbContext.h"
#include "platform/paycontrols/verbas/TFichaINSSMGR.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "records/FichaPorCalculo.h"

namespace pm {

TfrCadFichaINSS::TfrCadFichaINSS(TComponent* owner) : TfrCadFichaFolha(owner, "TfrConsultaFichaINSSTreeview") {
    SetCaption("Cadastro de INSS");
    Campo(*fcFolha, "BDREF_FINSS", lbREF_FINSS, "Competência:", edREF_FINSS, "edREF_FINSS").SetChave().SetCompetencia().SetObrigatorio();
    CamposValores({
        {"BDBINSSN_FINSS", &lbBaseINSSMes, "Base INSS mês:", &edBaseINSSMes, "edBaseINSSMes"},
        {"BDINSSN_FINSS", &lbINSSMes, "INSS mês:", &edINSSMes, "edINSSMes"},
        {"BDBINSS13_FINSS", &lbBaseINSS13, "Base INSS 13º:", &edBaseINSS13, "edBaseINSS13"},
        {"BDINSS13_FINSS", &lbINSS13, "INSS 13º:", &edINSS13, "edINSS13"},
        {"BDBINSSC13_FINSS", &lbBaseINSSComp13, "Base INSS Comp 13º:", &edBaseINSSComp13, "edBaseINSSComp13"},
        {"BDINSSC13_FINSS", &lbINSSComp13, "INSS Comp 13º:", &edINSSComp13, "edINSSComp13"},
    });
    edCODEMP->OnExit = Method(this, &TfrCadFichaINSS::edCODEMPExit);
    // after the competence's record was looked up (stored or new), so that what it loads is closed too
    fcFolha->AfterInsert = Method(this, &TfrCadFichaINSS::edREF_FINSSExit);
    fcFolha->AfterLoadFields = Method(this, &TfrCadFichaINSS::edREF_FINSSExit);
    ExigeColaboradorNoOK();
}

void TfrCadFichaINSS::FormCreate() {
    TfrCadFichaFolha::FormCreate();
    // FFicha must exist before the container is connected, since SetFieldsContainer receives it by
    // reference.
    FFicha = Possui(TFichaINSSMGR::CreateMgr(Servico<DbContext>(), this, true));
    SetFieldsContainer(*FFicha, *fcFolha);
    fcFolha->SetSearch("TfrConsultaFichaINSS");
    fcFolha->SetPrivilegioForm("TfrConsultaFichaINSSTreeview");
    // Starts closed and is opened by edCODEMPExit when the company edit is left, because the
    // consult takes the company and employee edits as its parameters.
    spConsulta->SetEnabled(false);
    spConsulta->OnClick = [this](TObject*) {
        TListaObj lista;
        lista.Add(TListaItem(static_cast<TObject*>(edCODEMP)));
        lista.Add(TListaItem(static_cast<TObject*>(edCODCOL)));
        TPackages_Padrao_VEK::CarregaFormParamsObj("TfrConsultaFichaINSS", edCODEMP, lista);
    };
}

void TfrCadFichaINSS::edCODEMPExit(TObject*) { spConsulta->SetEnabled(true); }

void TfrCadFichaINSS::edREF_FINSSExit(TObject*) {
    // Without a competence there is no month to look calculations up for, so the amounts stay as
    // they are.
    if (Competencia(*edREF_FINSS) == 0) return;
    // Each kind of calculation carries only its own pair of edits: with just the 13th salary
    // calculated, edBaseINSS13 and edINSS13 close while the other four stay open.
    AplicaCalculosDaCompetencia(Servico<DbContext>(), *this,
                                {{TCalculoArmazenado::FolhaNormal, {{edBaseINSSMes, lbBaseINSSMes}, {edINSSMes, lbINSSMes}}},
                                 {TCalculoArmazenado::Salario13, {{edBaseINSS13, lbBaseINSS13}, {edINSS13, lbINSS13}}},
                                 {TCalculoArmazenado::Complemento13,
                                  {{edBaseINSSComp13, lbBaseINSSComp13}, {edINSSComp13, lbINSSComp13}}}},
                                edCODEMP->ValorInteger(), edCODCOL->ValorInteger(), Competencia(*edREF_FINSS),
                                kTodosCalculados, *edCODCOL);
}

}  // namespace pm
