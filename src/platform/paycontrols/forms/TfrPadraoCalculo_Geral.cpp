/*
 * Common ground of the screens that calculate many employees at once. The filters become SQL
 * conditions for the engine's cursor, whose rows are handed one by one to Processo, while
 * EmpresaLiberada decides once per run whether a company may be calculated. What goes wrong is
 * gathered in Inconsistencias, which the warning button opens after the run. Batches that fail or
 * are cancelled are rolled back and their employees named. Deletion is a separate path that goes
 * company by company, each in its own transaction.
 */
#include "platform/paycontrols/forms/TfrPadraoCalculo_Geral.h"

#include "platform/paycontrols/calculo/TInconsistenciasCalc.h"
#include "platform/paycontrols/forms/TDadosInconsFolha.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TGroupBox.h"

#include "platform/core/TReferencia_VEK.h"
#include "platform/dao/TDAOFactory.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo/TCalculo.h"
#include "platform/paycontrols/calculo/TTravaCalculoGeral.h"
#include "platform/core/Texts.h"
#include "platform/dao/TemBloqueioDeLancamentos.h"
#include "platform/paycontrols/forms/AddFiltrosColaborador.h"
#include "platform/paycontrols/forms/TfrSeguranca.h"
#include "platform/staff/managers/TRH_COLCONMGR.h"
#include "platform/staff/contract/TTabelasCalculo.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EAbort.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TLogEvent.h"
#include "platform/vekcontrols/TfrStatusProcesso.h"
#include "platform/vekcontrols2/TevtFechaEvPerZorel.h"
#include "platform/vekcontrols2/TevtPadraoVEK.h"

