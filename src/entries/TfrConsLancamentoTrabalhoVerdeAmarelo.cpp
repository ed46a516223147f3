/*
 * Lists the contract periods of one employee in a grid. The constructor lays out the columns and
 * SetDAOFactory supplies the manager that FormCreate queries through, so the manager must exist
 * before the query. FormCreate takes the company and employee codes from the code edit that owns
 * the form, then refreshes the grid.
 */
#include "entries/TfrConsLancamentoTrabalhoVerdeAmarelo.h"

#include "platform/db/DbContext.h"
#include "platform/staff/managers/TKPX_EMP_TVERDE_AMARELOMGR.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"

namespace pm {

TfrConsLancamentoTrabalhoVerdeAmarelo::TfrConsLancamentoTrabalhoVerdeAmarelo(TComponent* owner)
    : TfrConsulta_Padrao_VEK(owner) {
    SetCaption("Consulta lançamentos de contratos de trabalho ^Verde e ^Amarelo");
    fcContratos = Add<TFieldsContainerFolha>("fcContratos");
    // Hidden from the user but still part of the key, so a row is identified by company, employee
    // and code together.
    fcContratos->AddColuna("BDCODEMP", "Empresa").SetChave().SetVisivel(false);
    fcContratos->AddColuna("BDCODCOL", "Colaborador").SetChave().SetVisivel(false);
    fcContratos->AddColuna("BDCODCONT", "Código").SetChave();
    fcContratos->AddColuna("BDDATAINI", "Data inicial");
    fcContratos->AddColuna("BDDATAFIM", "Data final");
    fcContratos->AddColuna("BDDIASPRAZO", "Dias prazo");
    fcContratos->SetPrivilegioForm("TfrLancamentoTrabalhoVerdeAmarelo");
    fcContratos->SetGrid(grGrid_Padrao_VEK);
}

TDAOFactory* TfrConsLancamentoTrabalhoVerdeAmarelo::SetDAOFactory() {
    contratos_ = Possui(TKPX_EMP_TVERDE_AMARELOMGR::CreateMgr(Servico<DbContext>(), this, false));
    return contratos_;
}

void TfrConsLancamentoTrabalhoVerdeAmarelo::FormCreate() {
    TfrConsulta_Padrao_VEK::FormCreate();
    const auto* edit = dynamic_cast<const TEdit_Codigo_Padrao*>(Owner());
    if (edit == nullptr) return;
    int empresa = 0;
    int colaborador = 0;
    for (const TEdit_Codigo_Padrao* master : edit->MasterEdits()) {
        if (master->Name() == "edCODEMP") empresa = master->ValorInteger();
        if (master->Name() == "edCODCOL") colaborador = master->ValorInteger();
    }
    // Applied after the masters, so when the employee edit itself is the opener its own value
    // wins.
    if (edit->Name() == "edCODCOL") colaborador = edit->ValorInteger();
    contratos_->Select_Consulta(empresa, colaborador);
    RefreshGrid();
}

}  // namespace pm
