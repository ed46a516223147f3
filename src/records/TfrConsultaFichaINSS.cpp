/*
 * Lists INSS sheet rows and copies the chosen one into an entry form. The constructor describes
 * the columns and ties them to the grid, SetDAOFactory creates the manager, Seleciona loads the
 * rows for a company and employee, and Copia reads the values back from the same manager.
 * FFichaINSSDAO is null until SetDAOFactory has run, so that call has to come before the other
 * two.
 */
#include "records/TfrConsultaFichaINSS.h"

#include "platform/db/DbContext.h"
#include "platform/paycontrols/verbas/TFichaINSSMGR.h"
#include "platform/ui/TForm.h"

namespace pm {

TfrConsultaFichaINSS::TfrConsultaFichaINSS(TComponent* owner) : TfrConsultaFichaEntrada(owner, "TfrCadFichaINSS") {
    SetCaption("Consulta Ficha INSS");
    fcConsulta->SetPrivilegioForm("TfrCadFichaINSS");
    fcConsulta->AddColuna("BDCODEMP", "Cód. empresa");
    fcConsulta->AddColuna("BDNOMEMP", "Empresa");
    fcConsulta->AddColuna("BDCODCOL", "Cód. colaborador");
    fcConsulta->AddColuna("BDNOMCOL", "Colaborador");
    fcConsulta->AddColuna("BDREF_FINSS", "Referência").SetCompetencia();
    const std::pair<const char*, const char*> valores[] = {
        {"BDBINSSN_FINSS", "Base INSS mês"},       {"BDINSSN_FINSS", "INSS mês"},
        {"BDBINSSFER_FINSS", "Base férias"},       {"BDINSSFER_FINSS", "INSS férias"},
        {"BDBINSS13_FINSS", "Base INSS 13°"},      {"BDINSS13_FINSS", "INSS 13°"},
        {"BDBINSSC13_FINSS", "Base INSS Comp 13°"}, {"BDINSSC13_FINSS", "INSS Comp 13°"},
    };
    for (const auto& [coluna, titulo] : valores) fcConsulta->AddColuna(coluna, titulo).SetDecimais(2);
    fcConsulta->SetGrid(grGrid_Padrao_VEK);
}

TDAOFactory* TfrConsultaFichaINSS::SetDAOFactory() {
    FFichaINSSDAO = Possui(TFichaINSSMGR::CreateMgr(Servico<DbContext>(), this, false));
    return FFichaINSSDAO;
}

void TfrConsultaFichaINSS::Seleciona(int empresa, int colaborador) { FFichaINSSDAO->SelectConsulta(empresa, colaborador); }

// Writes into the entry form by control name, so a control renamed there has to be renamed here
// too. Values come from the row the manager stands on at the time of the call. The competence and
// the amounts go through their own writers, while the employee code is passed as plain text.
void TfrConsultaFichaINSS::Copia(TForm& entrada) {
    Escreve(entrada, "edCODCOL", std::to_string(FFichaINSSDAO->GetCODCOL()), true);
    EscreveCompetencia(entrada, "edREF_FINSS", FFichaINSSDAO->GetREF_FINSS());
    EscreveValor(entrada, "edBaseINSSMes", FFichaINSSDAO->GetBINSSN_FINSS());
    EscreveValor(entrada, "edBaseINSS13", FFichaINSSDAO->GetBINSS13_FINSS());
    EscreveValor(entrada, "edBaseINSSComp13", FFichaINSSDAO->GetBINSSC13_FINSS());
    EscreveValor(entrada, "edINSSMes", FFichaINSSDAO->GetINSSN_FINSS());
    EscreveValor(entrada, "edINSS13", FFichaINSSDAO->GetINSS13_FINSS());
    EscreveValor(entrada, "edINSSComp13", FFichaINSSDAO->GetINSSC13_FINSS());
}

}  // namespace pm
