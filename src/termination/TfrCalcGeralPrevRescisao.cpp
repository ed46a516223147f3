/*
 * Runs the termination preview for a batch of employees from one notification date, one reason
 * and, where the reason asks for it, one kind of notice. PodeIniciarProcesso checks these fields
 * and derives the month, and InicioProcesso empties the state of the run. For each employee,
 * PodeCalcular proposes and validates the termination and parks it in previas_, from which
 * ExecutaMotor feeds the engine. GravaPrevia stores the parked entry and erases it, either inside
 * the batch's transaction through AntesDoLote or in its own through GravaPreviaSozinha when no
 * calculation will carry it.
 */
#include "termination/TfrCalcGeralPrevRescisao.h"

#include "platform/core/TReferencia_VEK.h"
#include "platform/dao/TemBloqueioDeLancamentos.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo/TCalculo_FolhaNormal_Prev_Resc.h"
#include "platform/paycontrols/rescisao/TAvPResc.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TEdit_Codigo_Padrao.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPanel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TResourceCountVEK.h"
#include "platform/veklink/THostContext.h"
#include "termination/TConsultaPreviaRescisao.h"
#include "termination/TManutencaoRescisao.h"

namespace pm {
namespace {

constexpr int kRecursoPreviaGeral = 39;
constexpr int kSistemaFolha = 2;

}  // namespace

TfrCalcGeralPrevRescisao::TfrCalcGeralPrevRescisao(TComponent* owner)
    : TfrPadraoCalculo_Geral(owner, DescritorCalculoClasse("TfrCalcGeralPrevRescisao")) {
    SetName("frCalcGeralPrevRescisao");
    SetWidth(589);
    SetHeight(354);
    spExcluir->SetHint("Exclui as prévias de rescisão calculadas");
    spConsulta->SetHint("Consulta cálculos de prévia de rescisão");
    // The notification date gives the competence; the preview takes who is still employed.
    lbReferencia->SetVisible(false);
    // Hidden but still in use: PodeIniciarProcesso writes the derived month into it.
    edReferencia->SetVisible(false);
    ckCalcularDemitidos->SetVisible(false);
    edCODSINTRAB->SetMaxLength(6);

    lbDataNotificacao = Add<TLabel>("lbDataNotificacao");
    lbDataNotificacao->SetCaption("Data de notificação:");
    edDataNotificacao = Add<TEdit_Date_Padrao_VEK>("edDataNotificacao");
    edDataNotificacao->SetTipo(TTipoData::tdData);

    lbCODPRES = Add<TLabel>("lbCODPRES");
    lbCODPRES->SetCaption("Código rescisão:");
    edCODPRES = Add<TEdit_Codigo_Search_VEK>("edCODPRES");
    edCODPRES->SetPesquisa("KPX_BASE_TPREPRESC", "BDCODPRES", "BDDESCPRES");
    edCODPRES->SetConsulta("TfrConsultaPrepResc");
    edCODPRES->SetMaxLength(3);
    edCODPRES->SetAceitaZero(false);
    edCODPRES->SetAceitaVazio(false);
    edCODPRES->OnChange = Method(this, &TfrCalcGeralPrevRescisao::edCODPRESChange);
    pnDESCPRES = Add<TPanel>("pnDESCPRES");

    lbTIPOAVPREV = Add<TLabel>("lbTIPOAVPREV");
    lbTIPOAVPREV->SetCaption("Tipo de aviso prévio:");
    edTIPOAVPREV = Add<TEdit_Codigo_Padrao>("edTIPOAVPREV");
    edTIPOAVPREV->SetMaxLength(4);
    edTIPOAVPREV->OnChange = Method(this, &TfrCalcGeralPrevRescisao::edTIPOAVPREVChange);
    pnDESCPAVPREV = Add<TPanel>("pnDESCPAVPREV");
    // The notice fields start disabled and edCODPRESChange opens them. Their enabled state carries
    // meaning: TipoAviso and PodeIniciarProcesso read it as "this reason needs a kind of notice".
    for (TControl* c : std::initializer_list<TControl*>{lbTIPOAVPREV, edTIPOAVPREV, pnDESCPAVPREV}) c->SetEnabled(false);
}

TfrCalcGeralPrevRescisao::~TfrCalcGeralPrevRescisao() = default;

// The notification date starts on the session's date on every opening; the reason is typed anew.
void TfrCalcGeralPrevRescisao::FormShow() {
    TfrPadraoCalculo_Geral::FormShow();
    edDataNotificacao->SetData(Host().DataAtual());
}

// Zero stands for "no reason" and PodeIniciarProcesso refuses it.
int TfrCalcGeralPrevRescisao::Motivo() const { return edCODPRES->ValorInformado() ? edCODPRES->ValorInteger() : 0; }

TDateTime_VEK TfrCalcGeralPrevRescisao::GetDataBloqueio() const {
    // Text that is not a valid date comes back as an empty date, so callers need to test just
    // IsEmpty.
    return edDataNotificacao->ValidaData() ? edDataNotificacao->GetData() : TDateTime_VEK();
}

std::optional<TAvPResc> TfrCalcGeralPrevRescisao::TipoAviso() const {
    // A disabled edit counts as no kind at all, whatever text it holds.
    if (!edTIPOAVPREV->Enabled() || !edTIPOAVPREV->ValorInformado()) return std::nullopt;
    const int tipo = edTIPOAVPREV->ValorInteger();
    // The edit takes four characters, so a number such as 9999 can be typed; it is rejected before
    // the cast, with aprSem_Data taken as the highest valid kind.
    if (tipo < 0 || tipo > static_cast<int>(TAvPResc::aprSem_Data)) return std::nullopt;
    return static_cast<TAvPResc>(tipo);
}

void TfrCalcGeralPrevRescisao::edCODPRESChange(TObject*) {
    const int motivo = Motivo();
    // Company and employee are 0 because just the lookups by reason are used here, and these
    // concern no particular employee.
    TManutencaoRescisao controle(Servico<DbContext>(), 0, 0, true);
    const auto descricao = controle.Motivo(motivo);
    pnDESCPRES->SetCaption(descricao ? descricao->descricao : std::string());
    const std::optional<TAvPResc> aviso = controle.AvisoDoMotivo(motivo);
    // An unknown reason gives an empty optional, which equals neither kind, so the notice fields
    // are closed and cleared below.
    const bool pede = aviso == TAvPResc::aprTrabalhado || aviso == TAvPResc::aprDescontado;
    // Enabling comes before the kind is filled in further down, because TipoAviso returns nothing
    // for a disabled edit and the description would stay blank.
    for (TControl* c : std::initializer_list<TControl*>{lbTIPOAVPREV, edTIPOAVPREV, pnDESCPAVPREV}) c->SetEnabled(pede);
    if (!pede) {
        edTIPOAVPREV->Clear();
        pnDESCPAVPREV->SetCaption("");
        return;
    }
    // The reason's own kind is proposed.
    edTIPOAVPREV->SetText(std::to_string(static_cast<int>(*aviso)));
    if (edTIPOAVPREV->CanFocus()) edTIPOAVPREV->SetFocus();
}

void TfrCalcGeralPrevRescisao::edTIPOAVPREVChange(TObject*) {
    const std::optional<TAvPResc> tipo = TipoAviso();
    pnDESCPAVPREV->SetCaption(tipo ? getStrType(*tipo) : "");
}

// The month the previews end in: the notification's, or the one their worked notice ends in
// (the same for every employee of the run).
int TfrCalcGeralPrevRescisao::GetReferenciaBloqueio() const {
    const TDateTime_VEK notificacao = GetDataBloqueio();
    // Without a valid date there is no month to derive, and 0 is returned.
    if (notificacao.IsEmpty()) return 0;
    const TManutencaoRescisao controle(Servico<DbContext>(), 0, 0, true);
    // The month comes from the end of the notice, not from the notification: a notification on 20
    // March whose worked notice ends in April gives April.
    return TManutencaoRescisao::FimDoAviso(notificacao, controle.DiasTrabalhadosDoAviso(Motivo(), TipoAviso())).GetAnoMes();
}

TListaObj TfrCalcGeralPrevRescisao::ListaConsulta() { return TListaObj{edCODEMP, edCODCOL, edDataNotificacao}; }

bool TfrCalcGeralPrevRescisao::PodeIniciarProcesso() {
    // Messages of an earlier run are dropped first. The fields are then checked one by one, and
    // the first that fails shows its message, takes the focus and stops the start.
    Inconsistencias->Clear();
    auto recusa = [this](const char* texto, TWinControl* edit) {
        DlgInfOk(this, texto);
        if (edit->CanFocus()) edit->SetFocus();
        return false;
    };
    if (GetDataBloqueio().IsEmpty()) return recusa("Data de notificação não informada!", edDataNotificacao);
    if (Motivo() == 0) return recusa("Motivo de rescisão não informado!", edCODPRES);
    // Asked for just when the reason opened the field; the second test also catches a number
    // outside the known kinds.
    if (edTIPOAVPREV->Enabled() && (!edTIPOAVPREV->ValorInformado() || !TipoAviso()))
        return recusa("Tipo de aviso prévio não informado!", edTIPOAVPREV);
    // Filled before the inherited check, which would otherwise find the month left in the hidden
    // edit by an earlier run.
    edReferencia->SetData_AnoMesBD(GetReferenciaBloqueio());
    return TfrPadraoCalculo_Geral::PodeIniciarProcesso();
}

void TfrCalcGeralPrevRescisao::InicioProcesso() {
    TfrPadraoCalculo_Geral::InicioProcesso();
    pagamento_ = TDateTime_VEK();
    controle_ = std::make_unique<TManutencaoRescisao>(Servico<DbContext>(), true);
    previas_.clear();
    // This cache is keyed by company alone, so without the reset a second run starting with the
    // same company would use the set read during the first.
    comPrevia_ = {};
}

// The preview of whoever is employed at the notification, as the individual preview takes him.
TParCalculo TfrCalcGeralPrevRescisao::Parametros(bool exclusao) const {
    TParCalculo par = TfrPadraoCalculo_Geral::Parametros(exclusao);
    par.wFiltraRescisoes = 1;
    par.wFiltraFolhaNormal = 0;
    par.wIntermitentes = 1;
    par.wRecalcula = true;
    // Just the deletion is narrowed to the notification date, reason and kind of notice on screen;
    // wAvisoPrevia keeps its inherited value when no kind applies.
    if (exclusao) {
        par.wDataNotificacao = GetDataBloqueio();
        par.wMotivoPrevia = Motivo();
        if (const auto tipo = TipoAviso()) par.wAvisoPrevia = static_cast<int>(*tipo);
    }
    return par;
}

// The calculation lock of the notification date, once per company and run.
TfrPadraoCalculo_Geral::TPeriodoBloqueio TfrCalcGeralPrevRescisao::PeriodoBloqueio(const TColaboradorDoCalculo&) const {
    const TDateTime_VEK data = GetDataBloqueio();
    // Month and date may disagree on purpose: a notification in March can belong to a run for
    // April, and the lock is looked up by the notification date.
    return {Par().wReferencia, data, "." + data.ToString(), data.ToString(),
            TReferencia_VEK(Par().wReferencia).GetParseToStr(FmtMonthYear)};
}

std::string TfrCalcGeralPrevRescisao::BloqueioExclusao(int empresa) {
    const TDateTime_VEK data = GetDataBloqueio();
    if (!pm::TemBloqueioDeLancamentos(Servico<DbContext>(), empresa, data, GetFormularioBloqueio(), Host().Usuario().codigo,
                                      TTipoBloqueio::Calculo))
        return {};
    return "Empresa: " + std::to_string(empresa) + Descritor().bloqueioCalculo + data.ToString();
}

// His company passed its lock: his preview termination is proposed and checked; it lands with his
// calculation (replacing his earlier preview and what was calculated from it). One the entry's
// checks refuse is not calculated.
bool TfrCalcGeralPrevRescisao::PodeCalcular(const TColaboradorDoCalculo& atual) {
    // The controller works on one employee at a time, so it is pointed at this one before the
    // proposal and its validation.
    controle_->Colaborador(atual.empresa, atual.colaborador, atual.contrato.GetDataAdmissao());
    const TDadosRescisao dados = controle_->PropoePrevia(Motivo(), GetDataBloqueio(), TipoAviso());
    const std::vector<std::string> erros = controle_->Valida(dados);
    // Each error is recorded, not just the first, so that all can be corrected before the next
    // run.
    for (const std::string& erro : erros) Ocorrencia(TTipoInconsistencia::Erro, erro + " " + atual.quem, erro);
    if (!erros.empty()) return false;
    // The month was derived once for the whole run, so each proposed date is compared with it: in
    // a run for April, a termination falling on 31 March is recorded as an error and the employee
    // is left out.
    if (dados.dataRescisao.GetAnoMes() != Par().wReferencia) {
        const std::string texto = "A data da rescisão da prévia (" + dados.dataRescisao.ToString() +
                                  ") não está na competência do cálculo.";
        Ocorrencia(TTipoInconsistencia::Erro, texto + " " + atual.quem, texto);
        return false;
    }
    // Parked only after both checks passed, so an employee refused above has nothing to store. The
    // key includes the company because the employee number alone need not be unique.
    previas_[{atual.empresa, atual.colaborador}] = dados;
    // One field serves the whole run and holds the date of the employee accepted last, so
    // ExecutaMotor has to run for him before PodeCalcular takes the next.
    pagamento_ = TManutencaoRescisao::PagamentoDoCalculo(dados.dataRescisao, dados.dataPagRescisao, Par().wReferencia);
    return true;
}

void TfrCalcGeralPrevRescisao::ExecutaMotor(const TColaboradorDoCalculo& atual) {
    auto& motor = Motor<TCalculo_FolhaNormal_Prev_Resc>();
    // The entry must exist, as at() throws otherwise; PodeCalcular creates it. This is a reference
    // into previas_, and GravaPreviaSozinha erases the entry, so dados must not be used after that
    // call.
    const TDadosRescisao& dados = previas_.at({atual.empresa, atual.colaborador});
    motor.InformaPrevia(atual.empresa, atual.colaborador,
                        {dados.codPres, dados.dataRescisao, dados.tipoAviso, dados.diasIndenizados, dados.saldoFGTS,
                         dados.calcFGTSMesAnt});
    motor.SetDataPagamento(pagamento_);
    try {
        motor.Execute();
    } catch (...) {
        // the preview termination was entered all the same, as in the individual preview
        GravaPreviaSozinha(atual.empresa, atual.colaborador);
        // The failure still reaches the caller; storing the preview does not turn it into a
        // success.
        throw;
    }
    // A pending calculation will bring its preview along through AntesDoLote, in the same
    // transaction. With nothing pending no batch would include him, so the preview is stored here.
    if (!motor.TemPendente(atual.empresa, atual.colaborador)) GravaPreviaSozinha(atual.empresa, atual.colaborador);
}

void TfrCalcGeralPrevRescisao::Recusado(const TColaboradorDoCalculo& atual) {
    // Stores something only if PodeCalcular had already accepted him; without an entry in previas_
    // the call does nothing.
    GravaPreviaSozinha(atual.empresa, atual.colaborador);
}

void TfrCalcGeralPrevRescisao::AntesDoLote(Transaction& transacao, const std::vector<TItemLote>& lote) {
    // Uses the transaction of the batch, so previews and calculations are committed or undone
    // together.
    for (const TItemLote& item : lote) GravaPrevia(transacao, item.empresa, item.colaborador);
}

void TfrCalcGeralPrevRescisao::GravaPrevia(Transaction& transacao, int empresa, int colaborador) {
    const auto previa = previas_.find({empresa, colaborador});
    // No entry means that the preview was refused or has already been stored, which makes a
    // repeated call harmless.
    if (previa == previas_.end()) return;
    // the company's employees with a stored preview calculation, read once in the first batch
    // that stores one of them: only theirs has anything to delete
    if (comPrevia_.first != empresa) {
        // One company is held at a time, so the set is read again whenever the company changes;
        // employees arriving grouped by company keep this to one query each.
        comPrevia_ = {empresa, TConsultaPreviaRescisao::ColaboradoresComPrevia(transacao, empresa)};
    }
    // erase both tests and marks: with 7 and 9 in the set, employee 7 gives 1 and has his old
    // calculation deleted, while employee 8 gives 0 and skips the delete.
    if (comPrevia_.second.erase(colaborador) > 0) TManutencaoRescisao::ExcluiCalculoPrevia(transacao, empresa, colaborador);
    controle_->Colaborador(empresa, colaborador, controle_->Admissao());
    controle_->Grava(transacao, previa->second);
    // Erased after Grava returned, so the entry is still there if storing throws.
    previas_.erase(previa);
}

void TfrCalcGeralPrevRescisao::GravaPreviaSozinha(int empresa, int colaborador) {
    // Checked first so that no transaction is opened when there is nothing to write.
    if (!previas_.contains({empresa, colaborador})) return;
    DbContext& db = Servico<DbContext>();
    // Separate from the batch's transaction, so the preview is kept even though his calculation
    // failed or produced nothing.
    Transaction t(db.Connection(), db.WriteOptions());
    GravaPrevia(t, empresa, colaborador);
    t.Commit();
}

void TfrCalcGeralPrevRescisao::VerificaResultado(const TColaboradorDoCalculo& atual) {
    TfrPadraoCalculo_Geral::VerificaResultado(atual);
    const auto& motor = Motor<TCalculo_FolhaNormal_Prev_Resc>();
    const TValoresMesCalc& valores = motor.GetIntCalc();
    // Besides the net amount, the warning receives the base salary, whether any pay item was
    // calculated and the days away, all from the engine's last execution.
    AvisaLiquidoZerado(atual, valores.GetLiquido(), valores.salarioBase, motor.GetVerbasCalc().Count() > 0,
                       valores.diasAfastado);
}

std::vector<std::string> TfrCalcGeralPrevRescisao::LinhasParametros(bool) const {
    // Captions and texts are read from the screen, so the lines show the fields as they stand when
    // this is called.
    std::vector<std::string> linhas{lbDataNotificacao->Caption() + " " + edDataNotificacao->Text(),
                                    lbCODPRES->Caption() + " " + edCODPRES->Text() + " " + pnDESCPRES->Caption()};
    const std::pair<TLabel*, TEdit_Codigo_Search_VEK*> filtros[] = {
        {lbCODTPCC, edCODTPCC}, {lbCODSINTRAB, edCODSINTRAB}, {lbCODCLA, edCODCLA}, {lbCODTFUC, edCODTFUC}};
    for (const auto& [label, edit] : filtros) linhas.push_back(label->Caption() + " " + GetDescricaoEdit(edit));
    return linhas;
}

void TfrCalcGeralPrevRescisao::FimProcesso() {
    // Added before the inherited end of the process, so the note is already in the list when that
    // runs.
    if (Cancelado()) Inconsistencias->Add_Informativo("Processo cancelado pelo usuário.");
    TfrPadraoCalculo_Geral::FimProcesso();
    // Counted at the end of each run that gets here, cancelled ones included.
    TResourceCountVEK::Increment(*this, kRecursoPreviaGeral, kSistemaFolha);
}

}  // namespace pm
