/*
 * Runs the calculation of one employee's 13th-salary advance for a month, from the checks made
 * before the grid opens to saving, deleting and logging. PodeEntrarGrid looks for what the year
 * already holds and may refuse entry, move the reference month or mark an earlier advance for
 * replacement. That mark stays in substituido_ until the save: PreparaMotor hands its month to the
 * engine, and AposGravarCalculo excludes its eSocial statement and clears it. The rule,
 * percentage, net value and vacation flag come from the stored calculation when one is read.
 */
#include "calc/individual/TfrCalculoIndividualAd13Salario.h"

#include "calc/individual/RecusaColaborador13.h"
#include "calc/individual/TConsulta13SalarioIndividual.h"
#include "platform/core/Texts.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo/TCalculo_Ad13Salario.h"
#include "platform/paycontrols/calculo/TDescritorCalculo.h"
#include "platform/paycontrols/decimo/TextoDuasParcelas.h"
#include "platform/paycontrols/calculo/VerbasPorClasse.h"
#include "platform/screens/paycontrols/TStringGrid_Calculo.h"
#include "platform/staff/contract/TParCalculo.h"
#include "platform/staff/contract/TTabelasCalculo.h"
#include "platform/staff/events/TRescisaoMGR.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Events.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TToolBar.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TInteger_VEK.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "platform/vekcontrols2/TevtPadraoVEK.h"
#include "platform/ui/TToolBar.h"

