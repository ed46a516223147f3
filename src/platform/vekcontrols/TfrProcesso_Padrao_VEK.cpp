#include "platform/vekcontrols/TfrProcesso_Padrao_VEK.h"

#include "platform/core/EExceptionTratadaInformativa_VEK.h"

#include <algorithm>

#include "platform/vekcontrols/TBaixaTarefa.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TDialogRequest.h"
#include "platform/ui/EAbort.h"
#include "platform/vekcontrols/TControleUsuario.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TLogEvent.h"
#include "platform/vekcontrols/TfrStatusProcesso.h"
#include "platform/veklink/THostContext.h"

namespace pm {

namespace {

constexpr const char* kSemExecucao = "Usuário sem permissão para executar este processo!";
constexpr const char* kCancelado = "Processo cancelado pelo usuário!";

}  // namespace

TfrProcesso_Padrao_VEK::TfrProcesso_Padrao_VEK(TComponent* owner) : TfrSimples_VEK(owner) {
    spOK = Add<TSpeedButton>("spOK");
    spOK->SetHint("Executar o processo");
    spOK->OnClick = Method(this, &TfrProcesso_Padrao_VEK::spOKClick);
    Inconsistencias = Add<TInconsistencias_VEK>("Inconsistencias");
    FLogEvent = Create<TLogEvent>(this, std::string(), taProcesso);
    FLogEvent->GravarLog(false);
}

// The components go while the unattended service they may still report to exists.
TfrProcesso_Padrao_VEK::~TfrProcesso_Padrao_VEK() { DestroyComponents(); }

TPermissoes TfrProcesso_Padrao_VEK::Permissoes() const { return TControleUsuario::getPermissoes(*this, PrivilegioForm()); }

void TfrProcesso_Padrao_VEK::SetAutomatico(bool automatico, TUnattendedDialogs::TDecision decide) {
    if (!automatico) {
        automatico_.reset();
        return;
    }
    automatico_ = std::make_unique<TUnattendedDialogs>(*Inconsistencias, HostOf(*this).ProductName(), std::move(decide));
}

bool TfrProcesso_Padrao_VEK::Cancelado() const { return FStatus != nullptr && FStatus->Cancelado(); }

void TfrProcesso_Padrao_VEK::spOKClick(TObject*) { ExecutaProcesso(); }

bool TfrProcesso_Padrao_VEK::ExecutaProcesso() {
    if (executando_) return false;
    concluida_ = false;
    if (!Permissoes().Executa()) {
        DlgWarOk(this, kSemExecucao);
        return false;
    }
    try {
        if (!PodeIniciarProcesso()) return false;
    } catch (const EAbort&) {
        return false;
    }
    if (GetPerguntaConfirmaProcesso() && DlgConfSimNao(this, GetMsgConfirmacaoProcesso()) != mrYes) return false;
    try {
        if (!OnBeforeProcesso()) return false;
    } catch (const EAbort&) {
        return false;
    }
    executando_ = true;
    falhou_ = false;
    struct Fim {
        bool& executando;
        ~Fim() { executando = false; }
    } fim{executando_};
    try {
        empresasBaixa_.clear();
        InicioProcesso();
        CreateDAO();
        SelectProcesso();
        ChamaProcesso();
        if (ExecutaBaixaTarefa() && !Cancelado()) {
            const TDateTime_VEK data = DataBaixaTarefa();
            for (int empresa : empresasBaixa_)
                TBaixaTarefa::Obrigacao(*this, ptNenhum, empresa, data, ClassName(), ComplementoTarefa(), ObrigacaoBaixaTarefa(),
                                        "", "", 0);
        }
    } catch (const EAbort&) {
        falhou_ = true;
    } catch (const EExceptionTratadaInformativa_VEK& e) {
        falhou_ = true;
        MessageDlgVEK(this, e.what(), TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK});
    } catch (const std::exception& e) {
        falhou_ = true;
        if (FLogEvent->GravaLog()) {
            try {
                FLogEvent->LogErro("Erro no processo: ", 0, e.what());
            } catch (const std::exception&) {
                // The run's own failure is what the user must see.
            }
        }
        MessageDlgVEK(this, e.what(), TMsgDlgType::mtError, {TMsgDlgBtn::mbOK});
    }
    canceladoNoFim_ = false;
    bool cancelado = Cancelado();
    FimProcesso();
    // the closing steps (mailing what was made, say) may be cancelled too
    cancelado = cancelado || canceladoNoFim_;
    if (cancelado && !falhou_) MessageDlgVEK(this, kCancelado, TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK});
    concluida_ = !falhou_ && !cancelado;
    return concluida_;
}

void TfrProcesso_Padrao_VEK::RegistraEmpresaBaixaTarefa(int empresa) {
    if (empresa > 0 && std::find(empresasBaixa_.begin(), empresasBaixa_.end(), empresa) == empresasBaixa_.end())
        empresasBaixa_.push_back(empresa);
}

void TfrProcesso_Padrao_VEK::InicioProcesso() {
    Inconsistencias->Clear();
    FLogEvent->InicializaVariaveis(true);
    if (FStatus == nullptr) FStatus = Create<TfrStatusProcesso>(this, barras_);
    FStatus->SetBarras(barras_);
    FStatus->SetPodeCancelar(podeCancelar_ && !Automatico());
    if (!Automatico()) FStatus->Inicia();
}

void TfrProcesso_Padrao_VEK::ChamaProcesso() { Processo(); }

void TfrProcesso_Padrao_VEK::FimProcesso() {
    if (FStatus != nullptr) {
        canceladoNoFim_ = canceladoNoFim_ || FStatus->Cancelado();
        FStatus->Finaliza();
        DestroyComponent(FStatus);
        FStatus = nullptr;
    }
    if (FLogEvent->GravaLog() && !FLogEvent->Acoes().empty()) FLogEvent->Logger();
    Inconsistencias->Execute();
}

}  // namespace pm
