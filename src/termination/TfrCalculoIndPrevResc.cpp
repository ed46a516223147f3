/*
 * Calculates, shows, stores and deletes the preview payroll of one employee and competence.
 * PreviaRescisao reads the preview termination that gates the calculation and supplies its dates
 * and fine percentages. A stored preview comes in through ExisteFolha and then CarregaFolha; a new
 * one comes from the engine in FCalculo, which CalculaFolha and RecalculaFolha both reach through
 * Executa. FCarregou records which of the two is on screen, so it must change together with the
 * amounts. CarregaBases then derives the GRRF figures from FBasesFolha, and GravaFolha hands the
 * engine's pending result to the screen's transaction.
 */
#include "termination/TfrCalculoIndPrevResc.h"

#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo/TCalculo_FolhaNormal_Prev_Resc.h"
#include "platform/paycontrols/model/TContabilizacaoMGR.h"
#include "platform/paycontrols/calculo/TMesIndividualFolhaNormal.h"
#include "platform/screens/paycontrols/TListBases.h"
#include "platform/screens/paycontrols/TStringGrid_Calculo.h"
#include "platform/staff/events/TRescisaoMGR.h"
#include "platform/staff/managers/DataPagamentoFolha.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Events.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TToolBar.h"
#include "platform/vekcontrols/TControleUsuario.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TInteger_VEK.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "termination/TManutencaoRescisao.h"
#include "termination/TfrLancaRescisaoCalculo.h"
#include "platform/ui/TToolBar.h"

