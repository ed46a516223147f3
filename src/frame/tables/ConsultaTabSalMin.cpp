/*
 * Lists the minimum wages by competence so that one can be chosen. SetDAOFactory creates the
 * manager for the grid, FormCreate queries it and FormDestroy releases it.
 */
#include "frame/tables/ConsultaTabSalMin.h"

#include "platform/core/Errors.h"
#include "platform/veklink/HostContext.h"

namespace pm {

TfrConsultaTabSalMin::TfrConsultaTabSalMin(TComponent* owner) : TfrConsulta_Padrao_VEK(owner) {
    SetCaption("Consulta de salários mínimos");
    fcSalMin = Add<TFieldsContainerFolha>("fcSalMin");
    fcSalMin->AddColuna("bdREFSM", "Referência").SetChave().SetCompetencia();
    fcSalMin->AddColuna("bdSALMIN", "Salário mínimo");
    fcSalMin->SetPrivilegioForm("TfrCadTabSalMin");
    fcSalMin->SetGrid(grGrid_Padrao_VEK);
}

TDAOFactory* TfrConsultaTabSalMin::SetDAOFactory() {
    DbContext* db = Host().Db();
    if (db == nullptr) throw Error("A consulta de salários mínimos precisa do banco de dados do host");
    salMin_ = TSalMinMGR::CreateMgr(*db, this, false);
    return salMin_.get();
}

void TfrConsultaTabSalMin::FormCreate() {
    TfrConsulta_Padrao_VEK::FormCreate();
    // Comes after the base FormCreate, since salMin_ must already have been created by
    // SetDAOFactory.
    salMin_->GetConsultaSalMin();
}

void TfrConsultaTabSalMin::FormDestroy() {
    TfrConsulta_Padrao_VEK::FormDestroy();
    // Kept until the base has finished, as it holds a plain pointer to this manager.
    salMin_.reset();
}

}  // namespace pm
