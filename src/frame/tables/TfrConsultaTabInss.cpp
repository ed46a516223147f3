/*
 * Lists the INSS tables by code and description: the constructor prepares the grid, SetDAOFactory
 * creates the manager, and FormCreate runs the query through it.
 */
#include "frame/tables/TfrConsultaTabInss.h"


namespace pm {

TfrConsultaTabInss::TfrConsultaTabInss(TComponent* owner) : TfrConsulta_Padrao_VEK(owner) {
    SetCaption("Consulta de tabelas do INSS");
    fcTabInss = Add<TFieldsContainerFolha>("fcTabInss");
    // The code is the only key, so it alone identifies the table chosen.
    fcTabInss->AddColuna("bdcodinss", "Código").SetChave();
    fcTabInss->AddColuna("bddescinss", "Descrição");
    fcTabInss->SetGrid(grGrid_Padrao_VEK);
}

TDAOFactory* TfrConsultaTabInss::SetDAOFactory() {
    inss_ = Possui(TInssMGR::CreateMgr(Servico<DbContext>(), this, false));
    return inss_;
}

void TfrConsultaTabInss::FormCreate() {
    // The base set-up comes before the query, which uses the inss_ pointer assigned in
    // SetDAOFactory.
    TfrConsulta_Padrao_VEK::FormCreate();
    inss_->getConsultaTabINSS();
}

}  // namespace pm
