/*
 * Shows the cities, with their state, area code and IBGE code, in a lookup grid keyed by city
 * code. The manager made in SetDAOFactory is kept in cidades_ for FormCreate, which runs the query
 * after the base has finished its own creation step.
 */
#include "platform/screens/staff/TfrConsultaCidades.h"

#include "platform/screens/staff/TCidadeMGR.h"

namespace pm {

TfrConsultaCidades::TfrConsultaCidades(TComponent* owner) : TfrConsulta_Padrao_VEK(owner) {
    SetCaption("Consulta de cidades");
    fcCidades = Add<TFieldsContainerFolha>("fcCidades");
    fcCidades->AddColuna("BDCODCID", "Código").SetChave();
    fcCidades->AddColuna("BDNOMCID", "Cidade");
    fcCidades->AddColuna("BDSIGLAUF", "UF");
    fcCidades->AddColuna("BDDDDCID", "DDD");
    fcCidades->AddColuna("BDCODIBGE", "Código IBGE");
    fcCidades->SetGrid(grGrid_Padrao_VEK);
}

TDAOFactory* TfrConsultaCidades::SetDAOFactory() {
    cidades_ = Possui(TCidadeMGR::CreateMgr(Servico<DbContext>(), this, false));
    return cidades_;
}

void TfrConsultaCidades::FormCreate() {
    TfrConsulta_Padrao_VEK::FormCreate();
    cidades_->getConsultaCidades();
}

}  // namespace pm
