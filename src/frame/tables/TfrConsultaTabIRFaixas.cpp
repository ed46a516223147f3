/*
 * Lists income tax bands, narrowed by the master edits of the search edit that opened the consult.
 * FormCreate takes the filter from that owner and hands it to the manager created in
 * SetDAOFactory.
 */
#include "frame/tables/TfrConsultaTabIRFaixas.h"

#include "platform/db/Filter.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"

namespace pm {

TfrConsultaTabIRFaixas::TfrConsultaTabIRFaixas(TComponent* owner) : TfrConsulta_Padrao_VEK(owner) {
    SetCaption("Consulta de faixas do IRRF");
    fcFaixasIr = Add<TFieldsContainerFolha>("fcFaixasIr");
    // The order alone is the key here, because the masters of the opener already fix the
    // competence.
    fcFaixasIr->AddColuna("BDORDEMIR", "Ordem").SetChave();
    fcFaixasIr->AddColuna("BDFAIXAIR", "Base (a partir de)");
    fcFaixasIr->AddColuna("BDALIQIR", "Alíquota");
    fcFaixasIr->AddColuna("BDPARCDEDIR", "Parcela");
    fcFaixasIr->AddColuna("BDCODDIR", "Código competência");
    fcFaixasIr->SetGrid(grGrid_Padrao_VEK);
    SetExclusao(TExclusaoConsulta::Todos);
}

TDAOFactory* TfrConsultaTabIRFaixas::SetDAOFactory() {
    faixas_ = Possui(TIrFaixasMGR::CreateMgr(Servico<DbContext>(), this, false));
    return faixas_;
}

void TfrConsultaTabIRFaixas::FormCreate() {
    TfrConsulta_Padrao_VEK::FormCreate();
    // The direct owner has to be the search edit itself; another kind of owner, or none, makes the
    // cast give null.
    const auto* opener = dynamic_cast<const TEdit_Codigo_Search_VEK*>(Owner());
    // Without a search edit as opener an empty Filter is passed, so no master narrows the bands.
    faixas_->GetConsultaFaixasIR(opener != nullptr ? opener->GetSQLEditsMaster() : Filter());
}

}  // namespace pm
