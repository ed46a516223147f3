/*
 * Calculates the payroll of one call of an intermittent worker, queues it and later writes it to
 * the database. A selection loads the month's tables, the verba catalogue and the reader; each way
 * of running then ends in Calcula, which hands Prepara to CalculaMesDoContrato as the step that
 * turns the month's input into the call's. The result goes both into the members that the getters
 * read and into pendentes_, which Grava writes out. FFiltroContrato names the call and must be set
 * before a calculation; it also decides what RollbackColaborador and ExcluiArmazenados remove.
 */
#include "platform/paycontrols/calculo/TCalculo_Intermitente.h"

#include <algorithm>

#include "platform/core/Error.h"
#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo/BasesDoMesCalculado.h"
#include "platform/paycontrols/calculo/CalculaFolhaMes.h"
#include "platform/paycontrols/calculo/CalculaMesDoContrato.h"
#include "platform/paycontrols/calculo/ChamadoIntermitente.h"
#include "platform/paycontrols/calculo/FolhasAvulsasGravadas.h"
#include "platform/paycontrols/calculo/FolhasIntermitentesGravadas.h"
#include "platform/paycontrols/calculo/FolhasNormaisGravadas.h"
#include "platform/paycontrols/calculo/LinhasFichaIRMes.h"
#include "platform/paycontrols/calculo/TCatalogoVerbas.h"
#include "platform/paycontrols/calculo/TLeitorFolhaMes.h"
#include "platform/paycontrols/calculo/TRateioFolhaNormal.h"
#include "platform/paycontrols/calculo/TTabelasFolhaMes.h"
#include "platform/paycontrols/statutory/ArredondamentoFolha.h"
#include "platform/staff/contract/TTabelasCalculo.h"
#include "platform/paycontrols/verbas/TFichaIRRFMGR.h"
#include "platform/paycontrols/verbas/TKPXF_EMP_TFOLHAINTMGR.h"

