/*
 * Drives the general run of the salary advance on top of the base form's loop, with two payment
 * dates, one for employees and one for contributors, in place of a typed competence. Leaving the
 * company field proposes both dates and the minimum of days worked. The start of the run checks
 * the dates, copies them and clears the lists of those left out. For each employee,
 * PulaAntesDasVerificacoes, PeriodoBloqueio and PodeCalcular decide whether and on what terms he
 * is calculated, DefineValor gives the engine its form and value, and LogEmpresaExtras writes the
 * lists gathered on the way, company by company.
 */
#include "calc/general/TfrCalculoGeralAdiantamentoSalarial.h"

#include "platform/core/Texts.h"
#include "platform/dao/TemBloqueioDeLancamentos.h"
#include "platform/db/DbContext.h"
#include "platform/paycontrols/calculo/TCalculo_AdiantamentoSalario.h"
#include "platform/staff/contract/TRHCOLAB_CONTR.h"
#include "platform/staff/managers/DataPagamentoFolha.h"
#include "platform/staff/managers/TKPXF_EmpCalcMGR.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"
#include "platform/ui/TGroupBox.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"

namespace pm {
namespace {

// Index of "Valor" in cbForma; it must move with the order of the texts added in the constructor.
constexpr int kFormaValor = 1;

// Codes 12 and 7 give "12, 7", in the order they were gathered; an empty list gives an empty text.
std::string Lista(const std::vector<int>& codigos) {
    std::string texto;
    for (int codigo : codigos) texto += (texto.empty() ? "" : ", ") + std::to_string(codigo);
    return texto;
}

}  // namespace

TfrCalculoGeralAdiantamentoSalarial::TfrCalculoGeralAdiantamentoSalarial(TComponent* owner)
    : TfrPadraoCalculo_Geral(owner, DescritorCalculo(2)) {
    SetName("frCalculoGeralAdiantamentoSalarial");
    spExcluir->SetHint("Apaga os cálculos de adiantamento salarial");
    // The advance date gives the competence.
    lbReferencia->SetVisible(false);
    // Hidden but still in use: PodeIniciarProcesso and Processo_Excluir fill it from the advance
    // date before they call the base.
    edReferencia->SetVisible(false);
    // Label and edit are taken by reference to the pointer, so the lambda assigns the form's own
    // members and not local copies.
    auto data = [this](TLabel*& label, const char* nomeLabel, const char* legenda, TEdit_Date_Padrao_VEK*& edit,
                       const char* nome) {
        label = Add<TLabel>(nomeLabel);
        label->SetCaption(legenda);
        edit = Add<TEdit_Date_Padrao_VEK>(nome);
        edit->SetTipo(TTipoData::tdData);
    };
    data(lbDataAd, "lbDataAd", "Data adiantamento:", edDataAd, "edDataAd");
    data(lbDataAdContr, "lbDataAdContr", "Data adiantamento pró labore:", edDataAdContr, "edDataAdContr");
    lbForma = Add<TLabel>("lbForma");
    lbForma->SetCaption("Forma:");
    cbForma = Add<TComboBox>("cbForma");
    cbForma->SetStyle(TComboBoxStyle::csDropDownList);
    for (const char* forma : {"Percentual", "Valor", "Percentual proporcional"}) cbForma->Items().Add(forma);
    cbForma->SetItemIndex(0);
    cbForma->OnChange = Method(this, &TfrCalculoGeralAdiantamentoSalarial::cbFormaChange);
    lbValPerAd = Add<TLabel>("lbValPerAd");
    lbValPerAd->SetCaption("Percentual:");
    edValPerAd = Add<TEdit_Numerico_Padrao_VEK>("edValPerAd");
    edValPerAd->SetDigitos(3);
    edValPerAd->SetValor(Currency());
    // Speaks up when a positive value is typed with no employee chosen, since that value then
    // overrides everyone's own settings in DefineValor. The field name comes from the label
    // without its colon, so it reads "Percentual" or "Valor" as cbFormaChange left it.
    edValPerAd->OnExit = [this](TObject*) {
        if (edValPerAd->GetExitAcima() || edCODCOL->ValorInformado() || !(edValPerAd->GetValor() > Currency())) return;
        std::string campo = lbValPerAd->Caption();
        if (!campo.empty() && campo.back() == ':') campo.pop_back();
        DlgInfOk(this, "Quando o campo \"^" + campo +
                           "\" é informado, as configurações de percentuais de adiantamento salarial do cadastro de "
                           "colaborador e os lançamentos de valores fixos são ignoradas.\r^Para utilizar as configurações "
                           "individuais (^Percentual no cadastro e/ou lançamento de valores), deve-se deixar o campo \"^" +
                           campo + "\" em branco ou com 0,00");
    };
    ckRecalculaFolhas = AddFiltroCalculo("ckRecalculaFolhas", "Recalcula folhas já gravadas no mês", false);
    lbDiasTrab = Add<TLabel>("lbDiasTrab", gbcFiltrosCalculo);
    lbDiasTrab->SetCaption("Dias trabalhados no mês:");
    edDiasTrab = Add<TEdit_Numerico_Padrao_VEK>("edDiasTrab", gbcFiltrosCalculo);
    edDiasTrab->SetDigitos(4);
    edDiasTrab->SetDecimais(0);

    // Takes the place of the plain handler, so edCODEMPExit has to be called first; the checks
    // below rely on the state it leaves. Without a valid company the minimum of days is cleared
    // and no dates are proposed.
    edCODEMP->OnExit = [this](TObject* sender) {
        edCODEMPExit(sender);
        if (edCODEMP->GetExitAcima() || edCODEMP->Inconsistente() || !edCODEMP->ValorInformado()) {
            edDiasTrab->Clear();
            return;
        }
        PropoeDatas();
    };
}

// An invalid text gives an empty date, so callers need to test IsEmpty alone. DataAdContr follows
// the same rule.
TDateTime_VEK TfrCalculoGeralAdiantamentoSalarial::DataAd() const {
    return edDataAd->ValidaData() ? edDataAd->GetData() : TDateTime_VEK();
}
TDateTime_VEK TfrCalculoGeralAdiantamentoSalarial::DataAdContr() const {
    return edDataAdContr->ValidaData() ? edDataAdContr->GetData() : TDateTime_VEK();
}

// The employees' date alone gives the competence: 20/05/2024 makes it 202405, whatever the
// contributors' date is.
int TfrCalculoGeralAdiantamentoSalarial::GetReferenciaBloqueio() const { return DataAd().GetAnoMes(); }

// The days the company pays the advance in the working month (employees and contributors each
// by their rule); the company's minimum of days worked at that month.
void TfrCalculoGeralAdiantamentoSalarial::PropoeDatas() {
    const TReferencia_VEK referencia(Host().WP_REFERENCIA());
    if (referencia.IsEmpty()) return;
    // Leaving the same company again keeps the dates typed for it.
    if (edCODEMP->ValorInteger() == empresaProposta_) return;
    // Remembered before the dates are set, so the dates are proposed once per change of company:
    // going from company 1 to 2 and back to 1 proposes them anew.
    empresaProposta_ = edCODEMP->ValorInteger();
    DbContext& db = Servico<DbContext>();
    auto parametros = TKPXF_EmpCalcMGR::CreateMgr(db, this, false);
    const bool tem = parametros->Select_StringGrid_Calculo(edCODEMP->ValorInteger(), referencia.GetAnoMesDB());
    const int empresa = edCODEMP->ValorInteger();
    // Without calculation parameters for the company in the month, 0 goes in as the payment rule,
    // for employees and for contributors.
    edDataAd->SetData(DataAdiantamentoSalarial(db, empresa, tem ? parametros->GetPAGEMP() : 0, referencia));
    edDataAdContr->SetData(DataAdiantamentoSalarial(db, empresa, tem ? parametros->GetPAGEMPCONTR() : 0, referencia));
    // The cache is keyed by company alone, yet its values depend on the month of the advance date.
    // It must be emptied after the new date is set and before the minimum is read.
    minimoDias_.clear();
    const int minimo = MinimoDiasEmpresa(edCODEMP->ValorInteger());
    if (minimo > 0) edDiasTrab->SetValor(Currency::FromInteger(minimo));
    else edDiasTrab->Clear();
}

// Reads the minimum once per company and keeps it, a 0 included, since PodeCalcular may ask for it
// for each employee. Whoever changes the advance date has to clear the map, as PropoeDatas and
// InicioProcesso do.
int TfrCalculoGeralAdiantamentoSalarial::MinimoDiasEmpresa(int empresa) {
    auto lido = minimoDias_.find(empresa);
    if (lido != minimoDias_.end()) return lido->second;
    const int dias = TCalculo_AdiantamentoSalario::DiasMinimosEmpresa(Servico<DbContext>(), empresa, TReferencia_VEK::OfDate(DataAd()));
    return minimoDias_.emplace(empresa, dias).first->second;
}

void TfrCalculoGeralAdiantamentoSalarial::cbFormaChange(TObject*) {
    const bool valor = cbForma->ItemIndex() == kFormaValor;
    lbValPerAd->SetCaption(valor ? "Valor:" : "Percentual:");
    // A percentage needs three digits, as in 100; an amount gets eight.
    edValPerAd->SetDigitos(valor ? 8 : 3);
}

// Both dates are required before the base is asked, because the competence it works with is
// derived from the first one.
bool TfrCalculoGeralAdiantamentoSalarial::PodeIniciarProcesso() {
    if (DataAd().IsEmpty()) {
        DlgInfOk(this, "A data de adiantamento não pode ser vazia!");
        if (edDataAd->CanFocus()) edDataAd->SetFocus();
        return false;
    }
    if (DataAdContr().IsEmpty()) {
        DlgInfOk(this, "A data de adiantamento pro labore não pode ser vazia!");
        if (edDataAdContr->CanFocus()) edDataAdContr->SetFocus();
        return false;
    }
    // Must come before the base's own checks, which would otherwise see the competence of an
    // earlier run or none.
    edReferencia->SetData_AnoMesBD(GetReferenciaBloqueio());
    if (!TfrPadraoCalculo_Geral::PodeIniciarProcesso()) return false;
    // A single company is refused up front at either date, before the run begins. With several
    // companies this step is passed over, and PeriodoBloqueio supplies the date for the check of
    // each employee's company.
    if (SelecaoUnica(edCODEMP)) {
        const int empresa = static_cast<int>(Selecao(edCODEMP).front());
        DbContext& db = Servico<DbContext>();
        for (const TDateTime_VEK& data : {DataAd(), DataAdContr()})
            if (pm::TemBloqueioDeLancamentos(db, empresa, data, GetFormularioBloqueio(), Host().Usuario().codigo)) {
                DlgInfOk(this, NomeUsuario() + ", você não tem permissão para fazer lançamentos nesta conta para esta data. "
                                               "Verifique o bloqueio de contas contábeis.");
                return false;
            }
    }
    return true;
}

// Adds the Cancel answer of the same-month question to the base's own reasons to stop.
bool TfrCalculoGeralAdiantamentoSalarial::fCancelaProcesso() const {
    return TfrPadraoCalculo_Geral::fCancelaProcesso() || FStProc == TRespostaMesmoMes::Cancelar;
}

void TfrCalculoGeralAdiantamentoSalarial::InicioProcesso() {
    TfrPadraoCalculo_Geral::InicioProcesso();
    // PeriodoBloqueio, the same-month question and the day tests of PodeCalcular use these copies,
    // so they hold to the dates the run started with.
    dataAd_ = DataAd();
    dataAdContr_ = DataAdContr();
    // An "all" answer given in an earlier run must not silence the question in this one.
    FStProc = TRespostaMesmoMes::Continuar;
    minimoDias_.clear();
    naoCalculados_.clear();
}

// The period runs from the advance date to the end of its month.
TParCalculo TfrCalculoGeralAdiantamentoSalarial::Parametros(bool exclusao) const {
    TParCalculo par = TfrPadraoCalculo_Geral::Parametros(exclusao);
    par.wInicio = DataAd();
    // Picking one employee by hand counts as asking for his recalculation, except in an automatic
    // run; otherwise the check box decides. For a deletion the base's value is left alone.
    if (!exclusao) par.wRecalcula = (SelecaoUnica(edCODCOL) && !Automatico()) || ckRecalculaFolhas->Checked();
    return par;
}

// Gives the engine the dates and the typed form and value. DefineValor sets form and value again
// for each employee, so these are a starting point, while the dates hold for the run.
void TfrCalculoGeralAdiantamentoSalarial::PreparaMotor(TCalculo& motor) {
    auto& adiantamento = static_cast<TCalculo_AdiantamentoSalario&>(motor);
    adiantamento.SetDataAd(DataAd());
    adiantamento.SetDataAdContr(DataAdContr());
    adiantamento.SetFormaAd(cbForma->ItemIndex());
    adiantamento.SetValorAd(edValPerAd->GetValor());
    adiantamento.FBuscaContab = Descritor().contabiliza;
}

// An employee with an advance already stored is left out unless the box asks for recalculation.
// His code goes to the company's list, so the log can name him even though no message is raised.
bool TfrCalculoGeralAdiantamentoSalarial::PulaAntesDasVerificacoes(const TColaboradorDoCalculo& atual) {
    if (ckRecalculaFolhas->Checked() || !Motor().DadosEmpresa(atual.empresa).armazenados.count(atual.colaborador)) return false;
    naoCalculados_[atual.empresa].temCalculo.push_back(atual.colaborador);
    return true;
}

// A contributor's advance is paid on his own date: his company is checked at it.
TfrPadraoCalculo_Geral::TPeriodoBloqueio TfrCalculoGeralAdiantamentoSalarial::PeriodoBloqueio(
    const TColaboradorDoCalculo& atual) const {
    // Competence, day and texts all derive from the chosen date. With employees paid on 20/05 and
    // contributors on 05/06, a contributor's company is checked in June and an employee's in May.
    const TDateTime_VEK data = atual.contrato.GetContribuinteClasse() ? dataAdContr_ : dataAd_;
    return {data.GetAnoMes(), data, "." + data.GetParseToStr(FmtDate), data.GetParseToStr(FmtDate),
            TReferencia_VEK::OfDate(data).GetParseToStr(FmtMonthYear)};
}

// Returns whether to calculate an employee who has another advance in the month. FStProc carries
// the last answer: Continuar and Ignorar hold for one employee and the question returns, while the
// two "all" answers and Cancelar stay and skip it from then on.
bool TfrCalculoGeralAdiantamentoSalarial::CalculaMesmoMes(int colaborador, const std::string& nome) {
    using R = TRespostaMesmoMes;
    if (FStProc == R::Continuar || FStProc == R::Ignorar) {
        const std::string mes = TReferencia_VEK::OfDate(dataAd_).GetParseToStr(FmtMonthYear);
        if (Automatico()) {
            Ocorrencia(TTipoInconsistencia::Informativo, "", "O colaborador já possui adiantamento salarial na mesma competência " + mes);
            const R resposta = FRespostaAutomaticaMesmoMes;
            // The configured answer stands in for the dialog. Anything but Continuar is stored, so
            // the choices meant for everyone, or a cancel, hold for the employees that follow.
            if (resposta != R::Continuar) FStProc = resposta;
            return resposta == R::Continuar || resposta == R::ContinuarTodos;
        }
        const int resposta = MessageDlgVEK(
            this,
            "O colaborador " + std::to_string(colaborador) + " - " + nome + " possui adiantamento salarial na mesma competência: " +
                mes + ". \rO que deseja fazer?",
            TMsgDlgType::mtConfirmation,
            {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbYesToAll, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbNoToAll, TMsgDlgBtn::mbCancel},
            {"Continuar", "Continuar todos", "Ignorar", "Ignorar todos", "Cancelar"});
        // Whatever is not one of the four named buttons falls to Cancelar, which stops the run.
        FStProc = resposta == mrYes        ? R::Continuar
                  : resposta == mrYesToAll ? R::ContinuarTodos
                  : resposta == mrNo       ? R::Ignorar
                  : resposta == mrNoToAll  ? R::IgnorarTodos
                                           : R::Cancelar;
    }
    return FStProc == R::Continuar || FStProc == R::ContinuarTodos;
}

bool TfrCalculoGeralAdiantamentoSalarial::DefineValor(const TColaboradorDoCalculo& atual) {
    auto& motor = Motor<TCalculo_AdiantamentoSalario>();
    // A typed value wins over the individual settings: with 40 typed and the form at "Percentual",
    // the engine gets 40 for this employee and is told not to use his own configuration.
    if (!(edValPerAd->GetValor().IsZero())) {
        motor.SetConfiguracaoPropria(false);
        motor.SetFormaAd(cbForma->ItemIndex());
        motor.SetValorAd(edValPerAd->GetValor());
        return true;
    }
    motor.SetConfiguracaoPropria(true);
    const TConfiguracaoAdiantamento propria = motor.ConfiguracaoDoColaborador(
        atual.empresa, atual.colaborador, TReferencia_VEK::OfDate(dataAd_), dataAd_, dataAdContr_);
    // An employee with neither a percentage nor a fixed value is noted and listed for the log. A
    // contributor in the same position is let through, as the test asks for GetContribuinte to be
    // 0.
    if (propria.percentual.IsZero() && propria.Valor().IsZero() && atual.contrato.GetContribuinte() == 0) {
        const std::string texto = "Percentual de adiantamento no cadastro do colaborador ou lançamento de valor fixo, não "
                                  "informado. " + atual.quem;
        Ocorrencia(TTipoInconsistencia::Informativo, texto, texto);
        naoCalculados_[atual.empresa].semPercentual.push_back(atual.colaborador);
        return false;
    }
    motor.SetFormaAd(cbForma->ItemIndex());
    // The value goes in as zero beside the own-configuration flag set above, which also wipes what
    // was set for an employee before.
    motor.SetValorAd(Currency());
    return true;
}

// The last word on an employee, from the same-month question through days worked and contract
// dates to the value. DefineValor changes the engine, so it comes after the tests that could make
// it needless.
bool TfrCalculoGeralAdiantamentoSalarial::PodeCalcular(const TColaboradorDoCalculo& atual) {
    const TRHCOLAB_CONTR& contrato = atual.contrato;
    if (Motor<TCalculo_AdiantamentoSalario>().TemOutroNoMes(atual.empresa, atual.colaborador) &&
        !CalculaMesmoMes(atual.colaborador, contrato.GetNomCol())) {
        // Saying no to one employee just passes him over; a cancel has to interrupt the run as
        // well.
        if (FStProc == TRespostaMesmoMes::Cancelar) Interrompe(atual);
        return false;
    }
    const TDateTime_VEK data = dataAd_;
    // The minimum of days worked typed is told; without one the company's own keeps the advance
    // back silently.
    const int dias =
        Motor<TCalculo_AdiantamentoSalario>().DiasTrabalhadosDoColaborador(contrato, TReferencia_VEK::OfDate(data));
    // The typed minimum replaces the company's rather than adding to it: with 10 typed, a company
    // minimum of 15 and 12 days worked, the employee passes. Blank or 0 falls to the company's
    // own.
    if (const int minimo = static_cast<int>(edDiasTrab->GetValor().IntegerPart()); minimo > 0) {
        if (dias < minimo) {
            Inconsistencias->Add_Atencao("Colaborador " + contrato.GetNomCol() +
                                         " possui menos dias trabalhados que o configurado na filtro para receber adiantamento.");
            return false;
        }
    } else if (dias < MinimoDiasEmpresa(atual.empresa)) {
        return false;
    }
    // The two ends differ on the day itself: someone admitted on the advance date receives it,
    // someone whose termination falls on that date does not.
    if (!contrato.GetDataAdmissao().IsEmpty() && data < contrato.GetDataAdmissao()) return false;
    if (contrato.GetTemRescisao() && data >= contrato.GetDataRescisao()) return false;
    if (!DefineValor(atual)) return false;
    // The form chosen on the screen decides, so an intermittent worker is refused under either
    // percentage form even when a fixed value is on record for him.
    if (contrato.GetContratoIntermitente() && cbForma->ItemIndex() != kFormaValor) {
        Inconsistencias->Add_Erro("Empresa: " + E5(atual.empresa) + ". Colaborador: " + C6(atual.colaborador, contrato.GetNomCol()) +
                                  " - Cálculo não realizado. Para colaborador intermitente o adiantamento deverá ser em forma de "
                                  "valor.");
        return false;
    }
    return true;
}

// Files the refused employee under the list that the log titles as posting errors.
void TfrCalculoGeralAdiantamentoSalarial::Recusado(const TColaboradorDoCalculo& atual) {
    naoCalculados_[atual.empresa].erroContabil.push_back(atual.colaborador);
}

// The contributors' date is added just to the closing entry; the opening one carries the
// employees' date alone.
std::vector<std::string> TfrCalculoGeralAdiantamentoSalarial::LinhasParametros(bool fim) const {
    std::vector<std::string> linhas{lbDataAd->Caption() + " " + edDataAd->Text()};
    if (fim) linhas.push_back(lbDataAdContr->Caption() + " " + edDataAdContr->Text());
    linhas.push_back(lbForma->Caption() + " " + cbForma->Items()[cbForma->ItemIndex()]);
    linhas.push_back(lbValPerAd->Caption() + " " + std::string(Trim(edValPerAd->Text())));
    const std::pair<TLabel*, TEdit_Codigo_Search_VEK*> filtros[] = {
        {lbCODTPCC, edCODTPCC}, {lbCODSINTRAB, edCODSINTRAB}, {lbCODCLA, edCODCLA}, {lbCODTFUC, edCODTFUC}};
    for (const auto& [label, edit] : filtros) linhas.push_back(label->Caption() + " " + GetDescricaoEdit(edit));
    return linhas;
}

// After the company's own entry, one per list of those left out, with the reason.
void TfrCalculoGeralAdiantamentoSalarial::LogEmpresaExtras(int empresa, bool fim) {
    // A company with nobody left out has no entry in the map and gets no extra log lines.
    const auto listas = naoCalculados_.find(empresa);
    if (listas == naoCalculados_.end()) return;
    const std::string titulo = std::string("Cálculo geral adiantamento salarial - Não calculados") + (Automatico() ? " (Tolve)" : "");
    // Holds pointers into the map's entry, so that entry must outlive the loop below.
    const std::pair<const std::vector<int>*, const char*> linhas[] = {
        {&listas->second.temCalculo, "Colaborador(es) ignorados que já possuem cálculo: "},
        {&listas->second.erroContabil, "Colaborador(es) com erro na contabilização: "},
        {&listas->second.semPercentual, "Colaborador(es) sem percentual ou valor lançado: "},
    };
    for (const auto& [lista, linha] : linhas) {
        if (lista->empty()) continue;
        std::vector<std::string> texto{titulo, linha + Lista(*lista)};
        for (const std::string& parametro : ParametrosLog(fim)) texto.push_back(parametro);
        EscreveLog(empresa, texto);
    }
    // Erased after the loop, because the table above points into this entry. With it gone, another
    // call for the same company does not write the lists again.
    naoCalculados_.erase(listas);
}

// Deletion checks the advance date and fills the hidden competence by itself, before the base
// takes over. The contributors' date is not required here.
void TfrCalculoGeralAdiantamentoSalarial::Processo_Excluir() {
    if (DataAd().IsEmpty()) {
        DlgInfOk(this, "A data de adiantamento não pode ser vazia!");
        return;
    }
    edReferencia->SetData_AnoMesBD(GetReferenciaBloqueio());
    TfrPadraoCalculo_Geral::Processo_Excluir();
}

// The calculation locks of both advance dates, then their posting locks.
std::string TfrCalculoGeralAdiantamentoSalarial::BloqueioExclusao(int empresa) {
    DbContext& db = Servico<DbContext>();
    const int usuario = Host().Usuario().codigo;
    for (const TDateTime_VEK& data : {DataAd(), DataAdContr()})
        if (pm::TemBloqueioDeLancamentos(db, empresa, data, GetFormularioBloqueio(), usuario, TTipoBloqueio::Calculo))
            return NomeUsuario() + ", você não tem permissão para fazer cálculo de adiantamento de salário para esta data. "
                                   "Verifique o bloqueio de adiantamento salarial.";
    for (const TDateTime_VEK& data : {DataAd(), DataAdContr()})
        if (pm::TemBloqueioDeLancamentos(db, empresa, data, GetFormularioBloqueio(), usuario))
            return NomeUsuario() + ", você não tem permissão para fazer lançamentos nesta conta para esta data. Verifique o "
                                   "bloqueio de contas contábeis.";
    // An empty text means no lock was found at either date, and the deletion may go on.
    return {};
}

std::vector<std::string> TfrCalculoGeralAdiantamentoSalarial::LinhasLogExclusao() const {
    std::vector<std::string> linhas = TfrPadraoCalculo_Geral::LinhasLogExclusao();
    linhas.push_back(ckRecalculaFolhas->Caption() + (ckRecalculaFolhas->Checked() ? " Sim" : " Não"));
    return linhas;
}

// Stored advances are touched just when the box asks for recalculation, so the search is spared
// otherwise.
bool TfrCalculoGeralAdiantamentoSalarial::TemVerbasCongeladas() {
    return ckRecalculaFolhas->Checked() && ProcuraVerbasCongeladas();
}

// The advances stored at the run's dates (the employees' and the contributors').
TfrPadraoCalculo_Geral::TVerbasRecalculadas TfrCalculoGeralAdiantamentoSalarial::VerbasRecalculadas() const {
    // Starts with one placeholder and one value. When the contributors' date is filled, condition
    // and values grow together, so the count of placeholders still matches.
    TVerbasRecalculadas r{"", "v.BDDATAAD = ?", {DataAd()}};
    if (!DataAdContr().IsEmpty()) {
        r.condicao = "v.BDDATAAD in (?, ?)";
        r.valores.emplace_back(DataAdContr());
    }
    return r;
}

}  // namespace pm
