/*
 * Runs a payroll calculation over the employees that the screen's filters select, and deletes
 * stored calculations by the same filters. The filters typed are frozen into par_, the engine
 * selects the employees, and each one passes the company's locks and his own checks before he is
 * calculated. Accepted calculations stay pending in the engine and are listed in lote_ until Grava
 * stores the batch in one transaction. Problems move from the engine's list (inconsistenciasCalc_)
 * and the batch's (inconsistenciasLote_) to the screen's Inconsistencias. SelectProcesso needs the
 * parameters of InicioProcesso and the engine of CreateDAO; FimProcesso stores the last batch
 * before it frees the engine and the company locks. The deletion works with engines of its own,
 * one transaction per company.
 */
#include "platform/screens/paycontrols/TfrPadraoCalculo_Geral.h"

#include <algorithm>
#include <set>

#include "platform/core/TReferencia_VEK.h"
#include "platform/core/Texts.h"
#include "platform/dao/TDAOFactory.h"
#include "platform/dao/TemBloqueioDeLancamentos.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/ReadScope.h"
#include "platform/db/Transaction.h"
#include "platform/screens/paycontrols/TConsultaVerbasCongeladas.h"
#include "platform/paycontrols/calculo/TCalculo.h"
#include "platform/paycontrols/model/TContabilizacaoMGR.h"
#include "platform/paycontrols/calculo/TTravaCalculoGeral.h"
#include "platform/paycontrols/conferencia/ConferenciaTolve.h"
#include "platform/screens/paycontrols/AddFiltrosColaborador.h"
#include "platform/screens/paycontrols/TDadosInconsFolha.h"
#include "platform/screens/paycontrols/TDadosInconsOrgMV.h"
#include "platform/vekcontrols/TfrSeguranca.h"
#include "platform/staff/company/TEmpresasMGR.h"
#include "platform/staff/managers/TRH_COLCONMGR.h"
#include "platform/staff/managers/TTEMPRESAS_REFMGR.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EAbort.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TGroupBox.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TControleUsuario.h"
#include "platform/vekcontrols/TLogEvent.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "platform/vekcontrols/TfrStatusProcesso.h"
#include "platform/vekcontrols2/TevtFechaEvPerZorel.h"
#include "platform/vekcontrols2/TevtPadraoVEK.h"
#include "platform/vekcontrols2/TevtReabreEvPerZorel.h"