namespace pm {
namespace {

constexpr const char* kReciboPrevia = "TfrRelatorioReciboPreviaRescisao";

constexpr const char* kTituloAutomatico = "Cálculo Automático de Prévias de Rescisão - Cálculo individual";
constexpr const char* kAvisoPlanilha =
    "Atenção: ^Os lançamentos realizados nesta tela refletem diretamente no cálculo da folha normal. Após calcular e "
    "gravar a prévia de rescisão, recomenda-se excluir estes lançamentos para evitar que estes valores sejam "
    "considerados na folha normal.";

// Reads in a transaction of its own and commits before returning, so the caller works on rows
// already fetched and holds no read transaction open while a dialog or a calculation runs.
DbRows Le(DbContext& db, const std::string& sql, const DbParams& params) {
    Transaction leitura(db.Connection(), DbContext::ReadOptions());
    DbRows linhas = leitura.Query(sql, params);
    leitura.Commit();
    return linhas;
}

}  // namespace

TfrCalculoIndPrevResc::TfrCalculoIndPrevResc(TComponent* owner) : TfrPadraoCalculo_Individual(owner) {
    SetCaption("Prévia de cálculo de rescisão individual");
    spRescisaoColaborador = Add<TSpeedButton>("spRescisaoColaborador", tbPadrao);
    spRescisaoColaborador->SetCaption("Rescisão");
    spRescisaoColaborador->SetHint("Rescisão");
    spRescisaoColaborador->SetEnabled(false);
    spRescisaoColaborador->OnClick = Method(this, &TfrCalculoIndPrevResc::spRescisaoColaboradorClick);
    spImpressora = Add<TSpeedButton>("spImpressora", tbPadrao);
    spImpressora->SetCaption("Impressão do recibo");
    spImpressora->SetHint("Impressão do recibo de prévia de rescisão");
    spImpressora->OnClick = Method(this, &TfrCalculoIndPrevResc::spImpressoraClick);
    // The entry sheet button goes through this screen's handler, which shows the warning first and
    // then calls spPlanilhaLancamentoClick itself.
    spPlanilhaLancamento->OnClick = Method(this, &TfrCalculoIndPrevResc::spPlanilhaPreviaClick);
    // A new employee or competence: the termination entry waits for the calculation it belongs to.
    for (TWinControl* edit : std::initializer_list<TWinControl*>{edCODCOL, edREFFN})
        edit->OnEnter = [this](TObject*) { spRescisaoColaborador->SetEnabled(false); };

    AddPaineisGRRF();
}

TfrCalculoIndPrevResc::~TfrCalculoIndPrevResc() = default;

// FCalculo lives from here to FormDestroy. SaiDoCalculo and TemCalculoPendente test it for null
// because they can be asked outside that span; the calculating and storing methods rely on it
// being there.
void TfrCalculoIndPrevResc::FormCreate() {
    TfrPadraoCalculo_Individual::FormCreate();
    OfereceSeDisponivel(*spImpressora, kReciboPrevia);
    LigaConsultaBases(*pnDescGRRF, static_cast<int>(TTipoBaseDetalhe::GRRF));
    CreateObjetosTela();
    FCarregou = false;
    FAbriuTelaResc = false;
}

// The base closes first, while the engine still exists, because overrides such as RollbackCalculo
// use FCalculo without testing it.
void TfrCalculoIndPrevResc::FormDestroy() {
    TfrPadraoCalculo_Individual::FormDestroy();
    DestroyObjetosTela();
}

void TfrCalculoIndPrevResc::CreateObjetosTela() {
    FCalculo = TCalculo_FolhaNormal_Prev_Resc::Create(Db(), this, "dmRHEmpresaConsulta", "tbColCon_RH", "KPX_EMP_TCOLCON", 0, 0);
    // Calculating and storing are separate steps on this screen: Executa runs the engine, and the
    // result reaches the tables when GravaFolha calls CommitCalculo.
    FCalculo->pGravaCalculo(false);
    FCalculo->FIndividual = true;
    FCalculo->SetInconsistencia(inconsistenciasMotor_);
}

void TfrCalculoIndPrevResc::DestroyObjetosTela() {
    FCalculo.reset();
    FBasesResc.pZeraValores();
}

// Reads the row again at each call, so a preview that the termination entry has just saved is seen
// at once. The left join keeps a preview whose reason code has no match in the reason table; its
// GRRF code and fine percentages then come back null.
std::optional<TfrCalculoIndPrevResc::TPreviaRescisao> TfrCalculoIndPrevResc::PreviaRescisao() const {
    const DbRows linhas = Le(Db(),
                             "select R.BDDATARESCISAOPREV, R.BDREFRESCISAOPREV, R.BDDATAPAGRESCISAO, P.BDGRRFPRES, "
                             "P.BDPERCMULTAFGTS, P.BDPERCMULTAFGTSCS, R.BDSALDOFGTS, R.BDCALCFGTSMESANT "
                             "from KPX_EMP_TRESCISAO_PREVIA R left join KPX_BASE_TPREPRESC P on P.BDCODPRES = R.BDCODPRES "
                             "where R.BDCODEMP = ? and R.BDCODCOL = ?",
                             {Empresa(), Colaborador()});
    if (linhas.rows.empty()) return std::nullopt;
    const DbRow& l = linhas.rows.front();
    TPreviaRescisao p;
    p.data = l[0].AsDate();
    // A preview stored without a reference month belongs to the month of its date: a termination
    // on 15 March 2024 counts for March 2024.
    p.referencia = l[1].IsNull() ? p.data.GetAnoMes() : l[1].AsInt32();
    p.pagamento = l[2].AsDate();
    p.grrf = l[3].AsInt32();
    p.percMulta40 = l[4].AsCurrency();
    p.percMulta10 = l[5].AsCurrency();
    p.saldoFGTS = l[6].AsCurrency();
    p.fgtsMesAnterior = l[7].AsFlag();
    return p;
}

// The entry sheet stays closed while the grid is being edited; AfterOnLoadOrExecuteCalculo opens
// it again. Nothing changes when the base refuses the entry.
void TfrCalculoIndPrevResc::BeforeGridVerbasEnter(bool& pode) {
    TfrPadraoCalculo_Individual::BeforeGridVerbasEnter(pode);
    if (!pode) return;
    ChaveNaGrade();
    spPlanilhaLancamento->SetEnabled(false);
}

// An employee who already left before the competence has no termination to preview.
bool TfrCalculoIndPrevResc::PodeEntrarGrid() {
    // The comparison with the first day of the competence is strict: for May, a real termination
    // on 30 April refuses the entry, while one on 1 May or later lets it go on.
    const DbRows real = Le(Db(), "select BDDATARESCISAO from KPX_EMP_TRESCISAO where BDCODEMP = ? and BDCODCOL = ? "
                                 "and BDDATARESCISAO < ?",
                           {Empresa(), Colaborador(), TReferencia_VEK(Referencia()).GetPriDiaToDate()});
    if (!real.rows.empty()) {
        const std::string texto = "Colaborador/contribuinte possui data de baixa informada em " +
                                  real.rows.front()[0].AsDate().GetParseToStr(FmtDate);
        // An unattended run has nobody to read a message, so the refusal becomes an exception that
        // carries the title of the automatic calculation. In interactive use the message returns
        // the focus to the employee field.
        if (Host().IsServiceZorel()) throw Error(std::string(kTituloAutomatico) + ": " + texto);
        return RecusaEntrada(texto, edCODCOL);
    }
    return TfrPadraoCalculo_Individual::PodeEntrarGrid();
}

void TfrCalculoIndPrevResc::SaiDoCalculo() {
    if (FCalculo) FCalculo->FreeCalc();
}

void TfrCalculoIndPrevResc::RollbackCalculo() { FCalculo->RollbackCalculo(); }

// The payroll row alone decides whether a preview is stored; one without earnings or deductions
// still counts, with an empty list. The lines are kept in armazenadas_ for CarregaFolha and
// VerbasDoCalculo, so this must run before either uses them.
bool TfrCalculoIndPrevResc::ExisteFolha() {
    armazenadas_.Clear();
    FCarregou = !Le(Db(), "select 1 from KPXF_EMP_TFOLHANORMAL_PREV_RESC where BDCODEMP = ? and BDCODCOL = ? and BDREFFN = ?",
                    {Empresa(), Colaborador(), Referencia()})
                     .rows.empty();
    if (!FCarregou) return false;
    const DbRows linhas = Le(Db(),
                             "select V.BDCODVER, T.BDDESCVER, T.BDCLAVER, V.BDTIPOCODVFN, V.BDREFVFN, V.BDREFAUXVFN, "
                             "V.BDVALVFN from KPXF_EMP_TVERBAFN_PREV_RESC V join KPX_BASE_TVERBAS T on T.BDCODVER = V.BDCODVER "
                             "where V.BDCODEMP = ? and V.BDCODCOL = ? and V.BDREFFN = ? order by V.BDCODVER",
                             {Empresa(), Colaborador(), Referencia()});
    std::vector<TVerbaCalc> verbas;
    for (const DbRow& l : linhas.rows) {
        TVerbaCalc v;
        v.codigo = l[0].AsInt32();
        v.descricao = l[1].AsString();
        v.classificacao = l[2].AsString();
        v.tipo = static_cast<TTipoCodVerba>(l[3].AsInt32());
        v.referencia = l[4].AsCurrency();
        v.referenciaAuxiliar = l[5].AsCurrency();
        v.valor = l[6].AsCurrency();
        verbas.push_back(std::move(v));
    }
    armazenadas_ = TVerbasCalc(std::move(verbas));
    return true;
}

// Takes the bases and the net from the stored row. Debit and credit are not among the columns
// read: they are computed again from the lines ExisteFolha left in armazenadas_.
void TfrCalculoIndPrevResc::CarregaFolha() {
    FBasesResc.pZeraValores();
    const DbRows linhas = Le(Db(),
                             "select BDSALBASEFN, BDBINSSFN, BDINSSFN, BDBFGTSFN, BDFGTSFN, BDBIRRFFN, BDIRRFFN, "
                             "BDSALFAMFN, BDBRAISFN, BDDEPFN, BDLIQUIDO from KPXF_EMP_TFOLHANORMAL_PREV_RESC "
                             "where BDCODEMP = ? and BDCODCOL = ? and BDREFFN = ?",
                             {Empresa(), Colaborador(), Referencia()});
    if (linhas.rows.empty()) return;
    const DbRow& l = linhas.rows.front();
    TBasesFolha& b = FBasesFolha;
    // The targets are paired with the columns by position, so this array and the select must
    // change together: eleven columns, eleven pointers, the last one being the net.
    Currency* campos[] = {&b.FSalarioBase, &b.FBaseINSSN, &b.FValorINSSN, &b.FBaseFGTSN, &b.FValorFGTSN,
                          &b.FBaseIRN,     &b.FValorIRN,  &b.FValorSalFam, &b.FBaseRais,  &b.FValorDepN, &FLiquido};
    for (size_t i = 0; i < std::size(campos); ++i) *campos[i] = l[i].AsCurrency();
    TContabilizacaoMGR contabilizacao;
    contabilizacao.Contabiliza(armazenadas_);
    b.FDebito = contabilizacao.FValor_Debito;
    b.FCredito = contabilizacao.FValor_Credito;
}

// After a load the engine does not hold the lines shown, so they come from the stored list; after
// a calculation they come from the engine.
TVerbasCalc TfrCalculoIndPrevResc::VerbasDoCalculo() { return FCarregou ? armazenadas_ : FCalculo->GetVerbasCalc(); }

bool TfrCalculoIndPrevResc::TemCalculoPendente() const { return FCalculo && FCalculo->Pendentes() > 0; }

// A full calculation starts with an empty inconsistency list and ignores the grid, whose lines are
// replaced by the engine's afterwards.
void TfrCalculoIndPrevResc::CalculaFolha(TListaVerbasGrid& lista) {
    InconsistenciasCalc->Clear();
    FCarregou = false;
    Executa(nullptr);
    lista.Assign(FCalculo->GetVerbasCalc());
}

// The grid's own list goes to the engine, so the amounts the user edited take part in the run.
void TfrCalculoIndPrevResc::RecalculaFolha(TListaVerbasGrid& lista) {
    FCarregou = false;
    Executa(&lista);
}

// Calculate and recalculate fill the bases by one rule, the normal payroll's.
void TfrCalculoIndPrevResc::Executa(TListaVerbasGrid* editadas) {
    // Cleared before the checks below, so that leaving early, or a run that calculates nothing,
    // shows zeros and not the figures of the previous employee or month.
    FBasesFolha.ZeraBasesFolha();
    FLiquido = Currency();
    // Without a preview termination of the competence there is nothing to preview yet: the
    // termination entry opens and its save calculates.
    const std::optional<TPreviaRescisao> previa = PreviaRescisao();
    if (!previa || previa->referencia != Referencia()) return;
    // The cursor takes the employee by his real termination: the preview's month is the normal payroll's.
    const bool calculou = TMesIndividualFolhaNormal::Calcula(
        *FCalculo, Empresa(), Colaborador(), Referencia(), inconsistenciasMotor_,
        [this] {
            TDateTime_VEK pagamento;
            GetDataDePagamento(pagamento);
            FCalculo->SetDataPagamento(pagamento);
        },
        editadas, sgVerbas->FAlterouCalculo);
    // Net and bases are taken over together, and just when the engine reports a calculation. The
    // inconsistencies are copied in both cases, since they may tell why there was none.
    if (calculou) {
        FLiquido = FCalculo->GetIntCalc().GetLiquido();
        FBasesFolha = FCalculo->BasesFolha();
    }
    CopiaInconsistencias(inconsistenciasMotor_);
}

// The base's dates stand unless pCarregaDadosRescisao has found a termination for the competence,
// so the order matters: FTemRescisao must be up to date before the dates are asked for.
void TfrCalculoIndPrevResc::GetDatasRescisao(TDateTime_VEK& rescisao, TDateTime_VEK& pagamento) {
    TfrPadraoCalculo_Individual::GetDatasRescisao(rescisao, pagamento);
    if (!FBasesResc.FTemRescisao) return;
    if (const auto previa = PreviaRescisao()) {
        rescisao = previa->data;
        pagamento = previa->pagamento;
    }
}

// A preview of another month does not count: with a March termination and April on screen, the
// date comes from the normal payroll's rule.
void TfrCalculoIndPrevResc::GetDataDePagamento(TDateTime_VEK& data) {
    if (const auto previa = PreviaRescisao(); previa && previa->referencia == Referencia()) {
        data = TManutencaoRescisao::PagamentoDoCalculo(previa->data, previa->pagamento, Referencia());
        return;
    }
    data = DataPagamentoFolhaNormal(Db(), Empresa(), Colaborador(), Referencia());
}

// One place for a calculation and a loaded preview: the month's FGTS from the bases shown, the
// month before's from its stored payroll when the termination owes it, the balance typed.
void TfrCalculoIndPrevResc::pCarregaDadosRescisao() {
    FBasesResc.pZeraValores();
    if (!edCODCOL->ValorInformado()) return;
    const std::optional<TPreviaRescisao> previa = PreviaRescisao();
    // Looser than the test in Executa, which wants the same month: for a May termination, April
    // stops here, while May and June go on.
    if (!previa || Referencia() < previa->referencia) return;
    FBasesResc.FTemRescisao = true;
    // FTemRescisao is already set at this point, so a reason with another GRRF code, or without a
    // fine percentage, still counts as a termination but leaves the deposit amounts zeroed.
    if ((previa->grrf != 1 && previa->grrf != 2) || previa->percMulta40.Sign() <= 0) return;
    const TBasesFolha& b = FBasesFolha;
    FBasesResc.FPercMulta40 = previa->percMulta40;
    FBasesResc.FPercMulta10 = previa->percMulta10;
    FBasesResc.FFGTSMes = b.FValorFGTSN + b.FValorFGTSFer + b.FValorFGTS13 + b.FValorFGTSFeFol;
    FBasesResc.FSaldoFGTS = previa->saldoFGTS;
    if (!previa->fgtsMesAnterior) return;
    TRescisaoMGR r(Db(), nullptr, false);
    r.Select_FGTSMesAnterior(Empresa(), Colaborador(), Referencia());
    // Up to two stored rows, types 0 and 1, are added up, and a missing one adds nothing: 80.00 in
    // one and 20.00 in the other give 100.00. The sum relies on the values having been zeroed at
    // the top.
    for (int tipo : {0, 1})
        if (r.SearchKey({"BDCODEMP", "BDCODCOL", "BDTIPO"}, {Empresa(), Colaborador(), tipo}))
            FBasesResc.FFGTSMesAnterior +=
                r.FN("BDFGTS").AsCurrency() + r.FN("BDFGTS13").AsCurrency() + r.FN("BDFGTSFEFOL").AsCurrency();
}

// The order matters: the termination figures are built from the payroll bases, and the GRRF panel
// shows the termination figures.
void TfrCalculoIndPrevResc::CarregaBases() {
    TfrPadraoCalculo_Individual::CarregaBases();
    pCarregaDadosRescisao();
    MostraGRRF(FBasesResc, Referencia());
}

void TfrCalculoIndPrevResc::ZeraBases() {
    TfrPadraoCalculo_Individual::ZeraBases();
    FBasesResc.pZeraValores();
    pnDescGRRF->SetCaption("GRRF");
}

// The grid's list is ignored. What gets stored is the engine's pending result, so edited lines
// must have passed through RecalculaFolha first.
void TfrCalculoIndPrevResc::GravaFolha(const TListaVerbasGrid&) { FCalculo->CommitCalculo(Transacao()); }

void TfrCalculoIndPrevResc::AposGravar() {
    if (InconsistenciasCalc->Count() > 0) InconsistenciasCalc->Execute();
}

// The deletion is keyed by company and employee; the competence on screen is not passed.
void TfrCalculoIndPrevResc::ExcluiFolha() {
    TManutencaoRescisao::ExcluiCalculoPrevia(Transacao(), Empresa(), Colaborador());
}

void TfrCalculoIndPrevResc::SetDadosLogGrava(std::vector<std::string>& linhas) {
    TfrPadraoCalculo_Individual::SetDadosLogGrava(linhas);
    linhas.push_back(LinhaReferencia());
    linhas.push_back(LinhaLiquido(FLiquido));
}

void TfrCalculoIndPrevResc::SetDadosLogExclui(std::vector<std::string>& linhas) {
    TfrPadraoCalculo_Individual::SetDadosLogExclui(linhas);
    linhas.push_back(LinhaReferencia());
}

// A competence without its preview termination (none, or one of another month) opens the
// termination entry once per load, unless the run is unattended.
void TfrCalculoIndPrevResc::AfterOnLoadOrExecuteCalculo() {
    LimitaAcoesPelosDireitos();
    spPlanilhaLancamento->SetEnabled(true);
    const bool direito =
        TControleUsuario::getPermissoes(*this, TfrLancaRescisaoCalculo::kDireito, Empresa()).Bits() != 0;
    // Must come before the click below, because the button's handler returns at once when the
    // button is disabled.
    spRescisaoColaborador->SetEnabled(direito);
    FAbriuTelaResc = false;
    const std::optional<TPreviaRescisao> previa = PreviaRescisao();
    // For a May competence, no preview or one of April opens the entry; one of May does not.
    // Without rights on the entry screen nothing opens.
    if (direito && !Host().IsServiceZorel() && (!previa || previa->referencia != Referencia())) {
        FAbriuTelaResc = true;
        spRescisaoColaborador->Click();
    }
}

// Passes its parameters by position: company, employee, grid, the number 1, competence, bases and
// the key of the automated run. The null keeps its place so that the key stays at index 6; a new
// parameter must not shift the others.
void TfrCalculoIndPrevResc::spRescisaoColaboradorClick(TObject*) {
    if (!spRescisaoColaborador->Enabled()) return;
    TListaObj lista;
    for (TObject* o : std::initializer_list<TObject*>{edCODEMP, edCODCOL, sgVerbas}) lista.Add(o);
    lista.Add(std::make_shared<TInteger_VEK>(1));
    lista.Add(edREFFN);
    lista.Add(nullptr);  // the termination bases: this screen reads them from the preview it shows
    lista.Add(std::make_shared<TInteger_VEK>(FChaveProcAutoThread));
    // The cast gives null when no such form comes back, and the key is then not set on it.
    if (auto* entrada = dynamic_cast<TfrLancaRescisaoCalculo*>(
            TPackages_Padrao_VEK::CarregaFormParamsObj("TfrLancaRescisaoCalculo", this, lista)))
        entrada->FChaveProcAutoThread = FChaveProcAutoThread;
}

// The receipt is opened by key, so both an employee and a competence other than zero are needed.
void TfrCalculoIndPrevResc::spImpressoraClick(TObject*) {
    if (!edCODCOL->ValorInformado() || Referencia() == 0) return;
    AbreComChave(kReciboPrevia);
}

void TfrCalculoIndPrevResc::spPlanilhaPreviaClick(TObject* sender) {
    if (!spPlanilhaLancamento->Enabled()) return;
    DlgInfOk(this, kAvisoPlanilha);
    spPlanilhaLancamentoClick(sender);
}

bool TfrCalculoIndPrevResc::AbreCalculoGeral(TComponent* owner) {
    return AbreComEmpresa("TfrCalcGeralPrevRescisao", owner);
}

}  // namespace pm
