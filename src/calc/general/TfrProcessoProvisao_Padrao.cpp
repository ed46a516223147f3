/*
 * Builds the accrual screen and drives a calculation engine over the employees chosen, either to
 * store their accruals or, through Verifica, only to compare them with what is stored. Both routes
 * need CreateDAO before SelectProcesso, because the selection works on the engine created there.
 * In a storing run ChamaProcesso passes each record to ExecProcesso, which calculates and commits
 * in batches, and FimProcesso then finishes the run or rolls back the open batch. The lock
 * markers, the counters and the set of accrued employees are shared by these steps and start
 * afresh in InicioProcesso. Whatever differs between kinds of accrual is read from the descriptor.
 */
#include "calc/general/TfrProcessoProvisao_Padrao.h"

#include <charconv>

#include "calc/general/TConsultaProvisao.h"
#include "calc/general/TextosCalculoGeral.h"
#include "platform/core/Error.h"
#include "platform/core/Texts.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/dao/TemBloqueioDeLancamentos.h"
#include "platform/db/DbContext.h"
#include "platform/paycontrols/calculo/TCalculo.h"
#include "platform/screens/paycontrols/AddFiltrosColaborador.h"
#include "platform/screens/paycontrols/TEdit_Codigo_Search_Folha.h"
#include "platform/paycontrols/provisao/IMotorProvisao.h"
#include "platform/paycontrols/verbas/TProvisaoMGR.h"
#include "platform/staff/company/TEmpresasMGR.h"
#include "platform/staff/contract/TRHCOLAB_CONTR.h"
#include "platform/staff/managers/TRH_COLCONMGR.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TButton.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TCheckListBox.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TGroupBox.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TDadosLancamento.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TListaObj.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TLogEvent.h"
#include "platform/vekcontrols/ProjetoDebug.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "platform/vekcontrols/TUsuarioMGR.h"
#include "platform/vekcontrols/TfrStatusProcesso.h"

