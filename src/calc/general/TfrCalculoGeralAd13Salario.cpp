/*
 * Drives the general run of the 13th salary advance on top of the base form's loop, for
 * competences from February to November. PulaAntesDasVerificacoes turns employees away by what is
 * already stored, and Decide settles the rest, noting in substituido_ the earlier advance that the
 * new one replaces. ExecutaMotor passes that competence to the engine, Aceito keeps the record for
 * the open batch, and JuntoDoLote excludes the statements of the replaced advances in the batch's
 * transaction. The run's state is cleared in InicioProcesso.
 */
#include "calc/general/TfrCalculoGeralAd13Salario.h"

#include <algorithm>

#include "calc/general/TextosCalculoGeral.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/dao/TemBloqueioDeLancamentos.h"
#include "platform/db/DbContext.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo/TCalculo_Ad13Salario.h"
#include "platform/paycontrols/decimo/TextoDuasParcelas.h"
#include "platform/ui/Dialogs.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"
#include "platform/ui/TGroupBox.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols2/TevtPadraoVEK.h"

namespace pm {
namespace {

// These values and those of TRecalcAnterior are item indexes of the two filter combos, so they
// must follow the order in which the constructor lists the texts.
enum TRecalcAtual { raNaoRecalcula = 0, raRecalcula = 1 };
enum TRecalcAnterior { rnNaoCalcula = 0, rnMaisUmCalculo = 1, rnExcluiAnterior = 2 };

// Selects the first item, so the combo starts with a valid index. For the two filters that is the
// cautious choice, "Não recalcula" and "Não calcula", which leaves stored advances as they are.
TComboBox* Combo(TfrPadraoCalculo_Geral& tela, TWinControl* pai, const char* nome, std::initializer_list<const char*> itens) {
    auto* combo = tela.Add<TComboBox>(nome, pai);
    combo->SetStyle(TComboBoxStyle::csDropDownList);
    for (const char* item : itens) combo->Items().Add(item);
    combo->SetItemIndex(0);
    return combo;
}

}  // namespace

TfrCalculoGeralAd13Salario::TfrCalculoGeralAd13Salario(TComponent* owner) : TfrPadraoCalculo_Geral(owner, DescritorCalculo(3)) {
    SetName("frCalculoGeralAd13Salario");
    edReferencia->OnExit = Method(this, &TfrCalculoGeralAd13Salario::edReferenciaExit);
    lbProporc = Add<TLabel>("lbProporc");
    lbProporc->SetCaption("Proporcionalidade:");
    cbProporc = Combo(*this, this, "cbProporc",
                      {"Até o mês atual", "Até dezembro", "Até dezembro. Para admitidos após 17/01 até mês atual"});
    lbPerc = Add<TLabel>("lbPerc");
    lbPerc->SetCaption("Percentual (%):");
    edPerc = Add<TEdit_Numerico_Padrao_VEK>("edPerc");
    edPerc->SetDigitos(3);
    edPerc->SetDecimais(2);
    edPerc->SetAceitaNegativo(false);
    edPerc->SetValor(Currency::FromInteger(50));
    lbAtual = Add<TLabel>("lbAtual", gbcFiltrosCalculo);
    lbAtual->SetCaption("Competência atual:");
    cbRecalcCompAtual = Combo(*this, gbcFiltrosCalculo, "cbRecalcCompAtual", {"Não recalcula", "Recalcula"});
    lbAnterior = Add<TLabel>("lbAnterior", gbcFiltrosCalculo);
    lbAnterior->SetCaption("Competência anterior:");
    cbRecalcCompAnterior =
        Combo(*this, gbcFiltrosCalculo, "cbRecalcCompAnterior",
              {"Não calcula", "Calcula e grava na competência atual, gerando mais de um cálculo",
               "Calcula e grava na competência atual, excluindo a competência anterior"});
}

// The month is the remainder by 100: 202402 to 202411 pass, 202401 and 202412 do not. An empty
// competence (0) gives month 0 and fails too.
bool TfrCalculoGeralAd13Salario::MesDoAdiantamento() const {
    const int mes = GetReferenciaBloqueio() % 100;
    return mes >= 2 && mes <= 11;
}

void TfrCalculoGeralAd13Salario::edReferenciaExit(TObject*) {
    if (edReferencia->GetExitAcima() || GetReferenciaBloqueio() == 0) return;
    // The button follows the month just typed, so going from 202412 to 202406 enables it again. An
    // empty competence returns above and leaves the button as it stood.
    spOK->SetEnabled(MesDoAdiantamento());
    if (MesDoAdiantamento()) return;
    if (edReferencia->CanFocus()) edReferencia->SetFocus();
    DlgInfOk(this, kTextoDuasParcelas);
}

bool TfrCalculoGeralAd13Salario::PodeIniciarProcesso() {
    if (!TfrPadraoCalculo_Geral::PodeIniciarProcesso()) return false;
    // Tested again because the exit handler returns early for an empty competence, which would
    // otherwise reach the run.
    if (!MesDoAdiantamento()) {
        if (edReferencia->CanFocus()) edReferencia->SetFocus();
        DlgInfOk(this, kTextoDuasParcelas);
        return false;
    }
    return !RecusaBloqueioEmpresaDigitada();
}

void TfrCalculoGeralAd13Salario::InicioProcesso() {
    TfrPadraoCalculo_Geral::InicioProcesso();
    // Replacements noted in an earlier run must not be taken for ones of this run's first batch.
    substituidos_.clear();
    decimosNoAno_ = false;
}

void TfrCalculoGeralAd13Salario::PreparaMotor(TCalculo& motor) {
    auto& ad13 = static_cast<TCalculo_Ad13Salario&>(motor);
    // The index is cast straight to the enum, so the order of the texts in cbProporc is part of
    // the contract. With nothing selected the index is -1, which max turns into the first option.
    ad13.SetTipoProporcionalidadeAd13(static_cast<TProporcAd13>(std::max(0, cbProporc->ItemIndex())));
    ad13.SetPercentual(edPerc->GetValor());
}

// What the advances and the 13th stored in the year decide before any company check.
bool TfrCalculoGeralAd13Salario::PulaAntesDasVerificacoes(const TColaboradorDoCalculo& atual) {
    const int referencia = Par().wReferencia;
    const TCalculo_Ad13Salario::TArmazenadosAd13& a = Motor<TCalculo_Ad13Salario>().ArmazenadosAd13(atual.empresa);
    auto nota = [&](const std::string& texto) { Ocorrencia(TTipoInconsistencia::Informativo, texto, texto); };
    if (const auto decimo = a.decimos.find(atual.colaborador); decimo != a.decimos.end()) {
        // In a run of 202406, a 13th stored in 202405 ends the matter with a note. One stored in
        // 202406 or 202412 lets the employee go on and raises the flag that AvisoFinal reads.
        if (decimo->second < referencia) {
            nota("Esse colaborador/contribuinte já possui 13º salário calculado em " + MesAno(decimo->second) + ". " +
                 atual.quem);
            return true;
        }
        // the advance changes the 13th stored: it is to be calculated again
        decimosNoAno_ = true;
    }
    const auto adiantamentos = a.adiantamentos.find(atual.colaborador);
    if (adiantamentos == a.adiantamentos.end()) return false;
    const std::string codigos =
        "Empresa: " + std::to_string(atual.empresa) + ". Colaborador: " + std::to_string(atual.colaborador);
    for (const TCalculo_Ad13Salario::TAdiantamentoArmazenado& ad : adiantamentos->second) {
        // One advance beyond the run's competence is enough: the first found is noted, worded by
        // whether it comes from a calculation or from a RAIS sheet, and the employee is left out.
        if (ad.referencia <= referencia) continue;
        nota((ad.daRais ? "Colaborador com valor do adiantamento de 13º salário gravado em uma ficha Rais de uma "
                          "competência posterior à competência atual. Competência atual: " +
                              CompetenciaTexto() + ". Competência da ficha Rais: "
                        : "Colaborador com cálculo de adiantamento de 13º salário posterior à competência atual. "
                          "Competência atual: " +
                              CompetenciaTexto() + ". Competência do cálculo: ") +
             MesAno(ad.referencia) + ". " + codigos);
        return true;
    }
    const bool atualArmazenado = Motor().DadosEmpresa(atual.empresa).armazenados.count(atual.colaborador) > 0;
    // With an advance stored in the competence itself, the current-competence filter alone answers
    // here, and the filter for earlier ones is not consulted.
    if (atualArmazenado) return cbRecalcCompAtual->ItemIndex() == raNaoRecalcula;
    if (cbRecalcCompAnterior->ItemIndex() != rnNaoCalcula) return false;
    // Reached when an earlier advance exists and the filter says not to calculate. The employee is
    // left out in both cases, but the note is given just for a value that comes from the RAIS
    // sheet.
    const TCalculo_Ad13Salario::TAdiantamentoArmazenado& anterior = adiantamentos->second.back();
    if (anterior.daRais)
        nota(codigos + ". Colaborador com valor de adiantamento de 13º salário gravado na ficha de Rais. Competência: " +
             MesAno(anterior.referencia));
    return true;
}

TfrPadraoCalculo_Geral::TDecisaoCalculo TfrCalculoGeralAd13Salario::Decide(const TColaboradorDoCalculo& atual) {
    // Must be cleared before any return. Otherwise an employee with nothing to replace would carry
    // the previous one's record into ExecutaMotor and Aceito.
    substituido_ = {};
    // a partner or self-employed contributor has no 13th salary
    if (atual.contrato.GetContribuinte() != 0) return TDecisaoCalculo::Pula;
    if (!PodeCalcularColaboradorAtual(atual.empresa, atual.colaborador, true)) return TDecisaoCalculo::Pula;
    const int referencia = Par().wReferencia;
    const TCalculo_Ad13Salario::TArmazenadosAd13& a = Motor<TCalculo_Ad13Salario>().ArmazenadosAd13(atual.empresa);
    const auto adiantamentos = a.adiantamentos.find(atual.colaborador);
    if (adiantamentos == a.adiantamentos.end()) return TDecisaoCalculo::Calcula;
    // An advance of the run's own competence settles the answer before the earlier ones are looked
    // at, so a recalculation does not also replace an older advance.
    for (const TCalculo_Ad13Salario::TAdiantamentoArmazenado& ad : adiantamentos->second)
        if (ad.referencia == referencia)
            // one paid with the vacation is the vacation's, which alone changes it
            return ad.pagoFerias ? TDecisaoCalculo::ContaSemCalcular : TDecisaoCalculo::Calcula;
    // Without the replacing option the new advance is calculated beside the earlier one, and
    // substituido_ stays empty.
    if (cbRecalcCompAnterior->ItemIndex() != rnExcluiAnterior) return TDecisaoCalculo::Calcula;
    const TCalculo_Ad13Salario::TAdiantamentoArmazenado& anterior = adiantamentos->second.back();
    // An earlier advance paid with the vacation is not replaced either; the employee is counted as
    // he is.
    if (anterior.pagoFerias) return TDecisaoCalculo::ContaSemCalcular;
    // The earlier advance is deleted with the new one: its competence must be open to that.
    DbContext& db = Servico<DbContext>();
    const int usuario = Host().Usuario().codigo;
    const std::string codigos = ", na competência: " + MesAno(anterior.referencia) + ". Empresa: " +
                                std::to_string(atual.empresa) + ". Colaborador: " + std::to_string(atual.colaborador);
    const char* recusa = "O cálculo de adiantamento de 13º salário não pode ser excluído, por que a empresa possui ";
    // The locks are tested at the earlier advance's competence, not at the run's: replacing an
    // advance of 202404 in a run of 202406 needs April open. The calculation lock comes first,
    // then the posting lock, each with its own text.
    if (pm::TemBloqueioDeLancamentos(db, atual.empresa, anterior.referencia, GetFormularioBloqueio(), usuario, TTipoBloqueio::Calculo)) {
        const std::string texto = recusa + std::string("bloqueio para cálculos de adiantamento de 13º salário") + codigos;
        Ocorrencia(TTipoInconsistencia::Atencao, texto, texto);
        return TDecisaoCalculo::Pula;
    }
    if (pm::TemBloqueioDeLancamentos(db, atual.empresa, anterior.referencia, GetFormularioBloqueio(), usuario)) {
        const std::string texto = recusa + std::string("bloqueio para lançamentos contábeis") + codigos;
        Ocorrencia(TTipoInconsistencia::Atencao, texto, texto);
        return TDecisaoCalculo::Pula;
    }
    // Filled once both locks are passed, so a refused employee leaves no replacement behind.
    substituido_ = {atual.empresa, atual.colaborador, anterior.referencia, anterior.idDemonstrativo};
    return TDecisaoCalculo::Calcula;
}

void TfrCalculoGeralAd13Salario::ExecutaMotor(const TColaboradorDoCalculo&) {
    auto& motor = Motor<TCalculo_Ad13Salario>();
    // Set for each employee, also when it is 0, because the engine is shared by the run and would
    // otherwise keep the competence of the employee before.
    motor.SetReferenciaSubstituida(substituido_.referencia);
    motor.Execute();
}

void TfrCalculoGeralAd13Salario::Aceito(const TColaboradorDoCalculo&) {
    // Kept at acceptance rather than in Decide, so that an employee whose calculation is not
    // accepted adds nothing to the batch's list. A competence of 0 means there was nothing to
    // replace.
    if (substituido_.referencia != 0) substituidos_.push_back(substituido_);
}

// The replaced advances are deleted by the commit; their statements sent are excluded with them.
void TfrCalculoGeralAd13Salario::JuntoDoLote(Transaction& transacao, const std::vector<TItemLote>& lote) {
    std::vector<TSubstituido> substituidos;
    // The member is emptied before anything is sent, so the next batch starts with a clean list
    // even if an exclusion below throws.
    std::swap(substituidos, substituidos_);
    TevtPadraoVEK exclusao(Servico<DbContext>(), this);
    exclusao.SetTransacao(transacao);
    exclusao.SetInconsistencia(InconsistenciasDoLote());
    for (const TSubstituido& s : substituidos) {
        // Two cases need no exclusion: an advance without a statement identifier, and an employee
        // who is not among the batch's items. Company and employee are compared together, as a
        // code may repeat between companies.
        if (s.idDemonstrativo.empty() ||
            std::none_of(lote.begin(), lote.end(),
                         [&](const TItemLote& i) { return i.empresa == s.empresa && i.colaborador == s.colaborador; }))
            continue;
        // The same event object serves the whole loop, so company and employee are set anew before
        // each exclusion.
        exclusao.SetCodigoEmpresa(s.empresa);
        exclusao.SetCodigoColaborador(s.colaborador);
        exclusao.ExecuteExclusaoRemun(s.idDemonstrativo, Descritor().tipoRemuneracao, s.referencia, 0);
    }
}

// Also supplies the lines of the calculation log, so a change here shows in both logs. The form's
// own filters come before the base's lines.
std::vector<std::string> TfrCalculoGeralAd13Salario::LinhasLogExclusao() const {
    std::vector<std::string> linhas{"[FILTROS]", lbAtual->Caption() + " " + cbRecalcCompAtual->Text(),
                                    lbAnterior->Caption() + " " + cbRecalcCompAnterior->Text()};
    for (std::string& linha : TfrPadraoCalculo_Geral::LinhasLogExclusao()) linhas.push_back(std::move(linha));
    return linhas;
}

std::string TfrCalculoGeralAd13Salario::AvisoFinal() const {
    if (!decimosNoAno_) return {};
    return "Os valores de adiantamento de 13º influenciam no cálculo de 13º salário.\r^Foram encontrados "
           "cálculos de 13º salário na competência atual ou competências posteriores.\r\r^Não se esqueça de "
           "recalcular o 13º salário.";
}

bool TfrCalculoGeralAd13Salario::TemVerbasCongeladas() {
    // Nothing stored is recalculated or replaced when both filters are at their first option, and
    // the search is spared.
    if (cbRecalcCompAtual->ItemIndex() == raNaoRecalcula && cbRecalcCompAnterior->ItemIndex() == rnNaoCalcula) return false;
    return ProcuraVerbasCongeladas();
}

// The competence's stored advance when it is recalculated, and the year's earlier ones when the
// new advance deletes them.
TfrPadraoCalculo_Geral::TVerbasRecalculadas TfrCalculoGeralAd13Salario::VerbasRecalculadas() const {
    const int referencia = Parametros(false).wReferencia;
    // In a run of 202406, replacing earlier advances starts the range at 202401, and not
    // recalculating the current one ends it at 202405. With recalculation alone it is 202406 to
    // 202406. Adding a second advance without recalculating gives 202406 to 202405, an empty range
    // that matches no row.
    const int de = cbRecalcCompAnterior->ItemIndex() == rnExcluiAnterior ? referencia / 100 * 100 + 1 : referencia;
    const int ate = cbRecalcCompAtual->ItemIndex() == raNaoRecalcula ? referencia - 1 : referencia;
    return {"", "v.BDREFA13 between ? and ?", {de, ate}};
}

}  // namespace pm
