/*
 * Calculates collective vacations: one start, one number of days and one payment date applied to
 * the selected employees. The screen derives the end and proposes the payment, and InicioProcesso
 * copies these values into members that stay fixed while the run lasts. For each employee Decide
 * tests locks and leaves, PodeCalcular works out which acquisition periods the days consume, and
 * ExecutaMotor turns those periods into vacations. PodeCalcular and ExecutaMotor communicate
 * through periodos_ and inicioLicenca_, which belong to the current employee only. When a batch is
 * stored, JuntoDoLote declares the resulting leaves in the same transaction.
 */
#include "calc/general/TfrCalculoGeralFerias.h"

#include <algorithm>

#include "calc/general/TConsultaCalculoGeral.h"
#include "platform/core/Texts.h"
#include "platform/dao/TemBloqueioDeLancamentos.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/ReadScope.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo/TCalculo_Ferias.h"
#include "platform/paycontrols/ferias/LeDadosPeriodoAquisitivo.h"
#include "platform/paycontrols/ferias/RegrasFeriasColetivas.h"
#include "platform/paycontrols/ferias/TPeriodoAquisitivo.h"
#include "platform/screens/paycontrols/AbreGuiaFerias.h"
#include "platform/staff/events/TFeriadosMGR.h"
#include "platform/staff/events/TFeriasMGR.h"
#include "platform/staff/events/TSitColMGR.h"
#include "platform/staff/managers/TRH_COLCONMGR.h"
#include "platform/staff/managers/TTEMPRESAS_REFMGR.h"
#include "platform/staff/portal/TClassNORDASocial_Ferias.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TEdit_Codigo_Padrao.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "platform/vekcontrols2/TevtAfastTempZorel.h"

