/*
 * Runs a voucher computation from a screen whose captions, lock resource, data set and linked
 * screens come from a TTextosVale. The selected companies, the optional employee and the
 * competence are checked first, then handed to a manager created for the run, which reports
 * progress through a callback and notes through the screen's list of inconsistencies. Two fields
 * carry the outcome to the closing step: the count returned by the manager and a flag set only
 * when the computation returned without being cancelled. The consult and report screens receive
 * the same three edits as a positional list, and this screen can be filled from such a list.
 */
#include "entries/TfrProcessoLancValePadrao.h"

#include "entries/TTextosVale.h"
#include "platform/dao/TemBloqueioDeLancamentos.h"
#include "platform/db/DbContext.h"
#include "platform/paycontrols/vales/TApuracaoValeMGR.h"
#include "platform/screens/paycontrols/TEdit_Codigo_Search_Folha.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TListaObj.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "platform/vekcontrols/TResourceCountVEK.h"
#include "platform/vekcontrols/TfrStatusProcesso.h"
#include "platform/veklink/THostContext.h"

namespace pm {

namespace {

// The run's notes (employees kept as corrected by hand) go to the screen's list as notes.
struct NotasDaTela final : IListaProblemas {
    explicit NotasDaTela(TInconsistencias_VEK& l) : lista(l) {}
    void Problema(std::string texto) override { lista.Add_Informativo(std::move(texto)); }
    // Held by reference, so the screen's list must outlive this adapter; ChamaProcesso keeps the
    // adapter on its stack for one run.
    TInconsistencias_VEK& lista;
};

}  // namespace

// The order is a contract: CopiaListaObjVale reads position 0 as company, 1 as employee and 2 as
// competence.
TListaObj ListaObjVale(TComponent* empresa, TComponent* colaborador, TComponent* competencia) {
    return TListaObj{TListaItem(empresa), TListaItem(colaborador), TListaItem(competencia)};
}

// A missing or empty company or employee clears its target, while a missing or empty competence
// leaves the target's value alone. True means only that the list had three items, not that any
// value was copied.
bool CopiaListaObjVale(const TListaObj& lista, TEdit_Codigo_Search_VEK& empresa, TEdit_Codigo_Search_VEK& colaborador,
                       TEdit_Date_Padrao_VEK& competencia) {
    if (lista.Count() != 3) return false;
    auto copia = [](TEdit* origem, TEdit_Codigo_Search_VEK& destino) {
        if (origem != nullptr && !origem->Text().empty())
            destino.SetText(origem->Text());
        else
            destino.Clear();
        // Setting the text here is followed by an explicit lookup of the description; a cleared
        // edit has no code to look up.
        if (!destino.Text().empty()) destino.AtualizaDescricao();
    };
    copia(lista.As<TEdit>(0), empresa);
    copia(lista.As<TEdit>(1), colaborador);
    if (auto* data = lista.As<TEdit_Date_Padrao_VEK>(2); data != nullptr && !data->IsEmpty())
        competencia.SetData_AnoMesBD(data->GetData_AnoMesBD());
    return true;
}

// The texts are kept by reference, so the object passed in must live as long as the screen.
TfrProcessoLancValePadrao::TfrProcessoLancValePadrao(TComponent* owner, const TTextosVale& textos)
    : TfrProcesso_Colaborador_Padrao_Folha(owner), textos_(textos) {
    SetCaption(textos.captionProcesso);
    edCODEMP->SetMultiSelecao(true);
    lbCompetencia = Add<TLabel>("lbCompetencia");
    lbCompetencia->SetCaption("Competência:");
    edCompetencia = Add<TEdit_Date_Padrao_VEK>("edCompetencia");
    edCompetencia->SetTipo(TTipoData::tdCompetencia);
    spImpressora = Add<TSpeedButton>("spImpressora");
    spImpressora->SetCaption(textos.botaoRelatorio);
    spImpressora->SetHint(textos.botaoRelatorio);
    spImpressora->OnClick = Method(this, &TfrProcessoLancValePadrao::spImpressoraClick);
    spConsulta->SetCaption("Consulta");
    SetPrivilegioForm(textos.processo);
}

TfrProcessoLancValePadrao::~TfrProcessoLancValePadrao() = default;

void TfrProcessoLancValePadrao::FormShow() {
    TfrProcesso_Colaborador_Padrao_Folha::FormShow();
    // Only an empty competence takes the host's reference month, so one already received through
    // SetListaObj survives the showing of the form.
    if (edCompetencia->IsEmpty() && Host().GetRefMicro() > 0) edCompetencia->SetData_AnoMesBD(Host().GetRefMicro());
}

void TfrProcessoLancValePadrao::SetListaObj(const TListaObj& lista) {
    TfrProcesso_Colaborador_Padrao_Folha::SetListaObj(lista);
    // The result is ignored on purpose of tolerance: a list of another size changes none of the
    // three edits here.
    CopiaListaObjVale(lista, *edCODEMP, *edCODCOL, *edCompetencia);
}

bool TfrProcessoLancValePadrao::PodeIniciarProcesso() {
    // The company's own message replaces the employee base's.
    if (!TfrProcesso_Padrao_VEK::PodeIniciarProcesso()) return false;
    const std::vector<int> empresas = EmpresasSelecionadas();
    if (empresas.empty()) {
        DlgInfOk(this, "Informe o código da empresa");
        if (edCODEMP->CanFocus()) edCODEMP->SetFocus();
        return false;
    }
    if (edCompetencia->IsEmpty() || !edCompetencia->ValidaData()) {
        DlgInfOk(this, "Informe a competência!");
        if (edCompetencia->CanFocus()) edCompetencia->SetFocus();
        return false;
    }
    // One locked company refuses the whole run: with companies 1, 2 and 3 selected and a lock on
    // 2, the loop stops at 2 and company 1 is not computed either.
    for (int empresa : empresas) {
        if (TemBloqueioDeLancamentos(Servico<DbContext>(), empresa, edCompetencia->GetData_AnoMesBD(), textos_.recursoBloqueio,
                                     Host().Usuario().codigo)) {
            const std::string caption = Caption();
            DlgInfOk(this, Host().Usuario().nome + ", você não tem permissão para fazer " + caption + " para esta competência. " +
                               " Verifique o bloqueio da " + caption + ".");
            return false;
        }
    }
    return true;
}

// Both results are reset here because the screen can run again; otherwise a failed second run
// would report the first one's success.
void TfrProcessoLancValePadrao::InicioProcesso() {
    TfrProcesso_Colaborador_Padrao_Folha::InicioProcesso();
    if (FStatus != nullptr) FStatus->SetCaption(textos_.statusProcesso);
    Inconsistencias->Clear();
    apurados_ = 0;
    concluiu_ = false;
}

void TfrProcessoLancValePadrao::CreateDAO() {
    TfrProcesso_Colaborador_Padrao_Folha::CreateDAO();
    mgr_ = std::make_unique<TApuracaoValeMGR>(Servico<DbContext>(), this, false, textos_.dados);
}

// The manager walks the employees itself, a transaction each; the bar follows it.
void TfrProcessoLancValePadrao::ChamaProcesso() {
    // Leaving here keeps concluiu_ false, so FimProcesso shows no result message.
    if (mgr_ == nullptr) return;
    NotasDaTela notas(*Inconsistencias);
    TApuracaoValeMGR::TParametrosApuracao p;
    p.competencia = edCompetencia->GetData_AnoMesBD();
    p.empresas = EmpresasSelecionadas();
    // Zero stands for no employee typed.
    p.colaborador = edCODCOL->ValorInformado() ? edCODCOL->ValorInteger() : 0;
    // The manager gets a bare pointer to a local, valid only until this method returns.
    p.problemas = &notas;
    // Returning false tells the manager of the cancellation; the status window is optional, so its
    // absence does not stop the run.
    p.progresso = [this](int empresa, int colaborador, int posicao, int total) {
        if (Cancelado()) return false;
        if (FStatus != nullptr) {
            FStatus->SetMaximo(0, total);
            FStatus->SetPosicao(0, posicao);
            FStatus->SetTexto(0, "Empresa: " + std::to_string(empresa) + " - colaborador " + std::to_string(colaborador));
            FStatus->Update();
        }
        return true;
    };
    // The flag is set after the call, so an exception leaves it false. Cancellation is tested
    // again because the call also returns a count when the user cancelled.
    apurados_ = mgr_->SetApuracao(p);
    concluiu_ = !Cancelado();
}

void TfrProcessoLancValePadrao::FimProcesso() {
    TfrProcesso_Colaborador_Padrao_Folha::FimProcesso();
    // Released before the early return below, so cancelled runs also drop their manager.
    mgr_.reset();
    // a run that failed or was cancelled has told so: no result of it is a success
    if (!concluiu_) return;
    DlgInfOk(this, apurados_ > 0 ? "Apuração realizada com sucesso!" : "Nenhum dado foi apurado!");
    // A completed run counts as use even when it computed nothing; a counter of zero or less turns
    // the counting off.
    if (textos_.contadorUso > 0) TResourceCountVEK::Increment(*this, textos_.contadorUso, 2);
}

void TfrProcessoLancValePadrao::spConsultaClick(TObject* sender) {
    TfrProcesso_Colaborador_Padrao_Folha::spConsultaClick(sender);
    TPackages_Padrao_VEK::CarregaFormParamsObj(textos_.consulta, this, ListaObjVale(edCODEMP, edCODCOL, edCompetencia));
}

void TfrProcessoLancValePadrao::spImpressoraClick(TObject*) {
    // The report is given the main form as owner, unlike the consult, which is given this screen;
    // without an application or main form the owner is null.
    TComponent* dono = Application() != nullptr && Application()->MainForm() != nullptr
                           ? static_cast<TComponent*>(Application()->MainForm())
                           : nullptr;
    TPackages_Padrao_VEK::CarregaFormParamsObj(textos_.relatorio, dono, ListaObjVale(edCODEMP, edCODCOL, edCompetencia));
}

}  // namespace pm