namespace pm {
namespace {

// Class groups in the order of their codes; the run accrues the ticked ones.
constexpr const char* kGruposClasse[] = {"Não informado", "Empregado", "Empregador", "Autônomo", "Aposentado",
                                         "Estagiário", "Facultativo", "Doméstico", "Temporário", "Dirigente sindical",
                                         "Servidor público", "Estrangeiro - não residente", "Sócio cotista"};
// Positions in kGruposClasse ticked when the screen opens: 1 is "Empregado", 5 "Estagiário" and 7
// "Doméstico". Reordering that list would move these ticks to other groups.
constexpr int kGruposPadrao[] = {1, 5, 7};
// From this many employees calculated since the last commit the next one commits first.
constexpr int kLote = 10;

}  // namespace

// The descriptor is kept by reference, not copied, so it must outlive the screen. The company and
// employee edits and the OK button come from the base class and are only adjusted here.
TfrProcessoProvisao_Padrao::TfrProcessoProvisao_Padrao(TComponent* owner, const TDescritorProvisao& descritor)
    : TfrProcesso_Colaborador_Padrao_Folha(owner), descritor_(descritor) {
    SetCaption(descritor.titulo);
    // The privilege name carries a "T" before the descriptor's resource, while ExisteBloqueio asks
    // for the posting lock with the bare resource.
    SetPrivilegioForm(std::string("T") + descritor.recurso);
    lbReferencia = Add<TLabel>("lbReferencia");
    lbReferencia->SetCaption("Competência:");
    edReferencia = Add<TEdit_Competencia_VEK>("edReferencia");
    edReferencia->OnKeyDown = Method(this, &TfrProcessoProvisao_Padrao::edReferenciaKeyDown);
    edCODCOL->OnExit = Method(this, &TfrProcessoProvisao_Padrao::edCODCOLExit);
    // several companies and employees typed ("1;3;5-8") or ticked with F11
    edCODEMP->SetMultiSelecao(true);
    edCODCOL->SetMultiSelecao(true);

    gbcFiltros = Add<TGroupBox>("gbcFiltros");
    gbcFiltros->SetCaption("Filtros");
    // Creates a filter box inside gbcFiltros already ticked, so a run started without touching the
    // filters uses the ticked value of all three.
    const auto marca = [this](const char* nome, const char* legenda) {
        TCheckBox* ck = Add<TCheckBox>(nome, gbcFiltros);
        ck->SetCaption(legenda);
        ck->SetChecked(true);
        return ck;
    };
    ckDemitidosNoMes = marca("ckDemitidosNoMes", "Demitidos no mês");
    ckTransferidosNoMes = marca("ckTransferidosNoMes", "Transferidos no mês");
    ckSituacoesNoMes = marca("ckSituacoesNoMes", "Situações no mês");
    TLabel* lbCODTFUC = nullptr;
    TEdit_Codigo_Search_VEK* edCODTFUC = nullptr;
    // The targets must stay in the order in which AddFiltrosColaborador returns them. The two
    // job-function controls go into locals because they are only needed here, to be hidden.
    std::tie(lbCODSINTRAB, edCODSINTRAB, lbCODCLA, edCODCLA, lbCODTFUC, edCODTFUC, lbCODTPCC, edCODTPCC) =
        AddFiltrosColaborador(*this, gbcFiltros);
    // the accruals have no job-function filter
    lbCODTFUC->SetVisible(false);
    edCODTFUC->SetVisible(false);
    lbGrupoClasses = Add<TLabel>("lbGrupoClasses", gbcFiltros);
    lbGrupoClasses->SetCaption("Grupo de classes:");
    clbGrupoClasses = Add<TCheckListBox>("clbGrupoClasses", gbcFiltros);
    for (const char* grupo : kGruposClasse) clbGrupoClasses->Items().Add(grupo);
    // thirteen groups in two columns keep the filters within a notebook's screen
    clbGrupoClasses->SetColumns(2);
    // A group's position in the list is its code, and that is how the run later looks up whether
    // an employee's group is ticked.
    for (int grupo : kGruposPadrao) clbGrupoClasses->SetChecked(grupo, true);

    spAviso = Add<TSpeedButton>("spAviso");
    spAviso->SetCaption("Diferenças");
    spAviso->SetHint(descritor.dicaAviso);
    spAviso->OnClick = Method(this, &TfrProcessoProvisao_Padrao::spAvisoClick);
    spImpressora = Add<TSpeedButton>("spImpressora");
    spImpressora->SetCaption("Relatório");
    spImpressora->SetHint(descritor.dicaRelatorio);
    spImpressora->OnClick = Method(this, &TfrProcessoProvisao_Padrao::spImpressoraClick);
    spNovo = Add<TSpeedButton>("spNovo");
    spNovo->SetCaption("Zerados");
    spNovo->SetHint("Inclusão de períodos zerados");
    spNovo->OnClick = Method(this, &TfrProcessoProvisao_Padrao::spNovoClick);
    btContab = Add<TButton>("btContab");
    btContab->SetCaption("Contabilização");
    btContab->SetVisible(false);
    btContab->OnClick = Method(this, &TfrProcessoProvisao_Padrao::btContabClick);
    // Replaces the click handler of the inherited button, so that the employee guard runs before
    // the base class starts the process.
    spOK->OnClick = Method(this, &TfrProcessoProvisao_Padrao::spOKClick);
    FLogEvent->GravarLog(true);
}

void TfrProcessoProvisao_Padrao::FormShow() {
    TfrProcesso_Colaborador_Padrao_Folha::FormShow();
    // an installation without the entry of zeroed periods is not offered it
    spNovo->SetEnabled(TPackages_Padrao_VEK::Disponivel(descritor_.zerado, *this));
    // Needs both the descriptor's flag and a debug session. btContabClick tests the visibility
    // again before it does anything.
    btContab->SetVisible(descritor_.verificaContabilizacao && IsProjectDebug(Host()));
}

TfrProcessoProvisao_Padrao::~TfrProcessoProvisao_Padrao() = default;

// The competence as the integer used in the selections and queries; the callers treat 0 as not
// informed.
int TfrProcessoProvisao_Padrao::Referencia() const { return edReferencia->GetData_AnoMesBD(); }

// A single typed code wins over a multiple selection. With neither the result is empty, which the
// callers pass on as "no restriction" and not as "nobody".
std::vector<int64_t> TfrProcessoProvisao_Padrao::Codigos(const TEdit_Codigo_Search_VEK& edit) const {
    if (edit.ValorInformado()) return {edit.ValorInteger()};
    std::vector<int64_t> codigos;
    if (!edit.MultiSelecao() || edit.Selecao().Vazia()) return codigos;
    for (int codigo : edit.SelecaoCadastrada()) codigos.push_back(codigo);
    return codigos;
}

// The employees chosen count only within a single company; over several the run takes them all.
std::vector<int64_t> TfrProcessoProvisao_Padrao::Colaboradores() const {
    // Employee codes are numbered within a company, so they select nothing meaningful across
    // several. With companies 1 and 3 chosen, or none, any employee typed is ignored and the
    // result is empty.
    if (EmpresasSelecionadas().size() != 1) return {};
    return Codigos(*edCODCOL);
}

// ---------------------------------------------------------------------------------------------
// What the person meets.

bool TfrProcessoProvisao_Padrao::RecusaColaborador() {
    // Applies only when one company and one employee are typed; any other selection goes through
    // without a question.
    if (VariasEmpresas() || !edCODEMP->ValorInformado() || !edCODCOL->ValorInformado()) return false;
    auto colaboradores = TRH_COLCONMGR::CreateMgr(Servico<DbContext>(), this, false);
    const int empresa = edCODEMP->ValorInteger(), colaborador = edCODCOL->ValorInteger();
    // The intermittent contract is tested first, so an employee who meets both conditions gets
    // that text. A kind whose descriptor holds a null text for the condition found refuses nobody
    // for it.
    const char* texto = colaboradores->IsIntermitente(empresa, colaborador, 0) ? descritor_.intermitente
                        : colaboradores->IsColaboradorVerdeAmarelo(empresa, colaborador, 0) ? descritor_.verdeAmarelo
                                                                                 : nullptr;
    if (texto == nullptr) return false;
    DlgInfOk(this, texto);
    if (edCODCOL->CanFocus()) edCODCOL->SetFocus();
    return true;
}

// F9 in the competence opens the consult of the stored accruals.
void TfrProcessoProvisao_Padrao::edReferenciaKeyDown(TObject* sender, uint16_t& key, TShiftState shift) {
    if (key != VK_F9 || !shift.Empty()) return;
    // Zeroing the key marks it as handled, so F9 is not processed further by the edit.
    key = 0;
    spConsultaClick(sender);
}

void TfrProcessoProvisao_Padrao::edCODCOLExit(TObject*) {
    // The guard is skipped for the exits that GetExitAcima reports; spOKClick repeats it, so such
    // an exit does not let a refused employee into the run.
    if (!edCODCOL->GetExitAcima()) RecusaColaborador();
}

void TfrProcessoProvisao_Padrao::spOKClick(TObject* sender) {
    if (RecusaColaborador()) return;
    TfrProcesso_Padrao_VEK::spOKClick(sender);
}

void TfrProcessoProvisao_Padrao::spConsultaClick(TObject*) { TPackages_Padrao_VEK::CarregaForm(descritor_.consulta, edCODCOL); }

void TfrProcessoProvisao_Padrao::spImpressoraClick(TObject*) {
    TListaObj lista;
    // The order company, employee, competence is the contract with the receiver, which reads by
    // position. SetListaObj takes the same three in the same order when a report opens this
    // screen.
    for (const TControl* c : std::initializer_list<const TControl*>{edCODEMP, edCODCOL, edReferencia})
        lista.AddString(std::string(Trim(c->Text())));
    TPackages_Padrao_VEK::CarregaFormParamsObj(descritor_.relatorio, Application(), lista);
}

// Opened by the accounting link with the posting it made, the screen stands on the accrual behind
// it and tells the link the condition of its rows; opened by the report with [company, employee,
// competence], it takes those it was given.
void TfrProcessoProvisao_Padrao::SetListaObj(const TListaObj& lista) {
    // Two kinds of caller are told apart by the first item: a posting is handled and returned from
    // first, otherwise three strings are expected.
    TfrProcesso_Colaborador_Padrao_Folha::SetListaObj(lista);
    const char* coluna = descritor_.consultaProvisao.colunaCompetencia;
    if (auto* lancamento = lista.As<TDadosLancamento>(0)) {
        const DbValue &empresa = lancamento->Valor("BDCODEMP"), &colaborador = lancamento->Valor("BDCODCOL"),
                      &competencia = lancamento->Valor(coluna);
        // An incomplete posting leaves the edits and its condition untouched, so the screen never
        // stands on half a key.
        if (lancamento->IsEmpty() || empresa.IsNull() || colaborador.IsNull() || competencia.IsNull()) return;
        const int e = empresa.AsInt32(), c = colaborador.AsInt32(), r = competencia.AsInt32();
        Coloca(*edCODEMP, e);
        Coloca(*edCODCOL, c);
        edReferencia->SetData_AnoMesBD(r);
        // Built only from integers already converted, so no quoting is needed. Company 3 and
        // employee 25 give " BDCODEMP = 3 and BDCODCOL = 25 and ", followed by the kind's
        // competence column and its value.
        lancamento->SetCondicao(" BDCODEMP = " + std::to_string(e) + " and BDCODCOL = " + std::to_string(c) + " and " +
                                coluna + " = " + std::to_string(r));
        return;
    }
    const auto* empresa = lista.As<TString_Padrao_VEK>(0);
    const auto* colaborador = lista.As<TString_Padrao_VEK>(1);
    const auto* competencia = lista.As<TString_Padrao_VEK>(2);
    // All three strings are required; with one absent nothing is filled in, not even those that
    // were given.
    if (empresa == nullptr || colaborador == nullptr || competencia == nullptr) return;
    const std::pair<TEdit_Codigo_Search_VEK*, const TString_Padrao_VEK*> campos[] = {{edCODEMP, empresa},
                                                                                      {edCODCOL, colaborador}};
    for (const auto& [edit, texto] : campos) {
        int codigo = 0;
        const std::string_view valor = Trim(texto->GetValor());
        // Text that is empty, does not start with a number or overflows an int, and codes of zero
        // or less, leave the edit as it is. Each field is judged alone: a bad company does not
        // stop the employee from being placed.
        if (std::from_chars(valor.data(), valor.data() + valor.size(), codigo).ec == std::errc() && codigo > 0)
            Coloca(*edit, codigo);
    }
    if (const std::string_view ref = Trim(competencia->GetValor()); !ref.empty() && ref != edReferencia->Text())
        edReferencia->SetText(std::string(ref));
}

// A code into its edit, which then reads its description, when it differs from what it holds.
void TfrProcessoProvisao_Padrao::Coloca(TEdit_Codigo_Search_VEK& edit, int codigo) {
    // Returning early on an equal code avoids setting the text and reading the description again
    // for nothing.
    if (edit.ValorInformado() && edit.ValorInteger() == codigo) return;
    edit.SetText(std::to_string(codigo));
    edit.AtualizaDescricao();
}

// Walks the same selection as a run, but calls neither Execute nor Commita. The member pointer
// chooses which check the engine performs on each employee, so the two buttons share everything
// else.
void TfrProcessoProvisao_Padrao::Verifica(const char* caption,
                                          std::vector<std::string> (IMotorProvisao::*verifica)()) {
    // Calls the base version on purpose: the lock checks of this class's override guard writing,
    // and a comparison writes nothing. The competence test is therefore repeated below.
    if (!TfrProcesso_Colaborador_Padrao_Folha::PodeIniciarProcesso()) return;
    if (Referencia() == 0) {
        DlgWarOk(this, "Competência não informada!");
        return;
    }
    Inconsistencias->Clear();
    CreateDAO();
    // Must be set before SelectProcesso, which reads it to choose the progress text; the cleanup
    // below resets it.
    FVerificandoDiferencas = true;
    FStatus = Create<TfrStatusProcesso>(this, 1);
    FStatus->SetTexto(0, caption);
    // The loop below never asks whether the user cancelled, so the window does not offer it.
    FStatus->SetPodeCancelar(false);
    if (!Automatico()) FStatus->Inicia();
    // Shared by the normal and the failing path. FStatus is set to null after its destruction
    // because the run's methods test it before use, and a stale pointer would pass that test.
    const auto fim = [this] {
        FVerificandoDiferencas = false;
        motor_->FreeCalc();
        FStatus->Finaliza();
        DestroyComponent(FStatus);
        FStatus = nullptr;
    };
    try {
        SelectProcesso();
        for (motor_->First(); !motor_->Eof(); motor_->Next()) {
            FStatus->Incrementa(0);
            const int grupo = motor_->GetContrato().GetGrupoClasse();
            // The range test comes before Checked because a contract may carry a code the list
            // does not have. With thirteen entries, 0 to 12 are looked up, while -1 or 13 counts
            // as not ticked. ExecProcesso applies the same rule, so both consider the same groups.
            if (grupo < 0 || grupo >= clbGrupoClasses->Items().Count() || !clbGrupoClasses->Checked(grupo)) continue;
            const TRHCOLAB_CONTR& c = motor_->GetContrato();
            // provisao_ is the same object as motor_ seen through another interface, so the check
            // works on the record the loop stands on. An employee with several differences gets
            // one warning for each.
            for (const std::string& diferenca : (provisao_->*verifica)())
                Inconsistencias->Add_Atencao("Empresa: " + Preenche(c.GetCodEmp(), 5) + ". Colaborador: " +
                                             Preenche(c.GetCodCol(), 6) + " - " + c.GetNomCol() + ". " + diferenca);
        }
    } catch (...) {
        fim();
        throw;
    }
    fim();
    if (Inconsistencias->Count() == 0)
        DlgInfOk(this, "Nenhuma diferença encontrada na provisão.");
    else
        Inconsistencias->Execute();
}

void TfrProcessoProvisao_Padrao::spAvisoClick(TObject*) {
    Verifica(descritor_.verificando, &IMotorProvisao::VerificaDiferencas);
}

void TfrProcessoProvisao_Padrao::btContabClick(TObject*) {
    if (!btContab->Visible()) return;
    // Disabled while the check runs so that a second click cannot start another over the same
    // engine; both the normal and the failing path enable it again.
    btContab->SetEnabled(false);
    try {
        Verifica(descritor_.verificando, &IMotorProvisao::VerificaContabilizacao);
    } catch (...) {
        btContab->SetEnabled(true);
        throw;
    }
    btContab->SetEnabled(true);
}

void TfrProcessoProvisao_Padrao::spNovoClick(TObject*) {
    if (!spNovo->Enabled()) return;
    const std::optional<TUsuario> usuario =
        TUsuarioMGR::ShowSegurancaSoVek(*this, "", descritor_.zerado, TPrivilegio::Execucao);
    // Without an identified user who holds the right, the entry does not open and no audit record
    // is written.
    if (!usuario) return;
    // no release without its audit entry, written before the entry opens
    TLogEvent log(this, {}, taProcesso);
    // The company is recorded only when a single one is typed; for a multiple or empty selection
    // the field is null.
    log.SetDadosPrincipais("BDCODEMP", edCODEMP->ValorInformado() ? DbValue(edCODEMP->ValorInteger()) : DbValue());
    // Names the user returned by the security dialog, who may differ from the one logged in to the
    // session.
    log.AddAcao({descritor_.processoZerado,
                 std::string(descritor_.liberadoZerado) + std::to_string(usuario->codigo) + " - " + usuario->nome});
    log.Logger();
    // Passes the edits themselves, not their text, in the order company, employee, competence.
    TPackages_Padrao_VEK::CarregaFormParams(descritor_.zerado, this, TListaObj{edCODEMP, edCODCOL, edReferencia});
}

// ---------------------------------------------------------------------------------------------
// The run.

std::string TfrProcessoProvisao_Padrao::ExisteBloqueio(int empresa, bool avisos) {
    DbContext& db = Servico<DbContext>();
    const int referencia = Referencia();
    const TReferencia_VEK mes(referencia);
    const std::string caption = Caption();
    std::string mensagem;
    // Joins the locks into one text whose sentences lack their first letter, which is added here
    // by position. The first lock found starts "^Name, v" and goes on with "ocê não tem
    // permissão"; a later one starts a new line with "^V". The encerramento flag picks "e" or "E"
    // for "xiste encerramento".
    const auto acrescenta = [&](bool encerramento, const std::string& resto, const std::string& aviso) {
        if (mensagem.empty())
            mensagem = "^" + Host().Usuario().nome + (encerramento ? ", e" : ", v");
        else
            mensagem += encerramento ? "\r^E" : "\r^V";
        mensagem += resto;
        if (avisos) Inconsistencias->Add_Atencao("Empresa: " + std::to_string(empresa) + aviso + MesAno(referencia));
    };
    // The three checks are independent and all are made, so a company with several locks has each
    // of them reported at once instead of one per attempt.
    if (TemBloqueioDeLancamentos(db, empresa, referencia, descritor_.recurso, Host().Usuario().codigo))
        acrescenta(false,
                   "ocê não tem permissão para fazer ^" + caption + " para esta data. ^Verifique o bloqueio de ^" + caption +
                       ".",
                   " possui bloqueio para ^" + caption + " nesta competência: ");
    if (TemBloqueioDeLancamentos(db, empresa, referencia, kRecursoLancamentosContabeis, Host().Usuario().codigo))
        acrescenta(false,
                   "ocê não tem permissão para fazer ^" + caption +
                       " para esta data. ^Verifique o bloqueio de lançamentos contábeis.",
                   " possui bloqueio para lançamentos contábeis nesta competência: ");
    // The fiscal year is tested over the whole month, from its first to its last day.
    if (ExercicioEncerrado(db, empresa, mes.GetPriDiaToDate(), mes.GetUltDiaToDate()))
        acrescenta(true, "xiste encerramento de exercício (zeramento) nessa data.",
                   " possui encerramento de exercício (zeramento) nesta competência: ");
    return mensagem;
}

bool TfrProcessoProvisao_Padrao::PodeIniciarProcesso() {
    if (!TfrProcesso_Colaborador_Padrao_Folha::PodeIniciarProcesso()) return false;
    if (edReferencia->IsEmpty() || Referencia() == 0) {
        DlgWarOk(this, "Competência não informada!");
        if (edReferencia->CanFocus()) edReferencia->SetFocus();
        return false;
    }
    // Only a run for exactly one company is refused here. With several, or with none chosen, a
    // locked company must not stop the others, so EmpresaLiberada decides on each during the run.
    if (EmpresasSelecionadas().size() == 1) {
        const std::string bloqueio = ExisteBloqueio(EmpresasSelecionadas().front(), false);
        if (!bloqueio.empty()) {
            DlgInfOk(this, bloqueio);
            return false;
        }
    }
    return true;
}

// Clears what the previous run left on the screen. The lock markers go too, so that a lock set or
// lifted between two runs is noticed.
void TfrProcessoProvisao_Padrao::InicioProcesso() {
    TfrProcesso_Colaborador_Padrao_Folha::InicioProcesso();
    FContaColaboradores = 0;
    contaLote_ = 0;
    commits_ = 0;
    chegouAoFim_ = false;
    apurados_.clear();
    FEmpresaBloqueio.clear();
    // what an entry of a run that fails names; a run that ends well writes one per company
    FLogEvent->SetDadosPrincipais("BDCODEMP", EmpresasSelecionadas().size() == 1 ? DbValue(EmpresasSelecionadas().front())
                                                                                : DbValue());
    if (edCODCOL->ValorInformado()) FLogEvent->SetDadosPrincipais("BDCODCOL", edCODCOL->ValorInteger());
    if (FStatus != nullptr) FStatus->SetTexto(0, descritor_.aguarde);
}

void TfrProcessoProvisao_Padrao::CreateDAO() {
    TfrProcesso_Colaborador_Padrao_Folha::CreateDAO();
    // The engine is created once and reused by later runs and checks, which is why each selection
    // has to zero its data.
    if (motor_ != nullptr) return;
    motor_ = descritor_.motor(Servico<DbContext>(), this);
    motor_->pGravaCalculo(false);
    // A non-owning view of the object held by motor_, valid only as long as that is. An engine
    // without this interface cannot accrue, so it is refused here.
    provisao_ = dynamic_cast<IMotorProvisao*>(motor_.get());
    if (provisao_ == nullptr) throw Error(std::string("O motor de ") + descritor_.classe + " não apura provisões");
}

TParCalculo TfrProcessoProvisao_Padrao::Parametros(int filtroRescisoes, int filtroTransferencias) const {
    TParCalculo par;
    par.wFiltraRescisoes = filtroRescisoes;
    par.wFiltraTransferencias = filtroTransferencias;
    // A ticked box gives 0, meaning no filter on situations is asked for, and an unticked one
    // gives 1.
    par.wFiltraSituacoes = ckSituacoesNoMes->Checked() ? 0 : 1;
    par.wRecalcula = true;
    return par;
}

// Used by the run and by Verifica. Class groups are not part of the selection: they are tested
// employee by employee, so the record count may include some that are then skipped.
void TfrProcessoProvisao_Padrao::SelectProcesso() {
    if (FStatus != nullptr) {
        FStatus->SetTexto(0, "Aguarde carregando dados!");
        FStatus->SetPosicao(0, 0);
    }
    // Each box turns into 2 when ticked and 3 when not.
    TParCalculo par = Parametros(ckDemitidosNoMes->Checked() ? 2 : 3, ckTransferidosNoMes->Checked() ? 2 : 3);
    const TReferencia_VEK mes(Referencia());
    TSelecaoCalculo selecao;
    selecao.competencia = mes.GetAnoMesDB();
    selecao.empresas = TSelecaoCalculo::TodosSeVazio(EmpresasSelecionadas());
    selecao.colaboradores = TSelecaoCalculo::TodosSeVazio(Colaboradores());
    selecao.sindicatos = TSelecaoCalculo::TodosSeVazio(Codigos(*edCODSINTRAB));
    selecao.classes = TSelecaoCalculo::TodosSeVazio(Codigos(*edCODCLA));
    motor_->Select_Calc(selecao, tabelas_, par);
    provisao_->ZeraDados();
    provisao_->ZeraBases();
    if (FStatus != nullptr) {
        FStatus->SetMaximo(0, motor_->RecordCount() + 5);
        if (FVerificandoDiferencas && descritor_.progressoPorRegistro) {
            FStatus->SetTexto(0, "Verificando diferenças dos dados para provisão!");
            FStatus->SetPosicao(0, motor_->RecordCount() + 2);
        }
    }
    // Starts at the company of the first record so that the first employee is not taken for a
    // change of company, which would commit an empty batch.
    FEmpAtu = motor_->Eof() ? 0 : motor_->GetCodEmp();
}

// Asks about the locks once per company and run and remembers the answer: company 12 leaves "0.12"
// when free or "1.12" when locked. Since ExisteBloqueio adds a warning for each lock, asking it
// for every employee would repeat the same warnings.
bool TfrProcessoProvisao_Padrao::EmpresaLiberada(int empresa) {
    const std::string codigo = std::to_string(empresa);
    if (FEmpresaBloqueio.count("1." + codigo)) return false;
    if (FEmpresaBloqueio.count("0." + codigo)) return true;
    const bool livre = ExisteBloqueio(empresa, true).empty();
    FEmpresaBloqueio.insert((livre ? "0." : "1.") + codigo);
    return livre;
}

void TfrProcessoProvisao_Padrao::Commita() {
    motor_->CommitCalculo();
    // Counts every call, including one made with no employee waiting in the batch.
    ++commits_;
    contaLote_ = 0;
}

void TfrProcessoProvisao_Padrao::ExecProcesso() {
    const int empresa = motor_->GetCodEmp(), colaborador = motor_->GetCodCol();
    if (FStatus != nullptr) {
        ++registro_;
        if (descritor_.progressoPorRegistro) {
            FStatus->SetTexto(0, "Aguarde gerando provisão! (" + std::to_string(registro_) + " de " +
                                     std::to_string(motor_->RecordCount()) + ")");
            FStatus->SetPosicao(0, registro_);
        } else {
            FStatus->SetTexto(0, "Empresa: " + std::to_string(empresa));
            FStatus->Incrementa(0);
        }
    }
    const bool trocaEmpresa = empresa != FEmpAtu;
    // The commit comes before the current employee is calculated, so it stores only those before
    // him. In a single company with 25 employees accrued, it happens before the 11th and the 21st,
    // and FimProcesso stores the last five.
    if (trocaEmpresa || contaLote_ >= kLote) {
        FEmpAtu = empresa;
        Commita();
        // Zeroed only at a change of company: a commit forced by the batch size leaves the bases
        // in place for the next employees of the same company.
        if (trocaEmpresa) provisao_->ZeraBases();
    }
    // Comes after the commit, so that reaching a locked company still stores the batch of the one
    // before it.
    if (!EmpresaLiberada(empresa)) return;
    const int grupo = motor_->GetContrato().GetGrupoClasse();
    if (grupo < 0 || grupo >= clbGrupoClasses->Items().Count() || !clbGrupoClasses->Checked(grupo)) return;
    motor_->Execute();
    // An employee whose calculation left nothing to store is not counted and stays out of
    // apurados_, so the cleanup in FimProcesso does not treat him as accrued.
    if (!motor_->TemPendente(empresa, colaborador)) return;
    ++FContaColaboradores;
    ++contaLote_;
    // Being a set, it holds an employee once even when he is calculated again by
    // RescisoesComplementares, whereas FContaColaboradores grows each time.
    apurados_.insert({empresa, colaborador});
}

void TfrProcessoProvisao_Padrao::ChamaProcesso() {
    registro_ = 0;
    for (motor_->First(); !motor_->Eof(); motor_->Next()) {
        // Returning here leaves chegouAoFim_ false, as an exception would, and FimProcesso then
        // rolls back. An empty selection does reach the end and is finished like any other.
        if (Cancelado()) return;
        ExecProcesso();
    }
    chegouAoFim_ = true;
}

// Must run after the main loop, because each Select_Calc here replaces the engine's selection, and
// before RegistraAuditoria, which counts the employees this adds to apurados_.
void TfrProcessoProvisao_Padrao::RescisoesComplementares() {
    auto mgr = descritor_.manager(Servico<DbContext>(), this);
    std::vector<int64_t> livres;
    for (int e : EmpresasSelecionadas())
        if (EmpresaLiberada(e)) livres.push_back(e);
    if (EmpresasSelecionadas().empty()) return;
    const std::vector<TConsultaProvisao::TRescisaoComplementar> rescisoes =
        TConsultaProvisao::RescisoesComplementares(Servico<DbContext>(), *mgr, livres, Colaboradores(), Referencia());
    if (rescisoes.empty()) return;
    if (FStatus != nullptr) {
        FStatus->SetTexto(0, "Verificando rescisões complementares!");
        FStatus->SetPosicao(0, 0);
        FStatus->SetMaximo(0, static_cast<int>(rescisoes.size()));
    }
    for (const TConsultaProvisao::TRescisaoComplementar& r : rescisoes) {
        const int empresa = r.empresa, colaborador = r.colaborador;
        const TReferencia_VEK mes(r.competencia);
        TParCalculo par = Parametros(99, 99);
        // Overrides what Parametros took from the box: here situations are handled alike whether
        // or not it is ticked.
        par.wFiltraSituacoes = 0;
        // Set beforehand so that ExecProcesso sees no change of company and neither commits nor
        // zeroes the bases on its own.
        FEmpAtu = empresa;
        // The selection below uses the termination's competence, so the engine is told separately
        // which competence the run is for. It goes back to 0 after the commit, so that later
        // calculations do not inherit it.
        provisao_->SetRefProvisao(Referencia());
        TSelecaoCalculo selecao = TSelecaoCalculo::DoColaborador(mes.GetAnoMesDB(), empresa, colaborador);
        selecao.sindicatos = TSelecaoCalculo::TodosSeVazio(Codigos(*edCODSINTRAB));
        selecao.classes = TSelecaoCalculo::TodosSeVazio(Codigos(*edCODCLA));
        motor_->Select_Calc(selecao, tabelas_, par);
        provisao_->ZeraDados();
        // his rows of the competence are replaced by the commit, never added to
        if (!motor_->Eof()) ExecProcesso();
        // Each of these employees has a commit of his own, so a failure in a later one does not
        // undo him.
        Commita();
        provisao_->SetRefProvisao(0);
        if (FStatus != nullptr) FStatus->Incrementa(0);
    }
}

// One audit entry per company the run accrued: its competence and its employees. A company of a
// run over every company that had no one to accrue, or was locked, gets none.
void TfrProcessoProvisao_Padrao::RegistraAuditoria(const std::vector<int64_t>& empresas) {
    const bool todas = EmpresasSelecionadas().empty();
    for (int64_t empresa : empresas) {
        const int codigo = static_cast<int>(empresa);
        // The set is ordered by company and then employee, so a company's pairs stand together.
        // With {1,7}, {2,3} and {2,9}, the search for company 2 lands on {2,3} and the count is 2.
        const auto primeiro = apurados_.lower_bound({codigo, 0});
        int colaboradores = 0;
        for (auto a = primeiro; a != apurados_.end() && a->first == codigo; ++a) ++colaboradores;
        // A company chosen by the user gets its entry even with zero employees, which records that
        // it was run; a locked one gets none in either case.
        if (!EmpresaLiberada(codigo) || (todas && colaboradores == 0)) continue;
        FLogEvent->InicializaVariaveis(false);
        FLogEvent->SetDadosPrincipais("BDCODEMP", codigo);
        if (edCODCOL->ValorInformado()) FLogEvent->SetDadosPrincipais("BDCODCOL", edCODCOL->ValorInteger());
        FLogEvent->AddAcao({"Competência: " + MesAno(Referencia()), "Colaboradores: " + std::to_string(colaboradores)});
        FLogEvent->Logger();
    }
    FLogEvent->InicializaVariaveis(false);
}

void TfrProcessoProvisao_Padrao::FimProcesso() {
    if (chegouAoFim_) {
        // Stores the employees calculated since the last batch commit, before the steps below work
        // on the rows of the competence.
        Commita();
        std::vector<int64_t> empresas;
        if (EmpresasSelecionadas().empty()) {
            // No company chosen means all of them, but the steps below go company by company, so
            // the codes are read from the register.
            for (int e : TEmpresasMGR(Servico<DbContext>(), this, false).Codigos({})) empresas.push_back(e);
        } else {
            for (int e : EmpresasSelecionadas()) empresas.push_back(e);
        }
        // who the run selected and no longer has an accrual loses his rows of the competence
        if (!edCODSINTRAB->ValorInformado() && !edCODCLA->ValorInformado()) {
            auto mgr = descritor_.manager(Servico<DbContext>(), this);
            for (int64_t empresa : empresas)
                if (EmpresaLiberada(static_cast<int>(empresa)))
                    mgr->DeleteProvisao({empresa}, Colaboradores(), Referencia(), apurados_);
        }
        RescisoesComplementares();
        RegistraAuditoria(empresas);
        if (!Inconsistencias->TemErros()) DlgInfOk(this, "Processo realizado com sucesso!");
    } else if (motor_ != nullptr) {
        // the open batch is not stored: its employees keep what they had
        motor_->RollbackCalculo();
    }
    TfrProcesso_Colaborador_Padrao_Folha::FimProcesso();
}

}  // namespace pm
