/*
 * Runs the screen that keeps a person's multiple-link automation and, on saving, brings the
 * entries of the linked registrations into line with the order shown. FieldsContainerValidateOK
 * prepares the change: it asks about an overlapping automation, has TReconciliacaoMV decide link
 * by link, and queues statements in FSLScripts and audit lines in auditoria_.
 * FieldsContainerBeforePost then executes the queue, IncluirLog turns auditoria_ into log commands
 * and FieldsContainerAfterConfirmation empties both, so the handlers have to run in that order.
 * Contracts and third parties share one path, steered by two TLadoMV tables.
 */
#include "entries/TfrCadMVAut.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "entries/TComandosMVAut.h"
#include "platform/core/CpfCnpj.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/staff/events/TKPXF_MVAUTMGR.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EAbort.h"
#include "platform/vekcontrols/TConsultaGrupoDAO.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TInteger_VEK.h"
#include "platform/vekcontrols/TLogEvent.h"
#include "platform/vekcontrols/TString_Padrao_VEK.h"

namespace pm {

namespace {

// The contract side of PreparaMV, PreparaOcorrencia and CopiaVersionados: the steps are shared,
// and the tables and columns come from here. The owner columns must stay in the order company,
// code, because PreparaMV pairs them by position with {empresa, codigo}. New entries get
// BDTIPOCALC 0, the value the filter selects. A true in the version list limits that table to rows
// whose BDCONTRCOL is 0.
const TLadoMV kContratos{
    "Colaborador/Contribuinte", "Cadastro", false, "KPXF_EMP_TCOLCON_MVINC", {"BDCODEMP", "BDCODCOL"},
    {"BDCODEMP", "BDCODCOL", "BDCODMV"}, "BDREFCOL", "BDREFFIM", "BDBASEINSSNCOL", "BDVALORINSSNCOL", "BDBASEIRRFNCOL",
    "BDVALORIRRFNCOL", "MVINC.BDCODEMP, MVINC.BDCODCOL, MVINC.BDCODMV",
    // The automation keeps the normal payroll's entries; the 13th salary's are typed by hand.
    " and coalesce(MVINC.BDTIPOCALC, 0) = 0", {{"BDTIPOCALC", DbValue(0)}},
    "KPXF_EMP_TCOLCON_FGTSGPS", "BDREFCOL", "BDOCORRENCIACOL",
    {{"KPX_EMP_TCOLCON_REF", "BDREFCOL", false}, {"KPX_EMP_TCOLCON_CAD", "BDREFCOL", false},
     {"KPX_EMP_TCOLCON_DOCREF", "BDREFCOL", false}, {"KPX_EMP_TCOLCON_FIS", "BDREFCOL", false},
     {"KPX_EMP_TCOLCON_VINC", "BDREFCOL", false}, {"KPXF_EMP_TCOLCON_BANCO", "BDREFCOL", false},
     {"KPXF_EMP_TCOL_CALC", "BDREFCOL", false}, {"KPX_EMP_TCOL_ADMREF", "BDREFCOL", true},
     {"KPX_EMP_TCOL_VINC", "BDREFCOL", true}, {"KPXF_EMP_TCOLCON_CALC", "BDREFCOL", false}}};
// A self-employed registration's entries hold for every company (BDIDEMP 0, no company code).
const TLadoMV kTerceiros{
    "Autônomo", "Autônomo", true, "KPXF_BASE_TTERC_MVINC", {"BDCODTER"}, {"BDIDEMP", "BDCODTER", "BDCODMV"},
    "BDREFTERC", "BDREFTERCFIM", "BDBASEINSSNTER", "BDVALORINSSNTER", "BDBASEIRRFNTER", "BDVALORIRRFNTER",
    "MVINC.BDCODTER, MVINC.BDIDEMP, MVINC.BDCODMV", "", {{"BDIDEMP", DbValue(0)}, {"BDCODEMP", DbValue()}},
    "KPXF_BASE_TTERC_FGTSGPS", "BDREFTER", "BDOCORRENCIATER", {{"TTERCEIRO_REF", "BDREFEMP", false}}};

std::string CompetenciaOuVazio(int yyyymm) {
    return yyyymm > 0 ? TReferencia_VEK(yyyymm).GetParseToStr(FmtMonthYear) : std::string();
}
// 0 means none in the reconciliation's structs; in the table it is stored as null.
DbValue NuloSeZero(int v) { return v == 0 ? DbValue() : DbValue(v); }

// " Tipo "...";[ Empresa E;] Cadastro C;": the record a message is about.
std::string Dono(const TLadoMV& lado, std::optional<int> empresa, int codigo) {
    // The text ends in a semicolon, which callers follow with more text or turn into the closing
    // period. An absent empresa drops that part, while a present 0 is printed as "Empresa 0".
    return std::string(" Tipo \"") + lado.tipo + "\";" + (empresa ? " Empresa " + std::to_string(*empresa) + ";" : "") + " " +
           lado.rotulo + " " + std::to_string(codigo) + ";";
}

}  // namespace

TfrCadMVAut::TfrCadMVAut(TComponent* owner) : TfrCadastro_Padrao_VEK(owner) {
    SetCaption("Cadastro de múltiplo vínculo automático (INSS)");
    FieldsContainer = Add<TFieldsContainerFolha>("FieldsContainer");
    Campo(*FieldsContainer, "BDCPF", lbCPF, "CPF:", edCPF, "edCPF").SetChave().SetObrigatorio();
    edCPF->SetTipo(TTipoDocumento::Cpf);
    edCPF->SetHint("Digite um CPF");
    edCPF->OnExit = Method(this, &TfrCadMVAut::edCPFValidar);
    Campo(*FieldsContainer, "BDCODMVAUT", lbCODMVAUT, "Código:", edCODMVAUT, "edCODMVAUT").SetChave().SetNovoCodigo();
    edCODMVAUT->SetMaxLength(4);
    lbCODMVAUT->SetVisible(false);
    edCODMVAUT->SetVisible(false);

    gbLancAutomatico = Add<TGroupBox>("gbLancAutomatico");
    gbLancAutomatico->SetCaption("Lançamento automático");
    Campo(*FieldsContainer, "BDREFINI", lbREFINI, "* Competência inicial:", dtREFINI, "dtREFINI", gbLancAutomatico)
        .SetObrigatorio()
        .SetCompetencia();
    Campo(*FieldsContainer, "BDREFFIM", lbREFFIM, "Competência final:", dtREFFIM, "dtREFFIM", gbLancAutomatico)
        .SetCompetencia();
    dtREFFIM->SetAceitaVazio(true);
    dtREFFIM->OnChange = Method(this, &TfrCadMVAut::dtREFFIMChange);
    lbInformacao = Add<TLabel>("lbInformacao", gbLancAutomatico);
    lbInformacao->SetCaption(
        "A partir desta competência, as folhas deste colaborador deverão ser cálculadas \n"
        "obedecendo esta ordem de empregadores devido ao múltiplo vínculo.");

    // The period manual figures apply to: the organiser's competence to the final typed.
    gbLancManual = Add<TGroupBox>("gbLancManual");
    gbLancManual->SetCaption("Lançamento manual");
    gbLancManual->SetVisible(false);
    lbRefIniManual = Add<TLabel>("lbRefIniManual", gbLancManual);
    lbRefIniManual->SetCaption("Competência inicial:");
    dtRefIniManual = Add<TEdit_Competencia_VEK>("dtRefIniManual", gbLancManual);
    lbRefFimManual = Add<TLabel>("lbRefFimManual", gbLancManual);
    lbRefFimManual->SetCaption("Competência final:");
    dtRefFimManual = Add<TEdit_Competencia_VEK>("dtRefFimManual", gbLancManual);
    dtRefFimManual->SetAceitaVazio(true);

    // FieldsContainer calls back into the form at four points of a save. This handler and
    // OnLogGravacao take a second argument, by which they refuse the save or hand over the log
    // commands.
    FieldsContainer->OnValidateOK = [this](TObject* sender, bool& inconsistente) {
        FieldsContainerValidateOK(sender, inconsistente);
    };
    FieldsContainer->BeforeApplyUpdates = Method(this, &TfrCadMVAut::FieldsContainerBeforePost);
    FieldsContainer->OnLogGravacao = [this](TObject* sender, std::vector<SqlCommand>& log) { IncluirLog(sender, log); };
    FieldsContainer->AfterConfirmation = Method(this, &TfrCadMVAut::FieldsContainerAfterConfirmation);

    FLogEvent = Create<TLogEvent>(this, TKPXF_MVAUTMGR::kTable, taInclusao);
    // The organiser waits for the automation.
    dono_ = dynamic_cast<TForm*>(owner);
    // dono_ stays null when the owner is missing or is no form; otherwise the destructor enables
    // it again, so the owner has to outlive this form.
    if (dono_ != nullptr) dono_->SetEnabled(false);
}

TfrCadMVAut::~TfrCadMVAut() {
    if (dono_ != nullptr) dono_->SetEnabled(true);
}

void TfrCadMVAut::FormCreate() {
    TfrCadastro_Padrao_VEK::FormCreate();
    // The manager has to exist before a save: PerguntaConflito, PreparaMV and the others take
    // their database context from it.
    FDaoMVAut = Possui(TKPXF_MVAUTMGR::CreateMgr(Servico<DbContext>(), this, true));
    SetFieldsContainer(*FDaoMVAut, *FieldsContainer);
    FieldsContainer->SetSearchWithOwner(kConsulta, edCODMVAUT);
}

void TfrCadMVAut::SetListaObj(const TListaObj& lista) {
    TfrCadastro_Padrao_VEK::SetListaObj(lista);
    // The list is read by position: automation code, CPF, competence, the grid's query and the
    // inconsistency list. A missing one of the first three leaves its member as it was; the last
    // two may come back null, which ConfirmaIncMVAut and Mensagem test for.
    if (auto* codigo = lista.As<TInteger_VEK>(0)) codigoPedido_ = static_cast<int>(codigo->GetValor());
    if (auto* cpf = lista.As<TString_Padrao_VEK>(1)) FCPFOrigem = TKPXF_MVAUTMGR::CpfMascarado(cpf->GetValor());
    if (auto* competencia = lista.As<TInteger_VEK>(2)) competencia_ = static_cast<int>(competencia->GetValor());
    FDaoMultVinc = lista.As<TConsultaGrupoDAO>(3);
    FInconsistencias_VEK = lista.As<TInconsistencias_VEK>(4);
}

void TfrCadMVAut::FormShow() {
    TfrCadastro_Padrao_VEK::FormShow();
    if (FCPFOrigem.empty()) return;
    edCPF->SetText(FCPFOrigem);
    if (codigoPedido_ > 0) {
        // The automation in force is edited.
        edCODMVAUT->SetText(std::to_string(codigoPedido_));
        // Localiza runs after the CPF and the code are filled in, the two key fields of the
        // record.
        FieldsContainer->Localiza();
    } else {
        FieldsContainer->Novo();
        if (competencia_ > 0) dtREFINI->SetData_AnoMesBD(competencia_);
    }
    if (competencia_ > 0) dtRefIniManual->SetData_AnoMesBD(competencia_);
    // Copied here because dtREFFIMChange ignores changes made without the focus, such as the
    // loading of a record.
    dtRefFimManual->SetText(dtREFFIM->Text());
    if (dtREFINI->CanFocus()) dtREFINI->SetFocus();
}

// --- handlers ---

void TfrCadMVAut::edCPFValidar(TObject*) {
    if (edCPF->GetExitAcima() || FCPFOrigem.empty()) return;
    // Both sides lose their mask first, so a difference in punctuation alone passes.
    if (StripDocumentMask(edCPF->Text()) == StripDocumentMask(FCPFOrigem)) return;
    DlgInfOk(this, "CPF atual (" + edCPF->Text() + ") difere do selecionado anteriormente (" + FCPFOrigem + ").");
    edCPF->SetFocus();
    Abort();
}

void TfrCadMVAut::dtREFFIMChange(TObject*) {
    // The manual final follows the automatic one only while the user is in that field; a value set
    // by code leaves it alone.
    if (dtREFFIM->Focused()) dtRefFimManual->SetText(dtREFFIM->Text());
}

// --- confirmation ---

int TfrCadMVAut::Inicial() const { return dtREFINI->IsEmpty() ? 0 : dtREFINI->GetData_AnoMesBD(); }
int TfrCadMVAut::Final() const { return dtREFFIM->IsEmpty() ? 0 : dtREFFIM->GetData_AnoMesBD(); }
std::string TfrCadMVAut::Cpf() const { return TKPXF_MVAUTMGR::CpfMascarado(edCPF->Text()); }
bool TfrCadMVAut::NovaAutomacao() const { return FieldsContainer->Estado() == TEstadoRegistro::Inclusao; }

void TfrCadMVAut::FieldsContainerValidateOK(TObject*, bool& inconsistente) {
    // A refused or repeated confirmation must start from empty queues, or the same statements
    // would be run and audited twice.
    FSLScripts.clear();
    auditoria_.clear();
    // Without these dates PreparaMV passes a manual period of 0, the value Reconcilia takes as
    // having no start.
    if (!gbLancManual->Enabled()) {
        dtRefIniManual->SetText("");
        dtRefFimManual->SetText("");
    }
    // The order counts: a refusal in PerguntaConflito skips the reconciliation and its own
    // question, and a closing it queued stands first in FSLScripts. Refusing either question drops
    // both queues and reports the record as inconsistent.
    if (!PerguntaConflito() || !ConfirmaIncMVAut()) {
        FSLScripts.clear();
        auditoria_.clear();
        inconsistente = true;
    }
}

// Another automation of the CPF over the period typed: closed the month before, when the user
// says so; its closing lands with the save.
bool TfrCadMVAut::PerguntaConflito() {
    auto outras = TKPXF_MVAUTMGR::CreateMgr(FDaoMVAut->Db(), this, false);
    const int inicial = Inicial();
    const int proprio = edCODMVAUT->ValorInformado() && !NovaAutomacao() ? edCODMVAUT->ValorInteger() : 0;
    outras->Select_CPF(Cpf(), inicial, Final());
    // The record being edited would conflict with itself, so rows with its code are passed over
    // until another automation turns up. For a new automation proprio is 0.
    for (outras->First(); !outras->Eof() && outras->GetCODMVAUT() == proprio;) outras->Next();
    if (outras->Eof()) return true;

    // The order as stored, each word of the names kept from the dialog's markup.
    std::string ordem;
    if (FDaoMultVinc != nullptr) {
        auto armazenada = TConsultaGrupoDAO::CreateMgr(FDaoMVAut->Db(), nullptr);
        armazenada->SetCompentencia(FDaoMultVinc->GetCompentencia());
        armazenada->Consulta(FDaoMultVinc->SQL(), FDaoMultVinc->Parametros());
        for (int linha = 1; linha <= armazenada->RecordCount(); ++linha) {
            std::string nome = armazenada->Valor(linha, "BDNOMEMP").AsString();
            // A caret goes before each word after a space: "UM DOIS TRES" becomes "UM ^DOIS
            // ^TRES". The search resumes at p + 2, past the space and the caret just put in; from
            // p it would find the same space again and not end.
            for (size_t p = nome.find(' '); p != std::string::npos; p = nome.find(' ', p + 2)) nome.replace(p, 1, " ^");
            ordem += "^Ordem: " + std::to_string(linha) + " | ^Empresa: " + armazenada->Valor(linha, "BDCODEMP").AsString() + " - ^" +
                     nome + " | ^" + std::string(Trim(armazenada->Valor(linha, "BDCONTRCOL").AsString())) + " - " +
                     armazenada->Valor(linha, "BDCODCOL").AsString() + "\n";
        }
    }
    const int fim = outras->GetREFFIM();
    const std::string pergunta = "O período informado conflita com o de código " + std::to_string(outras->GetCODMVAUT()) + " (" +
                                 CompetenciaOuVazio(outras->GetREFINI()) + " a " + (fim > 0 ? CompetenciaOuVazio(fim) : "indeterminado") +
                                 "):\r\r" + ordem + "\r\r^Deseja incluir um novo vínculo, encerrando o vínculo anterior?";
    if (DlgConfSimNao(this, pergunta) != mrYes) {
        dtREFINI->SetFocus();
        return false;
    }
    // The other automation gives way the month before this one starts: a start of 202401 closes it
    // at 202312. The statement is only queued, so cancelling the later question leaves that
    // automation as it was.
    const int novoFim = TReferencia_VEK(inicial).AddMonths(-1).GetAnoMesDB();
    FSLScripts.push_back(TComandosMVAut::EncerraAutomacao(novoFim, outras->GetCPF(), outras->GetCODMVAUT(), outras->GetREFINI()));
    auditoria_.push_back({1,
                          {"CPF: " + outras->GetCPF(), "Competência inicial: " + CompetenciaOuVazio(outras->GetREFINI()),
                           "Competência Final: " + CompetenciaOuVazio(novoFim)}});
    return true;
}

// The links of the grid in their order, as the reconciliation reads them.
std::vector<TVinculoOrdemMV> TfrCadMVAut::Ordem() const {
    // Requires FDaoMultVinc, which ConfirmaIncMVAut has tested. Grid rows count from 1 and the
    // vector from 0, so row 1 is posicao 0, the link with none before it.
    std::vector<TVinculoOrdemMV> ordem;
    for (int linha = 1; linha <= FDaoMultVinc->RecordCount(); ++linha) {
        TVinculoOrdemMV v;
        v.empresa = FDaoMultVinc->Valor(linha, "BDCODEMP").AsInt32();
        v.codigo = FDaoMultVinc->Valor(linha, "BDCODCOL").AsInt32();
        v.cnpj = FDaoMultVinc->Valor(linha, "BDCNPJRESP").AsString();
        v.categoria = FDaoMultVinc->Valor(linha, "BDCATEGORIAESOCIAL").AsInt32();
        // Only a manual row carries figures: those the user typed for it.
        if (v.codigo == 0 && FDaoMultVinc->HasField("BDBASEINSSN")) {
            v.base = FDaoMultVinc->Valor(linha, "BDBASEINSSN").AsCurrency();
            v.valor = FDaoMultVinc->Valor(linha, "BDVALORINSSN").AsCurrency();
        }
        ordem.push_back(std::move(v));
    }
    return ordem;
}

// Tests the query itself, as IncluirLog calls it without checking; with none the audit carries no
// order.
std::vector<std::string> TfrCadMVAut::LinhasOrdem() const {
    std::vector<std::string> linhas;
    if (FDaoMultVinc == nullptr) return linhas;
    for (int linha = 1; linha <= FDaoMultVinc->RecordCount(); ++linha) {
        const int empresa = FDaoMultVinc->Valor(linha, "BDCODEMP").AsInt32();
        linhas.push_back("Ordem: " + std::to_string(linha) + " | Empresa: " + (empresa > 0 ? std::to_string(empresa) : "") +
                         " - " + FDaoMultVinc->Valor(linha, "BDNOMEMP").AsString() + " | " +
                         std::string(Trim(FDaoMultVinc->Valor(linha, "BDCONTRCOL").AsString())) + " - " +
                         FDaoMultVinc->Valor(linha, "BDCODCOL").AsString());
    }
    return linhas;
}

void TfrCadMVAut::ClearIncons() {
    if (FInconsistencias_VEK != nullptr) FInconsistencias_VEK->Clear();
    // PreparaMV and PreparaOcorrencia add to these counts link by link, so they go back to zero
    // before the walk.
    contadores_ = {};
}

bool TfrCadMVAut::ConfirmaIncMVAut() {
    ClearIncons();
    if (FDaoMultVinc == nullptr) return true;

    // The current row is noted and restored, so the user's place in the grid survives the walk.
    const int atual = FDaoMultVinc->RecNo();
    const std::vector<TVinculoOrdemMV> ordem = Ordem();
    // The first link has none before it: Reconcilia creates no entry for it and treats the stored
    // ones as outside the order. A second link needs an entry for the first, a third needs two.
    // Manual employers are named by the links after them but have nothing of their own to prepare.
    for (size_t posicao = 0; posicao < ordem.size(); ++posicao) {
        const TVinculoOrdemMV& v = ordem[posicao];
        if (v.Manual()) continue;
        if (v.empresa != 0) {
            PreparaMVColCon(ordem, posicao);
            PreparaOcorrenciaColCon(v.empresa, v.codigo);
        } else {
            PreparaMVTer(ordem, posicao);
            PreparaOcorrenciaTer(v.codigo);
        }
    }
    FDaoMultVinc->Posiciona(atual);

    const TContadoresMV& c = contadores_;
    std::string texto;
    if (c.FQtdOcorr > 0) texto += "- ^Corrigir o grau de risco de " + std::to_string(c.FQtdOcorr) + " cadastros.\r";
    if (c.FQtdAlt > 0) texto += "- ^Alterar " + std::to_string(c.FQtdAlt) + " lançamentos.\r";
    if (c.FQtdEnc > 0) texto += "- ^Encerrar " + std::to_string(c.FQtdEnc) + " lançamentos.\r";
    if (c.FQtdDel > 0) texto += "- ^Excluir " + std::to_string(c.FQtdDel) + " lançamentos.\r";
    if (c.FQtdInc > 0) texto += "- ^Incluir lançamentos a partir do segundo empregador.\r";
    if (NovaAutomacao()) {
        texto += "- ^Bloquear lançamentos pelo menu: ^Lançamento mensal para múltiplos vínculos.\r";
        texto += "- ^Habilitar o lançamento de múltiplos vínculos pelo menu: ^Múltiplo vínculo automático - (^INSS).\r";
    }
    // With nothing to tell there is no question and the save goes on; a new automation always has
    // the two menu lines.
    if (texto.empty()) return true;
    return DlgConfSimNao(this, "Ao confirmar, o sistema irá:\r" + texto + "\r" + "Deseja realmente continuar?") == mrYes;
}

void TfrCadMVAut::Mensagem(const TMensagemMV& mensagem, const std::string& complemento) {
    const std::string texto = mensagem.texto + complemento;
    if (FInconsistencias_VEK != nullptr) {
        TItemInconsistencia item;
        item.tipo = mensagem.tipo == TTipoMensagemMV::Atencao ? TTipoInconsistencia::Atencao : TTipoInconsistencia::Informativo;
        item.texto = texto;
        item.grupo = mensagem.grupo;
        FInconsistencias_VEK->Add(std::move(item));
    }
    // The audit line is queued even without an inconsistency list, so the log does not depend on
    // what the opener passed in.
    auditoria_.push_back({mensagem.tipoLog, {texto}});
}

void TfrCadMVAut::PreparaMVColCon(const std::vector<TVinculoOrdemMV>& ordem, size_t posicao) { PreparaMV(kContratos, ordem, posicao); }
void TfrCadMVAut::PreparaMVTer(const std::vector<TVinculoOrdemMV>& ordem, size_t posicao) { PreparaMV(kTerceiros, ordem, posicao); }
void TfrCadMVAut::PreparaOcorrenciaColCon(int empresa, int colaborador) { PreparaOcorrencia(kContratos, empresa, colaborador); }
void TfrCadMVAut::PreparaOcorrenciaTer(int terceiro) { PreparaOcorrencia(kTerceiros, 0, terceiro); }

// The entries of the link at `posicao`, reconciled with the links before it: the statements of
// what changes, and the messages.
void TfrCadMVAut::PreparaMV(const TLadoMV& lado, const std::vector<TVinculoOrdemMV>& ordem, size_t posicao) {
    const int empresa = ordem[posicao].empresa;
    const int codigo = ordem[posicao].codigo;
    // These values pair by position with lado.dono in the inserted row below; another order here
    // would swap company and code.
    const DbParams dono = lado.terceiro ? DbParams{codigo} : DbParams{empresa, codigo};
    const int inicial = Inicial();
    const int final = Final();
    DbContext& db = FDaoMVAut->Db();
    const std::string ini = lado.refIni;
    const std::string fim = lado.refFim;
    const DbRows lidas = TComandosMVAut::EntradasDoVinculo(db, lado, dono, inicial, final);
    std::vector<TEntradaMV> entradas;
    std::vector<DbParams> chaves;
    std::vector<int> empresasDasEntradas;
    for (size_t i = 0; i < lidas.rows.size(); ++i) {
        const auto col = [&](std::string_view coluna) -> const DbValue& { return lidas.At(i, coluna); };
        TEntradaMV e;
        e.codigo = col("BDCODMV").AsInt32();
        e.refIni = col(ini).AsInt32();
        e.refFim = col(fim).AsInt32();
        e.cnpj = col("BDCNPJRESP").AsString();
        e.categoria = col("BDCATEGORIAESOCIAL").AsInt32();
        e.empVinc = col("BDCODEMPVINC").AsInt32();
        e.colVinc = col("BDCODCOLVINC").AsInt32();
        e.terVinc = col("BDCODTERVINC").AsInt32();
        e.base = col(lado.baseInss).AsCurrency();
        e.valor = col(lado.valorInss).AsCurrency();
        // Admission and termination are looked up for contracts alone. Where either is not found
        // the field stays 0, which Reconcilia takes as no limit, as it does for third parties and
        // manual employers.
        if (e.empVinc != 0 && e.colVinc != 0) {
            if (const auto admissao = TComandosMVAut::AdmissaoDoContrato(db, e.empVinc, e.colVinc)) e.admissaoVinc = *admissao;
            if (const auto rescisao = TComandosMVAut::RescisaoDoContrato(db, e.empVinc, e.colVinc)) e.rescisaoVinc = *rescisao;
        }
        // entradas, chaves and empresasDasEntradas grow together, one element per row read; the
        // results of Reconcilia refer to entries by that index, so no row may be skipped in just
        // one of them.
        DbParams chave;
        for (const char* c : lado.chaveEntrada) chave.push_back(col(c));
        chaves.push_back(std::move(chave));
        // A third party's entry may name a company of its own in BDIDEMP, apart from the order's
        // empresa, which is 0 there.
        empresasDasEntradas.push_back(lado.terceiro ? col("BDIDEMP").AsInt32() : empresa);
        entradas.push_back(std::move(e));
    }

    TParametrosMV parametros;
    parametros.automacao = {inicial, final};
    parametros.manual = {dtRefIniManual->IsEmpty() ? 0 : dtRefIniManual->GetData_AnoMesBD(),
                         dtRefFimManual->IsEmpty() ? 0 : dtRefFimManual->GetData_AnoMesBD()};
    parametros.novaAutomacao = NovaAutomacao();
    parametros.terceiro = lado.terceiro;
    const TReconciliacaoMV r = TReconciliacaoMV::Reconcilia(ordem, posicao, entradas, parametros);
    contadores_ += r.contadores;

    // Each new entry takes the next free code of its contract or third party: two never share one.
    int proximo = TComandosMVAut::UltimoCodigo(db, lado, dono);
    std::vector<int> codigosNovos;
    // The inserts wait for the save, so asking again for the last code would give the same answer.
    // One reading is counted up instead: after 7, two new entries take 8 and 9.
    for (size_t i = 0; i < r.novas.size(); ++i) codigosNovos.push_back(++proximo);

    for (const TMensagemMV& m : r.mensagens) {
        std::string complemento;
        // Three endings: a stored entry gives its own company and code, a new one its document,
        // and a message about neither has the last semicolon of Dono changed to a period.
        if (m.entrada >= 0) {
            const auto i = static_cast<size_t>(m.entrada);
            complemento = Dono(lado, empresasDasEntradas[i], codigo) + " Código " + std::to_string(entradas[i].codigo) + ".";
        } else {
            complemento = Dono(lado, empresa, codigo);
            if (m.nova >= 0)
                complemento += " CNPJ " + r.novas[static_cast<size_t>(m.nova)].cnpj + ".";
            else
                complemento.back() = '.';
        }
        Mensagem(m, complemento);
    }

    // Entries left Inalterada queue nothing; the others are addressed by the key values read from
    // their own row.
    for (size_t i = 0; i < entradas.size(); ++i) {
        if (r.destinos[i] == TDestinoEntradaMV::Excluida)
            FSLScripts.push_back(TComandosMVAut::ExcluiEntrada(lado, chaves[i]));
        else if (r.destinos[i] == TDestinoEntradaMV::Alterada)
            FSLScripts.push_back(TComandosMVAut::AlteraEntrada(lado, entradas[i], r.entradas[i], chaves[i]));
    }
    for (size_t i = 0; i < r.novas.size(); ++i) {
        const TEntradaMV& n = r.novas[i];
        std::vector<std::pair<std::string, DbValue>> linha;
        // Owner columns come first, then the side's fixed ones, then the entry's own. A third
        // party's row thus gets BDCODTER from dono, BDIDEMP 0 and a null BDCODEMP.
        for (size_t d = 0; d < lado.dono.size(); ++d) linha.emplace_back(lado.dono[d], dono[d]);
        for (const auto& [coluna, valor] : lado.fixosNova) linha.emplace_back(coluna, valor);
        linha.insert(linha.end(), {{"BDCODMV", codigosNovos[i]},
                                   {ini, n.refIni},
                                   {fim, n.refFim},
                                   {lado.baseInss, n.base},
                                   {lado.valorInss, n.valor},
                                   {lado.baseIrrf, Currency()},
                                   {lado.valorIrrf, Currency()},
                                   {"BDCNPJRESP", n.cnpj.empty() ? DbValue() : DbValue(n.cnpj)},
                                   {"BDCATEGORIAESOCIAL", NuloSeZero(n.categoria)},
                                   {"BDCODEMPVINC", NuloSeZero(n.empVinc)},
                                   {"BDCODCOLVINC", NuloSeZero(n.colVinc)},
                                   {"BDCODTERVINC", NuloSeZero(n.terVinc)}});
        FSLScripts.push_back(TComandosMVAut::InsereEntrada(lado, std::move(linha)));
    }
}

// The SEFIP occurrence of the link over the automation's period takes its multiple-link twin; a
// row begun before the period gives a new version from its initial competence.
void TfrCadMVAut::PreparaOcorrencia(const TLadoMV& lado, int empresa, int codigo) {
    const int inicial = Inicial();
    const int final = Final();
    const DbParams dono = lado.terceiro ? DbParams{codigo} : DbParams{empresa, codigo};
    const std::string ref = lado.refFgts;
    DbContext& db = FDaoMVAut->Db();
    const DbRows fgts = TComandosMVAut::LinhasFgts(db, lado, dono, inicial, final);
    std::vector<const char*> chave = lado.dono;
    chave.push_back(lado.refFgts);
    const std::optional<int> empresaDaMensagem = lado.terceiro ? std::nullopt : std::optional<int>(empresa);
    for (size_t i = 0; i < fgts.rows.size(); ++i) {
        const int antiga = fgts.At(i, lado.ocorrencia).AsInt32();
        // Rows already at a multiple-link value such as 5 are left alone, so saving again does not
        // correct or count them twice.
        if (TReconciliacaoMV::IsOcorrenciaCorreta(antiga)) continue;
        const int nova = TReconciliacaoMV::OcorrenciaMultiplosVinculos(antiga);
        const int referencia = fgts.At(i, ref).AsInt32();
        ++contadores_.FQtdOcorr;
        // The message names the competence from which the change holds: for a row begun in 202301
        // and a start of 202401, that is 202401.
        Mensagem(TReconciliacaoMV::AddInconsAltOcorrencia(antiga, nova),
                 Dono(lado, empresaDaMensagem, codigo) + " Referência " + CompetenciaOuVazio(std::max(referencia, inicial)) + ".");
        // A row from 202301 with occurrence 1 and a start of 202401 is copied to 202401 with 5,
        // while the earlier months keep 1. A row from 202403 is updated in place.
        if (referencia < inicial) {
            // A new version from the initial competence; the older one keeps its occurrence.
            FSLScripts.push_back(
                TComandosMVAut::CopiaLinha(db, lado.fgts, fgts, i, {{ref, inicial}, {lado.ocorrencia, nova}}, chave));
            const bool empregado = !lado.terceiro && fgts.At(i, "BDCONTRCOL").AsInt32() == 0;
            CopiaVersionados(lado, dono, empregado);
        } else {
            FSLScripts.push_back(TComandosMVAut::AlteraOcorrencia(lado, nova, dono, referencia));
        }
    }
}

// The link's versioned rows in force at the initial competence, copied to it, so that the new
// FGTS/GPS version stands on a whole registration of its competence.
void TfrCadMVAut::CopiaVersionados(const TLadoMV& lado, const DbParams& dono, bool empregado) {
    const int inicial = Inicial();
    DbContext& db = FDaoMVAut->Db();
    for (const TVersionadoMV& v : lado.versionados) {
        if (v.soEmpregado && !empregado) continue;
        const std::string ref = v.referencia;
        const DbRows linha = TComandosMVAut::VersaoEmVigor(db, lado, v, dono, inicial);
        // No version means nothing to copy, and one already at the initial competence would be
        // copied onto its own key.
        if (linha.rows.empty() || linha.At(0, ref).AsInt32() == inicial) continue;
        std::vector<const char*> chave = lado.dono;
        chave.push_back(v.referencia);
        FSLScripts.push_back(TComandosMVAut::CopiaLinha(db, v.tabela, linha, 0, {{ref, inicial}}, chave));
    }
}

// --- save ---

// The record is written in the save's open transaction: what the confirmation prepared lands
// with it, or nothing does.
void TfrCadMVAut::FieldsContainerBeforePost(TObject*) {
    // A copy of the queue takes one statement more, for this automation, after those prepared at
    // validation. The order of FSLScripts is kept: the closing of another automation, if there is
    // one, then the changes link by link.
    std::vector<SqlCommand> script = FSLScripts;
    script.push_back(TComandosMVAut::DesmarcaModificada(FDaoMVAut->GetCPF(), FDaoMVAut->GetCODMVAUT()));
    FDaoMVAut->Executa_Script(script);
}

// The audit tells what the save applied: the automation with its order, then each change.
void TfrCadMVAut::IncluirLog(TObject*, std::vector<SqlCommand>& log) {
    log.clear();
    TLogEvent& evento = *FLogEvent;
    auto grava = [&](int tipo, const std::vector<std::string>& linhas) {
        // One FLogEvent serves all the records, so it is reset before each and its lines are
        // cleared once the command has been taken; otherwise one record's lines could carry over
        // to the next.
        evento.InicializaVariaveis(true);
        evento.SetTabela(TKPXF_MVAUTMGR::kTable);
        evento.SetTipoAcao(tipo);
        evento.SetDadosPrincipais("BDCPF", DbValue(Cpf()));
        evento.AddAcao(linhas);
        log.push_back(evento.ComandoLogger());
        evento.ClearAcao();
    };
    std::vector<std::string> linhas{"CPF: " + Cpf(), "Competência inicial: " + dtREFINI->Text(),
                                    "Competência Final: " + dtREFFIM->Text()};
    for (const std::string& linha : LinhasOrdem()) linhas.push_back(linha);
    // Same kinds as the messages use: 0 for an inclusion, 1 for an alteration.
    grava(NovaAutomacao() ? 0 : 1, linhas);
    for (const TAuditoria& a : auditoria_) grava(a.tipo, a.linhas);
}

void TfrCadMVAut::FieldsContainerAfterConfirmation(TObject*) {
    // The queues have served their purpose by now and are emptied before the messages are shown.
    // Execute is called only when the list holds something.
    FSLScripts.clear();
    auditoria_.clear();
    if (FInconsistencias_VEK != nullptr && FInconsistencias_VEK->Count() > 0) FInconsistencias_VEK->Execute();
}

}  // namespace pm