namespace pm {
namespace {

// References are integers in year-month form, so % 100 gives the month and / 100 the year: 202411
// splits into 11 and 2024. The month constants are compared with that remainder.
constexpr int kJaneiro = 1, kNovembro = 11, kDezembro = 12;
constexpr const char* kPagoFerias = "Pago nas férias";
// The rule the proportionality combo starts on: "Até dezembro. Para admitidos após 17/01 até mês atual".
constexpr int kProporcionalidadeInicial = static_cast<int>(TProporcAd13::pa13_Apos1701);
const char* const kSoPelasFerias = "^Esse cálculo só pode ser alterado pelo cálculo de férias.";

std::string MesAnoTexto(int referencia) { return TReferencia_VEK(referencia).GetParseToStr(FmtMonthYear); }

}  // namespace

TfrCalculoIndividualAd13Salario::TfrCalculoIndividualAd13Salario(TComponent* owner)
    : TfrPadraoCalculo_Individual(owner, &DescritorCalculoIndividual("TfrCalculoIndividualAd13Salario")) {
    spPlanilhaLancamento->SetVisible(false);
    spImpressora = Add<TSpeedButton>("spImpressora", tbPadrao);
    spImpressora->SetCaption("Impressão do recibo");
    spImpressora->SetHint("Impressão do recibo");
    spImpressora->SetEnabled(false);
    spImpressora->OnClick = Method(this, &TfrCalculoIndividualAd13Salario::spImpressoraClick);

    lbProporc = Add<TLabel>("lbProporc");
    lbProporc->SetCaption("Proporcionalidade:");
    cbProporc = Add<TComboBox>("cbProporc");
    cbProporc->SetStyle(TComboBoxStyle::csDropDownList);
    // The position of each item is its value: PreparaMotor casts the selected index to
    // TProporcAd13, and AposLerGravado selects an item by the stored number. Reordering or
    // inserting items without changing the enumeration would apply another rule and misread stored
    // calculations.
    for (const char* item : {"Até o mês atual", "Até dezembro", "Até dezembro. Para admitidos após 17/01 até mês atual"})
        cbProporc->Items().Add(item);
    cbProporc->SetItemIndex(kProporcionalidadeInicial);
    lbPerc = Add<TLabel>("lbPerc");
    lbPerc->SetCaption("Percentual (%):");
    edPerc = Add<TEdit_Numerico_Padrao_VEK>("edPerc");
    edPerc->SetDigitos(3);
    edPerc->SetDecimais(2);
    edPerc->SetAceitaNegativo(false);
    edPerc->SetValor(Currency::FromInteger(50));
    lbPagoFerias = Add<TLabel>("lbPagoFerias");
    // A new rule or percentage on a calculation not yet saved: it is calculated again with them.
    auto refaz = [this](TObject*) {
        // FCarregou keeps a calculation read from the database from being redone just because the
        // focus leaves the percentage. The handler is tested first because it may not be assigned.
        if (CalculoAberto() && !FCarregou && sgVerbas->OnRecalcula) sgVerbas->OnRecalcula(true);
    };
    cbProporc->OnChange = refaz;
    edPerc->OnExit = refaz;

    // The receipt button and the vacation note belong to an employee, so going back to the company
    // withdraws both until an employee is chosen again.
    edCODEMP->OnEnter = [this](TObject*) {
        spImpressora->SetEnabled(false);
        lbPagoFerias->SetCaption("");
    };
    edCODEMP->OnKeyDown = [this](TObject*, uint16_t& key, TShiftState) {
        if (key == VK_RETURN || key == VK_TAB) ListaEmpresasInativas("adiantamento de 13º salário");
    };
    // The vacation note is kept while a stored calculation is loaded, since it describes that
    // calculation.
    edCODCOL->OnEnter = [this](TObject*) {
        spImpressora->SetEnabled(true);
        if (!FCarregou) lbPagoFerias->SetCaption("");
    };
    edCODCOL->OnExit = Method(this, &TfrCalculoIndividualAd13Salario::edCODCOLExit);
    edREFFN->OnExit = Method(this, &TfrCalculoIndividualAd13Salario::edREFFNExit);
}

TfrCalculoIndividualAd13Salario::~TfrCalculoIndividualAd13Salario() = default;

void TfrCalculoIndividualAd13Salario::FormCreate() {
    TfrPadraoCalculo_Individual::FormCreate();
    LigaConsultaBases(*pnBaseIRN);
    OfereceSeDisponivel(*spImpressora, "TfrRelatorioReciboFolha");
    FCarregou = false;
    // December pays the 13th itself: the screen opens on the last month of the advance.
    const int referencia = Host().WP_REFERENCIA();
    // Integer division drops the month before November is put in: 202412 / 100 * 100 + 11 gives
    // 202411. Other months are left as they come from the host.
    if (referencia % 100 == kDezembro) edREFFN->SetData_AnoMesBD(referencia / 100 * 100 + kNovembro);
}

void TfrCalculoIndividualAd13Salario::edCODCOLExit(TObject*) {
    // The employee is checked only once both company and employee are filled in, because the check
    // needs the complete key.
    if (edCODCOL->GetExitAcima() || !edCODEMP->ValorInformado() || !edCODCOL->ValorInformado()) return;
    RecusaColaborador13(*this, Db(), Empresa(), Colaborador(), true);
}

// December and January share this test but not its consequences: CalculaNaChave bars calculation
// in December alone, while the recalculation button is disabled in both. So 202401 can be
// calculated, and 202412 cannot.
bool TfrCalculoIndividualAd13Salario::ForaDoPrazo() const {
    const int mes = Referencia() % 100;
    return mes == kDezembro || mes == kJaneiro;
}

void TfrCalculoIndividualAd13Salario::edREFFNExit(TObject*) {
    if (edREFFN->GetExitAcima() || Referencia() == 0) return;
    // The button needs both an allowed month and an open calculation. It is set before the
    // message, so it already has its right state while the dialog is showing.
    spRecalcularFolha->SetEnabled(!ForaDoPrazo() && CalculoAberto());
    if (!ForaDoPrazo()) return;
    DlgInfOk(this, kTextoDuasParcelas);
}

void TfrCalculoIndividualAd13Salario::spImpressoraClick(TObject*) {
    AbreComChave("TfrRelatorioReciboFolha", true);
}

void TfrCalculoIndividualAd13Salario::BeforeGridVerbasEnter(bool& pode) {
    TfrPadraoCalculo_Individual::BeforeGridVerbasEnter(pode);
    // Drops a replacement chosen for an earlier key, even when entry is refused, so that it cannot
    // reach the engine with another employee or month. PodeEntrarGrid has to make its choice after
    // this reset, or the choice would be lost.
    substituido_ = TGravado();
    if (!pode) return;
    ChaveNaGrade();
}

std::vector<TfrCalculoIndividualAd13Salario::TGravado> TfrCalculoIndividualAd13Salario::AdiantamentosDoAno() {
    std::vector<TGravado> doAno;
    // Keeps the order the query returns. The callers depend on it: PodeEntrarGrid looks at the
    // first advance, and DecideOutrosAdiantamentos acts on the last.
    for (const auto& a : TConsulta13SalarioIndividual(Db(), Empresa(), Colaborador()).AdiantamentosDoAno(Referencia() / 100))
        doAno.push_back({a.referencia, a.calculadoNasFerias, a.idDemonstrativo});
    return doAno;
}

bool TfrCalculoIndividualAd13Salario::PodeEntrarGrid() {
    // The checks below are of two kinds: those that return through RecusaEntrada keep the person
    // out, while plain dialogs only inform and let the sequence go on.
    if (!TfrPadraoCalculo_Individual::PodeEntrarGrid()) return false;
    const int ano = Referencia() / 100;

    const TOrigemAd13 origem = TCalculo_Ad13Salario::AdiantamentoNaOrigem(Db(), Empresa(), Colaborador(), ano);
    // A cycle of transfers is only a warning; an advance found in a source company is what refuses
    // entry.
    if (origem.Ciclo())
        DlgWarOk(this, "As transferências do colaborador voltam à empresa " + std::to_string(origem.empresaCiclo) +
                           ", colaborador " + std::to_string(origem.colaboradorCiclo) +
                           ", já percorrida: verifique o cadastro de transferências.");
    if (origem.Encontrado())
        return RecusaEntrada("Esse colaborador possui cálculo de adiantamento de 13º na empresa origem (" +
                                 std::to_string(origem.empresa) + ") na competência " + MesAnoTexto(origem.referencia),
                             edCODCOL);

    auto rescisao = TRescisaoMGR::CreateMgr(Db(), this);
    // The termination is mentioned only when its date falls in the reference month, and its fields
    // are read only after the select has found a row.
    if (rescisao->Select_Rescisao_Calc_Ind(Empresa(), Colaborador(), Referencia()) &&
        rescisao->FN("BDDATARESCISAO").AsDate().GetAnoMes() == Referencia())
        DlgInfOk(this, "O colaborador possui rescisão no mês.\n^Data da rescisão: " + rescisao->GetDataRescisao_String());

    const TConsulta13SalarioIndividual consulta(Db(), Empresa(), Colaborador());
    // The 13th is looked up under December of the year but compared by the month it was paid in.
    // With one paid in 202410, an advance for 202411 is refused, while one for 202410 or 202409
    // passes this check.
    if (const auto decimo = consulta.Gravado(ano * 100 + kDezembro); decimo && decimo->mesPagamento < Referencia())
        return RecusaEntrada("Esse colaborador/contribuinte já possui 13º salário calculado em " + MesAnoTexto(decimo->mesPagamento) + ".",
                             edREFFN);

    const std::vector<TGravado> doAno = AdiantamentosDoAno();
    // With no advance stored, one imported in the Rais record is shown for information and does
    // not prevent a new calculation.
    if (doAno.empty()) {
        if (const auto rais = consulta.AdiantamentoNaRais(ano))
            DlgInfOk(this, "Esse colaborador/contribuinte já possui adiantamento de 13º salário importado, e consta na "
                           "ficha de ^Rais.\n^Competência: " +
                               MesAnoTexto(rais->first) + "\n^Valor: " + std::string(Trim(rais->second.ToString(2))));
        return true;
    }
    // When the first advance is the one of the reference month, it is opened without asking about
    // the others. One paid with the vacation is opened too, but AfterOnLoadOrExecuteCalculo then
    // disables its actions.
    if (doAno.front().referencia == Referencia()) {
        if (doAno.front().pagoFerias)
            DlgInfOk(this, "Esse colaborador/contribuinte já possui adiantamento de 13º salário calculado nas férias em " +
                               ReferenciaTexto() + ".\n" + kSoPelasFerias);
        return true;
    }
    return DecideOutrosAdiantamentos(doAno);
}

// Advances of other months in the year: the person decides what becomes of the last one.
bool TfrCalculoIndividualAd13Salario::DecideOutrosAdiantamentos(const std::vector<TGravado>& doAno) {
    std::string lista;
    int n = 0;
    const TGravado* ultimo = nullptr;
    bool feriasNaReferencia = false, bloqueado = false;
    for (const TGravado& a : doAno) {
        // An ordinary advance of the reference month is the one being opened, so it is not listed
        // as another. One paid with the vacation in that month stays in the list, because it can
        // lead to refusal below.
        if (a.referencia == Referencia() && !a.pagoFerias) continue;
        const bool bloqueio = VerificaBloqueioReferencia(a.referencia);
        if (n > 0) lista += "\n";
        lista += " - " + MesAnoTexto(a.referencia) + (a.pagoFerias ? " (Pago nas férias)" : "") +
                 (bloqueio ? " (Cálculo bloqueado)" : "");
        ++n;
        ultimo = &a;
        // Both flags accumulate over the whole list: one blocked month among several is enough to
        // set bloqueado, even when it is not the last one.
        feriasNaReferencia = feriasNaReferencia || (a.pagoFerias && a.referencia == Referencia());
        bloqueado = bloqueado || bloqueio;
    }
    // Nothing but the reference month's own advance was found, so there is nothing to decide.
    if (ultimo == nullptr) return true;
    const bool plural = n >= 2;
    if (ultimo->pagoFerias && feriasNaReferencia && !bloqueado)
        return RecusaEntrada(
            (plural ? "Esse colaborador/contribuinte já possui adiantamentos de 13º salário calculados, e o último foi nas "
                      "férias: \n" + lista
                    : "Esse colaborador/contribuinte já possui adiantamento de 13º salário calculado nas férias em: " + lista) +
                ".\n\n" + kSoPelasFerias,
            edREFFN);
    const std::string texto =
        plural ? "Esse colaborador/contribuinte já possui adiantamentos de 13º salário calculados em: \n" + lista +
                     "\n\nO que fazer?"
               : "Esse colaborador/contribuinte já possui adiantamento de 13º salário calculado em: \n" + lista +
                     ".\n\nO que fazer?";
    const std::string novo = "Novo cálculo em " + ReferenciaTexto();
    // Replacing or recalculating would change the last advance, so neither is offered when the
    // vacation paid it or a listed month is blocked. What remains is a new calculation beside the
    // existing ones, or giving up.
    if (ultimo->pagoFerias || bloqueado)
        return MessageDlgVEK(this, texto, TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbCancel},
                             {novo, "Cancelar"}) == mrYes;
    const std::string l = MesAnoTexto(ultimo->referencia);
    // Captions pair with buttons by position: mbYes replaces the last advance, mbNo recalculates
    // it and mbAll adds a new one. The tests below must follow the same order.
    const int escolha = MessageDlgVEK(this, texto, TMsgDlgType::mtConfirmation,
                                      {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbAll, TMsgDlgBtn::mbCancel},
                                      {"Excluir " + l + " e calcular " + ReferenciaTexto(), "Recalcular " + l, novo,
                                       "Cancelar"});
    // The record is copied, not pointed to, because ultimo refers to a vector that is gone once
    // PodeEntrarGrid returns.
    if (escolha == mrYes) {
        // deleted only when the new one is saved, in its transaction
        substituido_ = *ultimo;
        return true;
    }
    if (escolha == mrNo) {
        // Entry continues on the month of the last advance: with 202411 typed and the last one in
        // 202409, the field becomes 202409. Nothing is marked for replacement.
        edREFFN->SetData_AnoMesBD(ultimo->referencia);
        return true;
    }
    // Cancelling, or closing the dialog without a choice, keeps the person out of the grid.
    return escolha == mrAll;
}

