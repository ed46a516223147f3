/*
 * Lists fixed salary advances for a company and employee. The constructor defines the columns and
 * SetDAOFactory creates the manager. FormCreate goes from the competence edit that owns the form
 * to the screen holding it, reads both codes there, then queries and refreshes the grid.
 */
#include "entries/TfrConsultaLancamentoAdSalFixo.h"

#include "platform/db/DbContext.h"
#include "platform/paycontrols/adiantamento/TKPXF_EMP_TADSAL_FIXOMGR.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"

namespace pm {

TfrConsultaLancamentoAdSalFixo::TfrConsultaLancamentoAdSalFixo(TComponent* owner) : TfrConsulta_Padrao_VEK(owner) {
    SetCaption("Consulta de lançamentos de adiantamento salarial");
    fcConsulta = Add<TFieldsContainerFolha>("fcConsulta");
    fcConsulta->AddColuna("BDCODEMP", "Empresa").SetChave().SetVisivel(false);
    fcConsulta->AddColuna("BDCODCOL", "Código").SetChave();
    fcConsulta->AddColuna("BDNOMCOL", "Nome");
    // The competence is part of the key, so one employee can have several rows, one for each
    // starting competence.
    fcConsulta->AddColuna("BDREFADSAL", "Competência inicial").SetChave().SetCompetencia();
    fcConsulta->AddColuna("BDVALORADSAL", "Valor");
    fcConsulta->SetPrivilegioForm("TfrLancamentoAdSalFixo");
    fcConsulta->SetGrid(grGrid_Padrao_VEK);
}

TDAOFactory* TfrConsultaLancamentoAdSalFixo::SetDAOFactory() {
    valores_ = Possui(TKPXF_EMP_TADSAL_FIXOMGR::CreateMgr(Servico<DbContext>(), this, false));
    return valores_;
}

// The company and the employee of the screen whose competence edit opened it; 0 for a field
// without a code.
void TfrConsultaLancamentoAdSalFixo::FormCreate() {
    TfrConsulta_Padrao_VEK::FormCreate();
    int empresa = 0, colaborador = 0;
    if (const auto* edit = dynamic_cast<const TEdit_Competencia_VEK*>(Owner()); edit != nullptr && edit->Owner() != nullptr) {
        const TComponent* tela = edit->Owner();
        // Both edits are found by name and type on the screen; a renamed edit or one of another
        // class leaves its code at 0 without an error.
        if (const auto* e = dynamic_cast<const TEdit_Codigo_Search_VEK*>(tela->FindComponent("edCODEMP")); e && e->ValorInformado())
            empresa = e->ValorInteger();
        if (const auto* c = dynamic_cast<const TEdit_Codigo_Search_VEK*>(tela->FindComponent("edCODCOL")); c && c->ValorInformado())
            colaborador = c->ValorInteger();
    }
    // Runs even when the opener is not a competence edit, with both codes at 0.
    valores_->Select_Consulta(empresa, colaborador);
    RefreshGrid();
}

}  // namespace pm
