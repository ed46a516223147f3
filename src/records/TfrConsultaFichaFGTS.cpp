/*
 * Lists an employee's FGTS sheet rows and copies the chosen one into the register named in the
 * constructor. SetDAOFactory has to run before Seleciona and Copia, since both use the manager it
 * makes without testing it. The grid columns only show the row; Copia takes its values from the
 * manager.
 */
#include "records/TfrConsultaFichaFGTS.h"

#include "platform/db/DbContext.h"
#include "platform/paycontrols/verbas/TFichaFGTSMGR.h"
#include "platform/screens/staff/TComboBox_TipoCalculos_RH.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TWinControl.h"

namespace pm {

TfrConsultaFichaFGTS::TfrConsultaFichaFGTS(TComponent* owner) : TfrConsultaFichaEntrada(owner, "TfrCadFichaFGTS") {
    SetCaption("Consulta Ficha FGTS");
    fcConsulta->SetPrivilegioForm("TfrCadFichaFGTS");
    fcConsulta->AddColuna("BDCODEMP", "Cód. empresa");
    fcConsulta->AddColuna("BDNOMEMP", "Empresa");
    fcConsulta->AddColuna("BDCODCOL", "Cód.colaborador");
    fcConsulta->AddColuna("BDNOMCOL", "Colaborador");
    fcConsulta->AddColuna("BDREF_FFGTS", "Referência").SetCompetencia();
    fcConsulta->AddColuna("BDDESCTIPO_FFGTS", "Tipo FGTS");
    fcConsulta->AddColuna("BDBFGTS_FFGTS", "Base").SetDecimais(2);
    fcConsulta->AddColuna("BDFGTS_FFGTS", "Valor").SetDecimais(2);
    // Bound but hidden: the user reads the type's description in the column before.
    fcConsulta->AddColuna("BDTIPO_FFGTS", "Tipo").SetVisivel(false);
    fcConsulta->SetGrid(grGrid_Padrao_VEK);
}

TDAOFactory* TfrConsultaFichaFGTS::SetDAOFactory() {
    FFichaFGTSDAO = Possui(TFichaFGTSMGR::CreateMgr(Servico<DbContext>(), this, false));
    return FFichaFGTSDAO;
}

void TfrConsultaFichaFGTS::Seleciona(int empresa, int colaborador) { FFichaFGTSDAO->SelectConsulta(empresa, colaborador); }

void TfrConsultaFichaFGTS::Copia(TForm& entrada) {
    // The company goes in first, so that the employee's look-up runs with the chosen row's company
    // already in the register.
    Escreve(entrada, "edCODEMP", std::to_string(FFichaFGTSDAO->GetCODEMP()), true);
    Escreve(entrada, "edCODCOL", std::to_string(FFichaFGTSDAO->GetCODCOL()), true);
    EscreveCompetencia(entrada, "edREF_FFGTS", FFichaFGTSDAO->GetREF_FFGTS());
    // Focus moves only to a field that can take it, as a hidden or disabled one cannot.
    if (auto* ref = dynamic_cast<TWinControl*>(entrada.FindComponent("edREF_FFGTS")); ref != nullptr && ref->CanFocus())
        ref->SetFocus();
    EscreveValor(entrada, "edBFGTS_FFGTS", FFichaFGTSDAO->GetBFGTS_FFGTS());
    EscreveValor(entrada, "edFGTS_FFGTS", FFichaFGTSDAO->GetFGTS_FFGTS());
    // The combo is set by type code, not by position or text.
    if (auto* tipo = dynamic_cast<TComboBox_TipoCalculos_RH*>(entrada.FindComponent("cbTIPO_FFGTS")))
        tipo->SetIndexTipo(FFichaFGTSDAO->GetTIPO_FFGTS());
}

}  // namespace pm
