/*
 * Lists the services of a self-employed contributor and controls their deletion. The constructor
 * picks a full or a short column set, and FormCreate loads the rows through the virtual
 * getConsulta, which a derived list can replace. Deletion is checked by TExclusaoServicoTerceiro
 * in two places: MotivoNaoExclui gives the reason for a listed record, and fcServicosBeforeDelete
 * asks again before removing the calculation. Both read the service's key from the current
 * position of servicos_, so that position matters.
 */
#include "entries/TfrConsultaLancamentoServicosTerc.h"

#include "entries/EmpresaTerceiroDoChamador.h"
#include "entries/TExclusaoServicoTerceiro.h"
#include "platform/db/UnitOfWork.h"
#include "platform/db/DbContext.h"
#include "platform/paycontrols/autonomo/TKPX_BASE_TSERVTERCMGR.h"
#include "platform/ui/EAbort.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/veklink/THostContext.h"

namespace pm {

namespace {

using Coluna = std::pair<const char*, const char*>;

// Both lists are built once and returned by reference. Each must hold bdcodemp, bdcodter and
// bdcodserv, because the constructor marks those columns as keys whichever list was chosen.
const std::vector<Coluna>& Colunas(bool curta) {
    static const std::vector<Coluna> completa{
        {"bdcodemp", "Cód. empresa"},
        {"bdcodter", "Cód. Autônomo"},
        {"bdcodserv", "Serviço"},
        {"BDNRDOC", "Documento"},
        {"bddataserv", "Data serviço"},
        {"bdhoraserv", "Hora serviço"},
        {"bddatapagserv", "Data pagamento"},
        {"BDDATACONTABILIZACAO", "Data da contabilização"},
        {"BDVALORSERV", "Valor"},
        {"bdcodTPCC", "Centro/tomador"},
        {"BDNOMCTA", "Nome centro/tomador"},
        {"bdcodcid", "Código cidade"},
        {"bdnomcid", "Nome da cidade"},
        {"bdcodatvm", "Código atividade municipal"},
        {"bddescatvm", "Descrição atividade municipal"},
        {"BDDESCRICAO", "Tipo de integração"},
        {"BDPERCISS", "Percentual ISS"},
        {"BDOBSSERV", "Observação"},
    };
    // The short list has the service type, which the full one lacks, so it is not a plain subset
    // of it.
    static const std::vector<Coluna> resumida{
        {"bdcodemp", "Cód. empresa"},       {"bdcodter", "Cód. Autônomo"},     {"bdcodserv", "Serviço"},
        {"bddataserv", "Data serviço"},     {"bdhoraserv", "Hora serviço"},    {"bddatapagserv", "Data pagamento"},
        {"BDVALORSERV", "Valor"},           {"bdcodTPCC", "Centro"},           {"BDNOMCTA", "Nome centro"},
        {"bdcodtiposerv", "Tipo serviço"},  {"bddesctiposerv", "Desc. tipo serviço"},
    };
    return curta ? resumida : completa;
}

}  // namespace

// The public constructor gives the full column set; the short one is reached through the protected
// constructor, by a derived class.
TfrConsultaLancamentoServicosTerc::TfrConsultaLancamentoServicosTerc(TComponent* owner)
    : TfrConsultaLancamentoServicosTerc(owner, false) {}

TfrConsultaLancamentoServicosTerc::TfrConsultaLancamentoServicosTerc(TComponent* owner, bool curta)
    : TfrConsulta_Padrao_VEK(owner) {
    SetCaption("Consulta de lançamento de serviços para o autônomo");
    fcServicos = Add<TFieldsContainerFolha>("fcServicos");
    for (const auto& [coluna, titulo] : Colunas(curta)) fcServicos->AddColuna(coluna, titulo);
    for (const char* chave : {"bdcodemp", "bdcodter", "bdcodserv"}) fcServicos->Campo(chave)->SetChave();
    fcServicos->SetPrivilegioForm("TfrLancamentoServicoTerceiro");
    fcServicos->SetGrid(grGrid_Padrao_VEK);
    // Hooked to the container's deletion so that the calculation is removed before the service row
    // it belongs to.
    fcServicos->BeforeDelete = Method(this, &TfrConsultaLancamentoServicosTerc::fcServicosBeforeDelete);
    Inconsistencias = Add<TInconsistencias_VEK>("Inconsistencias");
    SetExclusao(TExclusaoConsulta::Registro);
}

TDAOFactory* TfrConsultaLancamentoServicosTerc::SetDAOFactory() {
    servicos_ = Possui(TKPX_BASE_TSERVTERCMGR::CreateMgr(Servico<DbContext>(), this, false));
    return servicos_;
}

void TfrConsultaLancamentoServicosTerc::FormCreate() {
    TfrConsulta_Padrao_VEK::FormCreate();
    const TEmpresaTerceiro chamador = EmpresaTerceiroDoChamador(Owner());
    // Called through the virtual method rather than on servicos_ directly, so an override decides
    // what is listed while the opener's company and contributor are still worked out here.
    getConsulta(chamador.empresa, chamador.terceiro);
    RefreshGrid();
}

void TfrConsultaLancamentoServicosTerc::getConsulta(int empresa, int terceiro) { servicos_->getConsulta(empresa, terceiro); }

std::string TfrConsultaLancamentoServicosTerc::MotivoNaoExclui(int registro) const {
    // The method is const, but the manager must be moved to the asked record before FN can read
    // its key, hence the cast. The manager is left on that record afterwards.
    const_cast<TfrConsultaLancamentoServicosTerc*>(this)->PosicionaDAO(registro);
    // The helper needs this output argument, but its value is not used here; only the reason text
    // is returned, and an empty one means the service may be deleted.
    bool liberado = false;
    return TExclusaoServicoTerceiro::MotivoNaoExclui(*this, servicos_->FN("BDCODEMP").AsInteger(),
                                                     servicos_->FN("BDCODTER").AsInteger(),
                                                     servicos_->FN("BDCODSERV").AsInteger(), liberado);
}

// In the deletion's transaction, the manager on the service: its calculation goes with it.
void TfrConsultaLancamentoServicosTerc::fcServicosBeforeDelete(TObject*) {
    // The key is copied to locals first, so the calls below do not depend on the manager's
    // position.
    const int empresa = servicos_->FN("BDCODEMP").AsInteger();
    const int terceiro = servicos_->FN("BDCODTER").AsInteger();
    const int servico = servicos_->FN("BDCODSERV").AsInteger();
    bool liberado = false;
    // The check is repeated at deletion time, since the answer may have changed after the list was
    // loaded. A reason found here aborts before the calculation is touched. The call also fills
    // liberado, which ExcluiCalculo receives.
    if (!TExclusaoServicoTerceiro::MotivoNaoExclui(*this, empresa, terceiro, servico, liberado).empty()) Abort();
    // The calculation is removed through the transaction already pending on servicos_, so it is
    // committed or rolled back together with the service.
    TExclusaoServicoTerceiro::ExcluiCalculo(*this, UnitOfWork::TransacaoPendente(*servicos_), empresa, terceiro, servico,
                                            liberado, *Inconsistencias);
}

}  // namespace pm
