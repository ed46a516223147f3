/*
 * Keeps the RAIS amounts of one employee and competence, leaving to the payroll the bases it has
 * already calculated. The constructor lays out the competence key and the value edits, and
 * FormCreate joins them to the DAO. Once a record is loaded or a new one started, the container's
 * events call edREFFRAISExit, which compares the competence with the stored calculations and
 * closes the matching bases. That handler reads company, employee and competence from the edits,
 * so these must be filled before it has any effect.
 */
#include "records/TfrCadFichaRAIS.h"

#include "platform/db/DbContext.h"
#include "platform/paycontrols/verbas/TFichaRaisMGR.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "records/FichaPorCalculo.h"

namespace pm {

TfrCadFichaRAIS::TfrCadFichaRAIS(TComponent* owner) : TfrCadFichaFolha(owner, "TfrConsultaFichaRAISTreeview") {
    SetCaption("Cadastro de RAIS");
    // The employee field already comes from the base form; here it only becomes mandatory, as a
    // RAIS row is always looked up for one employee.
    fcFolha->Campo("BDCODCOL")->SetObrigatorio();
    Campo(*fcFolha, "BDREFFRAIS", lbREFFRAIS, "Competência:", edREFFRAIS, "edREFFRAIS").SetChave().SetCompetencia().SetObrigatorio();
    // Addresses of the members are passed so that CamposValores can store the controls it creates.
    // The first four edits are the bases that edREFFRAISExit may close; the remaining eight have
    // no calculation tied to them.
    CamposValores({
        {"BDRENDFRAIS", &lbBaseRAISMes, "Base RAIS mês:", &edBaseRAISMes, "edBaseRAISMes"},
        {"BDA13FRAIS", &lbBaseRAISAd13, "Base RAIS AD 13º:", &edBaseRAISAd13, "edBaseRAISAd13"},
        {"BD13FRAIS", &lbBaseRAIS13, "Base RAIS 13º:", &edBaseRAIS13, "edBaseRAIS13"},
        {"BDC13FRAIS", &lbBaseRAISComp13, "Base RAIS Comp 13º:", &edBaseRAISComp13, "edBaseRAISComp13"},
        {"BDAVISOPREVIOFRAIS", &lbAvisoPrevio, "Aviso prévio:", &edAvisoPrevio, "edAvisoPrevio"},
        {"BDFERIASRESCISAOFRAIS", &lbFeriasInd, "Férias indenizadas:", &edFeriasInd, "edFeriasInd"},
        {"BDGRATIFICACAOFRAIS", &lbGratificacoes, "Gratificações:", &edGratificacoes, "edGratificacoes"},
        {"BDMULTARESCFRAIS", &lbMultaFGTS, "Multa rescisória FGTS:", &edMultaFGTS, "edMultaFGTS"},
        {"BDCONTRSINDFRAIS", &lbContrSindical, "Contribuição sindical:", &edContrSindical, "edContrSindical"},
        {"BDCONTCONFFRAIS", &lbContribConfederativa, "Contribuição confederativa:", &edContribConfederativa,
         "edContribConfederativa"},
        {"BDCONTASSISTFRAIS", &lbContrAssistencial, "Contribuição assistencial:", &edContrAssistencial,
         "edContrAssistencial"},
        {"BDCONTAASS1FRAIS", &lbMensalidade, "Mensalidade sindical:", &edMensalidade, "edMensalidade"},
    });
    // after the competence's record was looked up (stored or new), so that what it loads is closed too
    fcFolha->AfterInsert = Method(this, &TfrCadFichaRAIS::edREFFRAISExit);
    fcFolha->AfterLoadFields = Method(this, &TfrCadFichaRAIS::edREFFRAISExit);
}

void TfrCadFichaRAIS::FormCreate() {
    TfrCadFichaFolha::FormCreate();
    // Created after the base's FormCreate and before SetFieldsContainer, which needs the DAO to
    // connect the fields to.
    FFicha = Possui(TFichaRaisMGR::CreateMgr(Servico<DbContext>(), this, true));
    SetFieldsContainer(*FFicha, *fcFolha);
    fcFolha->SetSearchWithOwner("TfrConsultaFichaRais", edREFFRAIS);
}

void TfrCadFichaRAIS::edREFFRAISExit(TObject*) {
    // A competence of 0 means none was typed, so there is nothing to compare and the edits stay as
    // they are.
    if (Competencia(*edREFFRAIS) == 0) return;
    // Each entry pairs one kind of stored calculation with the edit and label of the base it
    // produces. If the competence has a normal payroll and a 13th advance but no 13th salary or
    // complement, edBaseRAISMes and edBaseRAISAd13 are closed at zero while edBaseRAIS13 and
    // edBaseRAISComp13 can still be typed. The message kTodosCalculados speaks of all four kinds
    // together.
    AplicaCalculosDaCompetencia(Servico<DbContext>(), *this,
                                {{TCalculoArmazenado::FolhaNormal, {{edBaseRAISMes, lbBaseRAISMes}}},
                                 {TCalculoArmazenado::Adiantamento13, {{edBaseRAISAd13, lbBaseRAISAd13}}},
                                 {TCalculoArmazenado::Salario13, {{edBaseRAIS13, lbBaseRAIS13}}},
                                 {TCalculoArmazenado::Complemento13, {{edBaseRAISComp13, lbBaseRAISComp13}}}},
                                edCODEMP->ValorInteger(), edCODCOL->ValorInteger(), Competencia(*edREFFRAIS),
                                kTodosCalculados, *edCODCOL);
}

}  // namespace pm
