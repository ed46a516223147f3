/*
 * Shows the family-allowance bands of one competence, loading them up to twice. FormCreate first
 * queries the competence of the host, and SetListaObj queries again when the edit that opened the
 * consult has a date master with a competence. Both go through faixas_, which SetDAOFactory must
 * have set.
 */
#include "frame/tables/TfrConsultaTabSalFamFaixas.h"

#include "platform/screens/paycontrols/TEdit_Codigo_Search_Folha.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/veklink/THostContext.h"

namespace pm {

TfrConsultaTabSalFamFaixas::TfrConsultaTabSalFamFaixas(TComponent* owner) : TfrConsulta_Padrao_VEK(owner) {
    SetCaption("Consulta de faixas de salário família");
    fcFaixas = Add<TFieldsContainerFolha>("fcFaixas");
    fcFaixas->AddColuna("bdORDEM", "Ordem").SetChave();
    fcFaixas->AddColuna("bdBASESF", "Base");
    fcFaixas->AddColuna("bdVALSF", "Valor");
    fcFaixas->SetGrid(grGrid_Padrao_VEK);
    SetExclusao(TExclusaoConsulta::Todos);
}

TDAOFactory* TfrConsultaTabSalFamFaixas::SetDAOFactory() {
    faixas_ = Possui(TSalFamFaixasMGR::CreateMgr(Servico<DbContext>(), this, false));
    return faixas_;
}

void TfrConsultaTabSalFamFaixas::FormCreate() {
    TfrConsulta_Padrao_VEK::FormCreate();
    faixas_->GetConsultaSalFamFaixas(Host().GetRefMicro());
}

void TfrConsultaTabSalFamFaixas::SetListaObj(const TListaObj& lista) {
    // The base runs first, and Destino() is read after it to find the edit.
    TfrConsulta_Padrao_VEK::SetListaObj(lista);
    const auto* edit = dynamic_cast<const TEdit_Codigo_Search_Folha*>(Destino());
    const TEdit_Date_Padrao_VEK* master = edit != nullptr ? edit->DataMaster() : nullptr;
    // Without a payroll edit, a date master or a competence in it, the rows and caption from
    // FormCreate stay as they are.
    if (master == nullptr || master->GetData_AnoMesBD() == 0) return;
    faixas_->GetConsultaSalFamFaixas(master->GetData_AnoMesBD());
    SetCaption(Caption() + ". ^Competência: " + master->Text());
}

}  // namespace pm