TCalculo_Ad13Salario& TfrCalculoIndividualAd13Salario::Calculo() const {
    // The cast is unchecked: it relies on the descriptor passed in the constructor selecting this
    // engine.
    return static_cast<TCalculo_Ad13Salario&>(Motor());
}

void TfrCalculoIndividualAd13Salario::AntesDeLerGravado() {
    // Clears what the previous key left, so that an advance paid with the vacation does not lock
    // the next one shown.
    pagoFerias_ = false;
    lbPagoFerias->SetCaption("");
    sgVerbas->FRefCalculo = Referencia();
}

// The rule and percentage it was calculated with, and whether the vacation paid it.
void TfrCalculoIndividualAd13Salario::AposLerGravado(const TCalculoGravado& gravado) {
    TfrPadraoCalculo_Individual::AposLerGravado(gravado);
    const DbValue& proporcionalidade = gravado.cabecalho.at("BDPROPORC13");
    const DbValue& percentual = gravado.cabecalho.at("BDPERCENTUAL");
    const DbValue& pagoFerias = gravado.cabecalho.at("BDCALCFERA13");
    // A null rule or percentage leaves the value on screen as it is, and a null vacation flag
    // counts as not paid with the vacation. The flag is stored as text, so it is compared with
    // "TRUE".
    if (!proporcionalidade.IsNull()) cbProporc->SetItemIndex(proporcionalidade.AsInt32());
    if (!percentual.IsNull()) edPerc->SetValor(percentual.AsCurrency());
    pagoFerias_ = !pagoFerias.IsNull() && pagoFerias.AsString() == "TRUE";
    if (pagoFerias_) lbPagoFerias->SetCaption(kPagoFerias);
    FLiquido = gravado.liquido;
}

