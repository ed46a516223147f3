/*
 * Lists the contribution tables by code and description: the constructor lays out the columns,
 * SetDAOFactory supplies the manager, and FormCreate runs the query on it.
 */
#include "frame/tables/TfrConsultaTabContrSind.h"

namespace pm {

TfrConsultaTabContrSind::TfrConsultaTabContrSind(TComponent* owner) : TfrConsulta_Padrao_VEK(owner) {
    SetCaption("Consulta de contribuições sindicais patronais");
    fcTabelas = Add<TFieldsContainerFolha>("fcTabelas");
    fcTabelas->AddColuna("bdcodcontrsind", "Código").SetChave();
    fcTabelas->AddColuna("bddesccontrsind", "Descrição");
    fcTabelas->SetGrid(grGrid_Padrao_VEK);
}

TDAOFactory* TfrConsultaTabContrSind::SetDAOFactory() {
    tabelas_ = Possui(TContrSindMGR::CreateMgr(Servico<DbContext>(), this, false));
    return tabelas_;
}

void TfrConsultaTabContrSind::FormCreate() {
    // The base goes first; the query below needs tabelas_, which is null until SetDAOFactory has
    // run.
    TfrConsulta_Padrao_VEK::FormCreate();
    tabelas_->getConsultaTabContrSind();
}

}  // namespace pm
