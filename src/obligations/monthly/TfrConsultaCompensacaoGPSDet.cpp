#include "obligations/monthly/TfrConsultaCompensacaoGPSDet.h"

#include "obligations/monthly/ConsultaCompensacaoGPS.h"
#include "platform/db/DbContext.h"
#include "platform/paycontrols/guias/TLancamentoCompensacaoGPSMGR.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TGrid_Padrao_VEK.h"

namespace pm {

TfrConsultaCompensacaoGPSDet::TfrConsultaCompensacaoGPSDet(TComponent* owner) : TfrConsulta_Padrao_Grid(owner) {
    SetCaption("Consulta de lançamentos de compensação de GPS");
    fcCompensacoes = Add<TFieldsContainerFolha>("fcCompensacoes");
    consulta_compensacao_gps::Colunas(*fcCompensacoes, true);
    fcCompensacoes->SetGrid(grGrid_Padrao_VEK);
    grGridAggregate->SetColunas(
        {{"bdreferencia", "Competência"}, {"bdvalcompensado", "Valor compensado"}, {"bdvalorreeembolso", "Reembolso"}});
    spOnline = Add<TSpeedButton>("spOnline");
    spOnline->SetCaption("Contabilização do lançamento");
    spOnline->OnClick = Method(this, &TfrConsultaCompensacaoGPSDet::spOnlineClick);
    SetExclusao(TExclusaoConsulta::Registro);
}

TDAOFactory* TfrConsultaCompensacaoGPSDet::SetDAOFactory() {
    DbContext& db = Servico<DbContext>();
    FLancamentoCompensacaoGPSDAO = Possui(TLancamentoCompensacaoGPSMGR::CreateMgr(db, this, false));
    // A deleted entry takes its postings along.
    FLancamentoCompensacaoGPSDAO->Criar_Contabilizacao(TLancamentoCompensacaoGPSMGR::kTransacaoCompensacao);
    FHistoricoDAO = Possui(TLancamentoCompensacaoGPSMGR::CreateMgr(db, this, false));
    return FLancamentoCompensacaoGPSDAO;
}

TDAOFactory* TfrConsultaCompensacaoGPSDet::SetDAOFactoryAggregate() { return FHistoricoDAO; }

void TfrConsultaCompensacaoGPSDet::RefreshGridAux() {
    FHistoricoDAO->SelectHistorico(FLancamentoCompensacaoGPSDAO->FN("bdCODEMP").AsInteger(),
                                   FLancamentoCompensacaoGPSDAO->FN("bdCHAVE").AsInteger());
}

void TfrConsultaCompensacaoGPSDet::FormCreate() {
    TfrConsulta_Padrao_Grid::FormCreate();
    FLancamentoCompensacaoGPSDAO->GetConsulta(consulta_compensacao_gps::EmpresaDaTela(Owner()));
    RefreshGrid();
}

std::string TfrConsultaCompensacaoGPSDet::MotivoNaoExclui(int registro) const {
    return consulta_compensacao_gps::Bloqueio(const_cast<TfrConsultaCompensacaoGPSDet&>(*this), *grGrid_Padrao_VEK, registro);
}

void TfrConsultaCompensacaoGPSDet::spOnlineClick(TObject*) {
    consulta_compensacao_gps::AbreContabilizacao(*this, *grGrid_Padrao_VEK, grGrid_Padrao_VEK->RegistroAtual());
}

}  // namespace pm
