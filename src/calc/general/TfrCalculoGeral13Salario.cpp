/*
 * Drives the general 13th salary run on top of the base form's loop. The competence is held to
 * December twice, on leaving the field and again before the run starts. For each employee Decide
 * looks up what the engine has stored for the company and answers skip, count without calculating,
 * or calculate. JuntoDoLote then apportions the batch in its own transaction, treating calculated
 * and merely counted employees differently. A flag raised in Decide and cleared in InicioProcesso
 * tells AvisoFinal whether to show its reminder.
 */
#include "calc/general/TfrCalculoGeral13Salario.h"

#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbContext.h"
#include "platform/db/Filter.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo/TCalculo_13Salario.h"
#include "platform/paycontrols/calculo/TRateioCalculo13.h"
#include "platform/ui/Dialogs.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TGroupBox.h"
#include "platform/ui/TLabel.h"

namespace pm {
namespace {

// What "Calculadas:" does with an employee whose 13th of the year is stored.
enum TRecalculo13Salario { rc13NaoRecalcula = 0, rc13MesmaCompetencia = 1, rc13Sempre = 2 };
// The texts stand in the order of TRecalculo13Salario, because the combo's item index is compared
// directly with those values; reorder one and the other must follow.
const char* const kRecalculo[] = {"Não recalcular", "Recalcular as da competência", "Recalcular todas"};

const char* const kDezembro =
    "O cálculo de 13º salário integral deverá ser realizado na competência de dezembro e pago até dia 20, conforme os "
    "artigos 1º da Lei 4.090 de 1962 e 1º da Lei 4.749 de 1965 vigentes na legislação.";

}  // namespace

TfrCalculoGeral13Salario::TfrCalculoGeral13Salario(TComponent* owner) : TfrPadraoCalculo_Geral(owner, DescritorCalculo(4)) {
    SetName("frCalculoGeral13Salario");
    edReferencia->OnExit = Method(this, &TfrCalculoGeral13Salario::edReferenciaExit);
    lbRecalcula = Add<TLabel>("lbRecalcula", gbcFiltrosCalculo);
    lbRecalcula->SetCaption("Calculadas:");
    cbRecalcula = Add<TComboBox>("cbRecalcula", gbcFiltrosCalculo);
    for (const char* texto : kRecalculo) cbRecalcula->Items().Add(texto);
    cbRecalcula->SetItemIndex(rc13NaoRecalcula);
}

// A competence such as 202412 passes, since its remainder by 100 is 12; 202411 takes the focus
// back and shows the text. An empty one (0) may be left, and PodeIniciarProcesso catches it later.
void TfrCalculoGeral13Salario::edReferenciaExit(TObject*) {
    if (edReferencia->GetExitAcima() || GetReferenciaBloqueio() == 0 || GetReferenciaBloqueio() % 100 == 12) return;
    if (edReferencia->CanFocus()) edReferencia->SetFocus();
    DlgInfOk(this, kDezembro);
}

// The month is tested again because the exit handler lets some cases through: an empty competence
// gives 0 % 100 = 0 and is refused here. The lock on the typed company is tested last, once the
// competence is known to be a December.
bool TfrCalculoGeral13Salario::PodeIniciarProcesso() {
    if (!TfrPadraoCalculo_Geral::PodeIniciarProcesso()) return false;
    if (GetReferenciaBloqueio() % 100 != 12) {
        DlgInfOk(this, kDezembro);
        return false;
    }
    return !RecusaBloqueioEmpresaDigitada("e os encerramentos de exercício");
}

void TfrCalculoGeral13Salario::InicioProcesso() {
    TfrPadraoCalculo_Geral::InicioProcesso();
    // Cleared at each start, or the reminder of an earlier run would show again at the end of this
    // one.
    adiantamentosPosteriores_ = false;
}

// The tests run from the strongest to the weakest: contributor, permission, stored complement,
// later advance, stored 13th, RAIS sheet. The first that applies settles the answer.
// ContaSemCalcular is not the same as Pula: the employee stays in the batch and JuntoDoLote still
// apportions his stored 13th.
TfrPadraoCalculo_Geral::TDecisaoCalculo TfrCalculoGeral13Salario::Decide(const TColaboradorDoCalculo& atual) {
    // a partner or self-employed contributor has no 13th salary
    if (atual.contrato.GetContribuinte() != 0) return TDecisaoCalculo::Pula;
    if (!PodeCalcularColaboradorAtual(atual.empresa, atual.colaborador, true)) return TDecisaoCalculo::Pula;
    const TCalculo_13Salario::TArmazenados13& a = Motor<TCalculo_13Salario>().Armazenados13(atual.empresa);
    // Told, never thrown: an unattended run goes on with the next employee.
    if (a.complementos.count(atual.colaborador)) {
        const std::string texto = "Colaborador com cálculo de complemento de 13º salário gravado. " + atual.quem;
        Ocorrencia(TTipoInconsistencia::Informativo, texto, texto);
        return TDecisaoCalculo::Pula;
    }
    if (a.adiantamentosPosteriores.count(atual.colaborador)) {
        adiantamentosPosteriores_ = true;
        return TDecisaoCalculo::ContaSemCalcular;
    }
    const int escolha = cbRecalcula->ItemIndex();
    // Shared by the stored 13th and the RAIS sheet. "Recalcular todas" calculates whatever the
    // argument; "Recalcular as da competência" does so when the argument is true; "Não recalcular"
    // just counts the employee.
    const auto recalcula = [&](bool daCompetencia) {
        return escolha == rc13Sempre || (escolha == rc13MesmaCompetencia && daCompetencia)
                   ? TDecisaoCalculo::Calcula
                   : TDecisaoCalculo::ContaSemCalcular;
    };
    // With the run at 202412 and a stored month of 202411, the competence option counts the
    // employee without calculating, while a stored 202412 is calculated again. A stored 13th ends
    // the decision here, so the RAIS sheet is not consulted.
    if (const auto gravado = a.mesPago.find(atual.colaborador); gravado != a.mesPago.end())
        return recalcula(gravado->second == Par().wReferencia);
    // 13th-salary values typed into the RAIS sheet stand for a 13th paid outside the module.
    const auto ficha = a.fichaRais.find(atual.colaborador);
    if (ficha == a.fichaRais.end()) return TDecisaoCalculo::Calcula;
    const TDecisaoCalculo decisao = recalcula(ficha->second.count(Par().wReferencia) > 0);
    if (decisao == TDecisaoCalculo::ContaSemCalcular) {
        const std::string texto = "Colaborador possui valor de 13º salário na ficha de Rais. Empresa: " +
                                  std::to_string(atual.empresa) + ". Colaborador: " + std::to_string(atual.colaborador);
        Ocorrencia(TTipoInconsistencia::Informativo, texto, texto);
    }
    return decisao;
}

void TfrCalculoGeral13Salario::JuntoDoLote(Transaction& transacao, const std::vector<TItemLote>& lote) {
    TRateioCalculo13 rateio(Servico<DbContext>());
    rateio.FVerificaTempo = TTipoControleExiste::tceExecutarRateio;
    // The batch's calculations are apportioned from memory; those counted without one (their 13th
    // stored before) from what is stored.
    rateio.CalculaRateio(transacao, Motor<TCalculo_13Salario>().Calculados());
    // One company per batch: a change of company commits.
    std::vector<DbValue> codigos;
    int primeiro = 0, ultimo = 0;
    // Gathers the employees without a calculation and the lowest and highest of their codes. An
    // empty list marks the first one, which sets both ends: codes 40, 12 and 25 give the range 12
    // to 40.
    for (const TItemLote& item : lote) {
        if (item.calculado) continue;
        if (codigos.empty() || item.colaborador < primeiro) primeiro = item.colaborador;
        if (codigos.empty() || item.colaborador > ultimo) ultimo = item.colaborador;
        codigos.emplace_back(item.colaborador);
    }
    // When the whole batch was calculated, the apportionment from memory was enough. Leaving here
    // also keeps an empty code list out of the filter below.
    if (codigos.empty()) return;
    // The range of codes bounds the read of the key's index: the list alone lets the engine read
    // every 13th of the company for each batch.
    Filter colaboradores;
    colaboradores.Where("BDCODCOL", FilterOp::GreaterOrEqual, primeiro)
        .Where("BDCODCOL", FilterOp::LessOrEqual, ultimo)
        .WhereIn("BDCODCOL", codigos);
    rateio.CalculaRateio(transacao, Filter().Where("BDCODEMP", lote.front().empresa), colaboradores, Par().wReferencia);
}

std::vector<std::string> TfrCalculoGeral13Salario::LinhasLogExclusao() const {
    std::vector<std::string> linhas{lbRecalcula->Caption() + " " + cbRecalcula->Text()};
    for (std::string& linha : TfrPadraoCalculo_Geral::LinhasLogExclusao()) linhas.push_back(std::move(linha));
    return linhas;
}

std::string TfrCalculoGeral13Salario::AvisoFinal() const {
    if (!adiantamentosPosteriores_) return {};
    return "Foram encontrados cálculos de adiantamento de 13º salário em competências posteriores.\r^Os "
           "colaboradores/contribuintes que possuem cálculo de adiantamento de 13º salário posterior a "
           "competência, não foram calculados.";
}

// Frozen verbas matter only when stored 13th salaries are recalculated: each one, or those paid
// in the competence.
bool TfrCalculoGeral13Salario::TemVerbasCongeladas() {
    return cbRecalcula->ItemIndex() != rc13NaoRecalcula && ProcuraVerbasCongeladas();
}

// The placeholders are filled in order, so each condition added must append its value at the same
// moment. The base case reads the 13th of the year by its key.
TfrPadraoCalculo_Geral::TVerbasRecalculadas TfrCalculoGeral13Salario::VerbasRecalculadas() const {
    const int referencia = Parametros(false).wReferencia;
    TVerbasRecalculadas r{"", "v.BDREF13 = ?", {TReferencia_VEK(referencia).GetChave13Salario()}};
    if (cbRecalcula->ItemIndex() == rc13MesmaCompetencia) {
        r.juncao = " join KPXF_EMP_T13SAL h on h.BDCODEMP = v.BDCODEMP and h.BDCODCOL = v.BDCODCOL and h.BDREF13 = v.BDREF13";
        // Turns the payment date into a competence: 20/12/2024 gives 2024 * 100 + 12 = 202412. A
        // row without a payment date is compared by BDREF13 instead.
        r.condicao += " and coalesce(extract(year from h.BDDATAPGTO13) * 100 + extract(month from h.BDDATAPGTO13), h.BDREF13) = ?";
        r.valores.emplace_back(referencia);
    }
    return r;
}

}  // namespace pm