namespace pm {

namespace {

// Gives "3, 7, 12", or an empty text for an empty list. The result goes into SQL `in` lists as
// well as into messages and logs, so the separator has to remain valid SQL.
std::string Codigos(const std::vector<int64_t>& codigos) {
    std::string texto;
    for (int64_t codigo : codigos) texto += (texto.empty() ? "" : ", ") + std::to_string(codigo);
    return texto;
}

// Pads with zeros on the left and never cuts: 42 in five digits is "00042", while 1234567 in six
// stays whole.
std::string Preenche(int codigo, size_t digitos) {
    std::string texto = std::to_string(codigo);
    return texto.size() >= digitos ? texto : std::string(digitos - texto.size(), '0') + texto;
}

}  // namespace

TfrPadraoCalculo_Geral::TfrPadraoCalculo_Geral(TComponent* owner) : TfrProcesso_Padrao_VEK(owner) {
    // Creates one label and its code field. The pointers come in by reference because the lambda
    // fills the form's own members.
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
    // An employee code is only meaningful inside a company, so the search depends on the company
    // field.
    edCODCOL->SetMasterEdit(edCODEMP);
    edCODCOL->SetConsulta("TfrConsultaColCon");
    spConsultaCol = Add<TSpeedButton>("spConsultaCol");
    spConsultaCol->SetCaption("Consulta colaborador");
    spConsultaCol->SetHint("Consulta colaborador (F9 no campo do colaborador)");
    // The employees of the company typed, picked into the employee field.
    spConsultaCol->OnClick = [this](TObject*) {
        // The employee field is disabled unless exactly one company is selected; the button then
        // does nothing.
        if (!edCODCOL->CanFocus()) return;
        edCODCOL->SetFocus();
        edCODCOL->AbreConsulta();
    };
    // The order of the tie must match the tuple AddFiltrosColaborador returns, a label before each
    // field; labels swapped among themselves would still compile.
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
    spOK->OnClick = Method(this, &TfrPadraoCalculo_Geral::spOKClick);
    spExcluir->OnClick = Method(this, &TfrPadraoCalculo_Geral::spExcluirClick);
    spSeparadorInconsistencias = Add<TSpeedButton>("spSeparadorInconsistencias");
    spSeparadorInconsistencias->SetVisible(false);
    spAviso = Add<TSpeedButton>("spAviso");
    spAviso->SetHint("Inconsistências do cálculo");
    spAviso->SetVisible(false);
    spAviso->OnClick = Method(this, &TfrPadraoCalculo_Geral::spAvisoClick);

    // The group has to exist before the check boxes, which AddFiltroCalculo creates inside it.
    gbcFiltrosCalculo = Add<TGroupBox>("gbcFiltrosCalculo");
    gbcFiltrosCalculo->SetCaption("Filtros de cálculo");
    // Employees terminated in the month are the one group left out unless the person ticks the
    // box.
    ckCalcularDemitidos = AddFiltroCalculo("ckCalcularDemitidos", "Calcula colaboradores demitidos no mês", false);
    ckCalcularTransferidos = AddFiltroCalculo("ckCalcularTransferidos", "Calcula colaboradores transferidos no mês", true);
    ckCalcularFerias = AddFiltroCalculo("ckCalcularFerias", "Calcula colaboradores em férias no mês", true);
    ckCalcularSituacoes = AddFiltroCalculo("ckCalcularSituacoes", "Calcula colaboradores em situação no mês", true);

    FLogEventCalc = Create<TLogEvent>(this, std::string(), taProcesso);
    // Comes last because it enables or disables controls created above.
    AtualizaFiltroColaborador();
}

TfrPadraoCalculo_Geral::~TfrPadraoCalculo_Geral() = default;

// An opener's list that leaves the company empty runs every company: only the menu's opening
// starts on the person's company.
void TfrPadraoCalculo_Geral::FormShow() {
    TfrProcesso_Padrao_VEK::FormShow();
    IniciaCompetenciaDaSessao(*edReferencia);
    if (!ListaObj().IsEmpty()) return;
    IniciaEmpresaDaSessao(*edCODEMP);
    AtualizaFiltroColaborador();
}

// When the opener's list brings a company field its content is copied, emptiness included, so an
// empty company there clears the one here. The employee filter is refreshed after the copy because
// it depends on how many companies are selected.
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

// Keeps a list of codes for a field, which from then on takes precedence over the code typed in
// it. An empty list gives the typed code its effect back. For the company field the employee
// filter has to be reconsidered as well.
void TfrPadraoCalculo_Geral::SetMultiSelecao(TEdit_Codigo_Padrao* edit, std::vector<int64_t> codigos) {
    selecoes_[edit] = std::move(codigos);
    if (edit == edCODEMP) AtualizaFiltroColaborador();
}

// The one place that says which codes a filter stands for: the multiple selection if it has codes,
// otherwise the typed code, otherwise none. Callers read an empty result as no restriction, not as
// nothing to process.
std::vector<int64_t> TfrPadraoCalculo_Geral::Selecao(const TEdit_Codigo_Padrao* edit) const {
    if (auto multi = selecoes_.find(edit); multi != selecoes_.end() && !multi->second.empty()) return multi->second;
    if (edit->ValorInformado()) return {edit->ValorInteger()};
    return {};
}

// Codes 7 and 9 on BDCODEMP give "BDCODEMP in (7, 9)", a single 7 gives "BDCODEMP = 7", and no
// selection gives an empty text. `coluna` goes into the SQL as it is, so it must be a column name
// from the code.
std::string TfrPadraoCalculo_Geral::GetSQLMultiSelectString(const TEdit_Codigo_Padrao* edit, std::string_view coluna) const {
    const std::vector<int64_t> codigos = Selecao(edit);
    if (codigos.empty()) return {};
    if (codigos.size() == 1) return std::string(coluna) + " = " + std::to_string(codigos.front());
    return std::string(coluna) + " in (" + Codigos(codigos) + ")";
}

std::string TfrPadraoCalculo_Geral::GetDescricaoEdit(TEdit_Codigo_Search_VEK* edit) const {
    const std::vector<int64_t> codigos = Selecao(edit);
    if (codigos.size() != 1) return Codigos(codigos);
    // The description belongs to the typed code, so it is used only when that is the code
    // selected. A multiple selection holding one other code shows the number alone.
    if (edit->ValorInformado() && edit->ValorInteger() == codigos.front() && edit->AtualizaDescricao())
        return std::to_string(codigos.front()) + " - " + edit->Descricao();
    return std::to_string(codigos.front());
}

// The employee filter means something only within one company.
void TfrPadraoCalculo_Geral::AtualizaFiltroColaborador() {
    const bool uma = SelecaoUnica(edCODEMP);
    for (TControl* c : std::initializer_list<TControl*>{edCODCOL, lbCODCOLCON, spConsultaCol}) c->SetEnabled(uma);
    // Both the typed code and the stored selection are dropped, since Selecao would otherwise go
    // on filtering by employees picked for another company.
    if (!uma) {
        edCODCOL->Clear();
        selecoes_.erase(edCODCOL);
    }
}

void TfrPadraoCalculo_Geral::edCODEMPExit(TObject*) { AtualizaFiltroColaborador(); }

void TfrPadraoCalculo_Geral::spAvisoClick(TObject*) { Inconsistencias->Execute(); }

void TfrPadraoCalculo_Geral::spOKClick(TObject*) {
    spSeparadorInconsistencias->SetVisible(false);
    spAviso->SetVisible(false);
    ExecutaProcesso();
    // Any kind of entry counts here, informative ones included, so the button can appear after a
    // run that had no errors.
    const bool temItens = Inconsistencias->Count() > 0;
    spSeparadorInconsistencias->SetVisible(temItens);
    spAviso->SetVisible(temItens);
}

void TfrPadraoCalculo_Geral::SelecionaColaboradores(TCalculo& motor, TTabelasCalculo& tabelas, TParCalculo& par) {
    Seleciona(motor, GetSQLMultiSelectString(edCODEMP, "BDCODEMP"), tabelas, par);
}

// Lists the employees of one company under the screen's other filters. It reads the engine's
// cursor to the end, so the caller must select again before walking it. The tables loaded by the
// selection are local and dropped on return, while `par` comes back to the caller.
std::vector<int> TfrPadraoCalculo_Geral::ColaboradoresFiltrados(TCalculo& motor, int empresa, TParCalculo& par) {
    TTabelasCalculo tabelas;
    Seleciona(motor, "BDCODEMP = " + std::to_string(empresa), tabelas, par);
    std::vector<int> colaboradores;
    for (; !motor.Eof(); motor.Next()) colaboradores.push_back(motor.GetCodCol());
    return colaboradores;
}

// Shared by both selections, which differ only in the company condition. The competence is passed
// both as a month and as its first and last day, so 202402 covers 1 to 29 February 2024.
void TfrPadraoCalculo_Geral::Seleciona(TCalculo& motor, const std::string& filtroEmpresa, TTabelasCalculo& tabelas,
                                       TParCalculo& par) {
    const TReferencia_VEK competencia(GetReferenciaBloqueio());
    motor.Select_Calc(this, competencia.GetAnoMesDB(), filtroEmpresa, GetSQLMultiSelectString(edCODCOL, "BDCODCOL"),
                      GetSQLMultiSelectString(edCODSINTRAB, "BDCODSINTRAB"), GetSQLMultiSelectString(edCODCLA, "BDCODCLA"),
                      GetSQLMultiSelectString(edCODTFUC, "BDCODTFUC"), GetSQLMultiSelectString(edCODTPCC, "BDCODTPCC"),
                      tabelas, par, competencia.GetPriDiaToStr(4), competencia.GetUltDiaToStr(4), 0, 0, 0, -1);
}

TCheckBox* TfrPadraoCalculo_Geral::AddFiltroCalculo(const char* nome, const char* legenda, bool marcado) {
    auto* ck = Add<TCheckBox>(nome, gbcFiltrosCalculo);
    ck->SetCaption(legenda);
    ck->SetChecked(marcado);
    return ck;
}

int TfrPadraoCalculo_Geral::GetReferenciaBloqueio() const { return edReferencia->GetData_AnoMesBD(); }

std::string TfrPadraoCalculo_Geral::CompetenciaTexto() const { return edReferencia->Text(); }

std::string TfrPadraoCalculo_Geral::NomeUsuario() const { return Host().Usuario().nome; }

// Company 42 is written "00042".
std::string TfrPadraoCalculo_Geral::E5(int empresa) { return Preenche(empresa, 5); }

// Employee 42 is written "000042 - " followed by the name.
std::string TfrPadraoCalculo_Geral::C6(int colaborador, std::string_view nome) {
    return Preenche(colaborador, 6) + " - " + std::string(nome);
}

// No calculation lock is kept apart from the posting locks: a kind with one answers it.
std::string TfrPadraoCalculo_Geral::VerificaBloqueioReferencia(int) { return {}; }

bool TfrPadraoCalculo_Geral::PeriodoESocialFechado(int empresa) {
    return TevtFechaEvPerZorel::EstaFechado(Servico<DbContext>(), empresa, GetReferenciaBloqueio(), false);
}

// Deletes one stored remuneration through the eSocial event class. It works on the caller's
// transaction and does not commit, so the deletion stands or falls with whatever else the caller
// does there.
void TfrPadraoCalculo_Geral::ExcluiRemuneracao(Transaction& transacao, int empresa, int colaborador,
                                               const std::string& demonstrativo, int tipoCalculo, int referencia) {
    TevtPadraoVEK exclusao(Servico<DbContext>(), this);
    exclusao.SetTransacao(transacao);
    exclusao.SetCodigoEmpresa(empresa);
    exclusao.SetCodigoColaborador(colaborador);
    exclusao.ExecuteExclusaoRemun(demonstrativo, tipoCalculo, referencia, 0);
}

bool TfrPadraoCalculo_Geral::TemBloqueioDeLancamentos(int empresa, std::string_view recurso) const {
    // The qualification is required: inside the class the plain name finds this member, which
    // hides the function of the namespace.
    return pm::TemBloqueioDeLancamentos(Servico<DbContext>(), empresa, GetReferenciaBloqueio(), recurso,
                                        Host().Usuario().codigo);
}

// Adds one entry to the list, choosing between two wordings: `atendido` for a run with a person at
// the screen, `automatico` for an unattended one. `dados`, which may be absent, travels with the
// entry.
void TfrPadraoCalculo_Geral::Ocorrencia(TTipoInconsistencia tipo, std::string atendido, std::string automatico,
                                        std::shared_ptr<TObject> dados) {
    TItemInconsistencia item;
    item.tipo = tipo;
    item.texto = Automatico() ? std::move(automatico) : std::move(atendido);
    item.dados = std::move(dados);
    Inconsistencias->Add(std::move(item));
}

bool TfrPadraoCalculo_Geral::PodeIniciarProcesso() {
    // Cleared before any check, because spOKClick counts the entries even when the run is refused
    // and would otherwise show those of the previous run.
    Inconsistencias->Clear();
    if (!TfrProcesso_Padrao_VEK::PodeIniciarProcesso()) return false;
    // Every later step needs the month: the selection, the locks and the eSocial check all take it
    // from this field.
    if (edReferencia->IsEmpty() || GetReferenciaBloqueio() == 0) {
        DlgWarOk(this, "Competência não informada!");
        if (edReferencia->CanFocus()) edReferencia->SetFocus();
        return false;
    }
    return true;
}

void TfrPadraoCalculo_Geral::InicioProcesso() {
    TfrProcesso_Padrao_VEK::InicioProcesso();
    FCanceloProcessoConta = false;
    FContinuaCalculoDiferenca = false;
    // The verdicts on companies hold for one run only; keeping them would hide a lock made or
    // lifted between two runs.
    FEmpresaBloqueio.clear();
    spSeparadorInconsistencias->SetVisible(false);
    spAviso->SetVisible(false);
}

// Walks the engine's cursor, one call of Processo per row. Only this loop advances the cursor, so
// Processo has to leave it on the row it was given. The progress window is optional, hence the
// null tests.
void TfrPadraoCalculo_Geral::ChamaProcesso() {
    TCalculo& cursor = Cursor();
    if (FStatus != nullptr) {
        FStatus->SetMaximo(0, cursor.RecordCount());
        FStatus->SetPosicao(0, 0);
    }
    for (; !cursor.Eof(); cursor.Next()) {
        if (FStatus != nullptr) FStatus->Update();
        // Cancelling is looked at between rows: the employee in progress is finished, and the loop
        // ends without an exception so that the closing steps can follow.
        if (fCancelaProcesso()) break;
        Processo();
        if (FStatus != nullptr) FStatus->Incrementa(0);
    }
}

// Asked for each employee but reported once per company. FEmpresaBloqueio holds a digit and the
// company code: "0." free, "1." posting lock, "2." lock of this kind of calculation, "3." eSocial
// period closed, "4." being calculated elsewhere. If company 12 has a posting lock, the first
// employee stores "1.12" and adds the warning, and the following ones find the mark and are
// refused silently. A free company is not examined again during the run.
bool TfrPadraoCalculo_Geral::EmpresaLiberada(int empresa) {
    const std::string codigo = std::to_string(empresa);
    if (FEmpresaBloqueio.count("0." + codigo)) return true;
    // Records the verdict, adds the warning and returns false, so each check can refuse in one
    // statement.
    auto bloqueia = [&](const char* prefixo, const std::string& mensagem) {
        FEmpresaBloqueio.insert(prefixo + codigo);
        Ocorrencia(TTipoInconsistencia::Atencao, mensagem, mensagem);
        return false;
    };
    const std::string competencia = CompetenciaTexto();
    if (FEmpresaBloqueio.count("3." + codigo)) return false;
    if (PeriodoESocialFechado(empresa))
        return bloqueia("3.", "Empresa: " + codigo + " já realizou processo de fechamento do eSocial no período: " + competencia);
    if (FEmpresaBloqueio.count("2." + codigo)) return false;
    if (!VerificaBloqueioReferencia(empresa).empty())
        return bloqueia("2.", "Empresa: " + codigo + " possui bloqueio para cálculo de " + DescricaoTipo() +
                                  " nesta competência: " + competencia);
    if (FEmpresaBloqueio.count("1." + codigo)) return false;
    if (TemBloqueioDeLancamentos(empresa, GetFormularioBloqueio()))
        return bloqueia("1.", "Empresa: " + codigo + " possui bloqueio para lançamentos contábeis nesta competência: " +
                                  competencia);
    // The same table is asked again under the name of this screen; the mark is shared with the
    // posting lock, so at most one of the two messages appears.
    if (TemBloqueioDeLancamentos(empresa, Name()))
        return bloqueia("1.", "Empresa: " + codigo + " encerramento de exercício (zeramento) nesta competência: " +
                                  competencia);
    // The execution lock is requested last, so a company refused for another reason is never taken
    // from someone who could calculate it.
    if (FEmpresaBloqueio.count("4." + codigo) || !ExecucaoExclusiva(empresa)) return false;
    FEmpresaBloqueio.insert("0." + codigo);
    return true;
}

// Reserves the company for this kind of calculation and month. Trava returns nothing when the
// reservation is obtained and otherwise describes who holds it. The lock object is created on
// first need and kept by the form; FimProcesso releases what it holds.
bool TfrPadraoCalculo_Geral::ExecucaoExclusiva(int empresa) {
    if (!trava_) trava_ = std::make_unique<TTravaCalculoGeral>(Servico<DbContext>(), Host().Usuario().codigo, NomeUsuario());
    const auto outra = trava_->Trava(GetFormularioBloqueio(), empresa, GetReferenciaBloqueio());
    if (!outra) return true;
    FEmpresaBloqueio.insert("4." + std::to_string(empresa));
    std::string onde = " em outra execução";
    // The holder's details may be incomplete, so the sentence is built from the parts that are
    // filled; without a station it only says that another execution is running.
    if (!outra->estacao.empty()) {
        onde = " na estação " + outra->estacao;
        if (outra->processo != 0) onde += " (processo " + std::to_string(outra->processo) + ")";
        if (!outra->usuario.empty()) onde += " pelo usuário " + outra->usuario;
        if (!outra->inicio.empty()) onde += " desde " + outra->inicio;
    }
    const std::string mensagem = "Empresa: " + std::to_string(empresa) + " está sendo calculada (" + DescricaoTipo() + ", " +
                                 CompetenciaTexto() + ")" + onde +
                                 ": seus colaboradores não foram calculados nesta execução. Aguarde o fim daquele cálculo e "
                                 "execute este novamente.";
    // Recorded as an error, unlike the other refusals, which are warnings; either kind keeps
    // EncerraCalculoEmLotes from announcing success.
    Ocorrencia(TTipoInconsistencia::Erro, mensagem, mensagem);
    return false;
}

void TfrPadraoCalculo_Geral::FimProcesso() {
    // No lock object exists if no company reached the exclusivity check.
    if (trava_) trava_->Libera();
    TfrProcesso_Padrao_VEK::FimProcesso();
}

std::string TfrPadraoCalculo_Geral::ColaboradoresSelecionados() const {
    const std::vector<int64_t> codigos = Selecao(edCODCOL);
    return codigos.empty() ? "Todos" : Codigos(codigos);
}

std::vector<std::string> TfrPadraoCalculo_Geral::LinhasFiltros(const std::string& colaboradores) const {
    std::vector<std::string> linhas{"Colaborador(es): " + colaboradores,
                                    lbReferencia->Caption() + " " + CompetenciaTexto()};
    const std::pair<TLabel*, TEdit_Codigo_Search_VEK*> filtros[] = {
        {lbCODTPCC, edCODTPCC}, {lbCODSINTRAB, edCODSINTRAB}, {lbCODCLA, edCODCLA}, {lbCODTFUC, edCODTFUC}};
    for (const auto& [label, edit] : filtros) linhas.push_back(label->Caption() + " " + GetDescricaoEdit(edit));
    return linhas;
}

// Writes one audit entry for a company and empties `colaboradores`, so the list is ready for the
// next company and a repeated call writes nothing.
void TfrPadraoCalculo_Geral::LogCalculoEmpresa(const std::string& titulo, int empresa, std::vector<int>& colaboradores,
                                               const std::vector<std::string>& extras) {
    if (colaboradores.empty()) return;
    std::vector<std::string> linhas{Automatico() ? titulo + " (Tolve)" : titulo};
    for (std::string& linha : LinhasFiltros(Codigos({colaboradores.begin(), colaboradores.end()})))
        linhas.push_back(std::move(linha));
    linhas.insert(linhas.end(), extras.begin(), extras.end());
    FLogEventCalc->SetDadosPrincipais("BDCODEMP", empresa);
    FLogEventCalc->SetTipoAcao(taProcesso);
    FLogEventCalc->AddAcao(linhas);
    FLogEventCalc->Logger();
    FLogEventCalc->InicializaVariaveis(true);
    colaboradores.clear();
}

// Each item is already in the form company/employee, such as "3/120". The entry is an error, and
// that alone prevents the success message.
void TfrPadraoCalculo_Geral::InformaNaoGravados(const std::vector<std::string>& naoGravados) {
    if (naoGravados.empty()) return;
    std::string lista;
    for (const std::string& item : naoGravados) lista += (lista.empty() ? "" : ", ") + item;
    Inconsistencias->Add_Erro("Cálculos não gravados (empresa/colaborador): " + lista + ".");
}

// Returns true, after telling the person, when the single company selected has a posting lock.
// With several companies or none it returns false, and the decision is left to the check made on
// each company. `tambem` continues the sentence just before its full stop.
bool TfrPadraoCalculo_Geral::RecusaBloqueioEmpresaDigitada(std::string_view tambem) {
    if (!SelecaoUnica(edCODEMP) || !TemBloqueioDeLancamentos(static_cast<int>(Selecao(edCODEMP).front()), GetFormularioBloqueio()))
        return false;
    DlgInfOk(this, NomeUsuario() + ", você não tem permissão para fazer lançamentos nesta conta para esta data. Verifique o "
                                   "bloqueio de contas contábeis" +
                       (tambem.empty() ? std::string() : " " + std::string(tambem)) + ".");
    return true;
}

// Handles a batch whose storing failed with `erro`: the pending work is undone, its employees join
// `naoGravados`, and the reason goes to the list as an error. `lote` is only read here; emptying
// it is up to the caller.
void TfrPadraoCalculo_Geral::LoteRecusado(TCalculo& motor, int empresa, const std::vector<int>& lote,
                                          std::vector<std::string>& naoGravados, const std::string& calculos,
                                          const std::exception& erro) {
    // The batch landed whole or not at all: its employees are named, none kept pending.
    motor.RollbackCalculo();
    for (int colaborador : lote) naoGravados.push_back(std::to_string(empresa) + "/" + std::to_string(colaborador));
    FCanceloProcessoConta = true;
    Inconsistencias->Add_Erro("Erro ao gravar os cálculos de " + calculos + " (" + std::string(Trim(erro.what())) +
                              "). Empresa: " + E5(empresa) + ".");
}

// Closes a run that stores in batches: settles the open batch, logs the company, frees the
// engine's calculation, and only then reports. `grava` and `logEmpresa` come from the screen,
// which knows how its kind is stored and logged. A null `motor` skips straight to the reporting.
void TfrPadraoCalculo_Geral::EncerraCalculoEmLotes(TCalculo* motor, int empresa, std::vector<int>& lote,
                                                   std::vector<std::string>& naoGravados,
                                                   const std::function<void()>& grava,
                                                   const std::function<void()>& logEmpresa, const std::string& aviso) {
    if (motor) {
        // A run the person cancelled stores nothing of its open batch.
        if (Cancelado()) {
            motor->RollbackCalculo();
            for (int colaborador : lote) naoGravados.push_back(std::to_string(empresa) + "/" + std::to_string(colaborador));
            lote.clear();
        } else {
            grava();
        }
        // Called after the batch is settled, so the log can tell what became of it.
        logEmpresa();
        motor->FreeCalc();
    }
    // Must precede the computation of `sucesso`, since the error it may add counts there.
    InformaNaoGravados(naoGravados);
    // Informative entries do not spoil success; errors, warnings and cancelling do.
    const bool sucesso = !Cancelado() && Inconsistencias->Count(TTipoInconsistencia::Erro) == 0 &&
                         Inconsistencias->Count(TTipoInconsistencia::Atencao) == 0;
    // The qualified call runs this class's version even if a derived screen overrides it, so an
    // override that calls this method is not entered again. It also releases the company locks
    // before the messages below wait for an answer.
    TfrPadraoCalculo_Geral::FimProcesso();
    if (!aviso.empty()) DlgInfOk(this, aviso);
    if (sucesso) DlgInfOk(this, "Cálculo geral finalizado com sucesso!");
    FEmpresaBloqueio.clear();
}

// Extends a statement that already has a `where`. Employees 5 and 8 add " and BDCODCOL in (?, ?)"
// and two values, and an empty selection adds nothing. The values go to the end of `params`, so
// those of all earlier marks must already be there.
void TfrPadraoCalculo_Geral::FiltraColaboradoresSelecionados(std::string& sql, std::vector<DbValue>& params) const {
    const std::vector<int64_t> selecao = Selecao(edCODCOL);
    for (size_t i = 0; i < selecao.size(); ++i) {
        sql += i == 0 ? " and BDCODCOL in (?" : ", ?";
        params.emplace_back(selecao[i]);
    }
    if (!selecao.empty()) sql += ")";
}

void TfrPadraoCalculo_Geral::spExcluirClick(TObject*) {
    // Forgets the authorisation of an earlier deletion, which would otherwise be written into the
    // log of this one.
    FUsuarioAdm.clear();
    if (DlgConfSimNao(this, "Todos os dados serão excluídos!\r^Deseja continuar o processo de exclusão?", TMsgDlgBtn::mbNo) !=
        mrYes)
        return;
    if (FPedeSenhaAdm) {
        // No administrator means the authorisation was not given, and nothing has been touched
        // yet.
        const std::optional<std::string> administrador = TfrSeguranca::Autoriza(*this);
        if (!administrador) return;
        FUsuarioAdm = *administrador;
    }
    try {
        InicioProcesso_Excluir();
        Processo_Excluir();
        FimProcesso_Excluir();
    } catch (const EAbort&) {
    }
    if (edCODEMP->CanFocus()) edCODEMP->SetFocus();
}

// The companies a deletion goes through, in code order. Without a selection that is every company
// of TEMPRESAS; a selected code that is not in the table drops out.
std::vector<int> TfrPadraoCalculo_Geral::EmpresasExclusao() const {
    const std::vector<int64_t> selecao = Selecao(edCODEMP);
    std::string sql = "select BDCODEMP from TEMPRESAS";
    DbParams params;
    for (int64_t codigo : selecao) {
        // While `params` is empty no code has been written, so its emptiness tells whether to open
        // the list or continue it.
        sql += params.empty() ? " where BDCODEMP in (?" : ", ?";
        params.emplace_back(codigo);
    }
    if (!params.empty()) sql += ")";
    DbContext& db = Servico<DbContext>();
    Transaction leitura(db.Connection(), DbContext::ReadOptions());
    const DbRows linhas = leitura.Query(sql + " order by BDCODEMP", params);
    leitura.Commit();
    std::vector<int> empresas;
    for (const DbRow& linha : linhas.rows) empresas.push_back(linha[0].AsInt32());
    return empresas;
}

// Deletes the month's calculations company by company, committing each one. A failure ends the
// loop at that company: the ones before it remain deleted and the message names them. Locked
// companies are skipped and listed at the end.
void TfrPadraoCalculo_Geral::Processo_Excluir() {
    naoExcluidas_.clear();
    if (GetReferenciaBloqueio() == 0) {
        DlgWarOk(this, "Competência não informada!");
        return;
    }
    // For a single company the lock is explained at once and nothing starts; with several, the
    // loop below passes over the locked ones.
    if (SelecaoUnica(edCODEMP)) {
        const int empresa = static_cast<int>(Selecao(edCODEMP).front());
        if (RecusaBloqueioEmpresaDigitada()) return;
        if (const std::string bloqueio = VerificaBloqueioReferencia(empresa); !bloqueio.empty()) {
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
            if (TemBloqueioDeLancamentos(empresa, GetFormularioBloqueio()) || !VerificaBloqueioReferencia(empresa).empty()) {
                naoExcluidas_.push_back(empresa);
                continue;
            }
            std::vector<std::string> linhas{TituloExclusao()};
            for (std::string& linha : LinhasFiltros(ColaboradoresSelecionados())) linhas.push_back(std::move(linha));
            for (std::string& linha : LinhasLogExclusao()) linhas.push_back(std::move(linha));
            // Present only when an administrator's authorisation was asked for and given in
            // spExcluirClick.
            if (!FUsuarioAdm.empty()) linhas.push_back("Usuário administrador que autorizou o processo: " + FUsuarioAdm);
            FLogEventCalc->SetDadosPrincipais("BDCODEMP", empresa);
            FLogEventCalc->SetTipoAcao(taExclusao);
            FLogEventCalc->AddAcao(linhas);
            // The company's rows, its eSocial requests and its audit entry land together.
            Transaction transacao(db.Connection(), db.WriteOptions());
            ExcluiEmpresa(transacao, empresa);
            // The log is taken as a command instead of being written by Logger, so that it runs in
            // this transaction and no deletion is committed without its entry.
            const SqlCommand log = FLogEventCalc->ComandoLogger();
            transacao.Execute(log.sql, log.params);
            transacao.Commit();
            FLogEventCalc->InicializaVariaveis(false);
            // Added only after the commit, because the failure message presents this list as
            // already deleted.
            excluidas.push_back(empresa);
        }
    } catch (const std::exception& erro) {
        // Discards the entry prepared for the company that failed before the error itself is
        // logged.
        FLogEventCalc->InicializaVariaveis(false);
        try {
            FLogEventCalc->LogErro(TextoErroExclusao(), 0, erro.what());
        } catch (const std::exception&) {
            // What the user must read is the deletion's own failure.
        }
        std::vector<int64_t> feitas(excluidas.begin(), excluidas.end());
        DlgWarOk(this, TextoErroExclusao() + erro.what() +
                           (feitas.empty() ? std::string("\rNenhuma empresa foi excluída.")
                                           : "\rEmpresas já excluídas: " + Codigos(feitas) + "."));
        return;
    }
    // The calculations are gone; what their eSocial exclusions lack is shown instead of a success.
    if (Inconsistencias->Count() > 0) Inconsistencias->Execute();
    if (naoExcluidas_.empty()) {
        // Reached with no company skipped; warnings still allow the success message, errors do
        // not.
        if (!Inconsistencias->TemErros()) DlgInfOk(this, "Processo de exclusão realizado com sucesso!");
        return;
    }
    std::vector<int64_t> bloqueadas(naoExcluidas_.begin(), naoExcluidas_.end());
    // The wording follows the number of locked companies, and the last sentence tells whether any
    // other was deleted.
    DlgWarOk(this, std::string(naoExcluidas_.size() == 1 ? "A empresa " : "As empresas ") + Codigos(bloqueadas) +
                       (naoExcluidas_.size() == 1 ? " possui bloqueio" : " possuem bloqueio") +
                       " nesta competência e não " + (naoExcluidas_.size() == 1 ? "foi excluída" : "foram excluídas") +
                       ". " + (excluidas.empty() ? "Nenhuma empresa foi excluída."
                                                 : "Exclusão realizada nas demais empresas."));
}

// The engine's problems join the screen's list; an employee's can open his individual calculation.
void TfrPadraoCalculo_Geral::CopiaInconsistencias(TInconsistenciasCalc& motor, int empresa, int colaborador) {
    for (const TInconsistenciasCalc::Item& item : motor.Itens()) {
        TItemInconsistencia copia;
        copia.tipo = item.tipo == TInconsistenciasCalc::Tipo::Erro      ? TTipoInconsistencia::Erro
                     : item.tipo == TInconsistenciasCalc::Tipo::Atencao ? TTipoInconsistencia::Atencao
                                                                        : TTipoInconsistencia::Informativo;
        copia.texto = item.texto;
        // The employee named by the item takes precedence, together with the item's company;
        // otherwise the caller's pair is used. With neither, the entry is copied as text only,
        // with no screen to open.
        if (item.colaborador != 0 || colaborador != 0) {
            auto dados = std::make_shared<TDadosInconsFolha>(item.colaborador != 0 ? item.empresa : empresa,
                                                             item.colaborador != 0 ? item.colaborador : colaborador,
                                                             GetReferenciaBloqueio());
            copia.classeCorrecao = GetClassNameFormCalculoIndividual();
            // The same object serves as the entry's data and as the argument for the correction
            // screen.
            copia.listaCorrecao = TListaObj{dados};
            copia.dados = dados;
        }
        Inconsistencias->Add(std::move(copia));
    }
    // Emptied so that the next call, for another employee, does not copy these entries again.
    motor.Clear();
}


// Refuses employees this kind of calculation does not apply to. The reason is added as
// informative, so skipping them does not prevent the run from ending as a success. The partner
// test is made only when the caller asks for it through `socioCotista`.
bool TfrPadraoCalculo_Geral::PodeCalcularColaboradorAtual(int empresa, int colaborador, bool socioCotista) {
    auto colaboradores = TRH_COLCONMGR::CreateMgr(Servico<DbContext>(), this, false);
    const std::string codigos = "Empresa: " + std::to_string(empresa);
    if (colaboradores->IsColaboradorVerdeAmarelo(empresa, colaborador)) {
        Inconsistencias->Add_Informativo(codigos + ", Colaborador:" + std::to_string(colaborador) +
                                         " - Para categorias eSocial 107 e 108 (Contrato de trabalho Verde e Amarelo) não é "
                                         "permitido realizar este tipo de cálculo.");
        return false;
    }
    if (socioCotista && colaboradores->IsContribuinteSocioCotista(empresa, colaborador)) {
        Inconsistencias->Add_Informativo(codigos + ", Contribuinte: " + std::to_string(colaborador) +
                                         " - Para contribuintes com o grupo de classe \"12 - Sócio cotista\" não é "
                                         "permitido realizar este tipo de cálculo.");
        return false;
    }
    return true;
}

}  // namespace pm
