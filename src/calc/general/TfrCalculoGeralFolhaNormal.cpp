/*
 * Runs the month's normal payroll by filling in the steps of the general base form. An employee
 * may be passed over because his month is stored or refused because of a complementary payroll;
 * otherwise ExecutaMotor runs the engine and VerificaResultado looks at what it left. Aceito
 * queues the dismissed in FListaColExportar, and JuntoDoLote empties that queue while it writes
 * the batch's apportionment and termination events in one transaction. The recalculation and
 * keep-verbas boxes steer several of these steps, so their states must stay consistent with each
 * other.
 */
#include "calc/general/TfrCalculoGeralFolhaNormal.h"

#include "platform/dao/TemBloqueioDeLancamentos.h"
#include "platform/db/DbContext.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo/TCalculo_FolhaNormal.h"
#include "platform/paycontrols/calculo/TRateioFolhaNormal.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/ui/TCheckBox.h"
#include "platform/vekcontrols2/CategoriaESocial.h"
#include "platform/vekcontrols2/TevtDesligZorel.h"
#include "platform/vekcontrols2/TevtTSVTerminoZorel.h"
#include "platform/ui/TEdit_Competencia_VEK.h"

namespace pm {

TfrCalculoGeralFolhaNormal::TfrCalculoGeralFolhaNormal(TComponent* owner)
    : TfrPadraoCalculo_Geral(owner, DescritorCalculo(1)) {
    SetName("frCalculoGeralFolhaNormal");
    edReferencia->OnExit = Method(this, &TfrCalculoGeralFolhaNormal::edReferenciaValidar);
    ckRecalculaFolhas = AddFiltroCalculo("ckRecalculaFolhas", "Recalcula folhas já gravadas no mês", false);
    ckRecalculaFolhas->OnClick = Method(this, &TfrCalculoGeralFolhaNormal::ckRecalculaFolhasClick);
    ckIndivFgts = AddFiltroCalculo("ckIndivFgts", "Individualização do FGTS", false);
    ckManterVerbas = AddFiltroCalculo("ckManterVerbas", "Manter verbas", false);
    ckManterVerbas->SetHint("Faz o cálculo usando somente as verbas que já estão no cálculo. Matém valores de verbas congeladas");
    // Disabled at the start because keeping verbas has a meaning only for a payroll being
    // recalculated; ckRecalculaFolhasClick enables it.
    ckManterVerbas->SetEnabled(false);
}

TfrCalculoGeralFolhaNormal::~TfrCalculoGeralFolhaNormal() = default;

// The FGTS individualisation is not made from this screen: whatever was typed, the option goes.
void TfrCalculoGeralFolhaNormal::edReferenciaValidar(TObject*) {
    // Unticked as well as hidden, because LinhasLogExclusao goes on reading the state of a hidden
    // box.
    ckIndivFgts->SetChecked(false);
    ckIndivFgts->SetVisible(false);
}

void TfrCalculoGeralFolhaNormal::ckRecalculaFolhasClick(TObject*) {
    ckManterVerbas->SetEnabled(ckRecalculaFolhas->Checked());
    // Disabling a box does not untick it, and ExecutaMotor and ManterVerbasCongeladas look at this
    // box alone. Without the reset, a run with recalculation off would still keep the verbas.
    if (!ckRecalculaFolhas->Checked()) ckManterVerbas->SetChecked(false);
}

// The search for frozen verbas runs only with recalculation ticked, thanks to the short circuit.
bool TfrCalculoGeralFolhaNormal::TemVerbasCongeladas() { return ckRecalculaFolhas->Checked() && ProcuraVerbasCongeladas(); }

bool TfrCalculoGeralFolhaNormal::ManterVerbasCongeladas() const { return ckManterVerbas->Checked(); }

bool TfrCalculoGeralFolhaNormal::PodeIniciarProcesso() {
    if (!TfrPadraoCalculo_Geral::PodeIniciarProcesso()) return false;
    // SelecaoUnica has to come first: front() needs a selected company, and the lock is asked for
    // one company at the reference given by GetReferenciaBloqueio.
    if (SelecaoUnica(edCODEMP) &&
        TemBloqueioContabil_E_Lancamentos(Servico<DbContext>(), static_cast<int>(Selecao(edCODEMP).front()),
                                          GetReferenciaBloqueio(), Name(), Host().Usuario().codigo)) {
        DlgInfOk(this, NomeUsuario() + ", você não tem permissão para fazer lançamentos nesta conta para esta data. Verifique o "
                                       "bloqueio de contas contábeis ou encerramento de exercício (zeramento).");
        return false;
    }
    return true;
}

TParCalculo TfrCalculoGeralFolhaNormal::Parametros(bool exclusao) const {
    TParCalculo par = TfrPadraoCalculo_Geral::Parametros(exclusao);
    // A deletion keeps the base's parameters as they are. In a calculation, one employee picked in
    // a run that is not automatic is recalculated even with the box clear; an automatic run for
    // that same employee needs the box ticked.
    if (!exclusao) par.wRecalcula = (SelecaoUnica(edCODCOL) && !Automatico()) || ckRecalculaFolhas->Checked();
    return par;
}

bool TfrCalculoGeralFolhaNormal::PulaAntesDasVerificacoes(const TColaboradorDoCalculo& atual) {
    // True passes the employee over. The stored ones are looked up within his own company's data,
    // so the same code stored in another company does not count.
    return !ckRecalculaFolhas->Checked() && Motor().DadosEmpresa(atual.empresa).armazenados.count(atual.colaborador);
}

bool TfrCalculoGeralFolhaNormal::PodeCalcular(const TColaboradorDoCalculo& atual) {
    // False leaves the employee uncalculated, with an informative occurrence to tell why; the run
    // is not stopped from here.
    if (!Motor<TCalculo_FolhaNormal>().TemFolhaComplementar(atual.empresa, atual.colaborador)) return true;
    Ocorrencia(TTipoInconsistencia::Informativo, atual.quem + " Possui folha(s) complementar(es) calculadas para essa competência.",
               "Possui folha(s) complementar(es) calculadas para essa competência.");
    return false;
}

void TfrCalculoGeralFolhaNormal::ExecutaMotor(const TColaboradorDoCalculo&) {
    auto& motor = Motor<TCalculo_FolhaNormal>();
    if (ckManterVerbas->Checked())
        motor.ExecuteMantendoVerbas();
    else
        motor.Execute();
}

void TfrCalculoGeralFolhaNormal::VerificaResultado(const TColaboradorDoCalculo& atual) {
    TfrPadraoCalculo_Geral::VerificaResultado(atual);
    const auto& motor = Motor<TCalculo_FolhaNormal>();
    const TValoresMesCalc& valores = motor.GetIntCalc();
    // The last argument tells a zero net that has verbas behind it from a calculation that
    // produced none.
    AvisaLiquidoZerado(atual, valores.GetLiquido(), valores.salarioBase, motor.GetVerbasCalc().Count() > 0);
}

void TfrCalculoGeralFolhaNormal::Aceito(const TColaboradorDoCalculo& atual) {
    // Only those dismissed in the month are queued. Category and termination date are taken now,
    // while the contract is at hand, since the batch items are matched by company and employee
    // code alone.
    if (!atual.contrato.DemitidoNoMes()) return;
    FListaColExportar.push_back(
        {atual.empresa, atual.colaborador, atual.contrato.GetCategoriaESocial(), atual.contrato.GetDataRescisao()});
}

// The batch's employees are apportioned with it, and those dismissed get their events, in its
// transaction: an interruption never leaves a stored payroll whose event was not asked.
void TfrCalculoGeralFolhaNormal::JuntoDoLote(Transaction& transacao, const std::vector<TItemLote>& lote) {
    std::vector<TDesligado> desligados;
    // The swap empties the member before anything here can throw, so a failed batch does not hand
    // its dismissed employees to the next one.
    std::swap(desligados, FListaColExportar);
    if (!rateio_) {
        rateio_ = std::make_unique<TRateioFolhaNormal>(Servico<DbContext>());
        rateio_->FVerificaTempo = TTipoControleExiste::tceExecutarSeMudarProp;
    }
    rateio_->CalculaRateio(transacao, Motor<TCalculo_FolhaNormal>().GetPendentes());
    // Both codes must match: employee 7 of company 1 gets no event from a batch that holds only
    // employee 7 of company 2.
    for (const TDesligado& desligado : desligados)
        if (std::any_of(lote.begin(), lote.end(),
                        [&](const TItemLote& i) { return i.empresa == desligado.empresa && i.colaborador == desligado.colaborador; }))
            ExportarESocial(transacao, desligado);
}

void TfrCalculoGeralFolhaNormal::ExportarESocial(Transaction& transacao, const TDesligado& desligado) {
    // An employee with an employment bond ends with the termination, any other worker with the end
    // of his work without one.
    std::unique_ptr<TevtPadraoVEK> evento;
    if (CategoriaComVinculo(desligado.categoriaESocial))
        evento = std::make_unique<TevtDesligZorel>(Servico<DbContext>(), this);
    else
        evento = std::make_unique<TevtTSVTerminoZorel>(Servico<DbContext>(), this);
    evento->SetCodigoEmpresa(desligado.empresa);
    evento->SetCodigoColaborador(desligado.colaborador);
    evento->FReferencia = Par().wReferencia;
    evento->FDataEvento = desligado.rescisao;
    // The event has to join the batch's transaction before it executes; otherwise it would not be
    // committed or rolled back together with the payroll.
    evento->SetTransacao(transacao);
    evento->SetInconsistencia(InconsistenciasDoLote());
    evento->ExecuteColCon_Terc(true);
}

std::vector<std::string> TfrCalculoGeralFolhaNormal::LinhasLogExclusao() const {
    std::vector<std::string> linhas = TfrPadraoCalculo_Geral::LinhasLogExclusao();
    auto linha = [&](const TCheckBox* ck) { linhas.push_back(ck->Caption() + (ck->Checked() ? " Sim" : " Não")); };
    linha(ckRecalculaFolhas);
    // The keep-verbas choice is logged only under recalculation, as it cannot be ticked without
    // it.
    if (ckRecalculaFolhas->Checked()) linha(ckManterVerbas);
    linha(ckIndivFgts);
    return linhas;
}

}  // namespace pm
