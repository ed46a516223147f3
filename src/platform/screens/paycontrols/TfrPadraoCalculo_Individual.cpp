/*
 * Builds the bases and history tabs of a per-employee calculation and keeps their panels in step
 * with FBasesFolha. The constructor creates the panels; AposLerGravado or BasesDoMotor then
 * replaces FBasesFolha, from a stored calculation or from the engine, and CarregaBases writes it
 * to the panels, so the bases must be in place before CarregaBases runs. SetListaObjBases hands
 * the same bases, with the verbas and the dates, to the bases consult. ZeraBases brings the field,
 * the amounts and the history grid back to their empty state.
 */
#include "platform/screens/paycontrols/TfrPadraoCalculo_Individual.h"

#include "platform/core/Texts.h"
#include "platform/dao/TSQLMGR.h"
#include "platform/dao/TSQLMGRHandle.h"
#include "platform/paycontrols/model/TBasesGRRF.h"
#include "platform/paycontrols/calculo/TCalculo.h"
#include "platform/screens/paycontrols/TStringGrid_Calculo.h"
#include "platform/ui/TStringGrid.h"
#include "platform/vekcontrols/TfrSimples_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols2/TevtPadraoVEK.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPageControl.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TTabSheet.h"

namespace pm {
namespace {

std::string TextoPainel(const Currency& valor) { return valor.ToString(2); }

// One column of the history grid. `campo` is looked up by name in each record, so the select of
// GetSqlHistorico has to return a field for every entry of kHistorico.
struct TColunaHistorico {
    const char* campo;
    const char* titulo;
    int largura;
};
// What a clerk reads of an allocation: since when, to which centre. The order and the hour of an
// entry only sort the rows.
const TColunaHistorico kHistorico[] = {{"BDDATAENTRADA", "Desde", 90},
                                       {"BDCODTPCC", "Centro de custo", 110},
                                       {"BDCTALON", "Conta", 110},
                                       {"BDNOMCTA", "Descrição do centro de custo", 300}};

// A null field shows as an empty cell instead of being converted.
std::string TextoHistorico(const TDAOField& campo) { return campo.IsNull() ? std::string() : campo.AsString(); }

}  // namespace

TfrPadraoCalculo_Individual::TfrPadraoCalculo_Individual(TComponent* owner, const TDescritorCalculo* descritor)
    : TfrPadraoCalc_Individual(owner, descritor) {
    tsBases = AddTab("tsBases", "Bases");
    // A row per base: its value beside it, so the tab stays short and the verbas keep the room.
    pnSalarioBase = Valor(tsBases, "pnSalarioBase", "Salário base e base RAIS:");
    // The empty caption creates no label, which is what puts this value on the row of the one
    // before it. The order of these calls is therefore the layout: a pair must stay together, the
    // captioned panel first.
    pnBaseRais = Valor(tsBases, "pnBaseRais", "");
    pnBaseINSSN = Valor(tsBases, "pnBaseINSSN", "INSS (base e valor):");
    pnValorINSSN = Valor(tsBases, "pnValorINSSN", "");
    pnBaseINSS13 = Valor(tsBases, "pnBaseINSS13", "INSS 13º (base e valor):");
    pnValorINSS13 = Valor(tsBases, "pnValorINSS13", "");
    pnBaseFGTSN = Valor(tsBases, "pnBaseFGTSN", "FGTS (base e valor):");
    pnValorFGTSN = Valor(tsBases, "pnValorFGTSN", "");
    pnBaseFGTS13 = Valor(tsBases, "pnBaseFGTS13", "FGTS 13º (base e valor):");
    pnValorFGTS13 = Valor(tsBases, "pnValorFGTS13", "");
    pnBaseIRN = Valor(tsBases, "pnBaseIRN", "IRRF (base e valor):");
    pnValorIRN = Valor(tsBases, "pnValorIRN", "");
    pnBaseIR13 = Valor(tsBases, "pnBaseIR13", "IRRF 13º (base e valor):");
    pnValorIR13 = Valor(tsBases, "pnValorIR13", "");
    pnValorDepN = Valor(tsBases, "pnValorDepN", "Dependentes IRRF e salário-família:");
    pnValorSalFam = Valor(tsBases, "pnValorSalFam", "");
    pnDebito = Valor(tsBases, "pnDebito", "Contabilização (débito e crédito):");
    pnCredito = Valor(tsBases, "pnCredito", "");
    pnTotalProventos = Valor(tsBases, "pnTotalProventos", "Proventos e descontos:");
    pnTotalDescontos = Valor(tsBases, "pnTotalDescontos", "");
    pnLiquido = Valor(tsBases, "pnLiquido", "Líquido:");
    for (TPanel* total : {pnTotalProventos, pnTotalDescontos, pnLiquido}) total->SetFontBold(true);
    tsHistorico = AddTab("tsHistorico", "Histórico");
    sgHistorico = Add<TStringGrid>("sgHistorico", tsHistorico);
    sgHistorico->SetFixedCols(0);
    // The column count comes from kHistorico, and the loops here and in CarregaHistorico run over
    // it, so a new entry in that table is enough to add a column.
    sgHistorico->SetColCount(static_cast<int>(std::size(kHistorico)));
    for (int c = 0; c < sgHistorico->ColCount(); ++c) {
        sgHistorico->SetColWidths(c, kHistorico[c].largura);
        sgHistorico->SetCells(c, 0, kHistorico[c].titulo);
    }
    // Row 0 holds the titles; row 1 stays as a blank line while there is no history.
    sgHistorico->SetRowCount(2);
}

std::string TfrPadraoCalculo_Individual::LinhaReferencia() const { return lbREFFN->Caption() + " " + ReferenciaTexto(); }

std::string TfrPadraoCalculo_Individual::LinhaLiquido(const Currency& liquido) {
    return "Líquido: " + std::string(Trim(liquido.ToString(2)));
}

// Blanks the grid before asking for the select, so a kind without one, or a select with no
// records, leaves just the titles and an empty row and nothing of the employee shown before.
void TfrPadraoCalculo_Individual::CarregaHistorico() {
    sgHistorico->SetRowCount(2);
    for (int c = 0; c < sgHistorico->ColCount(); ++c) sgHistorico->SetCells(c, 1, "");
    const SqlCommand sql = GetSqlHistorico();
    if (sql.sql.empty()) return;
    auto executor = TSQLMGR::getSQLMgr_do_Pool(Servico<DbContext>());
    executor->CommandText(sql.sql, CommandMode::Open, sql.params);
    int row = 1;
    for (executor->First(); !executor->Eof(); executor->Next(), ++row) {
        // Row 0 is the titles, so record n lands in row n and needs n + 1 rows: the first keeps
        // the grid at 2 rows, the third takes it to 4.
        sgHistorico->SetRowCount(std::max(2, row + 1));
        for (int c = 0; c < sgHistorico->ColCount(); ++c)
            sgHistorico->SetCells(c, row, TextoHistorico(executor->FN(kHistorico[c].campo)));
    }
}

void TfrPadraoCalculo_Individual::SetListaObjBases(TListaObj& lista) {
    TfrPadraoCalc_Individual::SetListaObjBases(lista);
    auto dados = std::make_shared<TDadosConsultaBases>();
    dados->tipoCalculo = GetTipoCalculo();
    // The screen kind is told by its controls: a frame that has an edCODTCA field counts as
    // `folhaAvulsa`.
    dados->folhaAvulsa = FindComponent("edCODTCA") != nullptr;
    dados->verbas = VerbasDoCalculo();
    dados->bases = FBasesFolha;
    GetDatasRescisao(dados->dataRescisao, dados->dataPagamento);
    // The termination's payment date wins; the calculation's own is asked for when
    // GetDatasRescisao left none.
    if (dados->dataPagamento.IsEmpty()) GetDataDePagamento(dados->dataPagamento);
    // The kind's hook runs before pMontaBasesTotais, which clears four of the lists in `dados`:
    // lines the hook put in those would be lost, so they belong in
    // MontaBasesTotais_Complementares.
    DadosConsultaBases(*dados);
    pMontaBasesTotais(*dados);
    dados->tipoBase = TipoBaseConsulta();
    // The null entries that follow pad the list to 9, so that a kind's first own object gets index
    // 9. With the data at index 4, four nulls fill 5 to 8.
    lista.Add(std::move(dados));
    while (lista.Count() < 9) lista.Add(nullptr);
}

void TfrPadraoCalculo_Individual::AposLerGravado(const TCalculoGravado& gravado) { FBasesFolha = gravado.bases; }

void TfrPadraoCalculo_Individual::BasesDoMotor() { FBasesFolha = Motor().BasesFolha(); }

// Clears the four lists first because the kind's step appends to them. `resc` is not cleared here;
// MontaBasesRescisao receives it as it stands.
void TfrPadraoCalculo_Individual::pMontaBasesTotais(TDadosConsultaBases& dados) {
    for (TListBases* l : {&dados.basesComplementares, &dados.irOutros, &dados.outrasInformacoes, &dados.multiplosVinculos})
        l->Clear();
    MontaBasesTotais_Complementares(dados.basesComplementares, dados.irOutros, dados.outrasInformacoes, dados.multiplosVinculos);
    MontaBasesRescisao(dados.resc);
}

TTabSheet* TfrPadraoCalculo_Individual::AddTab(std::string_view nome, std::string caption) {
    TTabSheet* aba = Add<TTabSheet>(nome, pcCalculo);
    aba->SetCaption(std::move(caption));
    return aba;
}

// The base and value panels start at "0,00", so Valor registers them and ZeraBases resets them;
// pnDescGRRF starts with the text "GRRF" and keeps it.
void TfrPadraoCalculo_Individual::AddPaineisGRRF() {
    pnBaseGRRF = Valor(tsBases, "pnBaseGRRF", "GRRF (base e valor):");
    pnBaseGRRF->SetHint("Base de GRRF");
    pnValorGRRF = Valor(tsBases, "pnValorGRRF", "");
    pnValorGRRF->SetHint("Valor de GRRF");
    pnDescGRRF = Valor(tsBases, "pnDescGRRF", "Valores de GRRF detalhados:", "GRRF");
    pnDescGRRF->SetHint("Valores de GRRF detalhados | Clique para ver os valores detalhados");
}

// Writes to the panels without testing them, so the kind must have called AddPaineisGRRF before.
void TfrPadraoCalculo_Individual::MostraGRRF(const TBasesResc& bases, int competencia) {
    const TBasesGRRF g = TBasesGRRF::Calcula(bases, competencia);
    pnBaseGRRF->SetCaption(g.BaseTexto());
    pnValorGRRF->SetCaption(g.ValorTexto());
}

// The label's name swaps the two-letter prefix: "pnBaseRais" gives "lbBaseRais". A captioned panel
// therefore needs a name of at least two characters, or substr throws.
TPanel* TfrPadraoCalculo_Individual::Valor(TTabSheet* aba, std::string_view nome, std::string legenda, std::string inicial) {
    // A value without a caption of its own shows beside the one before it.
    if (!legenda.empty()) Add<TLabel>("lb" + std::string(nome.substr(2)), aba)->SetCaption(std::move(legenda));
    TPanel* panel = Add<TPanel>(nome, aba);
    // Amounts line up on the right.
    if (inicial == "0,00") {
        // The initial text decides what the panel is: exactly "0,00" makes it an amount, aligned
        // right and, on the bases tab, reset by ZeraBases. Any other text is left alone by both.
        panel->SetAlignment(TAlignment::taRightJustify);
        if (aba == tsBases) FValoresBases.push_back(panel);
    }
    // `inicial` is moved from here, so the comparison above has to come first.
    panel->SetCaption(std::move(inicial));
    return panel;
}

void TfrPadraoCalculo_Individual::CarregaBases() {
    const TBasesFolha& b = FBasesFolha;
    const bool ferias = DeveSomarBaseInssFe();
    // Adds the vacation part just for a kind whose DeveSomarBaseInssFe is true: a month base of
    // 3.000,00 and a vacation base of 1.000,00 show 4.000,00 there and 3.000,00 elsewhere. The
    // 13th-salary amounts don't go through it.
    const auto com = [ferias](Currency mes, Currency daFerias) { return ferias ? mes + daFerias : mes; };
    const std::pair<TPanel*, Currency> valores[] = {
        {pnSalarioBase, b.FSalarioBase},
        {pnBaseINSSN, com(b.FBaseINSSN, b.FBaseINSSFeFol)},
        {pnValorINSSN, com(b.FValorINSSN, b.FValorINSSFeFol)},
        {pnBaseINSS13, b.FBaseINSS13},   {pnValorINSS13, b.FValorINSS13},
        {pnBaseFGTSN, com(b.FBaseFGTSN, b.FBaseFGTSFer)},
        {pnValorFGTSN, com(b.FValorFGTSN, b.FValorFGTSFer)},
        {pnBaseFGTS13, b.FBaseFGTS13}, {pnValorFGTS13, b.FValorFGTS13},
        {pnBaseIRN, com(b.FBaseIRN, b.FBaseIRFer)},
        {pnValorIRN, com(b.FValorIRN, b.FValorIRFer)},
        {pnBaseIR13, b.FBaseIR13},       {pnValorIR13, b.FValorIR13},   {pnValorDepN, com(b.FValorDepN, b.FValorDepFer)},
        {pnValorSalFam, b.FValorSalFam}, {pnBaseRais, b.FBaseRais},     {pnDebito, b.FDebito},
        {pnCredito, b.FCredito},
    };
    for (const auto& [panel, valor] : valores) panel->SetCaption(TextoPainel(valor));
    // The totals come from the verbas, not from FBasesFolha, and the net is their difference:
    // 5.000,00 less 1.200,00 shows 3.800,00.
    const auto [proventos, descontos] = TotaisDasVerbas();
    pnTotalProventos->SetCaption(TextoPainel(proventos));
    pnTotalDescontos->SetCaption(TextoPainel(descontos));
    pnLiquido->SetCaption(TextoPainel(proventos - descontos));
    // The history is queried again on each load, since it depends on the keys typed.
    CarregaHistorico();
}

// Walks FValoresBases rather than naming the panels, so the GRRF amounts are covered when the kind
// created them.
void TfrPadraoCalculo_Individual::ZeraBases() {
    FBasesFolha.ZeraBasesFolha();
    for (TPanel* panel : FValoresBases) panel->SetCaption("0,00");
    sgHistorico->SetRowCount(2);
    for (int c = 0; c < sgHistorico->ColCount(); ++c) sgHistorico->SetCells(c, 1, "");
}

// An empty statement code means there is nothing to exclude. Otherwise the event gets the screen's
// transaction, keys and inconsistency list before it executes.
void TfrPadraoCalculo_Individual::ExcluiDemonstrativo(const std::string& demonstrativo, int tipoCalculo, int referencia) {
    if (demonstrativo.empty()) return;
    TevtPadraoVEK evento(Db(), this);
    evento.SetTransacao(Transacao());
    evento.FCodigoEmpresa = Empresa();
    evento.FCodigoColaborador = Colaborador();
    evento.FMostrarMensagemFechamento = true;
    evento.SetInconsistencia(*InconsistenciasCalc);
    evento.ExecuteExclusaoRemun(demonstrativo, tipoCalculo, referencia, 0);
}

}  // namespace pm
