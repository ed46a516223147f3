/*
 * Calculates the payments of self-employed contributors for the services dated within a typed
 * period, one service at a time. PodeIniciarProcesso checks the period and the locks,
 * InicioProcesso empties the run's caches and enters the recurring services, and ChamaProcesso
 * walks the engine's services, handing each to Processo. Processo decides whether a service may be
 * calculated, and CalculaServico runs the engine and either joins the result to the open batch or
 * discards it. FimProcesso closes the run, dropping the batch when an accounting difference
 * stopped it. The deletion takes its period and filters from the same edits.
 */
#include "calc/general/TfrCalculoGeralAutonomo.h"

#include "calc/general/TConsultaCalculoGeral.h"
#include "calc/general/TextosCalculoGeral.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/core/Texts.h"
#include "platform/dao/TemBloqueioDeLancamentos.h"
#include "platform/db/DbContext.h"
#include "platform/db/ReadScope.h"
#include "platform/paycontrols/autonomo/TCalculoAutonomoMGR.h"
#include "platform/paycontrols/autonomo/TCalculo_Autonomo.h"
#include "platform/paycontrols/autonomo/TLancamentoServicoPeriodoMGR.h"
#include "platform/paycontrols/autonomo/TTerc_MVincMGR.h"
#include "platform/paycontrols/model/TContabilizacaoMGR.h"
#include "platform/paycontrols/statutory/SelfEmployedService.h"
#include "platform/screens/paycontrols/TDadosInconsOrgMV.h"
#include "platform/staff/events/TKPXF_MVAUTMGR.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TGroupBox.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TLogEvent.h"
#include "platform/vekcontrols/TUsuarioMGR.h"
#include "platform/vekcontrols/TfrStatusProcesso.h"
#include "platform/vekcontrols2/TevtReabreEvPerZorel.h"

