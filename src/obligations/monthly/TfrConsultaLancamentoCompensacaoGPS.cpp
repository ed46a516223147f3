#include "obligations/monthly/TfrConsultaLancamentoCompensacaoGPS.h"

#include "obligations/monthly/ConsultaCompensacaoGPS.h"
#include "platform/db/DbContext.h"
#include "platform/paycontrols/guias/TLancamentoCompensacaoGPSMGR.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TGrid_Padrao_VEK.h"

namespace pm {

TfrConsultaLancamentoCompensacaoGPS::TfrConsultaLancamentoCompensacaoGPS(TComponent* owner) : TfrConsulta_Padrao_VEK(owner) {
    SetCaption("Consulta de lançamentos de compensação de GPS");
    fcCompensacoes = Add<TFieldsContainerFolha>("fcCompensacoes");
    consulta_compensacao_gps::Colunas(*fcCompensacoes, false);
    fcCompensacoes->SetGrid(grGrid_Padrao_VEK);
    spOnline = Add<TSpeedButton>("spOnline");
    spOnline->SetCaption("Contabilização");
    spOnline->OnClick = Method(this, &TfrConsultaLancamentoCompensacaoGPS::spOnlineClick);
}

TDAOFactory* TfrConsultaLancamentoCompensacaoGPS::SetDAOFactory() {
    FLancamentoCompensacaoGPSDAO = Possui(TLancamentoCompensacaoGPSMGR::CreateMgr(Servico<DbContext>(), this, false));
    return FLancamentoCompensacaoGPSDAO;
}

void TfrConsultaLancamentoCompensacaoGPS::FormCreate() {
    TfrConsulta_Padrao_VEK::FormCreate();
    FLancamentoCompensacaoGPSDAO->GetConsulta(consulta_compensacao_gps::EmpresaDaTela(Owner()));
    RefreshGrid();
}

void TfrConsultaLancamentoCompensacaoGPS::spOnlineClick(TObject*) {
    consulta_compensacao_gps::AbreContabilizacao(*this, *grGrid_Padrao_VEK, grGrid_Padrao_VEK->RegistroAtual());
}

}  // namespace pm