namespace pm {
namespace {

constexpr int kTipoCalculoFerias = 6;

// "Empresa: 00001. Colaborador: 000002 - Nome", as the notes of the run begin.
std::string Quem(const std::string& quem) {
    // The notes add their own ". " after the name, so a final dot is removed here: "Colaborador:
    // 000002 - Nome." becomes "Colaborador: 000002 - Nome". An empty text is returned as it is,
    // since back() needs at least one character.
    return !quem.empty() && quem.back() == '.' ? quem.substr(0, quem.size() - 1) : quem;
}

}  // namespace

TfrCalculoGeralFerias::TfrCalculoGeralFerias(TComponent* owner)
    : TfrPadraoCalculo_Geral(owner, DescritorCalculo(kTipoCalculoFerias)) {
    SetName("frCalculoGeralFerias");
    spExcluir->SetHint("Apaga os cálculos de férias coletivas");
    // The start of enjoyment gives the competence.
    lbReferencia->SetVisible(false);
    edReferencia->SetVisible(false);
    // Those on vacation or on leave in the month are told one by one, not filtered out.
    ckCalcularFerias->SetVisible(false);
    ckCalcularSituacoes->SetVisible(false);
    // The box is hidden but its state is still written to the deletion log, so it is given a
    // definite value here.
    ckCalcularSituacoes->SetChecked(false);
    FPedeSenhaAdm = true;

    auto data = [this](const char* nome) {
        auto* edit = Add<TEdit_Date_Padrao_VEK>(nome);
        edit->SetTipo(TTipoData::tdData);
        return edit;
    };
    lbINIPERGOZOFE = Add<TLabel>("lbINIPERGOZOFE");
    lbINIPERGOZOFE->SetCaption("Período de gozo:");
    edINIPERGOZOFE = data("edINIPERGOZOFE");
    edINIPERGOZOFE->SetSegundaASexta(true);
    edINIPERGOZOFE->OnExit = Method(this, &TfrCalculoGeralFerias::edINIPERGOZOFEExit);
    edQTDGOZOFE = Add<TEdit_Codigo_Padrao>("edQTDGOZOFE");
    edQTDGOZOFE->SetMaxLength(2);
    edQTDGOZOFE->SetAceitaZero(false);
    edQTDGOZOFE->SetHint("Quantidade de dias de gozo de férias");
    // The same handler serves change and entry, so the end is also worked out again when the user
    // enters the field after altering the start.
    edQTDGOZOFE->OnChange = Method(this, &TfrCalculoGeralFerias::edQTDGOZOFEChange);
    edQTDGOZOFE->OnEnter = Method(this, &TfrCalculoGeralFerias::edQTDGOZOFEChange);
    lbAtePerGozo = Add<TLabel>("lbAtePerGozo");
    lbAtePerGozo->SetCaption("até:");
    edFIMPERGOZOFE = data("edFIMPERGOZOFE");
    // The end cannot be typed: it follows from the start and the number of days, and
    // edQTDGOZOFEChange is what fills it.
    edFIMPERGOZOFE->SetEnabled(false);
    lbDATAPAGFE = Add<TLabel>("lbDATAPAGFE");
    lbDATAPAGFE->SetCaption("Data de pagamento:");
    edDATAPAGFE = data("edDATAPAGFE");
    edDATAPAGFE->SetSegundaASexta(true);

    ckRecalculaFolhas = AddFiltroCalculo("ckRecalculaFolhas", "Recalcula férias já gravadas", false);
    ckRecalculaFolhas->OnClick = Method(this, &TfrCalculoGeralFerias::ckRecalculaFolhasClick);
    ckManterVerbas = AddFiltroCalculo("ckManterVerbas", "Manter verbas", false);
    ckManterVerbas->SetHint("Faz o cálculo usando somente as verbas que já estão no cálculo. Matém valores de verbas congeladas");
    ckManterVerbas->SetEnabled(false);

    // This assignment takes the place of the handler for leaving the company field, so the usual
    // edCODEMPExit has to be called first. The notice is skipped when the user leaves upwards or
    // the code is inconsistent.
    edCODEMP->OnExit = [this](TObject* sender) {
        edCODEMPExit(sender);
        if (edCODEMP->GetExitAcima() || edCODEMP->Inconsistente()) return;
        // one company chosen that is inactive at the working competence is told at once
        ListaEmpresasInativas("férias", Host().WP_REFERENCIA(), true);
    };

    spConsulta->SetHint("Consulta férias coletivas");
    spImpressora = Add<TSpeedButton>("spImpressora");
    spImpressora->SetHint("Impressão do recibo");
    spImpressora->OnClick = Method(this, &TfrCalculoGeralFerias::spImpressoraClick);
    speBook = Add<TSpeedButton>("speBook");
    speBook->SetCaption("Guia de férias");
    speBook->SetHint("eBook");
    speBook->OnClick = Method(this, &TfrCalculoGeralFerias::speBookClick);
}

void TfrCalculoGeralFerias::ckRecalculaFolhasClick(TObject*) {
    // Keeping the stored items makes sense only for a vacation calculated again. Unchecking the
    // recalculation therefore also clears this choice, so that a disabled box cannot stay checked
    // and send ExecutaMotor down the other path.
    ckManterVerbas->SetEnabled(ckRecalculaFolhas->Checked());
    if (!ckRecalculaFolhas->Checked()) ckManterVerbas->SetChecked(false);
}

void TfrCalculoGeralFerias::speBookClick(TObject*) { AbreGuiaFerias(*this); }

TDateTime_VEK TfrCalculoGeralFerias::Inicio() const {
    // A date that does not validate is returned as an empty one, as in Fim and DataPagamento, so
    // callers need only test IsEmpty.
    return edINIPERGOZOFE->ValidaData() ? edINIPERGOZOFE->GetData() : TDateTime_VEK();
}
TDateTime_VEK TfrCalculoGeralFerias::Fim() const {
    return edFIMPERGOZOFE->ValidaData() ? edFIMPERGOZOFE->GetData() : TDateTime_VEK();
}
TDateTime_VEK TfrCalculoGeralFerias::DataPagamento() const {
    return edDATAPAGFE->ValidaData() ? edDATAPAGFE->GetData() : TDateTime_VEK();
}
// A blank quantity counts as 0, which PodeIniciarProcesso refuses and edQTDGOZOFEChange answers by
// clearing the end.
int TfrCalculoGeralFerias::Dias() const { return edQTDGOZOFE->ValorInformado() ? edQTDGOZOFE->ValorInteger() : 0; }

// The competence is the month in which the enjoyment starts, even when it ends in the next one: a
// start on 25/03/2026 gives 202603.
int TfrCalculoGeralFerias::GetReferenciaBloqueio() const { return Inicio().GetAnoMes(); }

void TfrCalculoGeralFerias::FormShow() {
    TfrPadraoCalculo_Geral::FormShow();
    const TDateTime_VEK hoje = Host().DataAtual();
    edINIPERGOZOFE->SetData(hoje);
    edFIMPERGOZOFE->SetEnabled(false);
    edDATAPAGFE->SetData(DataPagamentoInicialColetivas(hoje));
}

void TfrCalculoGeralFerias::edQTDGOZOFEChange(TObject*) {
    const TDateTime_VEK inicio = Inicio();
    if (inicio.IsEmpty() || Dias() <= 0) {
        edFIMPERGOZOFE->Clear();
        return;
    }
    // The first day counts as a day of enjoyment, hence the minus one: 10 days from 10/03/2026 end
    // on 19/03/2026, not on the 20th.
    edFIMPERGOZOFE->SetData(inicio.AddDays(Dias() - 1));
}

bool TfrCalculoGeralFerias::Feriado(int empresa, int colaborador, const TDateTime_VEK& dia) {
    // The screen passes company 0 when there is not exactly one company chosen; no holiday
    // calendar applies then, and the day counts as an ordinary one.
    if (empresa <= 0) return false;
    return TFeriadosMGR::CreateMgr(Servico<DbContext>(), this)->EhFeriadoEmpresa(empresa, colaborador, dia);
}

// Answers whether the day is a rest day in the employee's timetable of that month; nullopt means
// he has no timetable, which is not the same as "no". Answers are kept in descansos_ by company,
// employee and month. With todaEmpresa the whole company's month is read at once, which suits a
// run over many employees; without it only this employee is read.
std::optional<bool> TfrCalculoGeralFerias::Descanso(int empresa, int colaborador, const TDateTime_VEK& dia,
                                                    bool todaEmpresa) {
    const int mes = dia.GetAnoMes();
    const std::tuple<int, int, int> chave{empresa, colaborador, mes};
    auto lido = descansos_.find(chave);
    if (lido == descansos_.end() && todaEmpresa) {
        // The insertion succeeds only the first time for a company and month, so the company-wide
        // read happens once even if it returns nobody.
        if (descansosEmpresa_.emplace(empresa, mes).second)
            for (auto& [quem, descanso] :
                 TRH_COLCONMGR::CreateMgr(Servico<DbContext>(), this, false)->GetDiasDeDescancoEmpresa(empresa, mes))
                descansos_.emplace(std::tuple(empresa, quem, mes), std::move(descanso.dias));
        // The earlier iterator still says "not found", so the search is repeated after the
        // company's rows have been added.
        lido = descansos_.find(chave);
        // one the company's read does not name has no timetable
        if (lido == descansos_.end()) lido = descansos_.emplace(chave, std::nullopt).first;
    }
    if (lido == descansos_.end()) {
        const TDiasDescanso descanso = TRH_COLCONMGR::CreateMgr(Servico<DbContext>(), this, false)
                                           ->GetDiasDeDescanco(empresa, colaborador, mes);
        lido = descansos_.emplace(chave, descanso.semHorario ? std::nullopt : std::optional(descanso.dias)).first;
    }
    if (!lido->second) return std::nullopt;
    // The stored list holds weekday numbers, so one entry per month is enough to answer for any
    // day of that month.
    return std::find(lido->second->begin(), lido->second->end(), dia.GetDiaDaSemana()) != lido->second->end();
}

// The payment proposed off the typed company's holidays, then the two-day rule for the typed
// employee and the question of a holiday start.
void TfrCalculoGeralFerias::edINIPERGOZOFEExit(TObject*) {
    if (edINIPERGOZOFE->GetExitAcima() || edINIPERGOZOFE->Inconsistente()) return;
    const TDateTime_VEK inicio = Inicio();
    if (inicio.IsEmpty()) return;
    // the timetables as they are now
    descansos_.clear();
    descansosEmpresa_.clear();
    const int empresa = SelecaoUnica(edCODEMP) ? static_cast<int>(Selecao(edCODEMP).front()) : 0;
    // An employee code has meaning only inside a company, so it is considered only when a single
    // company is chosen. Zero means that the questions below are asked for the company alone.
    const int colaborador = empresa != 0 && SelecaoUnica(edCODCOL) ? static_cast<int>(Selecao(edCODCOL).front()) : 0;
    auto feriadoEmpresa = [&](const TDateTime_VEK& d) { return Feriado(empresa, 0, d); };
    // Moving the start moves everything derived from it: the payment proposal and then the end.
    // The end's handler is called directly because it reads the start just set.
    auto atualiza = [&](const TDateTime_VEK& novo) {
        edINIPERGOZOFE->SetData(novo);
        edDATAPAGFE->SetData(PropoeDataPagamentoColetivas(novo, feriadoEmpresa));
        edQTDGOZOFEChange(nullptr);
    };
    atualiza(inicio);
    // Without a chosen employee there is no timetable to ask, so no day is a rest day. A missing
    // timetable is treated the same way here.
    const TPerguntaDia descanso = [&](const TDateTime_VEK& d) {
        if (colaborador == 0) return false;
        return Descanso(empresa, colaborador, d, false).value_or(false);
    };
    const TPerguntaDia feriado = [&](const TDateTime_VEK& d) { return Feriado(empresa, colaborador, d); };
    const TPerguntaDia diaUtil = [&](const TDateTime_VEK& d) {
        // Weekdays 1 and 7 are Sunday and Saturday. This test serves to find the working days
        // offered when the start falls on a holiday.
        return d.GetDiaDaSemana() != 1 && d.GetDiaDaSemana() != 7 && !feriado(d);
    };
    const TVerificacaoInicioColetivas v = VerificaInicioColetivas(inicio, descanso, feriado, diaUtil);
    for (int i = 0; i < v.avisos; ++i) DlgInfOk(this, C_AVISO_DOIS_DIAS_TELA);
    if (!v.feriado) return;
    // The captions replace the usual meaning of the buttons: Yes takes the working day before,
    // Ignore the one after, No keeps the holiday as the start, and Cancel returns to the field. No
    // has no branch below because nothing needs changing.
    const int resposta = MessageDlgVEK(
        this, "O dia informado é um feriado.\rO que fazer?", TMsgDlgType::mtConfirmation,
        {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbIgnore, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel},
        {"Alterar data para: " + v.diaUtilAnterior.ToString(), "Alterar data para: " + v.diaUtilSeguinte.ToString(),
         "Continuar", "Cancelar"});
    if (resposta == mrYes)
        atualiza(v.diaUtilAnterior);
    else if (resposta == mrIgnore)
        atualiza(v.diaUtilSeguinte);
    else if (resposta == mrCancel && edINIPERGOZOFE->CanFocus())
        edINIPERGOZOFE->SetFocus();
}

TListaObj TfrCalculoGeralFerias::ListaConsulta() { return TListaObj{edCODEMP, edCODCOL, edINIPERGOZOFE, edQTDGOZOFE}; }

void TfrCalculoGeralFerias::spImpressoraClick(TObject*) {
    TListaObj lista;
    lista.AddString("TfrCalculoGeralFerias");
    lista.Add(edCODEMP);
    lista.Add(edCODCOL);
    TPackages_Padrao_VEK::CarregaFormParamsObj("TfrRelatorioReciboFerias", this, lista);
}

// Returns the first refusal found, or an empty text when both ends of the enjoyment are open for
// the user. The calculation locks of both dates are tested before the accounting ones, so if both
// kinds apply, the message is about the calculation lock.
std::string TfrCalculoGeralFerias::BloqueioDatas(int empresa) const {
    DbContext& db = Servico<DbContext>();
    const int usuario = Host().Usuario().codigo;
    for (const TDateTime_VEK& data : {Inicio(), Fim()})
        if (pm::TemBloqueioDeLancamentos(db, empresa, data, GetFormularioBloqueio(), usuario, TTipoBloqueio::Calculo))
            return NomeUsuario() + ", você não tem permissão para fazer cálculos de férias para esta data. Verifique o "
                                   "bloqueio de cálculos de férias.";
    for (const TDateTime_VEK& data : {Inicio(), Fim()})
        if (pm::TemBloqueioDeLancamentos(db, empresa, data, GetFormularioBloqueio(), usuario))
            return NomeUsuario() + ", você não tem permissão para fazer lançamentos nesta conta para esta data. Verifique "
                                   "o bloqueio de contas contábeis.";
    return {};
}

bool TfrCalculoGeralFerias::PodeIniciarProcesso() {
    Inconsistencias->Clear();
    // Tells the reason, returns the focus to the field at fault and yields false, so that a check
    // can refuse and leave in one statement.
    auto recusa = [this](const char* texto, TEdit_Date_Padrao_VEK* edit) {
        DlgWarOk(this, texto);
        if (edit->CanFocus()) edit->SetFocus();
        return false;
    };
    if (Inicio().IsEmpty()) return recusa("Início do período de gozo não informado!", edINIPERGOZOFE);
    if (Fim().IsEmpty()) return recusa("Fim do período de gozo não informado!", edFIMPERGOZOFE);
    // Once for the run, not a box per employee (nobody answers it in an unattended run).
    if (Dias() <= 0) {
        DlgInfOk(this, "A quantidade de dias de gozo de férias não pode ser zero");
        if (edQTDGOZOFE->CanFocus()) edQTDGOZOFE->SetFocus();
        return false;
    }
    // The reference field is hidden and nobody types it, so it is filled from the start of
    // enjoyment before the base makes its own checks.
    edReferencia->SetData_AnoMesBD(GetReferenciaBloqueio());
    if (!TfrPadraoCalculo_Geral::PodeIniciarProcesso()) return false;
    // With a single company the locks are answered before the run begins. With several, a locked
    // company must not stop the others, so the test is left to the run, where only its employees
    // are passed over.
    if (SelecaoUnica(edCODEMP))
        if (const std::string bloqueio = BloqueioDatas(static_cast<int>(Selecao(edCODEMP).front())); !bloqueio.empty()) {
            DlgInfOk(this, bloqueio);
            return false;
        }
    return true;
}

void TfrCalculoGeralFerias::InicioProcesso() {
    TfrPadraoCalculo_Geral::InicioProcesso();
    // From here on the run goes by these copies, so each employee is judged by the same dates.
    inicio_ = Inicio();
    fim_ = Fim();
    // A blank payment date is replaced by a proposal from the start; no holiday question is given
    // to it, because a run may cover companies with different holidays.
    pagamento_ = DataPagamento().IsEmpty() ? PropoeDataPagamentoColetivas(inicio_, {}) : DataPagamento();
    dias_ = Dias();
    // The per-company reads and the leaves waiting for a batch belong to one run. Left over from
    // an earlier run, they would hide changes made to the data since, or declare a leave for an
    // employee who was not calculated this time.
    empresasLidas_.clear();
    descansos_.clear();
    descansosEmpresa_.clear();
    afastados_.clear();
    separados_.clear();
    emSituacaoOMesInteiro_.clear();
    dadosPeriodos_.clear();
    periodos_.clear();
    inicioLicenca_ = TDateTime_VEK();
    licencasLote_.clear();
}

// The selection runs over the days of the enjoyment.
TParCalculo TfrCalculoGeralFerias::Parametros(bool exclusao) const {
    TParCalculo par = TfrPadraoCalculo_Geral::Parametros(exclusao);
    par.wInicio = Inicio();
    // An end that is not filled in falls back to the start, so the selection still has a closed
    // interval of one day.
    par.wFim = Fim().IsEmpty() ? Inicio() : Fim();
    // These filters are switched off because employees with other calculations or leaves must
    // reach Decide and PodeCalcular, which name them and tell the reason.
    par.wFiltraFerias = 0;
    par.wFiltraFolhaNormal = 0;
    par.wFiltra13Salario = 0;
    par.wIntermitentes = 0;
    if (!exclusao) {
        par.wFiltraSituacoes = 0;
        // Choosing exactly one employee implies recalculating him, even with the box unchecked. A
        // deletion keeps what the base gave for this and for the situations filter.
        par.wRecalcula = SelecaoUnica(edCODCOL) || ckRecalculaFolhas->Checked();
    }
    return par;
}

TfrPadraoCalculo_Geral::TPeriodoBloqueio TfrCalculoGeralFerias::PeriodoBloqueio(const TColaboradorDoCalculo&) const {
    // The start date is part of the key suffix as well as of the text, so a lock is remembered for
    // this date and not for the whole month. Decide builds its keys for the last day in the same
    // form.
    return {inicio_.GetAnoMes(), inicio_, "." + inicio_.ToString(), inicio_.ToString(),
            TReferencia_VEK::OfDate(inicio_).GetParseToStr(FmtMonthYear)};
}

bool TfrCalculoGeralFerias::UmColaborador() const {
    // Looks at the run's parameters, not at the fields. It decides whether data is read for one
    // employee or for the whole company at once.
    return Par().wEmpresas.size() == 1 && Par().wColaboradores.size() == 1;
}

void TfrCalculoGeralFerias::LeEmpresa(int empresa) {
    // The insertion fails for a company already seen, which makes the call cheap for every
    // employee after the first. The sets filled below are consulted by Decide and PodeCalcular, so
    // this must have run for the company before either of them looks.
    if (!empresasLidas_.insert(empresa).second) return;
    DbContext& db = Servico<DbContext>();
    auto situacoes = TSitColMGR::CreateMgr(db, this);
    situacoes->SelectSitRef({empresa}, {}, inicio_, fim_);
    // (one on leave the whole month of the start is among them: his leave meets the enjoyment)
    for (situacoes->First(); !situacoes->Eof(); situacoes->Next()) afastados_.emplace(empresa, situacoes->GetCODCOL());
    for (int colaborador : TFeriasMGR::CreateMgr(db, this)->ColaboradoresComGozoSeparado(empresa))
        separados_.emplace(empresa, colaborador);
    for (int colaborador : situacoes->ColaboradoresEmSituacaoOMesInteiro(empresa, inicio_.GetAnoMes()))
        emSituacaoOMesInteiro_.emplace(empresa, colaborador);
    // Zero asks for the whole company; the code of the employee is passed only when the run is for
    // him alone, which avoids reading everyone else's periods.
    for (auto& [colaborador, dados] : TConsultaCalculoGeral::DadosPeriodosAquisitivos(
             db, empresa, UmColaborador() ? static_cast<int>(Par().wColaboradores[0]) : 0))
        dadosPeriodos_.emplace(std::pair(empresa, colaborador), std::move(dados));
}

TfrPadraoCalculo_Geral::TDecisaoCalculo TfrCalculoGeralFerias::Decide(const TColaboradorDoCalculo& atual) {
    // The locks at the last day of the enjoyment, once per company and run.
    const std::string codigo = std::to_string(atual.empresa);
    const std::string chaveFim = "." + fim_.ToString();
    // FEmpresaBloqueio remembers the answer for each company and date by a prefix: "2." for a
    // calculation lock, "1." for an accounting lock and "0." for none. Company 15 locked for
    // calculation is stored as "2.15." plus the end date, so its next employees are passed over
    // without new queries or repeated messages.
    if (FEmpresaBloqueio.count("2." + codigo + chaveFim) || FEmpresaBloqueio.count("1." + codigo + chaveFim))
        return TDecisaoCalculo::Pula;
    if (!FEmpresaBloqueio.count("0." + codigo + chaveFim)) {
        DbContext& db = Servico<DbContext>();
        const int usuario = Host().Usuario().codigo;
        // Records the lock, tells it once and yields the decision to skip, so that the next
        // employee of the company is stopped by the test above.
        auto bloqueia = [&](const char* prefixo, const std::string& texto) {
            FEmpresaBloqueio.insert(prefixo + codigo + chaveFim);
            Ocorrencia(TTipoInconsistencia::Atencao, texto, texto);
            return TDecisaoCalculo::Pula;
        };
        if (pm::TemBloqueioDeLancamentos(db, atual.empresa, fim_, GetFormularioBloqueio(), usuario, TTipoBloqueio::Calculo))
            return bloqueia("2.", "Empresa: " + codigo + Descritor().bloqueioCalculo + fim_.ToString());
        if (pm::TemBloqueioDeLancamentos(db, atual.empresa, fim_, GetFormularioBloqueio(), usuario))
            return bloqueia("1.", "Empresa: " + codigo + " possui bloqueio para lançamentos contábeis nesta data: " +
                                      fim_.ToString());
        // Written only after both tests came back open; it spares the company's other employees
        // the same two queries.
        FEmpresaBloqueio.insert("0." + codigo + chaveFim);
    }
    LeEmpresa(atual.empresa);
    const std::string quem = "Empresa: " + codigo + ", Colaborador: " + std::to_string(atual.colaborador);
    if (afastados_.count({atual.empresa, atual.colaborador})) {
        Ocorrencia(TTipoInconsistencia::Informativo, quem + " possui afastamento durante o período de gozo!",
                   quem + " possui afastamento durante o período de gozo!");
        return TDecisaoCalculo::Pula;
    }
    if (separados_.count({atual.empresa, atual.colaborador})) {
        Ocorrencia(TTipoInconsistencia::Informativo, quem + " possui separação do período de gozo por afastamento!",
                   quem + " possui separação do período de gozo por afastamento!");
        return TDecisaoCalculo::Pula;
    }
    return TDecisaoCalculo::Calcula;
}

// An employee's twenty-odd reads share one transaction.
void TfrCalculoGeralFerias::Processo() {
    ReadScope leitura(Servico<DbContext>().Connection());
    TfrPadraoCalculo_Geral::Processo();
}

// The acquisition periods the days take, with the notes of the labour law; false passes him over.
bool TfrCalculoGeralFerias::PodeCalcular(const TColaboradorDoCalculo& atual) {
    // Cleared before any return, because these two members still hold the previous employee's
    // result and ExecutaMotor would calculate from them.
    periodos_.clear();
    inicioLicenca_ = TDateTime_VEK();
    const std::string p = Quem(atual.quem);
    auto informa = [&](const std::string& texto) { Ocorrencia(TTipoInconsistencia::Informativo, texto, texto); };
    // Only this note, whatever the periods would answer: a situation entered by the month's first
    // day and not ended in it (one without its social-security start, BDDATAINISEFIP, escapes the
    // leave test).
    if (emSituacaoOMesInteiro_.count({atual.empresa, atual.colaborador})) {
        informa(p + ". Colaborador em situação o mês inteiro.");
        return false;
    }
    TDadosPeriodoAquisitivo dados;
    // The data is moved out and its entry erased, since each employee is handled once and a large
    // company would otherwise keep everything in memory. If there is no entry, the structure stays
    // empty.
    if (const auto lido = dadosPeriodos_.find({atual.empresa, atual.colaborador}); lido != dadosPeriodos_.end()) {
        dados = std::move(lido->second);
        dadosPeriodos_.erase(lido);
    }
    // His stored vacations of this collective vacation: kept as they are, or calculated again
    // under their own codes.
    std::map<TDateTime_VEK, int> desta;
    // Vacations of this same collective vacation are taken out of the employee's history, so their
    // days are not counted as already enjoyed when he is calculated again. Their codes are kept by
    // acquisition period: code 2 of the period begun on 01/07/2025 is found again under that date.
    std::erase_if(dados.ferias, [&](const TDadosPeriodoAquisitivo::FeriasDada& f) {
        const bool minha = f.coletivas && !f.iniGozo.IsEmpty() && f.iniGozo >= inicio_ && f.iniGozo <= fim_;
        if (minha) desta[f.iniPerAquis] = f.codigo;
        return minha;
    });
    // He already has this collective vacation and no recalculation was asked, so he is passed over
    // without a note.
    if (!desta.empty() && !Par().wRecalcula) return false;
    TPeriodoAquisitivo construtor;
    construtor.FDataPagFer = inicio_;
    construtor.Monta(dados);
    std::string motivo = construtor.PodeCalcularFeraisColetivas(inicio_);
    std::vector<TPerAqui> lista;
    if (motivo.empty()) {
        lista = construtor.GetListaPerAquisFerColetivas(inicio_, dias_);
        for (TPerAqui& periodo : lista) {
            // A period that already had its vacation keeps the stored code, so the recalculation
            // goes to the same vacation. This must precede the overlap test below, which receives
            // the code.
            if (auto codigo = desta.find(periodo.FPerAquiIni); codigo != desta.end()) periodo.FCodFerias = codigo->second;
            // Days may be fractional, and a started day is occupied in full: adding just under one
            // before taking the integer part turns 12.5 into 13 and leaves 12 as 12. Minus one,
            // because the first day counts: 12.5 days from 10/03/2026 end on 22/03/2026.
            const TDateTime_VEK fimGozo = periodo.FIniGozoColetivas.AddDays(
                static_cast<int>((periodo.FDiasGozoColetivas + Currency::FromRaw(Currency::kScale - 1)).IntegerPart()) - 1);
            if (construtor.JaEstaDeFerias(periodo.FPerAquiIni, periodo.FCodFerias, periodo.FIniGozoColetivas, fimGozo)) {
                motivo = "Colaborador possui férias para este período de gozo.";
                break;
            }
            periodo.FDataPagFerias = pagamento_.ToString();
            // The period is still running when the enjoyment begins, for instance one that ends on
            // 30/06/2026 with a start on 10/03/2026. This is only told; the calculation goes on.
            if (inicio_ <= periodo.FPerAquiFim)
                informa(p + ". " +
                        "Atenção! O colaborador ainda não completou seu período aquisitivo de direito às férias. Conforme a "
                        "CLT, artigo 130, após cada período de 12 (doze) meses de vigência do contrato de trabalho, o "
                        "empregado terá direito a férias.");
        }
    }
    // Collects both kinds of refusal, the one found before the list was built and the overlap
    // found inside the loop, so that the employee gets a single reason.
    if (!motivo.empty()) {
        informa(p + ". " + motivo);
        return false;
    }
    // front and back need a list with at least one period; it is built only when no reason for
    // refusal was found.
    const TPerAqui& primeiro = lista.front();
    const TPerAqui& ultimo = lista.back();
    if (const auto regra = RegraParcelamentoColetivas(Currency::FromInteger(dias_),
                                                      construtor.GetListaPerGozo(primeiro.FPerAquiIni))) {
        // a fourth enjoyment is of the first period, whose enjoyments were counted; it is not given,
        // the clerk decides what the employee's collective days are
        const TPerAqui& dele = regra->impede ? primeiro : ultimo;
        const std::string nota =
            NotaParcelamentoColetivas(p, dele.FPerAquiIni.ToString(), dele.FPerAquiFim.ToString(), regra->texto);
        // A rule that forbids the enjoyment raises a warning and passes the employee over; one
        // that does not is only noted and he is calculated.
        if (regra->impede) {
            Ocorrencia(TTipoInconsistencia::Atencao, nota, nota);
            return false;
        }
        informa(nota);
    }
    for (const std::string& nota : NotasDoisDiasColetivas(
             p, inicio_,
             [&](const TDateTime_VEK& d) {
                 // In a run over several employees the timetables are read for the whole company
                 // at once; for a single employee only his own is read.
                 return Descanso(atual.empresa, atual.colaborador, d, !UmColaborador());
             },
             [&](const TDateTime_VEK& d) { return Feriado(atual.empresa, 0, d); }))
        informa(nota);
    // The collective days his right does not cover he stays off all the same, on paid leave: his
    // salary of those days in the month's payroll, nothing taken from his new period (art. 140).
    Currency cobertos;
    for (const TPerAqui& periodo : lista) cobertos += periodo.FDiasGozoColetivas;
    // The day after the last one covered by his right, with the same rounding up as above. With 20
    // days from 10/03/2026 and 12.5 covered, the vacation fills 13 days, the leave starts on
    // 23/03/2026 and goes to the end on 29/03/2026.
    const TDateTime_VEK depois = ultimo.FIniGozoColetivas.AddDays(
        static_cast<int>((ultimo.FDiasGozoColetivas + Currency::FromRaw(Currency::kScale - 1)).IntegerPart()));
    // The second test is needed because of the rounding: with 19.5 of 20 days covered, the sum is
    // smaller than 20, yet the next free day is 30/03/2026, after the end, and no leave remains.
    if (cobertos < Currency::FromInteger(dias_) && depois <= fim_) {
        inicioLicenca_ = depois;
        informa(p + ". Os dias das férias coletivas além do seu direito a férias, de " + depois.ToString() + " a " +
                fim_.ToString() +
                ", são licença remunerada (CLT, art. 140): pagos como salário na folha do mês, sem desconto do "
                "período aquisitivo.");
    }
    // Filled only when every check has passed, so a refused employee leaves nothing here for the
    // engine.
    periodos_ = std::move(lista);
    return true;
}

// Each period a vacation of its own, the IRRF of them together; a period the engine refuses
// takes the employee's others with it.
void TfrCalculoGeralFerias::ExecutaMotor(const TColaboradorDoCalculo& atual) {
    auto& motor = Motor<TCalculo_Ferias>();
    TEntradaFerias::TIrAnterior pago;
    bool semValor = false;
    for (const TPerAqui& periodo : periodos_) {
        TDadosCalculoFerias d;
        d.iniPerAquis = periodo.FPerAquiIni;
        d.fimPerAquis = periodo.FPerAquiFim;
        d.codigo = periodo.FCodFerias;
        d.iniGozo = periodo.FIniGozoColetivas;
        d.diasGozo = periodo.FDiasGozoColetivas;
        d.dataPagamento = pagamento_;
        d.coletivas = true;
        d.iniColetivas = inicio_;
        d.diasColetivas = dias_;
        d.fimColetivas = fim_;
        // Carries what the earlier periods of this employee added up to, so the tax of the second
        // is worked out on both together. For the first period it is still empty.
        d.irAnterior = pago;
        motor.SetDadosFerias(d);
        const int antes = motor.Pendentes();
        if (ckManterVerbas->Checked())
            motor.ExecuteMantendoVerbas();
        else
            motor.Execute();
        // The engine's count of pending vacations tells whether it accepted the period: no growth
        // means a refusal. The rollback then removes the employee's periods already pending, so
        // that he is never stored with only part of his days.
        if (motor.Pendentes() == antes) {
            motor.RollbackColaborador(atual.empresa, atual.colaborador);
            return;
        }
        const TResultadoFerias& r = motor.GetResultado();
        // One period without earnings is enough to discard the employee as a whole. The loop still
        // finishes, and the decision is taken after it.
        semValor = semValor || r.proventos.IsZero();
        // These five amounts, with the INSS and the tax withheld, are what the next period
        // receives as already paid.
        pago.tributavel += r.ferias + r.medias + r.terco + r.dobra + r.tercoDobra;
        pago.inss += r.inss;
        pago.ir += r.ir;
    }
    // A vacation that pays nothing is not stored: told by what the employee's pay lacks.
    if (semValor) {
        motor.RollbackColaborador(atual.empresa, atual.colaborador);
        const int tipo = atual.contrato.GetTipoColaborador();
        const char* motivo = tipo == 3   ? ". Comissionado sem médias para férias."
                             : tipo == 4 ? ". Horista especial sem médias para férias."
                                         : ". Sem informação para o cálculo de férias.";
        const std::string texto = Quem(atual.quem) + motivo;
        Ocorrencia(TTipoInconsistencia::Informativo, texto, texto);
        return;
    }
    // Reached only when all his periods were accepted, so a paid leave is never declared for an
    // employee whose vacation was withdrawn. The entry waits in licencasLote_ until JuntoDoLote
    // handles his batch.
    if (!inicioLicenca_.IsEmpty()) licencasLote_[{atual.empresa, atual.colaborador}] = inicioLicenca_;
}

// Every batch, the mid-run ones too, declares its vacations' leaves (S-2230) and writes their
// rows for the web HR portal, in its transaction, from the vacations as the engine stored them.
void TfrCalculoGeralFerias::JuntoDoLote(Transaction& transacao, const std::vector<TItemLote>& lote) {
    const auto& motor = Motor<TCalculo_Ferias>();
    TClassNORDASocial_Ferias portal("Cálculo de férias coletivas");
    std::vector<TevtAfastTempZorel::TFeriasDoLote> afastamentos;
    int empresa = 0;
    // a company's leaves together: its employer and employees are read once for them
    auto declara = [&] {
        // With nothing gathered there is nothing to declare, which covers the first change of
        // company, when empresa is still 0, and an empty batch.
        if (afastamentos.empty()) return;
        TevtAfastTempZorel evento(Servico<DbContext>(), this);
        evento.SetTransacao(transacao);
        evento.SetInconsistencia(InconsistenciasDoLote());
        evento.SetCodigoEmpresa(empresa);
        evento.DeclaraFeriasDoLote(afastamentos);
        afastamentos.clear();
    };
    for (const TItemLote& item : lote) {
        const std::vector<TCalculo_Ferias::TFeriasPendente> ferias = motor.FeriasPendentes(item.empresa, item.colaborador);
        if (ferias.empty()) continue;
        if (item.empresa != empresa) {
            // The leaves gathered so far belong to the former company, so they must be declared
            // before empresa changes. Items of companies 1, 1 and 2 give two declarations: one
            // here for company 1 and one after the loop for company 2.
            declara();
            empresa = item.empresa;
        }
        for (const TCalculo_Ferias::TFeriasPendente& f : ferias) {
            afastamentos.push_back({item.colaborador, f.iniGozo, f.fimGozo, false});
            portal.SetFerias(item.empresa, item.colaborador, f.iniPerAquis, f.codigo);
            portal.GravaTabelaNORDASocial(transacao, {f.iniGozo, f.fimGozo, f.diasGozo, f.diasAbono, f.dataPagamento});
        }
        if (const auto licenca = licencasLote_.find({item.empresa, item.colaborador}); licenca != licencasLote_.end()) {
            // The paid leave follows the vacation and goes up to the last collective day. The last
            // value tells it apart from a vacation, which is added above with false.
            afastamentos.push_back({item.colaborador, licenca->second, fim_, true});
            // Removed once handled, so that a later batch of the same run cannot declare the leave
            // again.
            licencasLote_.erase(licenca);
        }
    }
    // The last company has no change after it to trigger its declaration, so it is made here.
    declara();
}

std::vector<std::string> TfrCalculoGeralFerias::LinhasParametros(bool) const {
    std::vector<std::string> linhas{lbINIPERGOZOFE->Caption() + " " + edINIPERGOZOFE->Text() + " " +
                                    lbAtePerGozo->Caption() + " " + std::string(Trim(edQTDGOZOFE->Text())) + " " +
                                    edFIMPERGOZOFE->Text()};
    // Each label is paired with its field, so a new filter needs only a new pair to appear in the
    // lines.
    const std::pair<TLabel*, TEdit_Codigo_Search_VEK*> filtros[] = {
        {lbCODTPCC, edCODTPCC}, {lbCODSINTRAB, edCODSINTRAB}, {lbCODCLA, edCODCLA}, {lbCODTFUC, edCODTFUC}};
    for (const auto& [label, edit] : filtros) linhas.push_back(label->Caption() + " " + GetDescricaoEdit(edit));
    return linhas;
}

void TfrCalculoGeralFerias::Processo_Excluir() {
    // Only the start is demanded for a deletion. It also gives the hidden reference, which is
    // filled in before the base takes over.
    if (Inicio().IsEmpty()) {
        DlgWarOk(this, "Início do período de gozo não informado!");
        return;
    }
    edReferencia->SetData_AnoMesBD(GetReferenciaBloqueio());
    TfrPadraoCalculo_Geral::Processo_Excluir();
}

std::string TfrCalculoGeralFerias::BloqueioExclusao(int empresa) { return BloqueioDatas(empresa); }

// The run's engine and the deletion's selection both know which collective vacation it is.
void TfrCalculoGeralFerias::PreparaMotor(TCalculo& motor) {
    // The cast relies on the engine being the vacations' one, which follows from the calculation
    // type given to the base in the constructor. The start and days are read from the screen, not
    // from the copies made by InicioProcesso.
    auto& ferias = static_cast<TCalculo_Ferias&>(motor);
    ferias.SetColetivasExclusao(Inicio(), Dias());
    // each employee's postings are checked before he joins the batch
    ferias.FBuscaContab = Descritor().contabiliza;
}

std::vector<std::string> TfrCalculoGeralFerias::LinhasLogExclusao() const {
    std::vector<std::string> linhas;
    // The list is complete in itself and does not add to the base's lines; the situations box is
    // hidden and unchecked, so its line says "Não".
    for (const TCheckBox* ck : {ckCalcularDemitidos, ckCalcularTransferidos, ckCalcularSituacoes, ckRecalculaFolhas})
        linhas.push_back(ck->Caption() + (ck->Checked() ? " Sim" : " Não"));
    return linhas;
}

// Without recalculation no stored item is touched, so the search for frozen ones is not even made.
bool TfrCalculoGeralFerias::TemVerbasCongeladas() { return ckRecalculaFolhas->Checked() && ProcuraVerbasCongeladas(); }

bool TfrCalculoGeralFerias::ManterVerbasCongeladas() const { return ckManterVerbas->Checked(); }

// The stored collective vacations of this one: their rest begins within its days.
TfrPadraoCalculo_Geral::TVerbasRecalculadas TfrCalculoGeralFerias::VerbasRecalculadas() const {
    // The join ties each item to its vacation by company, employee, acquisition period and code,
    // so other vacations of the same employee stay out. The two placeholders take the start and
    // the end, in that order.
    return {" join KPX_EMP_TFERIAS f on f.BDCODEMP = v.BDCODEMP and f.BDCODCOL = v.BDCODCOL and f.BDINIPERAQUISFE = "
            "v.BDINIPERAQUISFE and f.BDCODFE = v.BDCODFE",
            "upper(f.BDCOLETIVASFE) = 'TRUE' and f.BDINIPERGOZOFE between ? and ?",
            {Inicio(), Fim()}};
}

}  // namespace pm
