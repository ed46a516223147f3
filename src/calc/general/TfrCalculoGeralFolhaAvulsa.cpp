/*
 * Runs loose payroll calculations and deletions over a date period instead of a competence, on top
 * of the general calculation base. The typed period passes PeriodoValido before a run or a
 * deletion and goes into the parameters, from which the engine lists an employee's payrolls of the
 * period. RegistrosDoColaborador keeps that list in folhas_, and PosicionaRegistro copies one
 * entry to atual_ and points the engine at it, so the skip test, the lock period, the description
 * and the execution that read atual_ depend on it having run. Employees stored by a batch are
 * gathered per company in armazenados_, which the company's closing log consumes.
 */
#include "calc/general/TfrCalculoGeralFolhaAvulsa.h"

#include <algorithm>

#include "calc/general/TConsultaCalculoGeral.h"
#include "calc/general/TextosCalculoGeral.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/dao/TemBloqueioDeLancamentos.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/verbas/TKPXF_EMP_TFOLHAAVULSAMGR.h"
#include "platform/paycontrols/verbas/TKPX_BASE_TTIPOCALCAVULMGR.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPanel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"

namespace pm {
namespace {

// Begins with a comma because the user's name is put in front of it, both when a run is refused
// and when a deletion is.
constexpr const char* kSemPermissaoNoPeriodo =
    ", você não tem permissão para fazer lançamentos nesta conta para este período. Verifique o bloqueio de contas contábeis.";

// The months (YYYYMM) a period touches, both ends included.
std::vector<int> Meses(const TDateTime_VEK& de, const TDateTime_VEK& ate) {
    std::vector<int> meses;
    // The bounds are compared as YYYYMM numbers, but the step is a calendar month, so the turn of
    // the year is right: 15/12/2023 to 10/02/2024 gives 202312, 202401 and 202402. A period whose
    // end month comes before its start month gives an empty list.
    for (TReferencia_VEK mes(de.GetAnoMes()); mes.GetAnoMesDB() <= ate.GetAnoMes(); mes = mes.AddMonths(1))
        meses.push_back(mes.GetAnoMesDB());
    return meses;
}

}  // namespace

TfrCalculoGeralFolhaAvulsa::TfrCalculoGeralFolhaAvulsa(TComponent* owner)
    : TfrPadraoCalculo_Geral(owner, DescritorCalculoClasse("TfrCalculoGeralFolhaAvulsa")) {
    SetName("frCalculoGeralFolhaAvulsa");
    // dates instead of a competence: the base's is the month of the period's end, kept hidden
    lbReferencia->SetVisible(false);
    edReferencia->SetVisible(false);
    // These filters have no say here: Parametros writes fixed values over the four of them.
    for (TCheckBox* ck : {ckCalcularDemitidos, ckCalcularTransferidos, ckCalcularFerias, ckCalcularSituacoes})
        ck->SetVisible(false);

    lbCODTCA = Add<TLabel>("lbCODTCA");
    lbCODTCA->SetCaption("Tipo folha avulsa:");
    edCODTCA = Add<TEdit_Codigo_Search_VEK>("edCODTCA");
    edCODTCA->SetPesquisa("KPX_BASE_TTIPOCALCAVUL", "BDCODTCA", "BDDESCTCA");
    edCODTCA->SetMaxLength(4);
    edCODTCA->SetHint("|F11 - Selecionar, Ctrl + F11 - Tira seleção");
    sbCODTCA = Add<TSpeedButton>("sbCODTCA");
    sbCODTCA->SetHint("Consulta tipos de folha avulsa");
    sbCODTCA->OnClick = [this](TObject*) {
        if (!edCODTCA->CanFocus()) return;
        edCODTCA->SetFocus();
        edCODTCA->AbreConsulta();
    };
    pnCODTCA = Add<TPanel>("pnCODTCA");
    // Leaving the field with no code clears the panel, so the description of an earlier choice
    // does not linger.
    edCODTCA->OnExit = [this](TObject*) { pnCODTCA->SetCaption(edCODTCA->ValorInformado() ? edCODTCA->Descricao() : ""); };
    lbDataIni = Add<TLabel>("lbDataIni");
    lbDataIni->SetCaption("Período:");
    edDataIni = Add<TEdit_Date_Padrao_VEK>("edDataIni");
    edDataIni->SetTipo(TTipoData::tdData);
    lbDataFim = Add<TLabel>("lbDataFim");
    lbDataFim->SetCaption("Até:");
    edDataFim = Add<TEdit_Date_Padrao_VEK>("edDataFim");
    edDataFim->SetTipo(TTipoData::tdData);
    // Keeps the hidden competence in step with the end date as the user leaves the field.
    edDataFim->OnExit = Method(this, &TfrCalculoGeralFolhaAvulsa::edDataFimExit);
    ckRecalculaFolhas = AddFiltroCalculo("ckRecalculaFolhas", "Recalcula folhas já gravadas no mês", false);
    tbSepFA = Add<TSpeedButton>("tbSepFA");
    tbSepFA->SetVisible(false);
    infCalcFAv = Add<TLabel>("infCalcFAv");
    // The rule on equal dates told to the user here is applied in RegistrosDoColaborador, which
    // adds payrolls from the standing verbas only when the period is a single day.
    infCalcFAv->SetCaption(
        "Nos cálculos feitos a partir dos valores lançados na planilha de folha avulsa, o início e o fim do período podem "
        "ser diferentes, pois vale a data de lançamento registrada na planilha (menu Lançamentos, Planilhas, Folha Avulsa, "
        "campo Data de Lançamento).\rNos cálculos cujas verbas, valores ou fórmulas vêm das Verbas SIM, o início e o fim "
        "devem ser iguais, para evitar cálculos em duplicidade; a data da tela é então a data do cálculo.");
}

TfrCalculoGeralFolhaAvulsa::~TfrCalculoGeralFolhaAvulsa() = default;

TListaObj TfrCalculoGeralFolhaAvulsa::ListaConsulta() { return TListaObj{edCODEMP, edCODCOL, edDataIni, nullptr}; }

void TfrCalculoGeralFolhaAvulsa::FormShow() {
    TfrPadraoCalculo_Geral::FormShow();
    const TReferencia_VEK sessao(Host().GetRefMicro());
    // With no session competence the period is left for the user to type.
    if (sessao.IsEmpty()) return;
    edDataIni->SetData(sessao.GetPriDiaToDate());
    edDataFim->SetData(sessao.GetUltDiaToDate());
    // The hidden competence is set together with the dates it stands for: session month 202402
    // proposes 01/02/2024 to 29/02/2024 and competence 202402.
    edReferencia->SetData_AnoMesBD(sessao.GetAnoMesDB());
}

void TfrCalculoGeralFolhaAvulsa::edDataFimExit(TObject*) {
    // A date that does not validate sets the competence to 0, so the month of an earlier date is
    // not kept.
    edReferencia->SetData_AnoMesBD(edDataFim->ValidaData() ? edDataFim->GetData().GetAnoMes() : 0);
}

// Besides checking, this sets the hidden competence, so it has to run before the base's own steps;
// both PodeIniciarProcesso and Processo_Excluir call it first. The first problem found is told,
// its field takes the focus and the result is false.
bool TfrCalculoGeralFolhaAvulsa::PeriodoValido() {
    auto recusa = [this](TEdit_Date_Padrao_VEK* campo, const char* texto) {
        DlgWarOk(this, texto);
        if (campo->CanFocus()) campo->SetFocus();
        return false;
    };
    // an edit left blank reads as a valid empty date: it is not informed either
    auto informada = [](const TEdit_Date_Padrao_VEK* campo) { return campo->ValidaData() && !campo->GetData().IsEmpty(); };
    if (!informada(edDataIni)) return recusa(edDataIni, "Data inicial não informada!");
    if (!informada(edDataFim)) return recusa(edDataFim, "Data final não informada!");
    // Equal dates pass: a period of one day is valid and has a meaning of its own in
    // RegistrosDoColaborador.
    if (edDataFim->GetData() < edDataIni->GetData())
        return recusa(edDataFim, "A data final não pode ser menor que a data inicial!");
    // Set again here so that the competence does not depend on the end date's exit handler having
    // run.
    edReferencia->SetData_AnoMesBD(edDataFim->GetData().GetAnoMes());
    return true;
}

// The search for frozen verbas is made only when stored payrolls are to be recalculated.
bool TfrCalculoGeralFolhaAvulsa::TemVerbasCongeladas() { return ckRecalculaFolhas->Checked() && ProcuraVerbasCongeladas(); }

bool TfrCalculoGeralFolhaAvulsa::PodeIniciarProcesso() {
    if (!PeriodoValido()) return false;
    if (!TfrPadraoCalculo_Geral::PodeIniciarProcesso()) return false;
    // The months are tested up front only when a single company is chosen, since the lock is
    // looked up by company.
    if (!SelecaoUnica(edCODEMP)) return true;
    // the postings of every month the period touches, up to the first one locked
    const int empresa = static_cast<int>(Selecao(edCODEMP).front());
    for (int mes : Meses(edDataIni->GetData(), edDataFim->GetData()))
        if (LancamentosBloqueados(empresa, mes)) {
            // One locked month refuses the whole run, even if the period's other months are open.
            DlgInfOk(this, NomeUsuario() + kSemPermissaoNoPeriodo);
            return false;
        }
    return true;
}

// No lock type is passed, which asks for the postings lock; BloqueioExclusao makes the same call
// with TTipoBloqueio::Calculo for the calculation lock.
bool TfrCalculoGeralFolhaAvulsa::LancamentosBloqueados(int empresa, int mes) const {
    return pm::TemBloqueioDeLancamentos(Servico<DbContext>(), empresa, mes, GetFormularioBloqueio(), Host().Usuario().codigo);
}

// Taken from the run's parameters, not from the date fields. A period from 25/01/2024 to
// 05/02/2024 gives two competences, 202401 and 202402.
std::vector<int> TfrCalculoGeralFolhaAvulsa::CompetenciasDaExecucao() const { return Meses(Par().wInicio, Par().wFim); }

// Month by month, the postings first, then the loose payroll's calculation lock.
std::string TfrCalculoGeralFolhaAvulsa::BloqueioExclusao(int empresa) {
    for (int mes : Meses(Par().wInicio, Par().wFim)) {
        if (LancamentosBloqueados(empresa, mes)) return NomeUsuario() + kSemPermissaoNoPeriodo;
        if (pm::TemBloqueioDeLancamentos(Servico<DbContext>(), empresa, mes, GetFormularioBloqueio(), Host().Usuario().codigo,
                                         TTipoBloqueio::Calculo))
            return NomeUsuario() + ", você não tem permissão para fazer cálculo de folha avulsa para este período. Verifique o "
                                   "bloqueio de cálculo de folha avulsa.";
    }
    // An empty text means that no month of the period is locked.
    return {};
}

std::vector<int> TfrCalculoGeralFolhaAvulsa::Tipos() const {
    std::vector<int> tipos;
    for (int64_t t : Selecao(edCODTCA)) tipos.push_back(static_cast<int>(t));
    return tipos;
}

std::string TfrCalculoGeralFolhaAvulsa::DescricaoTipo(int tipo) const {
    // Descriptions are kept by type, as the same few are asked for again for each payroll
    // described.
    if (auto d = descricoes_.find(tipo); d != descricoes_.end()) return d->second;
    auto tipos = TKPX_BASE_TTIPOCALCAVULMGR::CreateMgr(Servico<DbContext>(), nullptr, false);
    // A type that is not found is kept too, with an empty description, so it is not looked up
    // again.
    return descricoes_[tipo] = tipos->Select_CalculoInd(tipo) ? tipos->GetDESCTCA() : std::string();
}

std::string TfrCalculoGeralFolhaAvulsa::DescricaoTipos() const {
    const std::vector<int> tipos = Tipos();
    if (tipos.empty()) return "Todos";
    std::string texto;
    // The separator goes before every item but the first: types 1 and 3 give "1 - ..., 3 - ...".
    for (int t : tipos) texto += (texto.empty() ? "" : ", ") + std::to_string(t) + " - " + DescricaoTipo(t);
    return texto;
}

TParCalculo TfrCalculoGeralFolhaAvulsa::Parametros(bool exclusao) const {
    TParCalculo par = TfrPadraoCalculo_Geral::Parametros(exclusao);
    // If either date does not validate, the period and competence the base filled in are left as
    // they are.
    if (edDataIni->ValidaData() && edDataFim->ValidaData()) {
        par.wInicio = edDataIni->GetData();
        par.wFim = edDataFim->GetData();
        // The competence is the month of the period's end: 25/01/2024 to 05/02/2024 gives 202402.
        par.wReferencia = par.wFim.GetAnoMes();
    }
    // whoever the worksheet paid in the period: the terminated and transferred too
    par.wFiltraRescisoes = 99;
    par.wFiltraTransferencias = 99;
    par.wFiltraFerias = 0;
    par.wFiltraSituacoes = 0;
    // A deletion keeps the base's value.
    if (!exclusao) par.wRecalcula = SelecaoUnica(edCODCOL) || ckRecalculaFolhas->Checked();
    return par;
}

void TfrCalculoGeralFolhaAvulsa::PreparaMotor(TCalculo& motor) {
    // The cast is unchecked: it relies on the descriptor given to the base's constructor producing
    // this engine type.
    auto& avulsa = static_cast<TCalculo_FolhaAvulsa&>(motor);
    // Employees gathered by an earlier run must not reach this run's log.
    armazenados_.clear();
    avulsa.FListaCODTCA = Tipos();
    // The engine gets a type here only when exactly one is chosen, and 0 for none or several. This
    // type and the payment date are starting values, which PosicionaRegistro replaces for each
    // payroll.
    avulsa.SetCodTCA(avulsa.FListaCODTCA.size() == 1 ? avulsa.FListaCODTCA.front() : 0);
    avulsa.SetDataPagto(Par().wFim);
    avulsa.SetPeriodoLancamentos({}, {});
}

int TfrCalculoGeralFolhaAvulsa::RegistrosDoColaborador() {
    auto& motor = Motor<TCalculo_FolhaAvulsa>();
    // The list is replaced for each employee, so indices are valid only until the next call.
    folhas_ = motor.FolhasDoPeriodo(motor.GetCodEmp(), motor.GetCodCol());
    // a period of one day pays the types chosen from their standing verbas too
    if (Par().wInicio == Par().wFim)
        for (int tipo : Tipos())
            if (std::none_of(folhas_.begin(), folhas_.end(), [&](const auto& f) { return f.tipo == tipo; }))
                folhas_.push_back({tipo, Par().wFim, false});
    return static_cast<int>(folhas_.size());
}

void TfrCalculoGeralFolhaAvulsa::PosicionaRegistro(int indice) {
    // The index is not checked: it must be from 0 to the count RegistrosDoColaborador returned,
    // less one.
    atual_ = folhas_[indice];
    auto& motor = Motor<TCalculo_FolhaAvulsa>();
    motor.SetCodTCA(atual_.tipo);
    motor.SetDataPagto(atual_.data);
    // its entries are those of its own date
    motor.SetPeriodoLancamentos(atual_.data, atual_.data);
}

std::string TfrCalculoGeralFolhaAvulsa::DescricaoRegistro() const {
    return " Folha avulsa: " + Preenche(atual_.tipo, 4) + " - " + DescricaoTipo(atual_.tipo) +
           ". Data: " + atual_.data.GetParseToStr(FmtDate);
}

bool TfrCalculoGeralFolhaAvulsa::PulaAntesDasVerificacoes(const TColaboradorDoCalculo& atual) {
    // When recalculating, a payroll already stored is no reason to skip it.
    if (ckRecalculaFolhas->Checked()) return false;
    auto folhas = TKPXF_EMP_TFOLHAAVULSAMGR::CreateMgr(Servico<DbContext>(), this, false);
    // The test is by type and date, so one stored payroll does not hold back the employee's others
    // in the period.
    return folhas->TemFolhaNaData(atual.empresa, atual.colaborador, atual_.tipo, atual_.data);
}

TfrPadraoCalculo_Geral::TPeriodoBloqueio TfrCalculoGeralFolhaAvulsa::PeriodoBloqueio(const TColaboradorDoCalculo&) const {
    const std::string data = atual_.data.GetParseToStr(FmtDate);
    // Locks go by the payroll's own date, not by the period's end: a payroll of 31/01/2024 in a
    // period ending 29/02/2024 is tested in 202401.
    return {atual_.data.GetAnoMes(), atual_.data, "." + data, data, atual_.data.GetParseToStr(FmtMonthYear)};
}

// A payroll of no verba is not stored: from the worksheet it is told, from the standing verbas it
// only means the employee has none of the type.
void TfrCalculoGeralFolhaAvulsa::ExecutaMotor(const TColaboradorDoCalculo& atual) {
    auto& motor = Motor<TCalculo_FolhaAvulsa>();
    motor.Execute();
    // Nothing more to do when the engine left nothing pending for the employee, or when the
    // payroll has verbas.
    if (!motor.TemPendente(atual.empresa, atual.colaborador) || motor.GetVerbasCalc().Count() > 0) return;
    // Drops the employee's pending result, which would otherwise remain with the engine as a
    // payroll without verbas.
    motor.RollbackColaborador(atual.empresa, atual.colaborador);
    if (atual_.planilha)
        Ocorrencia(TTipoInconsistencia::Atencao, "Colaborador sem verbas associadas. " + atual.quem,
                   "Colaborador sem verbas associadas.");
}

void TfrCalculoGeralFolhaAvulsa::VerificaResultado(const TColaboradorDoCalculo& atual) {
    TfrPadraoCalculo_Geral::VerificaResultado(atual);
}

void TfrCalculoGeralFolhaAvulsa::JuntoDoLote(Transaction&, const std::vector<TItemLote>& lote) {
    // A set, so an employee with several payrolls in the run is kept once. LogEmpresaExtras reads
    // it when the company is closed.
    for (const TItemLote& item : lote) armazenados_[item.empresa].insert(item.colaborador);
}

std::vector<std::string> TfrCalculoGeralFolhaAvulsa::LinhasParametros(bool fim) const {
    std::vector<std::string> linhas{lbCODTCA->Caption() + " " + DescricaoTipos(),
                                    lbDataIni->Caption() + " " + edDataIni->Text() + " " + lbDataFim->Caption() + " " +
                                        edDataFim->Text()};
    // The type and period lines come first, and the base's remaining lines follow in their order.
    std::vector<std::string> base = TfrPadraoCalculo_Geral::LinhasParametros(fim);
    // the base's first line is the competence, which this screen has not
    for (size_t i = 1; i < base.size(); ++i) linhas.push_back(std::move(base[i]));
    return linhas;
}

// Once a company's payrolls are stored: those of its employees dismissed whose non-periodic eSocial
// data were never exported are errors of the run (their termination cannot be declared).
void TfrCalculoGeralFolhaAvulsa::LogEmpresaExtras(int empresa, bool) {
    auto armazenados = armazenados_.find(empresa);
    // A company with nothing stored is left before the query is made.
    if (armazenados == armazenados_.end()) return;
    // Moved out before the entry is erased, as erasing destroys the set. With the entry gone, a
    // second call for the company logs nothing unless another batch was stored in between.
    const std::set<int> colaboradores = std::move(armazenados->second);
    armazenados_.erase(armazenados);
    std::set<int> ditos;
    for (const TConsultaCalculoGeral::TDemitido& d : TConsultaCalculoGeral::DemitidosSemESocial(Servico<DbContext>(), empresa)) {
        // Keeps only employees stored in this run, and reports each one once even if the query
        // returns several rows for him.
        if (!colaboradores.count(d.colaborador) || !ditos.insert(d.colaborador).second) continue;
        Inconsistencias->Add_Erro("Empresa: " + std::to_string(empresa) +
                                  " - Colaboradores demitidos não integrados com o eSocial: " + std::to_string(d.colaborador) +
                                  " - " + d.nome +
                                  " - Motivo: Não foi realizada a exportação da segunda fase desse colaborador.");
    }
}

void TfrCalculoGeralFolhaAvulsa::Processo_Excluir() {
    // The period is checked before the base starts deleting, because the deletion's locks are
    // tested over its months.
    if (!PeriodoValido()) return;
    TfrPadraoCalculo_Geral::Processo_Excluir();
}

std::vector<std::string> TfrCalculoGeralFolhaAvulsa::LinhasLogExclusao() const {
    return {ckRecalculaFolhas->Caption() + (ckRecalculaFolhas->Checked() ? " Sim" : " Não")};
}

}  // namespace pm
