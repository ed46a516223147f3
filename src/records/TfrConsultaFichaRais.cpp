/*
 * Lists RAIS sheet rows in a search grid, narrowed by what the calling form holds. The constructor
 * lays out the columns, SetDAOFactory supplies the manager that runs the statement, and FormCreate
 * takes company and employee from the caller, opens the query and refreshes the grid.
 */
#include "records/TfrConsultaFichaRais.h"

#include "platform/db/DbContext.h"
#include "platform/paycontrols/verbas/TFichaRaisMGR.h"
#include "records/TConsultaFichaRAIS.h"
#include "records/ValorDoChamador.h"

namespace pm {

TfrConsultaFichaRais::TfrConsultaFichaRais(TComponent* owner) : TfrConsulta_Padrao_VEK(owner) {
    SetCaption("Consulta ficha RAIS");
    fcConsulta = Add<TFieldsContainerFolha>("fcConsulta");
    fcConsulta->SetPrivilegioForm("TfrCadFichaRAIS");
    // Company, employee and competence are marked as keys; together they tell one listed row from
    // another.
    fcConsulta->AddColuna("BDCODEMP", "Empresa").SetChave();
    fcConsulta->AddColuna("BDCODCOL", "Colaborador").SetChave();
    fcConsulta->AddColuna("BDREFFRAIS", "Competência").SetChave().SetCompetencia();
    const std::pair<const char*, const char*> valores[] = {
        {"BDRENDFRAIS", "Base RAIS mês"},
        {"BDA13FRAIS", "Base RAIS AD 13°"},
        {"BD13FRAIS", "Base RAIS 13°"},
        {"BDC13FRAIS", "Base RAIS Comp 13°"},
        {"BDAVISOPREVIOFRAIS", "Aviso prévio"},
        {"BDFERIASRESCISAOFRAIS", "Férias indenizadas"},
        {"BDGRATIFICACAOFRAIS", "Gratificações"},
        {"BDMULTARESCFRAIS", "Multa rescisória FGTS"},
        {"BDCONTRSINDFRAIS", "Contribuição sindical"},
        {"BDCONTCONFFRAIS", "Contribuição confederativa"},
        {"BDCONTASSISTFRAIS", "Contribuição assistencial"},
        {"BDCONTAASS1FRAIS", "Mensalidade sindical"},
    };
    for (const auto& [coluna, titulo] : valores) fcConsulta->AddColuna(coluna, titulo).SetDecimais(2);
    fcConsulta->SetGrid(grGrid_Padrao_VEK);
}

TDAOFactory* TfrConsultaFichaRais::SetDAOFactory() {
    FFichaRais = Possui(TFichaRaisMGR::CreateMgr(Servico<DbContext>(), this, false));
    return FFichaRais;
}

void TfrConsultaFichaRais::FormCreate() {
    TfrConsulta_Padrao_VEK::FormCreate();
    const int empresa = ValorDoChamador(Destino(), "BDCODEMP"), colaborador = ValorDoChamador(Destino(), "BDCODCOL");
    const SqlCommand c = TConsultaFichaRAIS::FichasRAIS(empresa, colaborador);
    // FFichaRais is null until SetDAOFactory has run, so the statement can be opened only after
    // that. The refresh follows the opening so that the grid shows the new rows.
    FFichaRais->CommandText(c.sql, CommandMode::Open, c.params);
    RefreshGrid();
}

}  // namespace pm