namespace pm {

// Reuses the general form: the employee search is turned to the contributors' table, the filters
// that mean nothing for services are hidden rather than removed, and the two period dates are
// added. Hidden controls still exist, so code of the base that reads them keeps working.
TfrCalculoGeralAutonomo::TfrCalculoGeralAutonomo(TComponent* owner) : TfrPadraoCalculo_Geral(owner, DescritorCalculoAutonomo()) {
    SetName("frCalculoGeralAutonomo");
    lbCODCOLCON->SetCaption("Autônomo:");
    edCODCOL->SetPesquisa("TTERCEIROS", "BDCODTER", "BDNOMTER");
    edCODCOL->SetCampoFiltro("BDCODTER");
    edCODCOL->SetMaxLength(9);
    edCODCOL->SetConsulta("");
    spConsultaCol->SetVisible(false);
    // The period of the services is the run's: no competence, union, function nor leave filters.
    for (TControl* c : std::initializer_list<TControl*>{lbReferencia, edReferencia, lbCODSINTRAB, edCODSINTRAB, lbCODTFUC,
                                                         edCODTFUC, ckCalcularDemitidos, ckCalcularTransferidos,
                                                         ckCalcularFerias, ckCalcularSituacoes})
        c->SetVisible(false);
    lbIniServ = Add<TLabel>("lbIniServ");
    lbIniServ->SetCaption("Serviços de:");
    edInicioServicos = Add<TEdit_Date_Padrao_VEK>("edInicioServicos");
    lbAte = Add<TLabel>("lbAte");
    lbAte->SetCaption("até");
    edFimServicos = Add<TEdit_Date_Padrao_VEK>("edFimServicos");
    // Empty dates are accepted while editing, because FormShow fills them afterwards and
    // PodeIniciarProcesso refuses a run that lacks one.
    for (auto* data : {edInicioServicos, edFimServicos}) data->SetAceitaVazio(true);
    ckRecalculaFolhas = AddFiltroCalculo("ckRecalculaFolhas", "Recalcula folhas já gravadas no período", false);
    const char* kHintSelecao = "|F11 - Selecionar, Ctrl + F11 - Tira seleção";
    edCODCLA->SetHint(kHintSelecao);
    edCODTPCC->SetHint(kHintSelecao);
    spExcluir->SetHint("Exclui os cálculos dos autônomos");
    spAviso->SetHint("Consulta contabilização");
    // This takes the place of the handler already on OnExit, so the base's edCODEMPExit has to be
    // called by hand and first: the tests below read the state of the edit after it. The inactive
    // companies are not listed when the user leaves upwards or the selection is inconsistent.
    edCODEMP->OnExit = [this](TObject* sender) {
        edCODEMPExit(sender);
        if (edCODEMP->GetExitAcima() || edCODEMP->Inconsistente()) return;
        ListaEmpresasInativas("autônomo", GetReferenciaBloqueio(), true);
    };
}

TfrCalculoGeralAutonomo::~TfrCalculoGeralAutonomo() = default;

// Proposes the first and last day of the competence, but only in a date still empty, so a period
// already filled in survives the form being shown again.
void TfrCalculoGeralAutonomo::FormShow() {
    TfrPadraoCalculo_Geral::FormShow();
    const TReferencia_VEK competencia(GetReferenciaBloqueio());
    if (edInicioServicos->IsEmpty()) edInicioServicos->SetData(competencia.GetPriDiaToDate());
    if (edFimServicos->IsEmpty()) edFimServicos->SetData(competencia.GetUltDiaToDate());
}

TListaObj TfrCalculoGeralAutonomo::ListaConsulta() { return TListaObj{edCODEMP, edCODCOL, edInicioServicos}; }

// The workstation's competence, else the session's.
int TfrCalculoGeralAutonomo::GetReferenciaBloqueio() const {
    return Host().GetRefMicro() != 0 ? Host().GetRefMicro() : Host().WP_REFERENCIA();
}

// Starts from the base's parameters and overwrites what differs for services. It reads the screen
// at each call, so a date changed between two calls changes the result; during a run Processo and
// InicioProcesso use Par() instead.
TParCalculo TfrCalculoGeralAutonomo::Parametros(bool exclusao) const {
    TParCalculo par = TfrPadraoCalculo_Geral::Parametros(exclusao);
    // An empty edit becomes an empty date instead of being read, and MesBloqueado tests for
    // exactly that.
    par.wInicio = edInicioServicos->IsEmpty() ? TDateTime_VEK() : edInicioServicos->GetData();
    par.wFim = edFimServicos->IsEmpty() ? TDateTime_VEK() : edFimServicos->GetData();
    // The check boxes for leavers, transfers, holidays and leave are hidden by the constructor, so
    // these filters are fixed here and do not depend on what the boxes hold.
    par.wFiltraRescisoes = 3;
    par.wFiltraTransferencias = 3;
    par.wFiltraFerias = 1;
    par.wFiltraSituacoes = 1;
    par.wFiltra13Salario = 0;
    // A deletion never carries the recalculation flag, whatever the check box says.
    par.wRecalcula = !exclusao && ckRecalculaFolhas->Checked();
    return par;
}

void TfrCalculoGeralAutonomo::SelecionaMotor(TCalculo& motor, const TSelecaoCalculo& selecao, TTabelasCalculo& tabelas,
                                             TParCalculo& par) {
    // the services have no union nor function; their class and centre are the filters' as they stand
    TSelecaoCalculo servicos = selecao;
    // The changes are made on a copy, since the caller's selection is const; without these resets
    // a union or function filter would be applied to services, which have neither.
    servicos.sindicatos.reset();
    servicos.funcoes.reset();
    servicos.classes = TSelecaoCalculo::TodosSeVazio(Selecao(edCODCLA));
    servicos.centrosCusto = TSelecaoCalculo::TodosSeVazio(Selecao(edCODTPCC));
    motor.Select_Calc(servicos, tabelas, par);
}

// Gives the first month of the period locked for this user in the company, or 0 when none is.
// Whole months count: a period from 20/01 to 05/03 tests January, February and March. An empty
// date also gives 0, which is why PodeIniciarProcesso checks the dates before asking.
int TfrCalculoGeralAutonomo::MesBloqueado(int empresa) const {
    const TParCalculo par = Parametros(true);
    if (par.wInicio.IsEmpty() || par.wFim.IsEmpty()) return 0;
    DbContext& db = Servico<DbContext>();
    for (TReferencia_VEK mes(par.wInicio.GetAnoMes()); mes.GetAnoMesDB() <= par.wFim.GetAnoMes(); mes.IncMes())
        if (pm::TemBloqueioDeLancamentos(db, empresa, mes.GetAnoMesDB(), GetFormularioBloqueio(), Host().Usuario().codigo,
                                         TTipoBloqueio::Calculo))
            return mes.GetAnoMesDB();
    return 0;
}

// Refuses the run at the first failed check and puts the focus on the date concerned where it can.
// The call names TfrProcesso_Padrao_VEK and not the direct base, so an override in
// TfrPadraoCalculo_Geral would be passed over; a check added there has to be called from here as
// well.
bool TfrCalculoGeralAutonomo::PodeIniciarProcesso() {
    Inconsistencias->Clear();
    if (!TfrProcesso_Padrao_VEK::PodeIniciarProcesso()) return false;
    for (auto [data, texto] : {std::pair(edInicioServicos, "Data inicial não informada!"),
                               std::pair(edFimServicos, "Data final não informada!")}) {
        if (!data->IsEmpty()) continue;
        DlgWarOk(this, texto);
        if (data->CanFocus()) data->SetFocus();
        return false;
    }
    // Equal dates pass, so a period of a single day is valid.
    if (edFimServicos->GetData() < edInicioServicos->GetData()) {
        DlgWarOk(this, "A data final é anterior à data inicial!");
        if (edFimServicos->CanFocus()) edFimServicos->SetFocus();
        return false;
    }
    // The lock can refuse the whole run only when one company is chosen, and SelecaoUnica must be
    // tested first because front() needs a selection that is not empty. With several companies the
    // decision falls to EmpresaLiberada, service by service, in Processo.
    if (SelecaoUnica(edCODEMP) && MesBloqueado(static_cast<int>(Selecao(edCODEMP).front())) != 0) {
        DlgInfOk(this, NomeUsuario() + ", você não tem permissão para fazer cálculos de autônomo para este período. Verifique "
                                       "o bloqueio de cálculos de autônomo.");
        return false;
    }
    return !RecusaBloqueioEmpresaDigitada();
}

// The recurring services of every month of the period are entered before the services are read.
void TfrCalculoGeralAutonomo::InicioProcesso() {
    TfrPadraoCalculo_Geral::InicioProcesso();
    if (FStatus != nullptr) FStatus->SetCaption("Calculando, aguarde...");
    // The flag, the names, the automation answers and the list of companies belong to one run.
    // Left over from an earlier run on the same form, they would discard a good batch or report
    // old data.
    paradoNaDiferenca_ = false;
    nomes_.clear();
    automacoes_.clear();
    cpfsAutomatizados_.reset();
    empresasDoPeriodo_.clear();
    // A recurring service that is refused becomes a warning and does not stop the run. Only the
    // month is passed on, so the days of the period play no part in what is entered.
    TLancamentoServicoPeriodoMGR periodicos(Servico<DbContext>(), GetReferenciaBloqueio());
    const TParCalculo& par = Par();
    for (TReferencia_VEK mes(par.wInicio.GetAnoMes()); mes.GetAnoMesDB() <= par.wFim.GetAnoMes(); mes.IncMes())
        for (const std::string& recusa : periodicos.LancaServicos(par.wEmpresas, par.wColaboradores, mes.GetAnoMesDB()).recusados)
            Inconsistencias->Add_Atencao(recusa);
    FEmpresaBloqueio.clear();
}

// Drives the run over the engine's current service: Processo reads it from the engine, and
// ProximoServico moves on whatever Processo decided. An early return there ends that service
// alone.
void TfrCalculoGeralAutonomo::ChamaProcesso() {
    auto& motor = Motor<TCalculo_Autonomo>();
    if (FStatus != nullptr) {
        FStatus->SetMaximo(0, motor.QuantidadeServicos());
        FStatus->SetPosicao(0, 0);
    }
    for (; motor.TemServico(); motor.ProximoServico()) {
        if (FStatus != nullptr) FStatus->Update();
        // Cancelling is looked at between services, so a service once begun is finished and the
        // remaining ones are left uncalculated.
        if (fCancelaProcesso()) break;
        {
            // A service's dozen reads share one transaction.
            ReadScope leitura(Servico<DbContext>().Connection());
            // The inner braces end the read scope before the progress moves, so no transaction
            // spans two services.
            Processo();
        }
        if (FStatus != nullptr) FStatus->Incrementa(0);
    }
}

// The run does not change the organiser's automation: read once per contributor and competence.
const std::optional<std::string>& TfrCalculoGeralAutonomo::AutomacaoAlterada(int terceiro, int competencia) {
    // The entry is created empty before anything is read, so the answer "not altered" is
    // remembered too, and every return below hands out a reference to the stored entry. The value
    // is set only when a modified automation is found.
    auto [a, novo] = automacoes_.try_emplace({terceiro, competencia});
    if (!novo) return a->second;
    // The set of automated CPFs is loaded at the first need and serves the rest of the run.
    if (!cpfsAutomatizados_) {
        cpfsAutomatizados_ = TConsultaCalculoGeral::CpfsAutomatizados(Servico<DbContext>());
    }
    const auto& registro = Motor<TCalculo_Autonomo>().Terceiro(terceiro);
    // A contributor whose masked CPF is not in the set is settled without a query of his own. The
    // set holds masked CPFs, so the registered one must be masked before the lookup. When the
    // engine has no record of him, the query below decides.
    if (registro && !cpfsAutomatizados_->count(TKPXF_MVAUTMGR::CpfMascarado(registro->cpf))) return a->second;
    TKPXF_MVAUTMGR automacao(Servico<DbContext>(), this, false);
    automacao.Select_Terc(terceiro, competencia, competencia);
    if (!automacao.IsEmpty() && automacao.GetMODIFICADO_Bool()) a->second = automacao.GetCPF();
    return a->second;
}

const std::string& TfrCalculoGeralAutonomo::NomeTerceiro(int terceiro) {
    auto [nome, novo] = nomes_.try_emplace(terceiro);
    // A contributor the engine does not find gets an empty name, which is remembered like any
    // other.
    if (novo)
        if (const auto& t = Motor<TCalculo_Autonomo>().Terceiro(terceiro)) nome->second = t->nome;
    return nome->second;
}

std::string TfrCalculoGeralAutonomo::DescEmpAut(int empresa, int terceiro, int servico, const TDateTime_VEK& data) {
    // The text starts with a space because callers append it straight after the full stop of their
    // message.
    return " Empresa: " + Preenche(empresa, 5) + ". Autônomo: " + Preenche(terceiro, 6) + " - " + NomeTerceiro(terceiro) + "." +
           " Serviço " + Preenche(servico, 6) + " de " + data.GetParseToStr(FmtDate) + ".";
}

// Takes one service through the checks in order: active company, complete registration, company
// released at the service date, batch rule, and calculation already stored. Whatever fails returns
// before CalculaServico, so nothing is calculated for it.
void TfrCalculoGeralAutonomo::Processo() {
    auto& motor = Motor<TCalculo_Autonomo>();
    const int empresa = motor.getCodEmp();
    const int terceiro = motor.getCodTer();
    const int servico = motor.getCodServ();
    const TDateTime_VEK data = motor.getDataServ();
    EntraNaEmpresa(empresa);
    // Entered before the checks, so a company whose services are all skipped still counts for
    // AvisaProdutorRural.
    empresasDoPeriodo_.insert(empresa);
    // Built outside the try because the catch needs it to say which service failed.
    const std::string descricao = DescEmpAut(empresa, terceiro, servico, data);
    try {
        // A company chosen alone is calculated even when inactive.
        if (motor.DadosEmpresa(empresa).inativa && Par().wEmpresas.size() != 1) return;
        if (!motor.TemClasse(terceiro)) {
            Inconsistencias->Add_Erro("Autônomo: " + Preenche(terceiro, 6) + " - " + NomeTerceiro(terceiro) +
                                      "  com cadastro incompleto! Complete o cadastro para poder realizar o cálculo.");
            return;
        }
        // The checks of the company hold per service date.
        const std::string dia = data.GetParseToStr(FmtDate);
        if (!EmpresaLiberada(empresa, {data.GetAnoMes(), data, "." + dia, dia, data.GetParseToStr(FmtMonthYear)})) return;
        // Only a notice: it needs both a transport category and a service month in the reduced
        // period, and the calculation goes on.
        if (IsTransportCategory(motor.FgtsGps(terceiro, data.GetAnoMes()).categoria) &&
            SestSenatHalved(data.GetAnoMes()))
            Inconsistencias->Add_Atencao("Empresa: " + std::to_string(empresa) + ". Autônomo: " + std::to_string(terceiro) +
                                         " - " + NomeTerceiro(terceiro) + ". Serviço: " + std::to_string(servico) +
                                         ". Conforme MP 932/2020 publicada em 31/03/2020 o desconto de Sest e Senat terá "
                                         "redução de 50%, passando para 1,25% entre o período de 01/04/2020 até 30/06/2020.");
        if (FStatus != nullptr)
            FStatus->SetTexto(0, "Empresa: " + std::to_string(empresa) + ". Autônomo: " + std::to_string(terceiro) + ".");
        if (!AplicaRegraLote(empresa)) return;
        // Without recalculation, a service already stored is passed over without a message. The
        // test comes after AplicaRegraLote, so such a service has still gone through the batch
        // rule.
        if (!Par().wRecalcula && motor.Armazenado(empresa, terceiro, servico)) return;
        CalculaServico(empresa, terceiro, data, descricao);
    } catch (const std::exception& erro) {
        // One service's fault is its own: the others go on being calculated.
        motor.DescartaUltimo();
        // The engine's own messages are dropped as well, or those of the failed service would
        // still be there when the next one's are copied.
        InconsistenciasMotor().Clear();
        Inconsistencias->Add_Erro("Erro no cálculo (" + std::string(Trim(erro.what())) + ")." + descricao);
        NaoGravadoNoLote(empresa, terceiro);
    }
}

void TfrCalculoGeralAutonomo::CalculaServico(int empresa, int terceiro, const TDateTime_VEK& data,
                                             const std::string& descricao) {
    auto& motor = Motor<TCalculo_Autonomo>();
    TContabilizacaoMGR& contabil = motor.GetContabilizacao();
    // Copies taken before Execute, not references: AceitaContabilizacao needs the totals and the
    // error count as they stood before this service. With 2 errors before and 3 after, for
    // example, one belongs to this service.
    const Currency debitoAntes = contabil.FValor_Debito;
    const Currency creditoAntes = contabil.FValor_Credito;
    const int errosAntes = Inconsistencias->Count(TTipoInconsistencia::Erro);
    motor.Execute();
    const TResultadoAutonomo* r = motor.GetResultado();
    // Copied before the result is tested, so that a service without a result still shows the
    // engine's reasons.
    CopiaInconsistenciasMotor(empresa, terceiro);
    if (r == nullptr) {
        NaoGravadoNoLote(empresa, terceiro);
        return;
    }
    // A refused posting takes the service's result out of the engine and marks it as not saved. If
    // the refusal also cancels the run, the flag carries that to FimProcesso, which discards the
    // open batch.
    if (!AceitaContabilizacao(descricao, errosAntes, debitoAntes, creditoAntes)) {
        motor.DescartaUltimo();
        NaoGravadoNoLote(empresa, terceiro);
        if (FCanceloProcessoConta) paradoNaDiferenca_ = true;
        return;
    }
    const bool temVerbas = !r->verbas.Itens().empty();
    // These messages do not stop the saving, and more than one can apply. A net of -50 without
    // items gives both the negative and the missing-items message; a net of zero gives "zerada"
    // with items and only the missing-items message without them.
    if (r->liquido.Sign() < 0) Inconsistencias->Add_Informativo("Valor do serviço ficou negativo." + descricao);
    if (r->liquido.IsZero() && temVerbas) Inconsistencias->Add_Informativo("Valor do serviço ficou zerada." + descricao);
    if (r->liquido.Sign() <= 0 && !temVerbas) Inconsistencias->Add_Atencao("Autônomo sem verbas associadas." + descricao);
    if (r->servico.valor.Sign() <= 0) Inconsistencias->Add_Atencao("Serviço sem valor informado." + descricao);
    const int competencia = data.GetAnoMes();
    if (const std::optional<std::string>& cpf = AutomacaoAlterada(terceiro, competencia))
        Inconsistencias->Add(TDadosInconsOrgMV::Item(TTipoInconsistencia::Atencao,
                                                     TDadosInconsOrgMV::TextoAlterados(*cpf) + " Empresa: " + Preenche(empresa, 5) +
                                                         ". Colaborador: " + Preenche(terceiro, 6) + " - " +
                                                         NomeTerceiro(terceiro) + ".",
                                                     *cpf, competencia));
    for (const auto& v : motor.VinculosSemCalculoMes(terceiro, competencia)) {
        // A link with a contributor number is described as a contributor; with 0 there, it is an
        // employee and his company is named too.
        const std::string quem = v.terceiro != 0 ? " o autônomo " + std::to_string(v.terceiro)
                                                 : " o colaborador " + std::to_string(v.colaborador) + " da empresa " +
                                                       std::to_string(v.empresa);
        Inconsistencias->Add(TDadosInconsOrgMV::Item(TTipoInconsistencia::Atencao,
                                                     "Múltiplo vínculo não encontrou valores para" + quem + " na competência " +
                                                         MesAno(competencia) + "." + descricao,
                                                     r->terceiro.cpf, competencia));
    }
    // Reached only with an accepted result; both early returns above call NaoGravadoNoLote
    // instead.
    JuntaAoLote(empresa, terceiro);
}

// A run stopped at an accounting difference keeps nothing of its open batch.
void TfrCalculoGeralAutonomo::FimProcesso() {
    // The batch has to be discarded, and the producers' warnings added, before the base's
    // FimProcesso closes the run.
    if (paradoNaDiferenca_) DescartaLote();
    AvisaProdutorRural();
    TfrPadraoCalculo_Geral::FimProcesso();
}

// A rural producer (CAEPF) whose company posts its calculations through a plan must enter the
// producer in the plan's postings himself: told for each company of the run's services.
void TfrCalculoGeralAutonomo::AvisaProdutorRural() {
    // The producer's plan is looked up at the form's competence, not at the dates of the services.
    for (int empresa : empresasDoPeriodo_)
        if (TConsultaCalculoGeral::ProdutorRuralComBaixa(Servico<DbContext>(), empresa, GetReferenciaBloqueio()))
            Inconsistencias->Add_Atencao("Empresa: " + std::to_string(empresa) +
                                         ", produtor rural com plano de baixa de cálculos configurado. É necessário fazer o "
                                         "lançamento do produtor rural na baixa de cálculos.");
}

// Returns true only once the reopening event has been generated. A run with nobody present returns
// false at once, since the user must both confirm and pass the security prompt.
bool TfrCalculoGeralAutonomo::GeraEvtReabertura(const std::string&, int empresa, int competencia) {
    if (Automatico()) return false;
    const TConsultaCalculoGeral::TDeclarante declarante =
        TConsultaCalculoGeral::DeclaranteReabertura(Servico<DbContext>(), empresa, competencia);
    // The event is generated for the declaring company, which may differ from the one calculated.
    // If company 3 is declared by company 1, the event goes to 1 and the log line says "Matriz".
    const int destino = declarante.empresa;
    const std::string& nome = declarante.nome;
    if (DlgConfSimNao(this,
                      "Empresa: " + std::to_string(empresa) + " - " + nome + ".\r\rEste período encontra-se fechado no eSocial, ao "
                      "executar o cálculo geral será gerado automaticamente o evento\rS-1298 de reabertura e após deverá ser "
                      "realizado o processo de fechamento dos eventos periódicos do eSocial.\r\rDeseja continuar?",
                      TMsgDlgBtn::mbNo) != mrYes)
        return false;
    if (!TUsuarioMGR::ShowSegurancaSoVek(*this, Host().Usuario().nome, ClassName(), TPrivilegio::Execucao)) return false;
    const TDateTime_VEK data = TReferencia_VEK(competencia).GetPriDiaToDate();
    TevtReabreEvPerZorel reabertura(Servico<DbContext>(), this);
    reabertura.SetCodigoEmpresa(destino);
    reabertura.FReferencia = competencia;
    reabertura.FDataEvento = data;
    reabertura.FApuracaoAnual = false;
    reabertura.SetForcarInclusao(true);
    reabertura.SetInconsistencia(*Inconsistencias);
    // A result of zero or less counts as failure: nothing is logged and the period is not reported
    // as reopened.
    if (reabertura.Execute() <= 0) return false;
    TLogEvent log(this, std::string(), taProcesso);
    // Logged under the company the user chose, or the one being calculated when several are
    // selected, and not under the declaring one.
    log.SetDadosPrincipais("BDCODEMP", SelecaoUnica(edCODEMP) ? static_cast<int>(Selecao(edCODEMP).front()) : empresa);
    log.AddAcao({"Evento gerado pela alteração da folha na referência fechada.(Cálculo geral - Autônomo)", "Apuração: Mensal",
                 "Referência: " + MesAno(competencia),
                 destino != empresa ? "S-1298 Reabertura dos eventos periódicos(Matriz)"
                                    : "S-1298 Reabertura dos eventos periódicos"});
    log.Logger();
    return true;
}

// The deletion shows its own progress window.
void TfrCalculoGeralAutonomo::InicioProcesso_Excluir() {
    // Unattended there is no window, so FStatus may stay null, and FimProcesso_Excluir must allow
    // for that.
    if (Automatico()) return;
    if (FStatus == nullptr) FStatus = Create<TfrStatusProcesso>(this, 2);
    FStatus->SetCaption("Excluindo, aguarde...");
    FStatus->Inicia();
}

void TfrCalculoGeralAutonomo::FimProcesso_Excluir() {
    if (FStatus == nullptr) return;
    FStatus->Finaliza();
    DestroyComponent(FStatus);
    // The pointer is cleared after the window is destroyed, because InicioProcesso_Excluir creates
    // a new one only when it is null.
    FStatus = nullptr;
}

// The argument is ignored, so the same lines come out whether the start or the end is logged.
std::vector<std::string> TfrCalculoGeralAutonomo::LinhasParametros(bool) const {
    return {lbIniServ->Caption() + " " + edInicioServicos->Text() + " " + lbAte->Caption() + " " + edFimServicos->Text(),
            lbCODTPCC->Caption() + " " + GetDescricaoEdit(edCODTPCC), lbCODCLA->Caption() + " " + GetDescricaoEdit(edCODCLA)};
}

std::vector<std::string> TfrCalculoGeralAutonomo::LinhasLogExclusao() const {
    return {ckRecalculaFolhas->Caption() + (ckRecalculaFolhas->Checked() ? " Sim" : " Não")};
}

std::string TfrCalculoGeralAutonomo::BloqueioExclusao(int empresa) {
    // An empty text lets the deletion go on. The calculation lock over the whole period is tested
    // first, so its message wins when the account lock applies as well.
    if (MesBloqueado(empresa) != 0)
        return NomeUsuario() + ", você não tem permissão para fazer cálculos de autônomos para este período. Verifique o "
                               "bloqueio de cálculos de autônomos.";
    if (TemBloqueioDeLancamentos(empresa))
        return NomeUsuario() + ", você não tem permissão para fazer lançamentos nesta conta para este período. Verifique o "
                               "bloqueio de contas contábeis.";
    return {};
}

// Frozen items matter only when stored calculations are redone, so without the check box the
// search is not even made.
bool TfrCalculoGeralAutonomo::TemVerbasCongeladas() { return ckRecalculaFolhas->Checked() && ProcuraVerbasCongeladas(); }

// The stored calculations of the services of the period, by contributor.
TfrPadraoCalculo_Geral::TVerbasRecalculadas TfrCalculoGeralAutonomo::VerbasRecalculadas() const {
    const TParCalculo par = Parametros(false);
    // The two placeholders take wInicio and wFim in that order, so a condition added with another
    // "?" needs its value in the list at the same position. The range includes both ends: a
    // service on the last day counts.
    return {" join KPXF_BASE_CALC_TERC h on h.BDCODEMP = v.BDCODEMP and h.BDCODTER = v.BDCODTER and h.BDCODSERV = v.BDCODSERV",
            "h.BDDATASERV between ? and ?",
            {par.wInicio, par.wFim},
            "(v.BDIGNFORREF = 'TRUE' or v.BDIGNFORVAL = 'TRUE')",
            "v.BDCODTER"};
}

}  // namespace pm
