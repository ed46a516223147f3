/*
 * Individualises the FGTS of a competence for the chosen companies and records the task as done
 * for those processed. PodeIniciarProcesso and InicioProcesso refuse a run that cannot go ahead,
 * CreateDAO and SelectProcesso prepare the manager and the progress bar, and Processo does the
 * work through callbacks. Companies locked for the competence gather in bloqueadas_, and
 * concluido_ tells FimProcesso whether to report a result.
 */
#include "obligations/monthly/TfrProcessoIndividualizacaoSEFIP.h"

#include "platform/dao/TemBloqueioDeLancamentos.h"
#include "platform/db/DbContext.h"
#include "platform/paycontrols/sefip/TIndSefip.h"
#include "platform/paycontrols/sefip/TIndividualizaFGTSMGR.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EAbort.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TToolButton.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TLogEvent.h"
#include "platform/vekcontrols/TfrStatusProcesso.h"

namespace pm {

namespace {
// Resource name under which the lock on entries is looked up.
constexpr const char* kRecurso = "frProcessoIndividualizacaoSEFIP";
constexpr const char* kFGTSDigital = "A partir de 01/03/2024 o recolhimento do FGTS foi substituído pelo FGTS Digital, portanto não é mais permitido efetuar o processo de individualização Sefip!";
}

TfrProcessoIndividualizacaoSEFIP::TfrProcessoIndividualizacaoSEFIP(TComponent* owner) : TfrProcesso_Empresa_Padrao_VEK(owner) {
    SetCaption("Individualização Sefip");
    lbReferencia = Add<TLabel>("lbReferencia");
    lbReferencia->SetCaption("Competência:");
    edReferencia = Add<TEdit_Date_Padrao_VEK>("edReferencia");
    edReferencia->SetTipo(TTipoData::tdCompetencia);
    // the individualisation keeps no list of its own to consult
    spConsulta->SetVisible(false);
    tbSeparadorConsulta->SetVisible(false);
}

// Defined here, where TIndSefip and TIndividualizaFGTSMGR are complete types; the header only
// declares them, and unique_ptr needs the full type to delete its object.
TfrProcessoIndividualizacaoSEFIP::~TfrProcessoIndividualizacaoSEFIP() = default;

void TfrProcessoIndividualizacaoSEFIP::FormCreate() {
    TfrProcesso_Empresa_Padrao_VEK::FormCreate();
    FLogEvent->GravarLog(false);
}

// The task is dated on the last day of the competence: 02/2024 gives 29/02/2024.
TDateTime_VEK TfrProcessoIndividualizacaoSEFIP::DataBaixaTarefa() { return edReferencia->GetData().LastDayOfMonth(); }

// True means the company is locked for this user and competence. comMensagem chooses a dialog, for
// the check before the run, or a line in the inconsistency list, so that a run over several
// companies is not interrupted.
bool TfrProcessoIndividualizacaoSEFIP::Bloqueada(int empresa, bool comMensagem) {
    if (!TemBloqueioDeLancamentos(Servico<DbContext>(), empresa, edReferencia->GetData_AnoMesBD(), kRecurso, Host().Usuario().codigo))
        return false;
    const std::string texto = Host().Usuario().nome + ", você não tem permissão para fazer " + Caption() + " nesta competência. " +
                              " Verifique o bloqueio de " + Caption() + ".";
    if (comMensagem) DlgInfOk(this, texto);
    else Inconsistencias->Add_Atencao("Empresa :" + std::to_string(empresa) + ". " + texto);
    return true;
}

bool TfrProcessoIndividualizacaoSEFIP::PodeIniciarProcesso() {
    if (!TfrProcesso_Empresa_Padrao_VEK::PodeIniciarProcesso()) return false;
    const std::vector<int> empresas = edCODEMP->SelecaoCadastrada();
    // One locked company leaves nothing to run, so it is refused here. With several, Processo
    // tests them one by one and skips those locked.
    if (edCODEMP->ValorInformado() && empresas.size() == 1 && !edReferencia->IsEmpty() && Bloqueada(empresas.front(), true))
        return false;
    if (edReferencia->IsEmpty() || edReferencia->GetData_AnoMesBD() == 0) {
        DlgWarOk(this, "Competência não informada!");
        if (edReferencia->CanFocus()) edReferencia->SetFocus();
        return false;
    }
    return true;
}

void TfrProcessoIndividualizacaoSEFIP::InicioProcesso() {
    // Reset before the refusal below, so that a refused run does not inherit the success of an
    // earlier one.
    concluido_ = false;
    bloqueadas_.clear();
    Inconsistencias->Clear();
    // The competence is compared as year and month in one number: 202402 goes on, 202403 stops.
    if (edReferencia->GetData_AnoMesBD() >= 202403) {
        DlgWarOk(this, kFGTSDigital);
        Abort();
    }
    TfrProcesso_Empresa_Padrao_VEK::InicioProcesso();
    FStatus->SetTexto(0, "Individualizando, aguarde...");
}

// The manager is kept between runs, while FIndSefip is built on it anew for each run and released
// in FimProcesso. Both must exist before SelectProcesso and Processo.
void TfrProcessoIndividualizacaoSEFIP::CreateDAO() {
    if (!FDAOIndSefip) FDAOIndSefip = std::make_unique<TIndividualizaFGTSMGR>(Servico<DbContext>());
    FIndSefip = std::make_unique<TIndSefip>(*FDAOIndSefip);
}

// The query also counts its rows, and that count becomes the progress bar's maximum.
void TfrProcessoIndividualizacaoSEFIP::SelectProcesso() {
    FDAOIndSefip->SelectProcessoWithCount(CondicaoEmpresas("BDCODEMP"), edReferencia->GetData_AnoMesBD());
    FStatus->SetMaximo(0, FDAOIndSefip->FCount);
}

void TfrProcessoIndividualizacaoSEFIP::Processo() {
    // The first callback decides whether a company is processed and remembers those refused; the
    // second advances the bar. The result holds the companies done, and those alone are recorded
    // for the task.
    const std::vector<int> feitas = FIndSefip->Individualiza(
        [this](int empresa) {
            if (!Bloqueada(empresa, false)) return true;
            bloqueadas_.push_back(empresa);
            return false;
        },
        [this] {
            FStatus->Incrementa(0);
            FStatus->Update();
        });
    for (int e : feitas) RegistraEmpresaBaixaTarefa(e);
    // Reached only when nothing above threw, which is what allows the success message.
    concluido_ = true;
}

void TfrProcessoIndividualizacaoSEFIP::FimProcesso() {
    FIndSefip.reset();
    if (concluido_) {
        std::string mensagem = "Processo realizado com sucesso!";
        // A locked company was not individualised: the end says which.
        if (!bloqueadas_.empty()) {
            mensagem += "\r^Empresa(s) não individualizada(s) por bloqueio de lançamentos: ";
            // The separator goes before every company but the first: 12 and 15 give "12, 15".
            for (size_t i = 0; i < bloqueadas_.size(); ++i) mensagem += (i == 0 ? "" : ", ") + std::to_string(bloqueadas_[i]);
            mensagem += ".";
        }
        DlgInfOk(this, mensagem);
    }
    TfrProcesso_Empresa_Padrao_VEK::FimProcesso();
}

}  // namespace pm