// December pays the 13th itself: no advance is calculated in it.
bool TfrCalculoIndividualAd13Salario::CalculaNaChave() const { return Referencia() % 100 != kDezembro; }

// The advance it replaces, and for a new calculation the rule and percentage typed.
void TfrCalculoIndividualAd13Salario::PreparaMotor(bool recalculo) {
    TCalculo_Ad13Salario& calculo = Calculo();
    // Set on recalculation too, so that a zero clears a month given to the engine earlier. The
    // rule and percentage are passed only for a new calculation.
    calculo.SetReferenciaSubstituida(substituido_.referencia);
    if (recalculo) return;
    // With nothing selected the index is -1, which is raised to 0, the first rule.
    calculo.SetTipoProporcionalidadeAd13(static_cast<TProporcAd13>(std::max(0, cbProporc->ItemIndex())));
    calculo.SetPercentual(edPerc->GetValor());
}

// Keeps the net value for the log, replacing the one AposLerGravado may have taken from the stored
// calculation.
void TfrCalculoIndividualAd13Salario::AposCalculo() { FLiquido = Calculo().GetResultado().liquido; }

// The replaced advance is deleted by the engine's write; then its statement sent to eSocial is
// excluded.
void TfrCalculoIndividualAd13Salario::AposGravarCalculo() {
    // An empty identifier means there is no statement to exclude. The exclusion uses the screen's
    // transaction, so it stands or falls with the save.
    if (substituido_.referencia != 0 && !substituido_.idDemonstrativo.empty()) {
        TevtPadraoVEK exclusao(Db(), this);
        exclusao.SetTransacao(Transacao());
        exclusao.SetCodigoEmpresa(Empresa());
        exclusao.SetCodigoColaborador(Colaborador());
        exclusao.ExecuteExclusaoRemun(substituido_.idDemonstrativo, GetTipoCalculo(), substituido_.referencia, 0);
    }
    // Cleared after the save so that saving again does not repeat the exclusion.
    substituido_ = TGravado();
}

