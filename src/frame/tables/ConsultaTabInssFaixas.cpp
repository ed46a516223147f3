/*
 * Lists the INSS bands, with their limit and rate, for the edit that opened the consult. The
 * manager is created in SetDAOFactory and queried at the end of FormCreate, limited by the codes
 * typed in the opener's master edits.
 */
#include "frame/tables/ConsultaTabInssFaixas.h"

#include "platform/core/Errors.h"
#include "platform/vekcontrols/SearchEdit.h"
#include "platform/veklink/HostContext.h"

namespace pm {

TfrConsultaTabInssFaixas::TfrConsultaTabInssFaixas(TComponent* owner) : TfrConsulta_Padrao_VEK(owner) {
    SetCaption("Consulta de faixas do INSS");
    fcFaixas = Add<TFieldsContainerFolha>("fcFaixas");
    fcFaixas->AddColuna("BDORDEM", "Ordem").SetChave();
    fcFaixas->AddColuna("BDFAIXAINSS", "Base (até)");
    fcFaixas->AddColuna("BDALIQINSS", "Alíquota");
    fcFaixas->SetPrivilegioForm("TfrCadTabInssDados");
    fcFaixas->SetGrid(grGrid_Padrao_VEK);
}

TDAOFactory* TfrConsultaTabInssFaixas::SetDAOFactory() {
    DbContext* db = Host().Db();
    if (db == nullptr) throw Error("A consulta de faixas do INSS precisa do banco de dados do host");
    faixas_ = TInssFaixasMGR::CreateMgr(*db, this, false);
    return faixas_.get();
}

void TfrConsultaTabInssFaixas::FormCreate() {
    TfrConsulta_Padrao_VEK::FormCreate();
    const auto* edit = dynamic_cast<const TEdit_Codigo_Search_VEK*>(Owner());
    // The owner is the search edit when the consult was opened from one. With another owner, or
    // none, an empty Filter is passed and the bands are not narrowed by master codes.
    faixas_->getConsultaInssFaixas(edit != nullptr ? edit->GetSQLEditsMaster() : Filter());
}

void TfrConsultaTabInssFaixas::FormDestroy() {
    TfrConsulta_Padrao_VEK::FormDestroy();
    faixas_.reset();
}

}  // namespace pm