namespace pm {

TCalculo_Intermitente::TCalculo_Intermitente(DbContext& db, TComponent* owner, std::string_view dataModule,
                                             std::string_view dataSet, std::string_view tabela, int flag1, int flag2)
    : TCalculo(db, owner, dataModule, dataSet, tabela, flag1, flag2) {}

// Defined here because the header only forward-declares the catalogue and reader types, and
// unique_ptr needs them complete to delete them.
TCalculo_Intermitente::~TCalculo_Intermitente() = default;

void TCalculo_Intermitente::Selecionou() {
    // The tables are kept in tabelas_ and loaded again only when the competence differs.
    // tabelasMes_ merely points at the object held there, while the catalogue and reader are built
    // anew for each selection.
    const TTabelasFolhaMes* tabelas = tabelas_->Busca<TTabelasFolhaMes>();
    if (!tabelas || tabelas->competencia != competencia_.GetAnoMesDB())
        tabelas = &tabelas_->Guarda(TTabelasFolhaMes::Carrega(db_, competencia_.GetAnoMesDB()));
    tabelasMes_ = tabelas;
    catalogo_ = std::make_unique<TCatalogoVerbas>(TCatalogoVerbas::Carrega(db_));
    leitor_ = std::make_unique<TLeitorFolhaMes>(db_, competencia_);
    // A company's workers read whole, in a few queries instead of a dozen per call. What a call
    // takes from his reading once (the month's entries and vacations) the call replaces by its own.
    for (int empresa : empresasEmLote_) leitor_->CarregaEmpresa(empresa);
}

void TCalculo_Intermitente::Execute() { Calcula(std::nullopt); }

void TCalculo_Intermitente::ExecuteCalc(TListaVerbasGrid& lista) {
    // verbas_ serves as the baseline for finding edits only if it belongs to the selected
    // employee. Both this test and Editadas must come before the calculation, because Calcula
    // clears calculado_ and verbas_ through Limpa.
    const bool mesmo = calculado_ == std::pair(GetCodEmp(), GetCodCol());
    Calcula(lista.Editadas(mesmo ? &verbas_ : nullptr));
    // When the calculation gives no result, verbas_ is empty here, and the list is assigned from
    // that.
    lista.Assign(verbas_);
}

// Rebuilds a grid list from the stored verbas of this call and competence and sends it through
// ExecuteCalc. With no stored rows it falls back to a plain Execute.
void TCalculo_Intermitente::ExecuteCalcGeral() {
    Transaction leitura(db_.Connection(), DbContext::ReadOptions());
    const DbRows armazenadas =
        leitura.Query("select BDCODVER, BDREFVFN, BDREFAUXVFN, BDVALVFN from KPXF_EMP_TVERBAINT where BDCODEMP = ? and "
                      "BDCODCOL = ? and BDCODCONTTI = ? and BDREFFN = ? order by BDCODVER",
                      {GetCodEmp(), GetCodCol(), FFiltroContrato, competencia_.GetAnoMesDB()});
    // The read ends before the calculation starts; Prepara opens a transaction of its own.
    leitura.Commit();
    if (armazenadas.rows.empty()) {
        Execute();
        return;
    }
    // A NULL reference or value in a stored row counts as zero.
    auto valor = [](const DbValue& v) { return v.IsNull() ? Currency() : v.AsCurrency(); };
    TListaVerbasGrid lista;
    for (const DbRow& v : armazenadas.rows) lista.Add({v[0].AsInt32(), valor(v[1]), valor(v[2]), valor(v[3])});
    // the grid of another call: every stored value is kept as it is
    calculado_ = {0, 0};
    ExecuteCalc(lista);
}

// Looks at the employee only: a pending calculation of any of his calls counts, whichever contract
// FFiltroContrato holds.
bool TCalculo_Intermitente::TemPendente(int empresa, int colaborador) const {
    return std::any_of(pendentes_.begin(), pendentes_.end(), [&](const TFolhaIntermitenteCalculada& p) {
        return p.empresa == empresa && p.colaborador == colaborador;
    });
}

void TCalculo_Intermitente::Calcula(std::optional<std::vector<TLancamentoMes>> editadas) {
    // A run without its selection or its call is the caller's mistake, never an empty payroll.
    if (!leitor_ || Eof()) throw Error("folha intermitente calculada sem colaborador selecionado");
    // Zero means every call when deleting stored payrolls, but a calculation needs one definite
    // call.
    if (FFiltroContrato <= 0) throw Error("folha intermitente calculada sem o contrato");
    Limpa();
    const TRHCOLAB_CONTR& contrato = GetContrato();
    const std::pair chave(contrato.GetCodEmp(), contrato.GetCodCol());
    // Takes this call's earlier calculation out of the queue, so that calculating twice does not
    // store it twice. With calls 5 and 6 of one worker pending and FFiltroContrato at 5, only 5 is
    // dropped. It happens before the new run, so a run that fails leaves neither the old nor a new
    // result pending.
    RollbackColaborador(chave.first, chave.second);
    std::optional<TResultadoFolhaMes> calculado = CalculaMesDoContrato(
        contrato, *leitor_, *tabelasMes_, *catalogo_, *inconsistencias_, [this](TEntradaFolhaMes& e) { Prepara(e); },
        std::move(editadas));
    // Without a result nothing is queued, and the members stay as Limpa left them.
    if (!calculado) return;
    TResultadoFolhaMes& resultado = *calculado;
    calculado_ = chave;
    // verbas_ and valores_ have to be filled before the push_back below, which moves resultado
    // away.
    verbas_ = TVerbasCalc(resultado.verbas);
    valores_ = resultado.valores;
    if (FBuscaContab) contabilizacao_.Contabiliza(verbas_);
    // pagamento_ was set by Prepara during CalculaMesDoContrato, so it is valid only from here on.
    pendentes_.push_back(
        {chave.first, chave.second, FFiltroContrato, competencia_.GetAnoMesDB(), pagamento_, std::move(resultado)});
    if (grava_) CommitCalculo();
}

void TCalculo_Intermitente::Prepara(TEntradaFolhaMes& e) {
    const int empresa = e.empresa, colaborador = e.colaborador;
    const int competencia = competencia_.GetAnoMesDB();
    Transaction leitura(db_.Connection(), DbContext::ReadOptions());
    // Adapts the entry to the call and returns the payment date, whose month selects the income
    // tax payments gathered below.
    pagamento_ = PreparaChamadoIntermitente(leitura, *tabelasMes_, *catalogo_, GetContrato(), competencia_, FFiltroContrato,
                                            FDataPgtoContrato, e);

    // the competence's and the payment month's other payrolls
    const int mesPagamento = pagamento_.GetAnoMes();
    TOutrasFolhas& outras = e.outrasFolhas;
    // Starts from zero, so that only the sums added below count as other payrolls.
    outras = {};
    SomaInssFolhaNormal(leitura, empresa, colaborador, competencia, outras);
    SomaIrFolhasNormaisPagas(leitura, *catalogo_, empresa, colaborador, mesPagamento, outras);
    SomaFolhasIntermitentes(LeFolhasIntermitentesGravadas(leitura, empresa, colaborador, competencia, mesPagamento),
                            FFiltroContrato, competencia, mesPagamento, outras);
    const TReferencia_VEK mesPago(mesPagamento);
    // The range covers the competence and the payment month, whichever comes first. For a May
    // competence paid in June it runs from 1 May to 30 June; if paid in April, from 1 April to 31
    // May.
    const TDateTime_VEK de = std::min(competencia_.GetPriDiaToDate(), mesPago.GetPriDiaToDate());
    const TDateTime_VEK ate = std::max(competencia_.GetUltDiaToDate(), mesPago.GetUltDiaToDate());
    SomaFolhasAvulsas(LeFolhasAvulsasGravadas(leitura, empresa, colaborador, de, ate), competencia, mesPagamento, outras);
    leitura.Commit();
}

void TCalculo_Intermitente::RollbackColaborador(int empresa, int colaborador) {
    std::erase_if(pendentes_, [&](const TFolhaIntermitenteCalculada& p) {
        return p.empresa == empresa && p.colaborador == colaborador && p.contrato == FFiltroContrato;
    });
    // calculado_ holds no contract, so the displayed results are cleared for the employee
    // whichever call they came from.
    if (calculado_ == std::pair(empresa, colaborador)) Limpa();
}

// Resets the last run's results only; pendentes_, pagamento_ and verbasNao_ are left as they are.
void TCalculo_Intermitente::Limpa() {
    calculado_ = {0, 0};
    verbas_.Clear();
    valores_ = TValoresMesCalc();
    contabilizacao_.ClearContabilizacao();
}

// Also discards calculations still waiting for the commit.
void TCalculo_Intermitente::FreeCalc() {
    Descarta();
    Limpa();
    verbasNao_.Clear();
}

std::vector<TCalculoExcluido> TCalculo_Intermitente::ExcluiArmazenados(Transaction& t, int empresa,
                                                                       const std::vector<int>& colaboradores) {
    const int referencia = competencia_.GetAnoMesDB();
    std::vector<TCalculoExcluido> excluidos;
    for (int colaborador : colaboradores) {
        // Searches the call headers and the rows per service taker, so a call present in just one
        // of the two tables is found too. FFiltroContrato is bound twice per half: once for the
        // zero test, once for the match.
        const DbRows chamados = t.Query("select BDCODCONTTI, BDIDDEMONSTRATIVO, BDTIPOEVT from KPXF_EMP_TFOLHAINT where "
                                        "BDCODEMP = ? and BDCODCOL = ? and BDREFFN = ? and (? = 0 or BDCODCONTTI = ?) "
                                        "union all select BDCODCONTTI, BDIDDEMONSTRATIVO, BDTIPOEVT from "
                                        "KPXF_EMP_TFOLHATOMINT where BDCODEMP = ? and BDCODCOL = ? and BDREFTOMADOR = ? "
                                        "and (? = 0 or BDCODCONTTI = ?)",
                                        {empresa, colaborador, referencia, FFiltroContrato, FFiltroContrato, empresa,
                                         colaborador, referencia, FFiltroContrato, FFiltroContrato});
        std::vector<int> contratos;
        for (const DbRow& r : chamados.rows) {
            // The union returns a call once per row: one header and two allocation rows give the
            // same contract three times, yet it must be deleted once.
            if (std::find(contratos.begin(), contratos.end(), r[0].AsInt32()) == contratos.end())
                contratos.push_back(r[0].AsInt32());
            // A row without a statement id adds nothing to the returned list, but its contract is
            // already noted for deletion.
            if (r[1].IsNull() || Trim(r[1].AsString()).empty()) continue;
            const std::string id(Trim(r[1].AsString()));
            if (std::none_of(excluidos.begin(), excluidos.end(),
                             [&](const TCalculoExcluido& e) { return e.colaborador == colaborador && e.idDemonstrativo == id; }))
                excluidos.push_back({colaborador, id, referencia, r[2].IsNull() ? 0 : r[2].AsInt32()});
        }
        // Deletion waits until the ids have been collected, since it removes rows that carry them.
        for (int contrato : contratos) {
            TKPXF_EMP_TFOLHAINTMGR::ExcluiCalc(t, empresa, colaborador, contrato, referencia);
            // Goes from the detail lines through the verbas to the headers, so dependent rows
            // leave first.
            for (const char* tabela : {"KPXF_EMP_TVERBATOMINT_DET", "KPXF_EMP_TVERBATOMINT", "KPXF_EMP_TFOLHATOMINT"})
                t.Execute(std::string("delete from ") + tabela +
                              " where BDCODEMP = ? and BDCODCOL = ? and BDCODCONTTI = ? and BDREFTOMADOR = ?",
                          {empresa, colaborador, contrato, referencia});
        }
    }
    return excluidos;
}

TBasesFolha TCalculo_Intermitente::BasesFolha() const {
    // Depends on the queue, not on valores_: once the pending calculations are discarded the bases
    // are empty, even if the last results are still held.
    if (Pendentes() == 0) return {};
    return BasesDoMesCalculado(
        valores_, GetSalBaseDia(), contabilizacao_,
        {.decimo13 = true, .salarioFamilia = false, .irDetalhado = true, .dependentes13 = true});
}

Currency TCalculo_Intermitente::GetSalBaseDia() const {
    const TRHCOLAB_CONTR& c = GetContrato();
    // One day's pay, a thirtieth of the monthly salary: 3,000.00 a month gives 100.00.
    return SalarioMensal(c.GetTipoColaborador(), c.GetSalarioBase(), c.GetHorasMensais()).DividedBy(30, 4, kArredondamento);
}

// A call calculated again keeps its header row (the eSocial statement recorded there outlives the
// new calculation); its verbas are written anew.
void TCalculo_Intermitente::Grava(Transaction& t) {
    TGravadorFichaIRRF fichaIR;
    for (const TFolhaIntermitenteCalculada& c : pendentes_) {
        const TValoresMesCalc& m = c.resultado.valores;
        const DbParams chave{c.empresa, c.colaborador, c.contrato, c.competencia};
        // The statement id and event type that ExcluiArmazenados reads are not among these
        // columns, so an update leaves them as stored. Values bind by position and must follow the
        // column order.
        t.Execute("update or insert into KPXF_EMP_TFOLHAINT (BDCODEMP, BDCODCOL, BDCODCONTTI, BDREFFN, BDDATAPGTOFN, "
                  "BDLIQUIDO, BDSALBASEFN, BDBINSSFN, BDINSSFN, BDBINSS13FN, BDINSS13FN, BDBFGTSFN, BDFGTSFN, BDBFGTS13FN, "
                  "BDFGTS13FN, BDBIRRFFN, BDIRRFFN, BDBIRRF13FN, BDIRRF13FN, BDALIQIRRFFN, BDSALFAMFN, BDBRAISFN, BDDEPFN, "
                  "BDRENDIRFN, BDPENSAOFN, BDRENDIR13FN) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                  "?, ?, ?, ?, ?) matching (BDCODEMP, BDCODCOL, BDCODCONTTI, BDREFFN)",
                  {c.empresa, c.colaborador, c.contrato, c.competencia, c.pagamento, m.liquido, m.salarioBase, m.baseInss,
                   m.inss, m.baseInss13, m.inss13, m.baseFgts, m.fgts, m.baseFgts13, m.fgts13, m.baseIr, m.ir, m.baseIr13,
                   m.ir13, m.aliquotaIr, m.salarioFamilia, m.baseRais, m.deducaoDependentes, m.rendimentoIr,
                   m.pensaoAlimenticia, m.rendimentoIr13});
        // A new calculation may have fewer verbas than the stored one; without this delete the
        // surplus rows would remain.
        t.Execute("delete from KPXF_EMP_TVERBAINT where BDCODEMP = ? and BDCODCOL = ? and BDCODCONTTI = ? and BDREFFN = ?",
                  chave);
        // The detailed income tax figures belong to the whole call and are repeated on each verba
        // row, so they must not be summed over the rows.
        for (const TVerbaCalc& v : c.resultado.verbas)
            t.Execute("insert into KPXF_EMP_TVERBAINT (BDCODEMP, BDCODCOL, BDCODCONTTI, BDREFFN, BDCODVER, BDREFVFN, "
                      "BDREFAUXVFN, BDVALVFN, BDBASEIRBRUTARED, BDVALORIRBRUTARED, BDVALORRED, BDBASEIR13BRUTARED, "
                      "BDVALORIR13BRUTARED, BDVALOR13RED) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                      {c.empresa, c.colaborador, c.contrato, c.competencia, v.codigo, v.referencia, v.referenciaAuxiliar,
                       v.valor, m.FRDadosIRDetalhado.baseBruta, m.FRDadosIRDetalhado.valorBruto, m.FRDadosIRDetalhado.reducao,
                       m.FRDadosIR13Detalhado.baseBruta, m.FRDadosIR13Detalhado.valorBruto, m.FRDadosIR13Detalhado.reducao});
        // the call is taxed in the month it is paid, the 13th salary it pays apart
        fichaIR.Substitui(t, TKPXF_EMP_TFOLHAINTMGR::ChaveFichaIR(c.empresa, c.colaborador, c.contrato, c.competencia),
                          LinhasFichaIRMes(m, c.competencia, c.pagamento, TFichaIRRFMGR::kFolhaNormal,
                                           TFichaIRRFMGR::kDecimoTerceiro));
    }
    // Splits the whole queue in the same transaction, after the loop has written every call, so
    // totals and split are stored together or not at all.
    TRateioFolhaNormal(db_, TRateioFolhaNormal::FolhaIntermitente()).CalculaRateio(t, pendentes_);
}

}  // namespace pm