// The statement the advance was sent with, read before it is deleted and excluded after.
void TfrCalculoIndividualAd13Salario::AntesDeExcluirCalculo() {
    // Emptied first, so that if no advance matches the month, AposExcluirCalculo finds no
    // identifier from an earlier deletion and does nothing.
    idDemonstrativoExcluido_.clear();
    for (const TGravado& a : AdiantamentosDoAno())
        if (a.referencia == Referencia()) idDemonstrativoExcluido_ = a.idDemonstrativo;
}

void TfrCalculoIndividualAd13Salario::AposExcluirCalculo() {
    const std::string id = idDemonstrativoExcluido_;
    if (id.empty()) return;
    TevtPadraoVEK evento(Db(), this);
    // Joins the transaction of the deletion, so the advance and its statement are undone together
    // if it fails.
    evento.SetTransacao(Transacao());
    evento.SetCodigoEmpresa(Empresa());
    evento.SetCodigoColaborador(Colaborador());
    evento.FMostrarMensagemFechamento = true;
    evento.ExecuteExclusaoRemun(id, GetTipoCalculo(), Referencia(), 0);
}

void TfrCalculoIndividualAd13Salario::SetDadosLogGrava(std::vector<std::string>& linhas) {
    TfrPadraoCalculo_Individual::SetDadosLogGrava(linhas);
    linhas.push_back(lbREFFN->Caption() + " " + ReferenciaTexto());
    linhas.push_back(lbProporc->Caption() + " " + cbProporc->Text());
    linhas.push_back(lbPerc->Caption() + " " + std::string(Trim(edPerc->Text())));
    // The net value is the last one read or calculated, so the log matches what was on screen at
    // the save.
    linhas.push_back("Líquido: " + std::string(Trim(FLiquido.ToString(2))));
}

void TfrCalculoIndividualAd13Salario::SetDadosLogExclui(std::vector<std::string>& linhas) {
    TfrPadraoCalculo_Individual::SetDadosLogExclui(linhas);
    linhas.push_back(lbREFFN->Caption() + " " + ReferenciaTexto());
}

// Paid with the vacation: shown, changed only there. January: calculated, not recalculated.
void TfrCalculoIndividualAd13Salario::pFimContabilizacao() { pVerificaContabilizacao(Calculo(), true); }

void TfrCalculoIndividualAd13Salario::AfterOnLoadOrExecuteCalculo() {
    // The vacation case comes first because it disables the actions as a whole; outside it,
    // December and January lose only recalculation.
    if (FCarregou && pagoFerias_) {
        HabilitaAcoes(false);
        return;
    }
    if (ForaDoPrazo()) spRecalcularFolha->SetEnabled(false);
}

}  // namespace pm
