/*
 * Lists the INSS tables by code and description so that one can be chosen. The constructor lays
 * out the columns, SetDAOFactory supplies the manager behind the grid and FormCreate runs the
 * query.
 */
#include "frame/tables/ConsultaTabInss.h"

#include "platform/core/Errors.h"
#include "platform/veklink/HostContext.h"

namespace pm {

TfrConsultaTabInss::TfrConsultaTabInss(TComponent* owner) : TfrConsulta_Padrao_VEK(owner) {
    SetCaption("Consulta de tabelas do INSS");
    fcTabInss = Add<TFieldsContainerFolha>("fcTabInss");
    fcTabInss->AddColuna("bdcodinss", "Código").SetChave();
    fcTabInss->AddColuna("bddescinss", "Descrição");
    fcTabInss->SetPrivilegioForm("TfrCadTabInss");
    fcTabInss->SetGrid(grGrid_Padrao_VEK);
}

TDAOFactory* TfrConsultaTabInss::SetDAOFactory() {
    DbContext* db = Host().Db();
    if (db == nullptr) throw Error("A consulta de tabelas do INSS precisa do banco de dados do host");
    inss_ = TInssMGR::CreateMgr(*db, this, false);
    return inss_.get();
}

void TfrConsultaTabInss::FormCreate() {
    TfrConsulta_Padrao_VEK::FormCreate();
    // Must follow the base FormCreate: the query needs inss_, which SetDAOFactory creates.
    inss_->getConsultaTabINSS();
}

void TfrConsultaTabInss::FormDestroy() {
    TfrConsulta_Padrao_VEK::FormDestroy();
    // Released last, because the base was handed a plain pointer to it.
    inss_.reset();
}

}  // namespace pm