namespace pm {

namespace {

// Joins codes for messages and audit lines: {3, 7} gives "3, 7", and an empty list gives an empty
// text, so a caller that must name "all" has to do it itself, as ColaboradoresSelecionados does.
template <class T>
std::string Codigos(const std::vector<T>& codigos) {
    std::string texto;
    for (T codigo : codigos) texto += (texto.empty() ? "" : ", ") + std::to_string(codigo);
    return texto;
}

// Pads with zeros on the left and never cuts: 42 in five digits is "00042", while a code longer
// than `digitos` comes back whole.
std::string Preenche(int codigo, size_t digitos) {
    std::string texto = std::to_string(codigo);
    return texto.size() >= digitos ? texto : std::string(digitos - texto.size(), '0') + texto;
}

std::string MesAno(int referencia) { return TReferencia_VEK(referencia).GetParseToStr(FmtMonthYear); }

}  // namespace

// Builds the controls in code. What differs between kinds of calculation (title, engine, consult,
// filter codes, message texts) is read from `descritor` here and throughout the run, so a new kind
// is mostly a new row.
TfrPadraoCalculo_Geral::TfrPadraoCalculo_Geral(TComponent* owner, const TDescritorCalculo& descritor)
    : TfrProcesso_Padrao_VEK(owner), descritor_(descritor) {
    SetCaption(descritor.titulo);
    // Makes one label and lookup pair. The two pointers come in by reference because the helper
    // assigns the form's own members, which later code uses directly.
    auto filtro = [this](TLabel*& label, const char* nomeLabel, const char* legenda, TEdit_Codigo_Search_VEK*& edit,
                         const char* nomeEdit, const char* tabela, const char* codigo, const char* descricao) {
        label = Add<TLabel>(nomeLabel);
        label->SetCaption(legenda);
        edit = Add<TEdit_Codigo_Search_VEK>(nomeEdit);
        edit->SetPesquisa(tabela, codigo, descricao);
    };
    filtro(lbCODEMP, "lbCODEMP", "Empresa:", edCODEMP, "edCODEMP", "VW_TEMPRESAS_REF", "BDCODEMP", "BDNOMEMP");
    edCODEMP->OnExit = Method(this, &TfrPadraoCalculo_Geral::edCODEMPExit);
    filtro(lbCODCOLCON, "lbCODCOLCON", "Colaborador:", edCODCOL, "edCODCOL", "VW_KPX_EMP_TCOLCON_CAD", "BDCODCOL",
           "BDNOMCOL");
    // Ties the employee lookup to the company field, since an employee's code means nothing
    // without his company.
    edCODCOL->SetMasterEdit(edCODEMP);
    edCODCOL->SetConsulta("TfrConsultaColCon");
    spConsultaCol = Add<TSpeedButton>("spConsultaCol");
    spConsultaCol->SetCaption("Consulta colaborador");
    spConsultaCol->SetHint("Consulta colaborador (F9 no campo do colaborador)");
    // The employees of the company typed, picked into the employee field.
    spConsultaCol->OnClick = [this](TObject*) {
        // With no single company chosen AtualizaFiltroColaborador has disabled the employee field,
        // so there is nothing to pick into and the click does nothing.
        if (!edCODCOL->CanFocus()) return;
        edCODCOL->SetFocus();
        edCODCOL->AbreConsulta();
    };
    // The members are filled by position: their order here has to follow the order of the tuple
    // AddFiltrosColaborador returns, or labels and edits of the same type would be swapped without
    // a compile error.
    std::tie(lbCODSINTRAB, edCODSINTRAB, lbCODCLA, edCODCLA, lbCODTFUC, edCODTFUC, lbCODTPCC, edCODTPCC) =
        AddFiltrosColaborador(*this);
    spOK->SetHint("Executar processo (Page Down)");
    spOK->OnClick = Method(this, &TfrPadraoCalculo_Geral::spOKClick);
    lbReferencia = Add<TLabel>("lbReferencia");
    lbReferencia->SetCaption("Competência:");
    edReferencia = Add<TEdit_Competencia_VEK>("edReferencia");

    spExcluir = Add<TSpeedButton>("spExcluir");
    spExcluir->SetCaption("Excluir cálculos");
    spExcluir->SetHint("Excluir cálculos");
    spExcluir->OnClick = Method(this, &TfrPadraoCalculo_Geral::spExcluirClick);
    spConsulta = Add<TSpeedButton>("spConsulta");
    spConsulta->SetCaption("Consulta");
    spConsulta->SetHint("Consulta cálculos");
    spConsulta->OnClick = Method(this, &TfrPadraoCalculo_Geral::spConsultaClick);
    spSeparadorInconsistencias = Add<TSpeedButton>("spSeparadorInconsistencias");
    spSeparadorInconsistencias->SetVisible(false);
    spAviso = Add<TSpeedButton>("spAviso");
    spAviso->SetHint("Inconsistências do cálculo");
    spAviso->SetVisible(false);
    spAviso->OnClick = Method(this, &TfrPadraoCalculo_Geral::spAvisoClick);

    gbcFiltrosCalculo = Add<TGroupBox>("gbcFiltrosCalculo");
    gbcFiltrosCalculo->SetCaption("Filtros de cálculo");
    // Terminated employees are the one group left out unless the box is ticked; the other three
    // boxes start ticked. Parametros turns each box into a filter code of the engine.
    ckCalcularDemitidos = AddFiltroCalculo("ckCalcularDemitidos", "Calcula colaboradores demitidos no mês", false);
    ckCalcularTransferidos = AddFiltroCalculo("ckCalcularTransferidos", "Calcula colaboradores transferidos no mês", true);
    ckCalcularFerias = AddFiltroCalculo("ckCalcularFerias", "Calcula colaboradores em férias no mês", true);
    ckCalcularSituacoes = AddFiltroCalculo("ckCalcularSituacoes", "Calcula colaboradores em situação no mês", true);

    FLogEventCalc = Create<TLogEvent>(this, std::string(), taProcesso);
    // A separate list for what the batch's events report while it is being written. Grava passes
    // it to the screen's list after the commit and empties it when the batch fails, so no message
    // speaks of rows that were rolled back.
    inconsistenciasLote_ = Create<TInconsistencias_VEK>(this);
    // Comes last because it touches the employee field, its label and its button, which must exist
    // by then.
    AtualizaFiltroColaborador();
}

TfrPadraoCalculo_Geral::~TfrPadraoCalculo_Geral() = default;

// An opener's list that leaves the company empty runs every company: only the menu's opening
// starts on the person's company.
void TfrPadraoCalculo_Geral::FormShow() {
    TfrProcesso_Padrao_VEK::FormShow();
    // the consult of the kind's stored calculations, where the module offers one
    if (*descritor_.consulta == '\0') spConsulta->SetVisible(false);
    else OfereceSeDisponivel(*spConsulta, descritor_.consulta);
    IniciaCompetenciaDaSessao(*edReferencia);
    // An opener that passed a list has already decided the company, including leaving it empty for
    // all of them; filling in the session's company here would narrow its run.
    if (!ListaObj().IsEmpty()) return;
    IniciaEmpresaDaSessao(*edCODEMP);
    // The company was set by code and not by leaving the field, so the employee filter is brought
    // in line here.
    AtualizaFiltroColaborador();
}

// Takes the company from the opener's first object when that is a company edit. An empty edit
// clears the field, which widens the run to all companies; an object of another type leaves the
// field as it is.
void TfrPadraoCalculo_Geral::SetListaObj(const TListaObj& lista) {
    TfrProcesso_Padrao_VEK::SetListaObj(lista);
    if (auto* empresa = lista.As<TEdit_Codigo_Search_VEK>(0)) {
        if (empresa->ValorInformado())
            edCODEMP->Vale(empresa->ValorInteger());
        else
            edCODEMP->Clear();
        edCODEMP->AtualizaDescricao();
        AtualizaFiltroColaborador();
    }
    if (edCODCOL->CanFocus()) edCODCOL->SetFocus();
}

// Stores a list of codes chosen for a field, keyed by the field itself. While the list has codes
// Selecao prefers it to the typed one; an empty list gives way to the typed code again.
void TfrPadraoCalculo_Geral::SetMultiSelecao(TEdit_Codigo_Padrao* edit, std::vector<int64_t> codigos) {
    selecoes_[edit] = std::move(codigos);
    if (edit == edCODEMP) AtualizaFiltroColaborador();
}

// The codes a field filters by: the list chosen for it, else the one typed, else none, and none
// means no filter. With 5 typed and {3, 7} chosen the result is {3, 7}; once that list is emptied
// it is {5}.
std::vector<int64_t> TfrPadraoCalculo_Geral::Selecao(const TEdit_Codigo_Padrao* edit) const {
    if (auto multi = selecoes_.find(edit); multi != selecoes_.end() && !multi->second.empty()) return multi->second;
    if (edit->ValorInformado()) return {edit->ValorInteger()};
    return {};
}

// Several codes are listed without names and no code gives an empty text. A single code gets its
// description only when it is also the one typed, because the description belongs to the edit's
// content and the list chosen may hold another code.
std::string TfrPadraoCalculo_Geral::GetDescricaoEdit(TEdit_Codigo_Search_VEK* edit) const {
    const std::vector<int64_t> codigos = Selecao(edit);
    if (codigos.size() != 1) return Codigos(codigos);
    if (edit->ValorInformado() && edit->ValorInteger() == codigos.front() && edit->AtualizaDescricao())
        return std::to_string(codigos.front()) + " - " + edit->Descricao();
    return std::to_string(codigos.front());
}

// The employee filter means something only within one company.
void TfrPadraoCalculo_Geral::AtualizaFiltroColaborador() {
    // A company left empty counts as many, just like several chosen: in both cases the employee
    // field, its label and its button are disabled.
    const bool uma = SelecaoUnica(edCODEMP);
    for (TControl* c : std::initializer_list<TControl*>{edCODCOL, lbCODCOLCON, spConsultaCol}) c->SetEnabled(uma);
    if (!uma) {
        edCODCOL->Clear();
        // Clearing the edit is not enough: a list of employees chosen earlier would still be
        // returned by Selecao and would filter the run by codes of another company.
        selecoes_.erase(edCODCOL);
    }
}

void TfrPadraoCalculo_Geral::edCODEMPExit(TObject*) { AtualizaFiltroColaborador(); }

void TfrPadraoCalculo_Geral::spAvisoClick(TObject*) { Inconsistencias->Execute(); }

// Hides the warning button of the last run, runs the process and shows the button again if
// anything was listed. Notes count too, so the button can appear after a run that ended in
// success.
void TfrPadraoCalculo_Geral::spOKClick(TObject*) {
    spSeparadorInconsistencias->SetVisible(false);
    spAviso->SetVisible(false);
    ExecutaProcesso();
    const bool temItens = Inconsistencias->Count() > 0;
    spSeparadorInconsistencias->SetVisible(temItens);
    spAviso->SetVisible(temItens);
}

// The consult receives these by position, so the order is part of the contract with it.
TListaObj TfrPadraoCalculo_Geral::ListaConsulta() { return TListaObj{edCODEMP, edCODCOL, edReferencia, edCODTPCC}; }

void TfrPadraoCalculo_Geral::spConsultaClick(TObject*) {
    if (!spConsulta->Visible()) return;
    TPackages_Padrao_VEK::CarregaFormParamsObj(descritor_.consulta, this, ListaConsulta());
}

TCheckBox* TfrPadraoCalculo_Geral::AddFiltroCalculo(const char* nome, const char* legenda, bool marcado) {
    auto* ck = Add<TCheckBox>(nome, gbcFiltrosCalculo);
    ck->SetCaption(legenda);
    ck->SetChecked(marcado);
    return ck;
}

// The competence as YYYYMM, read from the field at the moment of the call; 0 is taken as not
// informed. During a run par_.wReferencia is used for what must not follow a later change of the
// field.
int TfrPadraoCalculo_Geral::GetReferenciaBloqueio() const { return edReferencia->GetData_AnoMesBD(); }

// The competences ExecucaoExclusiva reserves for each company. Here it is the one of the run; with
// more than one, each is locked and its messages name the competence concerned.
std::vector<int> TfrPadraoCalculo_Geral::CompetenciasDaExecucao() const { return {par_.wReferencia}; }

std::string TfrPadraoCalculo_Geral::CompetenciaTexto() const { return MesAno(par_.wReferencia); }

std::string TfrPadraoCalculo_Geral::NomeUsuario() const { return Host().Usuario().nome; }

// Company code in at least five digits, 12 as "00012", used where the messages name a company for
// the person.
std::string TfrPadraoCalculo_Geral::E5(int empresa) { return Preenche(empresa, 5); }

// Employee code in at least six digits and his name: 345 gives "000345 - " followed by the name.
std::string TfrPadraoCalculo_Geral::C6(int colaborador, std::string_view nome) {
    return Preenche(colaborador, 6) + " - " + std::string(nome);
}

// Reads the whole screen into the engine's parameters. The run and the deletion both come through
// here, so they select by the same filters; `exclusao` changes only how the terminated are
// filtered and whether the engine is asked to recalculate.
TParCalculo TfrPadraoCalculo_Geral::Parametros(bool exclusao) const {
    TParCalculo par;
    par.wReferencia = GetReferenciaBloqueio();
    const TReferencia_VEK competencia(par.wReferencia);
    // The selection's period is the whole month: 202402 gives 1 to 29 February 2024.
    par.wInicio = competencia.GetPriDiaToDate();
    par.wFim = competencia.GetUltDiaToDate();
    par.wEmpresas = Selecao(edCODEMP);
    par.wColaboradores = Selecao(edCODCOL);
    par.wSindicato = Selecao(edCODSINTRAB);
    par.wClasse = Selecao(edCODCLA);
    par.wFuncao = Selecao(edCODTFUC);
    par.wCentrodeCusto = Selecao(edCODTPCC);
    // The deletion reaches the terminated of the month as the month's own run does.
    par.wFiltraRescisoes = ckCalcularDemitidos->Checked() ? (exclusao ? 2 : descritor_.filtroDemitidos) : 3;
    // Filter codes of the engine, where a ticked box gives 0 for these three. The unticked code is
    // not the same for all: 3 leaves out the transferred, 1 those on vacation or in a situation.
    par.wFiltraTransferencias = ckCalcularTransferidos->Checked() ? 0 : 3;
    par.wFiltraFerias = ckCalcularFerias->Checked() ? 0 : 1;
    par.wFiltraSituacoes = ckCalcularSituacoes->Checked() ? 0 : 1;
    par.wFiltra13Salario = descritor_.filtra13Salario;
    par.wFiltraComp13Geral = descritor_.filtraComp13Geral;
    par.wIntermitentes = descritor_.intermitentes;
    par.wRecalcula = !exclusao;
    return par;
}

void TfrPadraoCalculo_Geral::Seleciona(TCalculo& motor, const TCodigosSelecao& empresas, TTabelasCalculo& tabelas,
                                       TParCalculo& par) {
    TSelecaoCalculo selecao;
    selecao.competencia = par.wReferencia;
    selecao.empresas = empresas;
    selecao.colaboradores = TSelecaoCalculo::TodosSeVazio(par.wColaboradores);
    selecao.sindicatos = TSelecaoCalculo::TodosSeVazio(par.wSindicato);
    selecao.classes = TSelecaoCalculo::TodosSeVazio(par.wClasse);
    selecao.funcoes = TSelecaoCalculo::TodosSeVazio(par.wFuncao);
    selecao.centrosCusto = TSelecaoCalculo::TodosSeVazio(par.wCentrodeCusto);
    SelecionaMotor(motor, selecao.NoPeriodo(par.wInicio, par.wFim), tabelas, par);
}

// The one step that hands a selection to the engine, for the run and the deletion alike. `tabelas`
// and `par` go by reference and must belong to the same engine's work: the run passes its members,
// the deletion its own copies.
void TfrPadraoCalculo_Geral::SelecionaMotor(TCalculo& motor, const TSelecaoCalculo& selecao, TTabelasCalculo& tabelas,
                                            TParCalculo& par) {
    motor.Select_Calc(selecao, tabelas, par);
}

// The message of the calculation lock for a company, or an empty text when it is free. The
// competence comes from the field and not from par_, so it can be asked before a run has begun.
std::string TfrPadraoCalculo_Geral::VerificaBloqueioReferencia(int empresa) {
    const int referencia = GetReferenciaBloqueio();
    // The qualifier is needed: the class has a member of the same name, which would hide the
    // namespace's function.
    if (!pm::TemBloqueioDeLancamentos(Servico<DbContext>(), empresa, referencia, GetFormularioBloqueio(),
                                      Host().Usuario().codigo, TTipoBloqueio::Calculo))
        return {};
    return "Empresa: " + std::to_string(empresa) + descritor_.bloqueioCalculo + MesAno(referencia);
}

bool TfrPadraoCalculo_Geral::TemBloqueioDeLancamentos(int empresa) const {
    return pm::TemBloqueioDeLancamentos(Servico<DbContext>(), empresa, GetReferenciaBloqueio(), GetFormularioBloqueio(),
                                        Host().Usuario().codigo);
}

// Asks whether to reopen a closed eSocial period and sends the request; true only when the event's
// execution returns more than zero. An unattended run has nobody to ask, so it answers no and the
// company is refused. The dialog starts on "No" because a reopening changes what was declared.
bool TfrPadraoCalculo_Geral::GeraEvtReabertura(const std::string& descricao, int empresa, int competencia) {
    if (Automatico()) return false;
    // A yearly period is named by its year alone: 202412 / 100 gives "2024". A monthly one is
    // named by month and year.
    const bool anual = descritor_.periodoESocial == TPeriodoESocial::Anual;
    const std::string periodo = anual ? std::to_string(competencia / 100) : MesAno(competencia);
    if (DlgConfSimNao(this,
                      "O período " + periodo + " do eSocial da empresa " + std::to_string(empresa) +
                          " está fechado.\r^Para calcular " + descricao +
                          " é preciso reabrir o período (evento S-1298).\r^Deseja gerar a reabertura do período?",
                      TMsgDlgBtn::mbNo) != mrYes)
        return false;
    TevtReabreEvPerZorel reabertura(Servico<DbContext>(), this);
    reabertura.SetCodigoEmpresa(empresa);
    reabertura.FReferencia = competencia;
    reabertura.FApuracaoAnual = anual;
    reabertura.SetInconsistencia(*Inconsistencias);
    return reabertura.Execute() > 0;
}

// Lists a note when the company chosen is inactive in the competence. It works for one company
// only; with several, or without a competence, it just leaves the list empty. Being a note it
// stops nothing, and Processo does calculate an inactive company that was chosen alone.
void TfrPadraoCalculo_Geral::ListaEmpresasInativas(std::string_view calculo, int referencia, bool mostra) {
    Inconsistencias->Clear();
    if (!SelecaoUnica(edCODEMP) || referencia == 0) return;
    auto situacao = TTEMPRESAS_REFMGR::CreateMgr(Servico<DbContext>(), this, false);
    situacao->Select_SituacaoEmpresa({static_cast<int>(Selecao(edCODEMP).front())}, referencia);
    for (situacao->First(); !situacao->Eof(); situacao->Next())
        if (situacao->GetSITEMP())
            Inconsistencias->Add_Informativo("Empresa: " + std::to_string(situacao->GetCODEMP()) + " está inativa para cálculo de " +
                                             std::string(calculo) + " nesta competência: " + MesAno(referencia));
    if (mostra && Inconsistencias->Count() > 0) Inconsistencias->Execute();
}

// Adds an item with the text for the way the run was started: `atendido` when a person is at the
// screen, `automatico` when unattended. A CPF makes it an item about multiple employment links,
// built with the run's competence; without one it is a plain item.
void TfrPadraoCalculo_Geral::Ocorrencia(TTipoInconsistencia tipo, std::string atendido, std::string automatico,
                                        const std::string& cpfMultiplosVinculos) {
    std::string texto = Automatico() ? std::move(automatico) : std::move(atendido);
    if (!cpfMultiplosVinculos.empty()) {
        Inconsistencias->Add(TDadosInconsOrgMV::Item(tipo, std::move(texto), cpfMultiplosVinculos, par_.wReferencia));
        return;
    }
    TItemInconsistencia item;
    item.tipo = tipo;
    item.texto = std::move(texto);
    Inconsistencias->Add(std::move(item));
}

bool TfrPadraoCalculo_Geral::PodeIniciarProcesso() {
    // Emptied before the base's checks, so whatever those checks list is still there for the
    // person.
    Inconsistencias->Clear();
    if (!TfrProcesso_Padrao_VEK::PodeIniciarProcesso()) return false;
    if (edReferencia->IsEmpty() || GetReferenciaBloqueio() == 0) {
        DlgWarOk(this, "Competência não informada!");
        if (edReferencia->CanFocus()) edReferencia->SetFocus();
        return false;
    }
    return true;
}

// Stops a run that would thaw frozen verbas when the user has no right to do so. The right is
// asked only if the verbas are not to be kept, some are frozen and the kind has a lock resource.
// It is tested for the company in congelada_, the first case found, and a refusal is listed in an
// unattended run and shown in a dialog otherwise.
bool TfrPadraoCalculo_Geral::OnBeforeProcesso() {
    if (!TfrProcesso_Padrao_VEK::OnBeforeProcesso()) return false;
    if (ManterVerbasCongeladas() || !TemVerbasCongeladas() || GetFormularioBloqueio().empty()) return true;
    if (TControleUsuario::getPermissoes(*this, DireitoDescongelarVerbas(), congelada_.first).Executa()) return true;
    const std::string recusa =
        NomeUsuario() + ", você não tem permissão para descongelar verbas do cálculo" + GetComplementoMensagemPermissao();
    if (Automatico())
        Inconsistencias->Add_Erro(recusa);
    else
        DlgWarOk(this, "^" + recusa + ". Verifique as permissões do ^Grupo de usuários");
    return false;
}

std::string TfrPadraoCalculo_Geral::GetComplementoMensagemPermissao() const {
    return " ^Empresa: " + std::to_string(congelada_.first) + ", ^Colaborador: " + std::to_string(congelada_.second);
}

// The condition that picks the stored verbas this run would recalculate, on the table aliased `v`.
// A kind stored by date is compared with the first and last day of the month, others with the
// competence; the number of values must match the question marks.
TfrPadraoCalculo_Geral::TVerbasRecalculadas TfrPadraoCalculo_Geral::VerbasRecalculadas() const {
    const TParCalculo par = Parametros(false);
    const std::string coluna = std::string("v.") + descritor_.verbasPeriodo;
    if (descritor_.verbasPeriodoData) return {"", coluna + " between ? and ?", {par.wInicio, par.wFim}};
    return {"", coluna + " = ?", {par.wReferencia}};
}

bool TfrPadraoCalculo_Geral::ProcuraVerbasCongeladas() {
    // Reset before any return, so a pair found for an earlier choice of filters cannot be named in
    // the refusal.
    congelada_ = {};
    if (descritor_.verbasTabela == nullptr) return false;
    const TParCalculo par = Parametros(false);
    TConsultaVerbasCongeladas::TFiltro filtro;
    filtro.tabela = descritor_.verbasTabela;
    filtro.sufixo = descritor_.verbasSufixo;
    filtro.recalculadas = VerbasRecalculadas();
    filtro.empresas = par.wEmpresas;
    filtro.colaboradores = par.wColaboradores;
    // One case is enough: the search only decides whether the permission has to be asked and whom
    // the refusal names.
    const auto achada = TConsultaVerbasCongeladas::Primeira(Servico<DbContext>(), filtro);
    if (!achada) return false;
    congelada_ = *achada;
    return true;
}

// True when the company chosen is locked, after telling the person. With several companies or none
// it returns false without a test, because EmpresaLiberada checks each company as the run reaches
// it. `tambem` is added to the message before the full stop.
bool TfrPadraoCalculo_Geral::RecusaBloqueioEmpresaDigitada(std::string_view tambem) {
    if (!SelecaoUnica(edCODEMP) || !TemBloqueioDeLancamentos(static_cast<int>(Selecao(edCODEMP).front()))) return false;
    DlgInfOk(this, NomeUsuario() + ", você não tem permissão para fazer lançamentos nesta conta para esta data. Verifique o "
                                   "bloqueio de contas contábeis" +
                       (tambem.empty() ? std::string() : " " + std::string(tambem)) + ".");
    return true;
}

// ---------------------------------------------------------------------------------------------
// The run.

void TfrPadraoCalculo_Geral::InicioProcesso() {
    TfrProcesso_Padrao_VEK::InicioProcesso();
    // The filters are read once. Changing a field while the run goes on affects neither the
    // selection nor the texts that use par_.
    par_ = Parametros(false);
    // What the audit entries of the run say of its parameters, as the run began.
    parametrosLog_ = {LinhasParametros(false), LinhasParametros(true)};
    // Both versions of the audit lines get the kind's own lines at their end. The copy into the
    // first has to come before the move into the second: the other way round the first would
    // receive a moved-from text.
    for (std::string& linha : LinhasLogCalculo()) {
        parametrosLog_[0].push_back(linha);
        parametrosLog_[1].push_back(std::move(linha));
    }
    // The form can run again without being closed, so everything the last run counted, refused or
    // left unsaved is reset here. A stale key in FEmpresaBloqueio would let a company pass, or be
    // refused, without a new test.
    FCanceloProcessoConta = false;
    FContinuaCalculoDiferenca = false;
    FEmpresaBloqueio.clear();
    FContaCalculos = 0;
    lote_.clear();
    conferidos_.clear();
    armazenadosEmpresa_.clear();
    empresasVistas_.clear();
    empresasEncerradas_.clear();
    // Zero stands for no company yet, so the first employee's company is entered without marking
    // any as finished.
    empresaCursor_ = 0;
    impedidos_ = {};
    naoGravados_.clear();
    interrompidoEm_.clear();
    spSeparadorInconsistencias->SetVisible(false);
    spAviso->SetVisible(false);
}

// Makes a new engine at each call. The run keeps one in motor_, and ExcluiEmpresa makes one for
// each company it deletes.
std::unique_ptr<TCalculo> TfrPadraoCalculo_Geral::CriaMotor() { return descritor_.motor(Servico<DbContext>(), this); }

void TfrPadraoCalculo_Geral::CreateDAO() {
    TfrProcesso_Padrao_VEK::CreateDAO();
    // The engine survives from one run to the next; SelectProcesso is what clears it of the last
    // run.
    if (motor_) return;
    motor_ = CriaMotor();
    // A general run keeps its calculations pending until the batch's commit.
    motor_->pGravaCalculo(false);
    // From here on the engine writes its problems into inconsistenciasCalc_. That object must stay
    // the same one while the engine lives, which is why FalhaCalculo replaces its contents and not
    // the list itself.
    motor_->SetInconsistencia(inconsistenciasCalc_);
}

void TfrPadraoCalculo_Geral::SelectProcesso() {
    TfrProcesso_Padrao_VEK::SelectProcesso();
    TCalculo& motor = *motor_;
    // The engine may still hold the selection and calculations of an earlier run, so they go
    // before it is prepared and selected again.
    motor.FreeCalc();
    motor.InicializaProcessoConciliado();
    PreparaMotor(motor);
    inconsistenciasCalc_.Clear();
    Seleciona(motor, TSelecaoCalculo::TodosSeVazio(par_.wEmpresas), tabelas_, par_);
    // What the selection itself reported belongs to no employee at this point: with 0 and 0 only
    // the items that name one can open his calculation.
    CopiaInconsistencias(0, 0);
    // Starting on the first company keeps AplicaRegraLote from seeing a change of company at the
    // first employee.
    FCodEmp = motor.Eof() ? 0 : motor.GetCodEmp();
    FLogEventCalc->InicializaVariaveis(true);
    FI = 0;
}

void TfrPadraoCalculo_Geral::ChamaProcesso() {
    TCalculo& cursor = *motor_;
    // Each employee's calculation reads in many short transactions: over the run they share one.
    ReadScope leituras(Servico<DbContext>().Connection());
    if (FStatus != nullptr) {
        FStatus->SetMaximo(0, cursor.RecordCount());
        FStatus->SetPosicao(0, 0);
    }
    for (; !cursor.Eof(); cursor.Next()) {
        if (FStatus != nullptr) FStatus->Update();
        if (fCancelaProcesso()) break;
        // An employee may have several records to calculate in the run, and each goes through
        // Processo on its own. PosicionaRegistro has to come first, because Processo reads the
        // current record from the shared state.
        const int registros = RegistrosDoColaborador();
        // The cancellation is tested between records as well as between employees, so a stop does
        // not wait for the rest of one employee's records.
        for (int i = 0; i < registros && !fCancelaProcesso(); ++i) {
            PosicionaRegistro(i);
            Processo();
        }
        if (FStatus != nullptr) FStatus->Incrementa(0);
    }
}

// Takes the employee under the cursor from the checks to the batch. The cheap refusals come first,
// then the company's locks, then his own situation. The batch is stored before he is calculated,
// so a commit caused by a change of company holds nothing of the new one.
void TfrPadraoCalculo_Geral::Processo() {
    TCalculo& motor = *motor_;
    const TRHCOLAB_CONTR& contrato = motor.GetContrato();
    // `quem` is the text that names him in the messages, for example "Empresa: 00012. Colaborador:
    // 000345 - " with his name, a full stop and what tells the record apart when he has several.
    const TColaboradorDoCalculo atual{contrato.GetCodEmp(), contrato.GetCodCol(), contrato,
                                      "Empresa: " + E5(contrato.GetCodEmp()) +
                                          ". Colaborador: " + C6(contrato.GetCodCol(), contrato.GetNomCol()) + "." +
                                          DescricaoRegistro()};
    // The cursor comes company by company: the one it leaves has all its employees behind it.
    EntraNaEmpresa(atual.empresa);
    try {
        if (PulaAntesDasVerificacoes(atual)) return;
        // A company chosen alone is calculated even when inactive.
        if (motor.DadosEmpresa(atual.empresa).inativa && par_.wEmpresas.size() != 1) return;
        if (!EmpresaLiberada(atual)) return;
        const TDecisaoCalculo decisao = Decide(atual);
        if (decisao == TDecisaoCalculo::Pula) return;
        // Waiting for his other links, he is neither calculated nor counted.
        if (AguardaOutrosVinculos(atual)) return;
        // A false here means that the batch before him could not be stored. He was not calculated,
        // so FimProcesso names him as the point where the run stopped.
        if (!AplicaRegraLote(atual.empresa)) {
            interrompidoEm_ = atual.quem;
            return;
        }
        if (FStatus != nullptr) FStatus->SetTexto(0, atual.quem);
        // He takes a place in the batch and is marked as not calculated. FI grows but
        // FContaCalculos does not, so a run made only of such employees still counts as having
        // calculated nothing.
        if (decisao == TDecisaoCalculo::ContaSemCalcular) {
            lote_.push_back({atual.empresa, atual.colaborador, false});
            ++FI;
            return;
        }
        if (!PodeCalcular(atual)) return;
        Calcula(atual);
    } catch (const std::exception& erro) {
        // One employee's fault is his: the others of the company go on being calculated, unless
        // the kind stops at it.
        FalhaCalculo(atual, erro.what());
        if (descritor_.paraNaExcecao) FCanceloProcessoConta = true;
    }
}

// The cursor comes company by company: the one it leaves has all its employees behind it.
void TfrPadraoCalculo_Geral::EntraNaEmpresa(int empresa) {
    if (empresa == empresaCursor_) return;
    // Only a company left behind is finished; its audit entry may be written when none of its
    // employees waits in lote_.
    if (empresaCursor_ != 0) empresasEncerradas_.insert(empresaCursor_);
    empresaCursor_ = empresa;
    empresasVistas_.insert(empresa);
    // If the company just left still has rows in the batch its entry is not written yet: Grava
    // calls this again after the commit.
    EscreveLogsProntos(false);
}

// Stores the batch when it is full or, for kinds that ask it, when the company changes. The test
// is "greater than" and runs before the next calculation: with a maximum of 50, FI is 51 when the
// batch is stored, ahead of the 52nd employee. False means the storing failed and the employee
// must not be calculated.
bool TfrPadraoCalculo_Geral::AplicaRegraLote(int empresa) {
    const TRegraLote& regra = descritor_.lote;
    if ((FI > regra.maximo || (regra.naTrocaDeEmpresa && empresa != FCodEmp)) && !Grava()) return false;
    FCodEmp = empresa;
    return true;
}

// Adds a code to the batch and counts it in the run's total and in the batch's size at once,
// whatever descritor_.lote.conta says; Calcula counts the batch by that setting.
void TfrPadraoCalculo_Geral::JuntaAoLote(int empresa, int codigo) {
    ++FContaCalculos;
    ++FI;
    lote_.push_back({empresa, codigo, true});
}

// Gives up the pending batch without stopping the run. The engine forgets its calculations, and
// the employees are noted as not stored before lote_ is emptied, since that list is the only
// record of who they were.
void TfrPadraoCalculo_Geral::DescartaLote() {
    if (motor_) motor_->RollbackCalculo();
    for (const TItemLote& item : lote_) NaoGravado(item.empresa, item.colaborador);
    lote_.clear();
    conferidos_.clear();
    FI = 0;
}

// The period whose locks are tested: here the run's competence, without a date and without a
// suffix for the keys, so a company is decided once for the whole run. A kind paid on dates gives
// the date and a key of its own for each period.
TfrPadraoCalculo_Geral::TPeriodoBloqueio TfrPadraoCalculo_Geral::PeriodoBloqueio(const TColaboradorDoCalculo&) const {
    return {par_.wReferencia, {}, {}, CompetenciaTexto(), CompetenciaTexto()};
}

bool TfrPadraoCalculo_Geral::EmpresaLiberada(const TColaboradorDoCalculo& atual) {
    return EmpresaLiberada(atual.empresa, PeriodoBloqueio(atual));
}

// Decides whether a company may be calculated in the period and remembers the answer in
// FEmpresaBloqueio, by prefix: "0." free, "1." accounting lock or closed year, "2." calculation
// lock, "3." eSocial period closed, "4." running elsewhere. Company 12 without a period key is
// "0.12" once free. A refusal is listed the first time; its later employees are skipped silently.
bool TfrPadraoCalculo_Geral::EmpresaLiberada(int empresa, const TPeriodoBloqueio& periodo) {
    const std::string codigo = std::to_string(empresa);
    if (FEmpresaBloqueio.count("0." + codigo + periodo.chave)) return true;
    // Records the refusal before reporting it and always returns false, so a test can end with
    // `return bloqueia(...)`.
    auto bloqueia = [&](std::string chave, const std::string& mensagem) {
        FEmpresaBloqueio.insert(std::move(chave));
        Ocorrencia(TTipoInconsistencia::Atencao, mensagem, mensagem);
        return false;
    };
    DbContext& db = Servico<DbContext>();
    const int competencia = periodo.data.IsEmpty() ? periodo.referencia : periodo.data.GetAnoMes();
    // A kind paid on dates meets the eSocial periods month by month: one closed keeps only its own.
    const std::string fechado = "3." + codigo + (periodo.data.IsEmpty() ? std::string() : "." + std::to_string(competencia));
    if (FEmpresaBloqueio.count(fechado)) return false;
    const bool anual = descritor_.periodoESocial == TPeriodoESocial::Anual;
    // The order of the conditions matters: the person is asked to reopen only when the period is
    // really closed. A "no" is stored under the key, so the question does not come back for the
    // company's next employee.
    if (descritor_.periodoESocial != TPeriodoESocial::Nenhum && TevtFechaEvPerZorel::EstaFechado(db, empresa, competencia, anual) &&
        !GeraEvtReabertura(descritor_.descricaoReabertura, empresa, competencia))
        return bloqueia(fechado, "Empresa: " + codigo + " já realizou processo de fechamento do eSocial no período: " +
                                           periodo.textoFechamento);
    const int usuario = Host().Usuario().codigo;
    // A period with a date is tested by that day, otherwise by the competence.
    auto bloqueado = [&](std::string_view recurso, TTipoBloqueio tipo) {
        return periodo.data.IsEmpty()
                   ? pm::TemBloqueioDeLancamentos(db, empresa, periodo.referencia, recurso, usuario, tipo)
                   : pm::TemBloqueioDeLancamentos(db, empresa, periodo.data, recurso, usuario, tipo);
    };
    const std::string quando = periodo.data.IsEmpty() ? " nesta competência: " : " nesta data: ";
    // The calculation lock is tested before the accounting ones, so a company under both is
    // reported with the calculation lock.
    if (FEmpresaBloqueio.count("2." + codigo + periodo.chave)) return false;
    if (bloqueado(GetFormularioBloqueio(), TTipoBloqueio::Calculo))
        return bloqueia("2." + codigo + periodo.chave, "Empresa: " + codigo + descritor_.bloqueioCalculo + periodo.texto);
    if (FEmpresaBloqueio.count("1." + codigo + periodo.chave)) return false;
    if (descritor_.bloqueiosContabeis && bloqueado(GetFormularioBloqueio(), TTipoBloqueio::Lancamentos))
        return bloqueia("1." + codigo + periodo.chave,
                        "Empresa: " + codigo + " possui bloqueio para lançamentos contábeis" + quando + periodo.texto);
    // A closed fiscal year takes no more postings of any kind.
    if (descritor_.bloqueiosContabeis && TemBloqueioContabil_E_Lancamentos(db, empresa, periodo.referencia, Name(), usuario))
        return bloqueia("1." + codigo + periodo.chave,
                        "Empresa: " + codigo + " encerramento de exercício (zeramento)" + quando + periodo.texto);
    // The same kind, company and competence run elsewhere: refused once per run.
    if (FEmpresaBloqueio.count("4." + codigo) || !ExecucaoExclusiva(empresa)) return false;
    // Written only after every test passed and the company is reserved for this run: a "0." key
    // also means that the lock against other runs is held.
    FEmpresaBloqueio.insert("0." + codigo + periodo.chave);
    return true;
}

// True when the employee has other links whose payroll must be stored first. Each of those links
// gets its own message with the CPF. A kind without a payroll name for multiple links never waits.
bool TfrPadraoCalculo_Geral::AguardaOutrosVinculos(const TColaboradorDoCalculo& atual) {
    if (descritor_.folhaMultiplosVinculos == nullptr) return false;
    const std::vector<TCalculo::TVinculoSemCalculo> vinculos = motor_->VinculosSemCalculo(atual.empresa, atual.colaborador);
    for (const TCalculo::TVinculoSemCalculo& v : vinculos) {
        // A link with a self-employed code is named by it alone; otherwise by employee and
        // company, as the other link can be in another company.
        const std::string descricao = v.autonomo != 0 ? " autônomo " + std::to_string(v.autonomo)
                                                      : " colaborador " + std::to_string(v.colaborador) + " da empresa " +
                                                            std::to_string(v.empresa);
        const std::string mensagem = std::string("O cálculo da ") + descritor_.folhaMultiplosVinculos + " do" + descricao +
                                     " na competência " + MesAno(par_.wReferencia) +
                                     "ainda não foi gravado. Conforme está definido no processo de Múltiplo vínculo, é "
                                     "necessário calcular primeiro a folha anterior.";
        Ocorrencia(TTipoInconsistencia::Atencao, mensagem + " " + atual.quem, mensagem, v.cpf);
    }
    return !vinculos.empty();
}

// Reserves the company for this run in each of its competences, so that two runs of the same kind
// do not calculate it together. It stops at the first one that is taken and names who holds it.
// Competences reserved before that stay reserved until FimProcesso releases them.
bool TfrPadraoCalculo_Geral::ExecucaoExclusiva(int empresa) {
    // Made at the first company that gets this far: a run refused earlier creates no lock at all.
    if (!trava_) trava_ = std::make_unique<TTravaCalculoGeral>(Servico<DbContext>(), Host().Usuario().codigo, NomeUsuario());
    std::optional<TTravaCalculoGeral::TExecucao> outra, interrompida;
    const std::vector<int> competencias = CompetenciasDaExecucao();
    const auto qual = [&](int competencia) {
        return std::string(descritor_.descricao) + ", " + (competencias.size() > 1 ? MesAno(competencia) : CompetenciaTexto());
    };
    // Says where the other run is with whatever is known of it: station, then process, user and
    // start, each left out when empty. Without a station it only says that there is another run.
    const auto onde = [](const TTravaCalculoGeral::TExecucao& execucao) {
        if (execucao.estacao.empty()) return std::string(" em outra execução");
        std::string texto = " na estação " + execucao.estacao;
        if (execucao.processo != 0) texto += " (processo " + std::to_string(execucao.processo) + ")";
        if (!execucao.usuario.empty()) texto += " pelo usuário " + execucao.usuario;
        if (!execucao.inicio.empty()) texto += " desde " + execucao.inicio;
        return texto;
    };
    int ocupada = 0;
    for (int competencia : competencias) {
        outra = trava_->Trava(GetFormularioBloqueio(), empresa, competencia, &interrompida);
        if (outra) {
            ocupada = competencia;
            break;
        }
        // Its process died holding the company: whoever ran it learns why it has no end of its own.
        if (interrompida) {
            const std::string aviso = "Empresa: " + std::to_string(empresa) + ": a execução anterior deste cálculo (" +
                                      qual(competencia) + ")" + onde(*interrompida) +
                                      " foi interrompida antes do fim; a empresa que ela reservava foi liberada para esta execução.";
            Ocorrencia(TTipoInconsistencia::Informativo, aviso, aviso);
        }
    }
    if (!outra) return true;
    // The key has no period, so the company is refused for the rest of this run even if the other
    // one ends meanwhile.
    FEmpresaBloqueio.insert("4." + std::to_string(empresa));
    const std::string mensagem = "Empresa: " + std::to_string(empresa) + " está sendo calculada (" + qual(ocupada) + ")" + onde(*outra) +
                                 ": seus colaboradores não foram calculados nesta execução. Aguarde o fim daquele cálculo e "
                                 "execute este novamente.";
    Ocorrencia(TTipoInconsistencia::Erro, mensagem, mensagem);
    return false;
}

// Runs the engine on the employee its cursor is on, which is why the argument is not needed here.
void TfrPadraoCalculo_Geral::ExecutaMotor(const TColaboradorDoCalculo&) { motor_->Execute(); }

// Calculates one employee and decides whether he joins the batch. His result stays pending in the
// engine; a refusal takes only his share out, so the others of the batch are kept.
void TfrPadraoCalculo_Geral::Calcula(const TColaboradorDoCalculo& atual) {
    TCalculo& motor = *motor_;
    TContabilizacaoMGR* contabil = motor.Contabilizacao();
    // The engine's posting totals add up over the batch. His own postings are the difference from
    // these values, and a refusal puts them back.
    const Currency debitoAntes = contabil ? contabil->FValor_Debito : Currency();
    const Currency creditoAntes = contabil ? contabil->FValor_Credito : Currency();
    // Taken before the engine runs. Its errors reach the screen's list before AceitaContabilizacao
    // compares the count, so an error reported beside a pending result refuses the employee too.
    const int errosAntes = Inconsistencias->Count(TTipoInconsistencia::Erro);
    ExecutaMotor(atual);
    if (!motor.TemPendente(atual.empresa, atual.colaborador)) {
        // The engine left nothing to store: refused with its errors, or with only a note (nothing to pay).
        if (inconsistenciasCalc_.TemErros())
            FalhaCalculo(atual);
        else
            CopiaInconsistencias(atual);
        return;
    }
    // Must come before the acceptance test, which counts the errors this call adds.
    CopiaInconsistencias(atual);
    ++FContaCalculos;
    // A kind that counts the calculated fills its batch with refused employees as well; one that
    // counts the accepted adds him only after the accounting test. Just one of the two increments
    // applies.
    if (descritor_.lote.conta == TContagemLote::Calculados) ++FI;
    const TCalculo::TDadosEmpresa& dados = motor.DadosEmpresa(atual.empresa);
    if (descritor_.folhaMultiplosVinculos != nullptr)
        if (auto alterados = dados.vinculosAlterados.find(atual.colaborador); alterados != dados.vinculosAlterados.end()) {
            const std::string texto = TDadosInconsOrgMV::TextoAlterados(alterados->second);
            Ocorrencia(TTipoInconsistencia::Atencao, texto + " " + atual.quem, texto, alterados->second);
        }
    // Refused: his pending rows are dropped and he is listed as not stored. FContaCalculos keeps
    // him, since he was calculated.
    if (!AceitaContabilizacao(atual, errosAntes, debitoAntes, creditoAntes)) {
        motor.RollbackColaborador(atual.empresa, atual.colaborador);
        NaoGravado(atual.empresa, atual.colaborador);
        Recusado(atual);
        return;
    }
    if (descritor_.lote.conta == TContagemLote::Aceitos) ++FI;
    VerificaResultado(atual);
    // Only now is he the batch's: whatever failed before left him out of the audit and the events.
    lote_.push_back({atual.empresa, atual.colaborador, true});
    // The checking centre checked his month: it must check the new calculation again.
    if (descritor_.conferenciaTolve != 0 && !Automatico()) conferidos_.emplace_back(atual.empresa, atual.colaborador);
    // Comes after he is in lote_, so a kind that reacts to an accepted employee finds him in the
    // batch.
    Aceito(atual);
}

bool TfrPadraoCalculo_Geral::AceitaContabilizacao(const TColaboradorDoCalculo& atual, int errosAntes, Currency debitoAntes,
                                                  Currency creditoAntes) {
    return AceitaContabilizacao(atual.quem, errosAntes, debitoAntes, creditoAntes);
}

// Accepts a calculation only if it added no error and its debits equal its credits. With totals of
// 1000 and 1000 before, and 1500 and 1480 after, he posted 500 against 480: he is refused and both
// totals return to 1000. An engine without accounting is accepted at once.
bool TfrPadraoCalculo_Geral::AceitaContabilizacao(const std::string& quem, int errosAntes, Currency debitoAntes,
                                                  Currency creditoAntes) {
    TContabilizacaoMGR* contabil = motor_->Contabilizacao();
    if (contabil == nullptr) return true;
    // The employee's own postings must balance, whatever the batch held before.
    const bool diferenca = Inconsistencias->Count(TTipoInconsistencia::Erro) != errosAntes ||
                           contabil->FValor_Debito - debitoAntes != contabil->FValor_Credito - creditoAntes;
    if (!diferenca) return true;
    Ocorrencia(TTipoInconsistencia::Erro, descritor_.diferenca + quem, descritor_.diferenca + quem);
    // Without this the refused postings would stay in the batch's totals although his calculation
    // is dropped.
    contabil->FValor_Debito = debitoAntes;
    contabil->FValor_Credito = creditoAntes;
    // Nobody answers a question in an unattended run: every difference is listed.
    if (!FContinuaCalculoDiferenca && !Automatico()) {
        // The captions turn the meaning round: the "Yes" button reads "Cancelar" and stops the
        // run, the "No" button reads "Continuar". Continuing is remembered, so the question comes
        // once per run.
        const int resposta = MessageDlgVEK(
            this, quem + "\r" + descritor_.naoSeraGravado + "\r" + descritor_.continuarDiferencas,
            TMsgDlgType::mtWarning, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, {"Cancelar", "Continuar"});
        if (resposta == mrYes)
            FCanceloProcessoConta = true;
        else
            FContinuaCalculoDiferenca = true;
    }
    // The answer decides only about the run; this employee is refused either way.
    return false;
}

// A negative net is never stored as if all was well: the run that meets one does not end in success.
void TfrPadraoCalculo_Geral::VerificaResultado(const TColaboradorDoCalculo& atual) {
    // Strictly below zero, so a net of zero raises nothing here. The employee stays in the batch
    // and is stored; the warning only keeps FimProcesso from announcing success.
    if (motor_->GetLiquido() < Currency())
        Ocorrencia(TTipoInconsistencia::Atencao, "Folha negativa. " + atual.quem, "Folha negativa.");
}

// Explains a net of zero. With verbas it is a note: a salary and days of absence give the absence
// as the reason, no salary gives a reason by type of employee, and a salary without absence gives
// none. Without verbas a net of zero or less is a warning. A salary of 2000 with 30 days away
// reads "Motivo: Afastamento."
void TfrPadraoCalculo_Geral::AvisaLiquidoZerado(const TColaboradorDoCalculo& atual, Currency liquido, Currency salarioBase,
                                                bool temVerbas, int diasAfastado) {
    if (liquido.IsZero() && temVerbas) {
        std::string motivo;
        if (salarioBase > Currency() && diasAfastado > 0) {
            motivo = "Motivo: Afastamento. ";
        } else if (salarioBase <= Currency()) {
            switch (atual.contrato.GetTipoColaborador()) {
                case 4: motivo = "Motivo: Salário horista especial não informado: "; break;
                case 3: motivo = "Motivo: Verba de comissão não informada na planilha de lançamentos. "; break;
                default: motivo = "Motivo: Salário não informado. "; break;
            }
        }
        Ocorrencia(TTipoInconsistencia::Informativo, "Folha zerada. " + motivo + atual.quem, "Folha zerada. " + motivo);
    }
    if (liquido <= Currency() && !temVerbas)
        Ocorrencia(TTipoInconsistencia::Atencao, "Colaborador sem verbas associadas. " + atual.quem,
                   "Colaborador sem verbas associadas.");
}

// Withdraws the employee and rewrites the engine's errors about him into the kind's wording.
// `excecao` is the text of an exception that interrupted him, empty when the engine refused him by
// itself.
void TfrPadraoCalculo_Geral::FalhaCalculo(const TColaboradorDoCalculo& atual, std::string_view excecao) {
    // Nothing of the employee is kept: his rows never join the batch's commit.
    motor_->RollbackColaborador(atual.empresa, atual.colaborador);
    TInconsistenciasCalc itens;
    // The detail is set inside parentheses that the kind's text opens, so one final full stop is
    // removed: "Salário não informado." ends as "Salário não informado). " followed by who he is.
    auto falha = [&](std::string_view detalhe) {
        detalhe = Trim(detalhe);
        if (detalhe.ends_with('.')) detalhe.remove_suffix(1);
        itens.Add_Erro(atual.empresa, atual.colaborador,
                       descritor_.erroCalculo + std::string(detalhe) + "). " + atual.quem);
    };
    // The engine names the employee before each of his errors; the message names him after.
    const std::string prefixo =
        "Colaborador " + std::to_string(atual.colaborador) + " - " + atual.contrato.GetNomCol() + ": ";
    for (const TInconsistenciasCalc::Item& item : inconsistenciasCalc_.Itens()) {
        // Warnings, notes and errors about someone else pass through unchanged and in their order;
        // only his own errors are reworded.
        if (item.tipo != TInconsistenciasCalc::Tipo::Erro || item.empresa != atual.empresa ||
            item.colaborador != atual.colaborador) {
            itens.Add(item);
            continue;
        }
        std::string_view detalhe = item.texto;
        if (detalhe.starts_with(prefixo)) detalhe.remove_prefix(prefixo.size());
        falha(detalhe);
    }
    if (!excecao.empty()) falha(excecao);
    // Replaces the contents of the list the engine writes to. The views into the old texts are no
    // longer used after this point.
    inconsistenciasCalc_ = std::move(itens);
    CopiaInconsistencias(atual);
    NaoGravado(atual.empresa, atual.colaborador);
}

// The engine's problems join the screen's list; an employee's can open his individual calculation.
void TfrPadraoCalculo_Geral::CopiaInconsistencias(int empresa, int colaborador, int referencia) {
    for (const TInconsistenciasCalc::Item& item : inconsistenciasCalc_.Itens()) {
        TItemInconsistencia copia;
        copia.tipo = item.tipo == TInconsistenciasCalc::Tipo::Erro      ? TTipoInconsistencia::Erro
                     : item.tipo == TInconsistenciasCalc::Tipo::Atencao ? TTipoInconsistencia::Atencao
                                                                        : TTipoInconsistencia::Informativo;
        copia.texto = item.texto;
        // An item that names an employee is linked to him and his company; otherwise it is linked
        // to the one passed by the caller. With neither there is nobody to open, and the item is
        // text only. A `referencia` of 0 means the run's competence.
        if (item.colaborador != 0 || colaborador != 0) {
            auto dados = std::make_shared<TDadosInconsFolha>(item.colaborador != 0 ? item.empresa : empresa,
                                                             item.colaborador != 0 ? item.colaborador : colaborador,
                                                             referencia != 0 ? referencia : par_.wReferencia);
            copia.classeCorrecao = GetClassNameFormCalculoIndividual();
            copia.listaCorrecao = TListaObj{dados};
            copia.dados = dados;
        }
        Inconsistencias->Add(std::move(copia));
    }
    // The items now belong to the screen's list; left here they would be copied again with the
    // next employee.
    inconsistenciasCalc_.Clear();
}

// Keeps "company/employee", for example "12/345". FimProcesso lists them all in one error, so a
// run that left anyone out does not end in success.
void TfrPadraoCalculo_Geral::NaoGravado(int empresa, int colaborador) {
    naoGravados_.push_back(std::to_string(empresa) + "/" + std::to_string(colaborador));
}

// Stores the batch in one transaction with what goes with it. True also when there is nothing to
// store; false when it failed, which drops the batch and stops the run.
bool TfrPadraoCalculo_Geral::Grava() {
    if (lote_.empty()) return true;
    TCalculo& motor = *motor_;
    // Messages of an earlier batch must not be reported with this one.
    inconsistenciasLote_->Clear();
    try {
        DbContext& db = Servico<DbContext>();
        Transaction transacao(db.Connection(), db.WriteOptions());
        AntesDoLote(transacao, lote_);
        // What goes with the batch is written again with it when rows left behind collide.
        motor.GravaTolerandoRestos(transacao, [&] {
            // This block can be run again within the same Grava, so both steps have to bear
            // repetition: the pending calculations must still be in the engine, and lote_
            // unchanged, until the commit.
            motor.CommitCalculo(transacao);
            JuntoDoLote(transacao, lote_);
        });
        // Only the months that were really checked are touched: the reason is recorded and the
        // mark removed in the same transaction, so a failed batch leaves the check as it was.
        for (const auto& [empresa, colaborador] : conferidos_)
            if (CalculoJaConferidoTolve(transacao, empresa, colaborador, par_.wReferencia, descritor_.conferenciaTolve)) {
                const TContextoTolve contexto = SetVariaveisGlobaisTolve(empresa, colaborador, par_.wReferencia,
                                                                         descritor_.conferenciaTolve, 1, "Manual");
                AdicionaErroProcesso(transacao, contexto, "");
                DesmarcaConferenciaTolve(transacao, contexto);
            }
        transacao.Commit();
    } catch (const std::exception& erro) {
        // The batch landed whole or not at all: its employees are named, each under his company,
        // none kept pending, and what its events said went with it.
        inconsistenciasLote_->Clear();
        // The engine must forget the batch too, or the last Grava of FimProcesso could meet
        // calculations that no longer have an entry in lote_.
        motor.RollbackCalculo();
        std::vector<int> empresas;
        for (const TItemLote& item : lote_) {
            NaoGravado(item.empresa, item.colaborador);
            // Keeps each company once, in the order of the batch, for the message below.
            if (std::find(empresas.begin(), empresas.end(), item.empresa) == empresas.end()) empresas.push_back(item.empresa);
        }
        lote_.clear();
        conferidos_.clear();
        // A batch that failed stops the run: those still to come are not calculated.
        FCanceloProcessoConta = true;
        std::string quais;
        for (int empresa : empresas) quais += (quais.empty() ? "" : ", ") + E5(empresa);
        Inconsistencias->Add_Erro(std::string("Erro ao gravar os cálculos ") + descritor_.calculosLote + " (" +
                                  std::string(Trim(erro.what())) + "). " + (empresas.size() == 1 ? "Empresa: " : "Empresas: ") +
                                  quais + ".");
        return false;
    }
    // The pending calculations are stored: the engine forgets them.
    motor.RollbackCalculo();
    // An invalid event is stored with its status; its problems are the list's.
    for (int i = 0; i < inconsistenciasLote_->Count(); ++i) Inconsistencias->Add(inconsistenciasLote_->Items(i));
    inconsistenciasLote_->Clear();
    // From here the codes are known to be stored. They wait in armazenadosEmpresa_ for the
    // company's audit entry, which may cover several batches.
    for (const TItemLote& item : lote_) armazenadosEmpresa_[item.empresa].push_back(item.colaborador);
    lote_.clear();
    conferidos_.clear();
    FI = 0;
    // Readies the engine to gather the next batch, after the pending one was dropped and the count
    // set back to zero.
    motor.PrepareGravacao();
    // A company that was waiting only for this batch can have its entry now.
    EscreveLogsProntos(false);
    return true;
}

// The competence and four filters as "label value" lines. The company is not among them, since
// each audit entry is written under its own company. The argument has no effect here, so both
// versions kept by InicioProcesso start with the same lines.
std::vector<std::string> TfrPadraoCalculo_Geral::LinhasParametros(bool) const {
    std::vector<std::string> linhas{lbReferencia->Caption() + " " + edReferencia->Text()};
    const std::pair<TLabel*, TEdit_Codigo_Search_VEK*> filtros[] = {
        {lbCODTPCC, edCODTPCC}, {lbCODSINTRAB, edCODSINTRAB}, {lbCODCLA, edCODCLA}, {lbCODTFUC, edCODTFUC}};
    for (const auto& [label, edit] : filtros) linhas.push_back(label->Caption() + " " + GetDescricaoEdit(edit));
    return linhas;
}

void TfrPadraoCalculo_Geral::EscreveLog(int empresa, const std::vector<std::string>& linhas) {
    FLogEventCalc->SetDadosPrincipais("BDCODEMP", empresa);
    FLogEventCalc->SetTipoAcao(taProcesso);
    FLogEventCalc->AddAcao(linhas);
    FLogEventCalc->Logger();
    // Clears the entry just written, so its lines do not come along in the next company's.
    FLogEventCalc->InicializaVariaveis(true);
}

// Writes the audit entry of each company that is finished and has nothing left in the batch. `fim`
// treats all of them as finished, and is used after the last Grava, which leaves lote_ empty
// whether it stored or failed.
void TfrPadraoCalculo_Geral::EscreveLogsProntos(bool fim) {
    for (auto empresa = empresasVistas_.begin(); empresa != empresasVistas_.end();) {
        const int codigo = *empresa;
        const bool pendente = std::any_of(lote_.begin(), lote_.end(), [&](const TItemLote& i) { return i.empresa == codigo; });
        // A company stays for a later call while its employees may still come or wait in the
        // batch: an entry written now would miss their codes.
        if (!(fim || empresasEncerradas_.count(codigo)) || pendente) {
            ++empresa;
            continue;
        }
        // A company in which nothing was stored gets no such entry, but LogEmpresaExtras below is
        // still called for it.
        if (auto armazenados = armazenadosEmpresa_.find(codigo); armazenados != armazenadosEmpresa_.end()) {
            // an employee with several payrolls of the kind in the run is named once
            std::vector<int> codigos;
            std::set<int> vistos;
            for (int c : armazenados->second)
                if (vistos.insert(c).second) codigos.push_back(c);
            std::vector<std::string> linhas{Automatico() ? descritor_.tituloLog + std::string(" (Tolve)")
                                                         : std::string(descritor_.tituloLog),
                                            descritor_.rotuloCodigos + Codigos(codigos)};
            for (const std::string& linha : ParametrosLog(fim)) linhas.push_back(linha);
            EscreveLog(codigo, linhas);
            armazenadosEmpresa_.erase(armazenados);
        }
        LogEmpresaExtras(codigo, fim);
        // Forgetting the company keeps a later call from writing its entry twice; erase returns
        // the next position, so the loop does not advance by itself here.
        empresa = empresasVistas_.erase(empresa);
    }
}

void TfrPadraoCalculo_Geral::FimProcesso() {
    // Read before the last Grava, which can raise the stop flag itself. This tells whether the
    // employees ended early, not whether that last batch failed.
    const bool parou = fCancelaProcesso();
    if (motor_) {
        // Problems that the engine reported outside any employee would be lost with FreeCalc.
        CopiaInconsistencias(0, 0);
        // What was calculated and accepted is kept, also when the run stopped early; each company's
        // audit names what its batches stored, also when the last batch was refused.
        Grava();
        EscreveLogsProntos(true);
        // Used when Processo did not already name the employee. ChamaProcesso moves the cursor
        // before it tests for a stop, so it stands on the next one to calculate. This must be read
        // before the engine is freed.
        if (parou && interrompidoEm_.empty() && !motor_->Eof())
            interrompidoEm_ = "Empresa: " + E5(motor_->GetCodEmp()) + ". Colaborador: " +
                              C6(motor_->GetCodCol(), motor_->GetContrato().GetNomCol()) + ".";
        motor_->FreeCalc();
    }
    // One error for all of them, whatever left them out: a refusal, an exception or a batch that
    // was not stored.
    if (!naoGravados_.empty()) {
        std::string lista;
        for (const std::string& item : naoGravados_) lista += (lista.empty() ? "" : ", ") + item;
        Inconsistencias->Add_Erro("Cálculos não gravados (empresa/colaborador): " + lista + ".");
    }
    if (!interrompidoEm_.empty()) {
        // Who was not calculated is said: an error when the run stopped itself, a note when the
        // person cancelled it.
        std::string texto = "Cálculo interrompido antes de " + interrompidoEm_ +
                            " Este e os colaboradores seguintes não foram calculados.";
        // A run that stopped itself is an error even if the person also cancelled; a plain
        // cancellation is only noted.
        if (FCanceloProcessoConta || !Cancelado())
            Inconsistencias->Add_Erro(std::move(texto));
        else
            Inconsistencias->Add_Informativo(std::move(texto));
    } else if (descritor_.avisaNadaCalculado && naoGravados_.empty() && FContaCalculos == 0 && !Cancelado() &&
               !Automatico()) {
        Inconsistencias->Add_Informativo("Não foi realizado nenhum cálculo. Verifique se as folhas já estão calculadas!");
    }
    // Warnings prevent success as errors do. Notes prevent it only for kinds that ask for a clean
    // list: with one note and nothing else, such a kind shows no success message and the others
    // do.
    const bool sucesso = !parou && Inconsistencias->Count(TTipoInconsistencia::Erro) == 0 &&
                         Inconsistencias->Count(TTipoInconsistencia::Atencao) == 0 &&
                         (!descritor_.sucessoSemNotas || Inconsistencias->Count(TTipoInconsistencia::Informativo) == 0);
    // The companies the run held are let go once its rows are stored.
    if (trava_) trava_->Libera();
    TfrProcesso_Padrao_VEK::FimProcesso();
    // The kind's own closing words come before the general message and are shown whether or not
    // the run succeeded.
    if (const std::string aviso = AvisoFinal(); !aviso.empty()) DlgInfOk(this, aviso);
    // At most one of the closing messages is shown. On success it is the kind's "nothing
    // calculated" text, if it has one and the count is zero, else the usual one; the text about
    // warnings needs a run that was not stopped.
    if (sucesso)
        DlgInfOk(this, descritor_.nadaCalculado != nullptr && FContaCalculos == 0 && !Cancelado()
                           ? descritor_.nadaCalculado
                           : "Cálculo geral finalizado com sucesso!");
    else if (descritor_.terminouComAvisos != nullptr && !parou && Inconsistencias->Count(TTipoInconsistencia::Atencao) > 0)
        DlgInfOk(this, descritor_.terminouComAvisos);
    FEmpresaBloqueio.clear();
}

// Refuses, with a note, the employees this kind may not calculate: the Verde e Amarelo contracts
// always, and the partner contributors only when `socioCotista` is set.
bool TfrPadraoCalculo_Geral::PodeCalcularColaboradorAtual(int empresa, int colaborador, bool socioCotista) {
    auto colaboradores = TRH_COLCONMGR::CreateMgr(Servico<DbContext>(), this, false);
    // Past a few employees of a company, its contracts are read whole once instead of one by one.
    constexpr int kPoucosColaboradores = 8;
    // The counter and both sets belong to one company, so they start over when it changes.
    if (impedidos_.empresa != empresa) {
        impedidos_ = {};
        impedidos_.empresa = empresa;
    }
    // The first eight questions about a company are answered one by one; the ninth reads both sets
    // and all later ones look only there. The count rises at each question, also when the same
    // employee is asked about again.
    if (++impedidos_.perguntas > kPoucosColaboradores && !impedidos_.verdeAmarelo) {
        impedidos_.verdeAmarelo = colaboradores->ColaboradoresVerdeAmarelo(empresa);
        impedidos_.socios = colaboradores->ContribuintesSocioCotistas(empresa);
    }
    // Uses the company's set once it is loaded, and asks about this single contract until then.
    const auto verdeAmarelo = [&] {
        return impedidos_.verdeAmarelo ? impedidos_.verdeAmarelo->count(colaborador) > 0
                                       : colaboradores->IsColaboradorVerdeAmarelo(empresa, colaborador);
    };
    const auto socio = [&] {
        return impedidos_.socios ? impedidos_.socios->count(colaborador) > 0
                                 : colaboradores->IsContribuinteSocioCotista(empresa, colaborador);
    };
    const std::string codigos = "Empresa: " + std::to_string(empresa);
    if (verdeAmarelo()) {
        Inconsistencias->Add_Informativo(codigos + ", Colaborador:" + std::to_string(colaborador) +
                                         " - Para categorias eSocial 107 e 108 (Contrato de trabalho Verde e Amarelo) não é "
                                         "permitido realizar este tipo de cálculo.");
        return false;
    }
    if (socioCotista && socio()) {
        Inconsistencias->Add_Informativo(codigos + ", Contribuinte: " + std::to_string(colaborador) +
                                         " - Para contribuintes com o grupo de classe \"12 - Sócio cotista\" não é "
                                         "permitido realizar este tipo de cálculo.");
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// The deletion.

void TfrPadraoCalculo_Geral::spExcluirClick(TObject*) {
    // Clears the outcome and the authorisation of an earlier deletion first, so a return before
    // the end leaves it marked as not concluded and no old administrator is named in the audit.
    FUsuarioAdm.clear();
    exclusaoConcluida_ = false;
    SetUltimaExecucaoConcluida(false);
    if (DlgConfSimNao(this, "Todos os dados serão excluídos!\r^Deseja continuar o processo de exclusão?", TMsgDlgBtn::mbNo) !=
        mrYes)
        return;
    if (FPedeSenhaAdm) {
        // An unattended deletion goes past this point only when the user is an administrator.
        if (Automatico() && !Host().Usuario().administrador) {
            DlgWarOk(this, kExclusaoSemAdministrador);
            return;
        }
        const std::optional<std::string> administrador = TfrSeguranca::Autoriza(*this);
        if (!administrador) return;
        FUsuarioAdm = *administrador;
    }
    try {
        InicioProcesso_Excluir();
        Processo_Excluir();
        FimProcesso_Excluir();
    } catch (const EAbort&) {
        // An abort counts as not concluded. Companies whose transaction had already been committed
        // remain deleted.
        exclusaoConcluida_ = false;
    }
    SetUltimaExecucaoConcluida(exclusaoConcluida_);
    if (edCODEMP->CanFocus()) edCODEMP->SetFocus();
}

// An empty selection means everyone, and the audit entry has to say so; an empty text would look
// like nobody.
std::string TfrPadraoCalculo_Geral::ColaboradoresSelecionados() const {
    const std::vector<int64_t> codigos = Selecao(edCODCOL);
    return codigos.empty() ? "Todos" : Codigos(codigos);
}

std::vector<std::string> TfrPadraoCalculo_Geral::LinhasFiltros(const std::string& colaboradores) const {
    std::vector<std::string> linhas{descritor_.rotuloCodigos + colaboradores};
    for (std::string& linha : LinhasParametros(false)) linhas.push_back(std::move(linha));
    return linhas;
}

// Records how each of the four boxes stood, because they decide which stored calculations the
// deletion reaches.
std::vector<std::string> TfrPadraoCalculo_Geral::LinhasLogExclusao() const {
    std::vector<std::string> linhas;
    for (const TCheckBox* ck : {ckCalcularDemitidos, ckCalcularTransferidos, ckCalcularFerias, ckCalcularSituacoes})
        linhas.push_back(ck->Caption() + (ck->Checked() ? " Sim" : " Não"));
    return linhas;
}

// Why a company may not be deleted, or an empty text when it may. Two tests are made: the general
// lock on entries, then the lock on calculations.
std::string TfrPadraoCalculo_Geral::BloqueioExclusao(int empresa) {
    if (TemBloqueioDeLancamentos(empresa))
        return NomeUsuario() + ", você não tem permissão para fazer lançamentos nesta conta para esta data. Verifique o "
                               "bloqueio de contas contábeis.";
    return VerificaBloqueioReferencia(empresa);
}

// The companies the deletion visits, from the selection frozen in par_; Processo_Excluir therefore
// sets par_ before calling it.
std::vector<int> TfrPadraoCalculo_Geral::EmpresasExclusao() const {
    return TEmpresasMGR::CreateMgr(Servico<DbContext>(), nullptr, false)->Codigos(par_.wEmpresas);
}

// The company's stored calculations that the calculation's own filters select, deleted by the
// kind's engine; the statements they had sent excluded in the same transaction, the period-closing
// notice once, on the company's last.
void TfrPadraoCalculo_Geral::ExcluiEmpresa(Transaction& transacao, int empresa) {
    // A separate engine for each company, so the deletion does not depend on motor_ or on what a
    // run left in it.
    std::unique_ptr<TCalculo> selecao = CriaMotor();
    PreparaMotor(*selecao);
    TTabelasCalculo tabelas;
    // The selection receives the parameters by reference, so a copy keeps each company starting
    // from what was typed.
    TParCalculo par = par_;
    Seleciona(*selecao, std::vector<int64_t>{empresa}, tabelas, par);
    std::vector<int> colaboradores;
    // The whole selection is read before anything is deleted.
    for (; !selecao->Eof(); selecao->Next()) colaboradores.push_back(selecao->GetCodCol());
    const std::vector<TCalculoExcluido> excluidos = selecao->ExcluiArmazenados(transacao, empresa, colaboradores);
    TevtPadraoVEK evento(Servico<DbContext>(), this);
    // The event writes through the deletion's transaction: if a later step fails, its requests are
    // undone together with the deleted rows.
    evento.SetTransacao(transacao);
    evento.SetInconsistencia(*Inconsistencias);
    evento.SetCodigoEmpresa(empresa);
    for (size_t i = 0; i < excluidos.size(); ++i) {
        // a contributor's statement is a service of his
        evento.SetCodigoColaborador(excluidos[i].terceiro ? 0 : excluidos[i].colaborador);
        // One of the two codes is filled and the other is zero. Both are set at each pass because
        // the same event object serves all the statements, and a code left from the one before
        // would name the wrong person.
        evento.FCodigoTerceiro = excluidos[i].terceiro ? excluidos[i].colaborador : 0;
        evento.FMostrarMensagemFechamento = i + 1 == excluidos.size();
        evento.ExecuteExclusaoRemun(excluidos[i].idDemonstrativo, descritor_.tipoRemuneracao, excluidos[i].referencia,
                                    excluidos[i].tipoEvento);
    }
}

// Deletes company by company, each in its own transaction. A failure stops the loop and undoes
// only the current company; the ones before stay deleted and are named. Returning early leaves
// exclusaoConcluida_ false.
void TfrPadraoCalculo_Geral::Processo_Excluir() {
    naoExcluidas_.clear();
    if (GetReferenciaBloqueio() == 0) {
        DlgWarOk(this, "Competência não informada!");
        return;
    }
    par_ = Parametros(true);
    // For a single company the person reads the reason of the lock. With several, the locked ones
    // are skipped and named together at the end.
    if (par_.wEmpresas.size() == 1) {
        if (const std::string bloqueio = BloqueioExclusao(static_cast<int>(par_.wEmpresas.front())); !bloqueio.empty()) {
            DlgInfOk(this, bloqueio);
            return;
        }
    }
    FLogEventCalc->InicializaVariaveis(true);
    Inconsistencias->Clear();
    std::vector<int> excluidas;
    try {
        DbContext& db = Servico<DbContext>();
        for (int empresa : EmpresasExclusao()) {
            if (!BloqueioExclusao(empresa).empty()) {
                naoExcluidas_.push_back(empresa);
                continue;
            }
            // The entry is built before the deletion, for each company anew: title, filters, boxes
            // and, when one was asked for, the administrator who authorised it.
            std::vector<std::string> linhas{descritor_.tituloExclusao};
            for (std::string& linha : LinhasFiltros(ColaboradoresSelecionados())) linhas.push_back(std::move(linha));
            for (std::string& linha : LinhasLogExclusao()) linhas.push_back(std::move(linha));
            if (!FUsuarioAdm.empty()) linhas.push_back("Usuário administrador que autorizou o processo: " + FUsuarioAdm);
            FLogEventCalc->SetDadosPrincipais("BDCODEMP", empresa);
            FLogEventCalc->SetTipoAcao(taExclusao);
            FLogEventCalc->AddAcao(linhas);
            // The company's rows, its eSocial requests and its audit entry land together.
            Transaction transacao(db.Connection(), db.WriteOptions());
            ExcluiEmpresa(transacao, empresa);
            // The entry is taken as a command and executed in this transaction, not written by
            // Logger() as in EscreveLog, so there is no deletion without its entry and no entry
            // without its deletion.
            const SqlCommand log = FLogEventCalc->ComandoLogger();
            transacao.Execute(log.sql, log.params);
            transacao.Commit();
            FLogEventCalc->InicializaVariaveis(false);
            // Only after the commit, since this list is what the messages report as deleted.
            excluidas.push_back(empresa);
        }
    } catch (const std::exception& erro) {
        // Drops the entry of the company that failed, so it is not written with the error's own.
        FLogEventCalc->InicializaVariaveis(false);
        try {
            FLogEventCalc->LogErro(descritor_.erroExclusao, 0, erro.what());
        } catch (const std::exception&) {
            // What the user must read is the deletion's own failure.
        }
        DlgWarOk(this, descritor_.erroExclusao + std::string(erro.what()) +
                           (excluidas.empty() ? std::string("\rNenhuma empresa foi excluída.")
                                              : "\rEmpresas já excluídas: " + Codigos(excluidas) + "."));
        return;
    }
    // Every company the deletion may delete was deleted.
    exclusaoConcluida_ = !excluidas.empty() || naoExcluidas_.empty();
    // The calculations are gone; what their eSocial exclusions lack is shown instead of a success.
    if (Inconsistencias->Count() > 0) Inconsistencias->Execute();
    // With a locked company skipped, the success message gives way to the warning below, even when
    // all the others were deleted.
    if (naoExcluidas_.empty()) {
        if (!Inconsistencias->TemErros()) DlgInfOk(this, "Processo de exclusão realizado com sucesso!");
        return;
    }
    // The sentence is built in the singular or plural by the number of locked companies, and ends
    // by saying whether any other was deleted.
    DlgWarOk(this, std::string(naoExcluidas_.size() == 1 ? "A empresa " : "As empresas ") + Codigos(naoExcluidas_) +
                       (naoExcluidas_.size() == 1 ? " possui bloqueio" : " possuem bloqueio") +
                       " nesta competência e não " + (naoExcluidas_.size() == 1 ? "foi excluída" : "foram excluídas") +
                       ". " + (excluidas.empty() ? "Nenhuma empresa foi excluída."
                                                 : "Exclusão realizada nas demais empresas."));
}

}  // namespace pm
