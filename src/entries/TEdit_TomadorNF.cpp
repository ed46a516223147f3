/*
 * Limits the cost-centre search to the plan of the chosen company. SetEmpresa has to hand over the
 * company and competence edits first; Plano then reads both anew on each call, so the filter
 * follows what they hold at that moment.
 */
#include "entries/TEdit_TomadorNF.h"

#include "platform/db/DbContext.h"
#include "platform/paycontrols/notas/TLancamentoPadraoNFRHMGR.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/vekcontrols/TControleUsuario.h"
#include "platform/veklink/THostContext.h"

namespace pm {

TEdit_TomadorNF::TEdit_TomadorNF(TComponent* owner) : TEdit_Codigo_Search_VEK(owner) {
    SetPesquisa("CENTROS_TPCC", "BDCODTPCC", "BDNOMCTA");
    SetMaxLength(10);
}

void TEdit_TomadorNF::SetEmpresa(TEdit_Codigo_Padrao* empresa, TEdit_Date_Padrao_VEK* competencia) {
    SetMasterEdit(empresa);
    // Held weakly: if the edit is gone, Plano uses the workstation's reference.
    competencia_ = TWeakRef<TEdit_Date_Padrao_VEK>(competencia);
}

int TEdit_TomadorNF::Plano() const {
    const auto masters = MasterEdits();
    // Without a company the method ends before the database is needed, and the filter is built
    // with 0.
    if (masters.empty() || !masters.front()->ValorInformado()) return 0;
    const THostContext& host = HostOf(*this);
    const TEdit_Date_Padrao_VEK* competencia = competencia_.Get();
    const int referencia =
        competencia != nullptr && competencia->GetData_AnoMesBD() != 0 ? competencia->GetData_AnoMesBD() : host.GetRefMicro();
    return PlanoCentroCustoEmpresa(host.Servico<DbContext>("ler o plano de centros de custo"), masters.front()->ValorInteger(),
                                   referencia);
}

Filter TEdit_TomadorNF::GetSQLEditsMaster() const { return Filter().Where("BDCODCENTRO", Plano()); }

}  // namespace pm
