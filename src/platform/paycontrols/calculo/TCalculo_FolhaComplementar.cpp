/*
 * Calculates an employee's month again and turns what changed since it was paid into a
 * complementary payroll made of differences. Calcula obtains the items from the grid, from a
 * recalculated earlier termination or by subtracting what was paid, then runs the engine over
 * those items alone, with the other payrolls as context. INSS follows the competence and IRRF the
 * payment date, so tables and sums are chosen separately for each. Results wait in pendentes_
 * until Grava writes them. With mantemLeituras_ on, the catalogue, readers, tables, company-wide
 * queries and one read transaction are reused between selections; FreeCalc ends the transaction
 * and drops the query results.
 */
#include "platform/paycontrols/calculo/TCalculo_FolhaComplementar.h"

#include <algorithm>
#include <iterator>
#include <map>

#include "platform/core/Error.h"
#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo/BasesDoMesCalculado.h"
#include "platform/paycontrols/calculo/CalculaFolhaMes.h"
#include "platform/paycontrols/calculo/FolhasAvulsasGravadas.h"
#include "platform/paycontrols/calculo/FolhasNormaisGravadas.h"
#include "platform/paycontrols/calculo/TCatalogoVerbas.h"
#include "platform/paycontrols/calculo/TLeitorFolhaMes.h"
#include "platform/paycontrols/calculo/TCalculo_13Salario.h"
#include "platform/paycontrols/rescisao/RegrasRescisao.h"
#include "platform/paycontrols/calculo/TTabelasFolhaMes.h"
#include "platform/paycontrols/statutory/ArredondamentoFolha.h"
#include "platform/paycontrols/verbas/TFichaIRRFMGR.h"
#include "platform/paycontrols/verbas/TFolhaComplementarMGR.h"
#include "platform/paycontrols/calculo/LinhasFichaIRMes.h"
#include "platform/paycontrols/verbas/TGravadorFichaIRRF.h"
#include "platform/staff/managers/TRH_COLCONMGR.h"

namespace pm {
namespace {
constexpr size_t kTamanhoDetalheComplementar = 500;  // BDDETALHEFCD

// INSS is the competence's and IRRF the payment month's: the competence's tables with the
// payment month's IR.
TTabelasFolhaMes TabelasDoComplemento(DbContext& db, int competencia, int mesPagamento) {
    // For competence 202311 paid in 202402, INSS and the rest stay those of 202311, and only the
    // four IR fields below come from 202402.
    TTabelasFolhaMes t = TTabelasFolhaMes::Carrega(db, competencia);
    if (mesPagamento == competencia) return t;
    TTabelasFolhaMes p = TTabelasFolhaMes::Carrega(db, mesPagamento);
    t.irrf = p.irrf;
    t.reducao = p.reducao;
    t.reducaoSeAplica = p.reducaoSeAplica;
    t.tiposReducao = p.tiposReducao;
    // Problems of either month block the calculation. One present in both is listed once, so the
    // user does not see the same message twice.
    for (std::string& problema : p.problemas)
        if (std::find(t.problemas.begin(), t.problemas.end(), problema) == t.problemas.end())
            t.problemas.push_back(std::move(problema));
    return t;
}

}  // namespace

TCalculo_FolhaComplementar::TCalculo_FolhaComplementar(DbContext& db, TComponent* owner, std::string_view dataModule,
                                                       std::string_view dataSet, std::string_view tabela, int flag1,
                                                       int flag2)
    : TCalculo(db, owner, dataModule, dataSet, tabela, flag1, flag2) {}

TCalculo_FolhaComplementar::~TCalculo_FolhaComplementar() = default;

void TCalculo_FolhaComplementar::Selecionou() {
    // The catalogue is loaded again at each selection unless readings are kept, in which case the
    // first one serves the whole run.
    if (!mantemLeituras_ || !catalogo_) catalogo_ = std::make_unique<TCatalogoVerbas>(TCatalogoVerbas::Carrega(db_));
    if (!mantemLeituras_) {
        leitores_.clear();
        tabelasLidas_.clear();
    }
    // One reader per competence. A run that goes back and forth between months finds the reader it
    // used before, with what it has already loaded.
    std::unique_ptr<TLeitorFolhaMes>& leitor = leitores_[competencia_.GetAnoMesDB()];
    if (!leitor) leitor = std::make_unique<TLeitorFolhaMes>(db_, competencia_);
    // A plain pointer to an object owned by leitores_. It is set again on every selection, which
    // matters because the map may just have been cleared.
    leitor_ = leitor.get();
    // The companies the run's selection reads whole (it selects everyone first, then each
    // employee): each competence's month of them is read once, each employee taken from it once.
    if (mantemLeituras_) {
        // The set accumulates: a later selection of a single employee may carry no batch
        // companies, yet the ones noted before must still count as read whole for PodeTerRegistros
        // and the methods like it.
        empresasInteiras_.insert(empresasEmLote_.begin(), empresasEmLote_.end());
        for (int empresa : empresasInteiras_) leitor_->CarregaEmpresa(empresa);
    }
    // The right tables also depend on the payment date, so the pointer stays null until Calcula
    // sets it.
    tabelas_mes_ = nullptr;
}

bool TCalculo_FolhaComplementar::TemPendente(int empresa, int colaborador) const {
    return std::any_of(pendentes_.begin(), pendentes_.end(),
                       [&](const TFolhaComplementarCalculada& p) { return p.empresa == empresa && p.colaborador == colaborador; });
}

// No edited items, so Calcula works out the differences by itself.
void TCalculo_FolhaComplementar::Execute() { Calcula(std::nullopt); }

void TCalculo_FolhaComplementar::DescartaCalculoAnterior(int empresa, int colaborador) {
    // Removes the employee's pending complement of whatever competence or payment date, not just
    // the one about to be calculated again.
    RollbackColaborador(empresa, colaborador);
}

int TCalculo_FolhaComplementar::MesesRraDaCompetencia(int competencia) const {
    // Integer division leaves the year of the competence. 202312 paid in January 2024 gives 2023 <
    // 2024 and so 1; 202401 paid in March 2024 gives 0. The answer is a flag of 0 or 1 and not a
    // count of the months elapsed.
    return competencia / 100 < FDataPagFolhaComp.Year() ? 1 : 0;
}

void TCalculo_FolhaComplementar::ExecuteCalc(TListaVerbasGrid& lista) {
    // Must be settled before Calcula, which resets calculado_ and verbas_; the old verbas are of
    // use to the grid only for the same employee.
    const bool mesmo = calculado_ == std::pair(GetCodEmp(), GetCodCol());
    Calcula(lista.Editadas(mesmo ? &verbas_ : nullptr));
    lista.Assign(verbas_);
}

// The engine usually runs twice: once inside MenosPago over the full month, to learn what is due
// now, and once here over the differences alone, to get their taxes. Items edited in the grid skip
// the first pass. Errors from any step are recorded for the employee and leave nothing pending.
void TCalculo_FolhaComplementar::Calcula(std::optional<std::vector<TLancamentoMes>> editadas) {
    // A run without its selection or payment date is the caller's mistake, never an empty payroll.
    if (!leitor_ || Eof()) throw Error("folha complementar calculada sem colaborador selecionado");
    if (FDataPagFolhaComp.IsEmpty()) throw Error("folha complementar calculada sem a data de pagamento");
    // Clears the former result first, so that any of the early returns below leaves the getters
    // empty.
    Limpa();
    const TRHCOLAB_CONTR& contrato = GetContrato();
    const std::pair chave(contrato.GetCodEmp(), contrato.GetCodCol());
    DescartaCalculoAnterior(chave.first, chave.second);
    const int competencia = competencia_.GetAnoMesDB();
    const int mesPagamento = FDataPagFolhaComp.GetAnoMes();
    // Cached by the pair of months, because the same competence paid in another month has other IR
    // tables.
    auto tabelas = tabelasLidas_.find({competencia, mesPagamento});
    if (tabelas == tabelasLidas_.end())
        tabelas = tabelasLidas_.emplace(std::pair(competencia, mesPagamento), TabelasDoComplemento(db_, competencia, mesPagamento))
                      .first;
    // Points into the map, whose nodes keep their address when other pairs are added.
    tabelas_mes_ = &tabelas->second;
    // With faulty tables no figure can be trusted, so the problems are recorded and the employee's
    // month is not even read.
    if (!tabelas_mes_->problemas.empty()) {
        for (const std::string& problema : tabelas_mes_->problemas) inconsistencias_->Add_Erro(chave.first, chave.second, problema);
        return;
    }
    const std::string quem = "Colaborador " + std::to_string(chave.second) + " - " + contrato.GetNomCol() + ": ";
    TEntradaFolhaMes mes = leitor_->Le(contrato);
    std::vector<std::string> erros;
    PreparaMes(mes, erros);
    // A copy, because the two passes need different inputs: mes stays whole to find what is due,
    // while entrada is reduced to the differences.
    TEntradaFolhaMes entrada = mes;
    competencia13_ = competencia;
    if (!erros.empty()) {
        // the month cannot be made the complement's: nothing to compare
    } else if (editadas) {
        // Edited items take precedence over the termination branch, and competencia13_ then stays
        // at the competence itself.
        entrada.editadas = std::move(editadas);
    } else if (const auto mesRescisao = RescisaoProjetada(contrato)) {
        // Tells OutrasFolhas that the 13th salary's INSS was withheld in the termination's month
        // and has to be fetched from there as well.
        competencia13_ = mesRescisao->GetAnoMesDB();
        entrada.editadas = DiferencasDaRescisao(contrato, *mesRescisao, erros);
    } else {
        entrada.editadas = Diferencas(mes, erros);
        // Further differences are added only to a list obtained without errors.
        if (erros.empty()) AcrescentaDiferencas(contrato, *entrada.editadas, erros);
    }
    TResultadoFolhaMes resultado;
    if (erros.empty()) {
        // only the differences: the vacation, the advance and the termination were paid as they were
        entrada.ferias.clear();
        entrada.adiantamento = Currency();
        entrada.rescisaoNoMes.reset();
        // Limpa set this to zero, and OutrasFolhas reads it to decide whether the month's other
        // payments count for IRRF, so it has to be assigned before that call.
        mesesRra_ = MesesRraDaCompetencia(competencia);
        entrada.complementar = TFolhaComplementarMes{mesesRra_, FTotalDespJud, Currency(), Currency()};
        // Replaces what the reader put in outrasFolhas. The adjustment comes after it because
        // OutrasFolhas starts by emptying the structure.
        OutrasFolhas(entrada);
        AjustaOutrasFolhas(entrada);
        resultado = CalculaFolhaMes(entrada, *tabelas_mes_, *catalogo_);
        erros = resultado.erros;
    }
    // Each message is prefixed with the employee's code and name. No result is published, so the
    // values remain cleared.
    if (!erros.empty()) {
        for (const std::string& erro : erros) inconsistencias_->Add_Erro(chave.first, chave.second, quem + erro);
        return;
    }
    // the fine of a termination's GRRF falls on the FGTS the complement adds
    TValoresMesCalc& m = resultado.valores;
    // True for a termination in the competence or in any month before it. Grava uses the same
    // answer to choose the kind of IR record line.
    const bool demitido =
        contrato.GetTemRescisao() && TReferencia_VEK::OfDate(contrato.GetDataRescisao()).GetAnoMesDB() <= competencia;
    if (demitido && (contrato.GetGRRFPResc() == 1 || contrato.GetGRRFPResc() == 2) && contrato.GetPercMulta40() > Currency()) {
        // With 80.00 of FGTS and 20.00 on the 13th salary, the base is 100.00 and a 40 percent
        // fine gives 40.00. This runs before the copy into valores_, so both the getters and the
        // stored row carry the fine.
        m.baseMultaFGTS = m.fgts + m.fgts13;
        m.multaFGTS = m.baseMultaFGTS.Percent(contrato.GetPercMulta40(), 2, kArredondamento);
    }
    calculado_ = chave;
    verbas_ = TVerbasCalc(resultado.verbas);
    // Copied before resultado is moved into pendentes_ below.
    valores_ = resultado.valores;
    contabilizacao_.Contabiliza(verbas_);
    // A snapshot of the settings as they are now: changing them for the next employee does not
    // alter a complement already pending.
    TDadosFolhaComplementar dados{FTipoFolhaComp, FCodigoAcConv, FRefVincFN, FDataGRRFFC,
                                  FTipoProcesso, FNumeroProcesso, FDescricaoRRA, FTotalDespJud};
    pendentes_.push_back({chave.first, chave.second, competencia, FDataPagFolhaComp, mesesRra_, std::move(dados),
                          std::move(resultado), competencia, competencia, ContratoDoCalculo(), demitido});
    if (grava_) CommitCalculo();
}

std::vector<TLancamentoMes> TCalculo_FolhaComplementar::Diferencas(const TEntradaFolhaMes& mes, std::vector<std::string>& erros) {
    // Compares the competence with its own normal payroll, all items included.
    return MenosPago(mes, *tabelas_mes_, competencia_.GetAnoMesDB(), false, erros);
}

std::vector<TLancamentoMes> TCalculo_FolhaComplementar::MenosPago(const TEntradaFolhaMes& mes, const TTabelasFolhaMes& tabelas,
                                                                  int mesFolhaNormal, bool soRescisao,
                                                                  std::vector<std::string>& erros) {
    // Calculates everything due by today's data, then subtracts by verba what was already paid.
    // With 1100.00 due, 1000.00 paid in the normal payroll and 60.00 in an earlier complement, the
    // difference is 40.00.
    const TResultadoFolhaMes agora = CalculaFolhaMes(mes, tabelas, *catalogo_);
    if (!agora.erros.empty()) {
        // The errors replace whatever the list held, and the empty result must be read together
        // with it: an empty list without errors means there is nothing to complement.
        erros = agora.erros;
        return {};
    }
    std::map<int, Currency> pago;
    Le([&](Transaction& leitura) { SomaPago(leitura, mes.empresa, mes.colaborador, mesFolhaNormal, pago); });
    std::vector<TLancamentoMes> diferencas;
    for (const TVerbaCalc& v : agora.verbas) {
        if (soRescisao) {
            // For a termination only its own items are compared. An item missing from the
            // catalogue cannot be recognised as one and is skipped.
            const TVerbaCadastro* cadastro = catalogo_->Busca(v.codigo);
            if (cadastro == nullptr || !VerbaDaRescisao(*cadastro)) continue;
        }
        // The map creates a zero for a verba never paid, so its whole value becomes the
        // difference.
        const Currency diferenca = v.valor - pago[v.codigo];
        // Only an exact zero is dropped; a negative difference, when more was paid than is now
        // due, goes on as an item.
        if (diferenca.IsZero()) continue;
        // the difference of an entry of a worksheet is still that entry's
        diferencas.push_back({v.codigo, v.referenciaAuxiliar, v.referencia, diferenca, false, {}, v.FOrVerba, v.FDescCompOrVerba});
    }
    return diferencas;
}

void TCalculo_FolhaComplementar::SomaPago(Transaction& leitura, int empresa, int colaborador, int mesFolhaNormal,
                                          std::map<int, Currency>& pago) {
    // The normal payroll is that of mesFolhaNormal, which for a termination is an earlier month,
    // while the complements below are always those of the selected competence. In each row, column
    // 1 is the verba and column 2 its value.
    for (const DbRow& r : VerbasFolhaNormal(leitura, empresa, colaborador)(mesFolhaNormal)) pago[r[1].AsInt32()] += r[2].AsCurrency();
    const DbParams anteriores{empresa, competencia_.GetAnoMesDB(), FDataPagFolhaComp.ToInt()};
    // The test is strictly before the payment date. A complement stored with this same date is the
    // former version of this one, and subtracting it would make the recalculated differences
    // vanish.
    if (!PodeTerRegistros(empresa, colaborador,
                          "select BDCODCOL from KPXF_EMP_TVERBAFC where BDCODEMP = ? and BDREFFN = ? and BDREFFC < ?", anteriores))
        return;
    for (const DbRow& r : leitura.Query("select BDCODVER, BDVALVFC from KPXF_EMP_TVERBAFC where BDCODEMP = ? and BDCODCOL = ? "
                                        "and BDREFFN = ? and BDREFFC < ?",
                                        {empresa, colaborador, competencia_.GetAnoMesDB(), FDataPagFolhaComp.ToInt()})
                              .rows)
        pago[r[0].AsInt32()] += r[1].AsCurrency();
}

std::optional<TReferencia_VEK> TCalculo_FolhaComplementar::RescisaoProjetada(const TRHCOLAB_CONTR& contrato) const {
    // Applies only with a raise date set and a termination on the contract.
    if (FDataAumento.IsEmpty() || !contrato.GetTemRescisao()) return std::nullopt;
    const TReferencia_VEK mes = TReferencia_VEK::OfDate(contrato.GetDataRescisao());
    // The termination must be in an earlier month. One of 202403 seen from competence 202404
    // returns 202403, while from competence 202403 it returns nothing and the ordinary comparison
    // is used.
    if (mes.GetAnoMesDB() >= competencia_.GetAnoMesDB()) return std::nullopt;
    return mes;
}

// A raise in force from a day of the projected notice (CLT art. 487 § 6): the termination's items
// calculated again at the salary in force then, less what the termination and the earlier
// complements paid; the balance of
// salary of the termination's month was before the raise and stays as it was.
std::vector<TLancamentoMes> TCalculo_FolhaComplementar::DiferencasDaRescisao(const TRHCOLAB_CONTR& contrato,
                                                                            const TReferencia_VEK& mesRescisao,
                                                                            std::vector<std::string>& erros) {
    // A reader of its own, because leitor_ is bound to the selected competence and not to the
    // termination's month.
    TLeitorFolhaMes leitor(db_, mesRescisao);
    TEntradaFolhaMes mes = leitor.Le(contrato);
    // the 13th of the termination at the salary of the raise, as the other items
    if (mes.rescisaoNoMes)
        mes.rescisaoNoMes->decimo13 = TCalculo_13Salario::CalculaProporcional(db_, contrato, mes.rescisaoNoMes->dataRescisao,
                                                                              FimContratoProjetado(*mes.rescisaoNoMes));
    // Tables, normal payroll and input all belong to the termination's month; true restricts the
    // comparison to the termination's items.
    return MenosPago(mes, TTabelasFolhaMes::Carrega(db_, mesRescisao.GetAnoMesDB()), mesRescisao.GetAnoMesDB(), true, erros);
}

// Collects what other payrolls already based and withheld, so that this one pays just the
// remainder. The sums go into the engine's input and also into the members that BasesFolha and
// InssMesAnt show. Which payments are counted for IRRF depends on mesesRra_.
void TCalculo_FolhaComplementar::OutrasFolhas(TEntradaFolhaMes& e) {
    TOutrasFolhas& outras = e.outrasFolhas;
    outras = {};
    // These are accumulated with += below and would otherwise carry over from the employee
    // calculated before.
    baseInss13Antes_ = inss13Antes_ = baseRaisAntes_ = FBaseFGTSN = FBaseFGTS13 = Currency();
    const int empresa = e.empresa, colaborador = e.colaborador;
    const int competencia = competencia_.GetAnoMesDB();
    const int mesPagamento = FDataPagFolhaComp.GetAnoMes();
    const int pagamento = FDataPagFolhaComp.ToInt();
    // Declared outside the read because the sum is made after it, once the rows are in memory.
    std::vector<TFolhaAvulsaGravada> avulsas;
    Le([&](Transaction& leitura) {
        const TLeLinhas normais = LinhasNaoGravadas(leitura, empresa, colaborador);
        // INSS: the competence's normal payroll and the complements of it paid before this one
        SomaInssFolhaNormal(normais, empresa, competencia, outras);
        // the bases the screens show with the complement's own: the normal payroll's and the
        // earlier complements' (the columns from the second on: the first is the employee's code)
        const auto acumula = [this](const DbRow& r) {
            baseInss13Antes_ += r[1].AsCurrency();
            inss13Antes_ += r[2].AsCurrency();
            FBaseFGTSN += r[3].AsCurrency();
            FBaseFGTS13 += r[4].AsCurrency();
            baseRaisAntes_ += r[5].AsCurrency();
        };
        // The employee's code has to be the first column: RegistrosDaEmpresa groups rows by it
        // when the company is read whole. The rest follow the order acumula expects.
        constexpr const char* kBasesNormal = "select BDCODCOL, BDBINSS13FN, BDINSS13FN, BDBFGTSFN, BDBFGTS13FN, BDBRAISFN from "
                                             "KPXF_EMP_TFOLHANORMAL where BDCODEMP = ? and BDREFFN = ?";
        for (const DbRow& r : normais(kBasesNormal, {empresa, competencia})) acumula(r);
        // a termination before the competence, whose items the complement pays again: its 13th's INSS
        if (competencia13_ != competencia)
            for (const DbRow& r : normais(kBasesNormal, {empresa, competencia13_})) {
                // Only the INSS of the 13th salary is taken from that month, not its FGTS or RAIS
                // bases. The condition above prevents the same payroll from being added twice when
                // both months are equal.
                baseInss13Antes_ += r[1].AsCurrency();
                inss13Antes_ += r[2].AsCurrency();
            }
        if (PodeTerRegistros(empresa, colaborador,
                             "select BDCODCOL from KPXF_EMP_TFOLHACOMP where BDCODEMP = ? and BDREFFN = ? and BDREFFC < ?",
                             {empresa, competencia, pagamento}))
            for (const DbRow& r : leitura.Query("select BDCODCOL, BDBINSS13FC, BDINSS13FC, BDBFGTSFC, BDBFGTS13FC, BDBRAISFC, "
                                                "BDBINSSFC, BDINSSFC from KPXF_EMP_TFOLHACOMP where BDCODEMP = ? and BDCODCOL = ? and "
                                                "BDREFFN = ? and BDREFFC < ?",
                                                {empresa, colaborador, competencia, pagamento})
                                      .rows) {
                // Columns 1 to 5 are laid out like the normal payroll's query and go through the
                // same function; columns 6 and 7 are the ordinary INSS that the engine will deduct
                // from.
                acumula(r);
                outras.baseInss += r[6].AsCurrency();
                outras.inss += r[7].AsCurrency();
            }
        // IRRF: what the payment month paid besides, the complements received in arrears apart
        const TReferencia_VEK mes(mesPagamento);
        // A complement in arrears is not taxed together with the month's other payments, so with
        // mesesRra_ at 1 none of them is summed. In the other direction, the query leaves out
        // complements stored as arrears.
        if (mesesRra_ == 0) {
            SomaIrFolhasNormaisPagas(normais, VerbasFolhaNormal(leitura, empresa, colaborador), *catalogo_, empresa, mesPagamento,
                                     outras);
            if (PodeTerRegistros(empresa, colaborador,
                                 "select BDCODCOL from KPXF_EMP_TFOLHACOMP where BDCODEMP = ? and BDDATAPAGFC between ? and ? "
                                 "and coalesce(BDMESESRRA, 0) = 0",
                                 {empresa, mes.GetPriDiaToDate(), mes.GetUltDiaToDate()}))
                for (const DbRow& r : leitura.Query("select BDRENDIRFC, BDINSSFC, BDPENSAOFC, BDIRRFFC from KPXF_EMP_TFOLHACOMP "
                                                    "where BDCODEMP = ? and BDCODCOL = ? and BDDATAPAGFC between ? and ? and "
                                                    "coalesce(BDMESESRRA, 0) = 0 and not (BDREFFN = ? and BDREFFC = ?)",
                                                    {empresa, colaborador, mes.GetPriDiaToDate(), mes.GetUltDiaToDate(),
                                                     competencia, pagamento})
                                          .rows)
                    outras.SomaPagoNoMes(r[0].AsCurrency(), r[1].AsCurrency(), r[2].AsCurrency(), r[3].AsCurrency());
        }
        SomaOutrasFolhas(leitura, e, mesesRra_ == 0, outras);
        // the loose payrolls of the competence (INSS) and of the payment month (IRRF) in one read of
        // the days from the earlier month's first to the later's last: the sum takes each by its month
        const TDateTime_VEK de = std::min(competencia_, mes).GetPriDiaToDate(), ate = std::max(competencia_, mes).GetUltDiaToDate();
        // For competence 202404 paid in 202406 the days run from 1 April to 30 June. In a run over
        // whole companies, an employee without any such payroll is spared the detailed read.
        if (PodeTerRegistros(empresa, colaborador,
                             "select BDCODCOL from KPXF_EMP_TFOLHAAVULSA where BDCODEMP = ? and BDDATAFA between ? and ?",
                             {empresa, de, ate}))
            avulsas = LeFolhasAvulsasGravadas(leitura, empresa, colaborador, de, ate);
    });
    // In arrears the payment month is passed as 0, which is no real month, so these payrolls
    // contribute to INSS only.
    SomaFolhasAvulsas(avulsas, competencia, mesesRra_ == 0 ? mesPagamento : 0, outras);
    // Taken after the last sum, so the amounts shown as withheld before include the loose payrolls
    // too.
    baseInssAntes_ = outras.baseInss;
    inssAntes_ = outras.inss;
    // the 13th of a termination in the competence, taxed apart: what its INSS already took
    outras.baseInss13 += baseInss13Antes_;
    // Added to the 13th already in outras, so that the engine withholds only what is still missing
    // on it.
    outras.inss13 += inss13Antes_;
}

// Adds further amounts to the earlier bases. It has effect only after OutrasFolhas, which sets
// these same members to zero at its start.
void TCalculo_FolhaComplementar::AcumulaAntes(Currency baseInss13, Currency inss13, Currency baseFgts, Currency baseFgts13,
                                              Currency baseRais) {
    baseInss13Antes_ += baseInss13;
    inss13Antes_ += inss13;
    FBaseFGTSN += baseFgts;
    FBaseFGTS13 += baseFgts13;
    baseRaisAntes_ += baseRais;
}

TBasesFolha TCalculo_FolhaComplementar::BasesFolha() const {
    // With nothing pending there is no complement to show, so the earlier payrolls' bases are not
    // shown on their own either.
    if (Pendentes() == 0) return {};
    TRegraBasesDoMes regra{.decimo13 = Decimo13NasBases(), .irDetalhado = true, .irNaoNegativo = true, .inssDosVinculos = true};
    // The list is positional, so its order must follow the fields of anteriores. The family
    // allowance base of earlier payrolls enters only when the projected notice ends in this
    // competence.
    regra.anteriores = {baseInssAntes_,
                        FBaseFGTSN,
                        GetBaseIrrfNMultVinc() + FBaseIRN,
                        ProjecaoAvisoNoMes() ? FBaseSF : Currency(),
                        baseRaisAntes_,
                        baseInss13Antes_,
                        FBaseFGTS13,
                        FBaseIR13};
    return BasesDoMesCalculado(valores_, GetSalBaseDia(), contabilizacao_, regra);
}

bool TCalculo_FolhaComplementar::Decimo13NasBases() const {
    return TemDecimo13NaCompetencia(db_, GetCodEmp(), GetCodCol(), competencia_.GetAnoMesDB());
}

bool TCalculo_FolhaComplementar::TemDecimo13NaCompetencia(DbContext& db, int empresa, int colaborador, int competencia) {
    // December always counts, and is answered without touching the database: 202312 % 100 is 12.
    if (competencia % 100 == 12) return true;
    Transaction leitura(db.Connection(), DbContext::ReadOptions());
    const DbRows r = leitura.Query("select BDDATARESCISAO, BDPROJECAOAVISO from KPX_EMP_TRESCISAO where BDCODEMP = ? and "
                                   "BDCODCOL = ? and BDDATARESCISAO is not null",
                                   {empresa, colaborador});
    leitura.Commit();
    for (const DbRow& l : r.rows) {
        // Either date is enough: the termination itself or the end of the projected notice, which
        // may fall in a later month. A termination on 20 March with notice projected to 19 April
        // answers true for both 202403 and 202404.
        if (l[0].AsDate().GetAnoMes() == competencia) return true;
        if (!l[1].IsNull() && l[1].AsDate().GetAnoMes() == competencia) return true;
    }
    // Asked last, when neither the month nor a termination has settled the answer.
    return TRH_COLCONMGR::CreateMgr(db, nullptr, false)->IsColaboradorVerdeAmarelo(empresa, colaborador, competencia);
}

std::array<Currency, 4> TCalculo_FolhaComplementar::InssMesAnt() const {
    // The order is fixed for callers: INSS base, INSS, base of the 13th, INSS of the 13th.
    return {baseInssAntes_, inssAntes_, baseInss13Antes_, inss13Antes_};
}

void TCalculo_FolhaComplementar::RollbackColaborador(int empresa, int colaborador) {
    std::erase_if(pendentes_, [&](const TFolhaComplementarCalculada& p) { return p.empresa == empresa && p.colaborador == colaborador; });
    // The values on display go only if they belong to the employee being rolled back.
    if (calculado_ == std::pair(empresa, colaborador)) Limpa();
}

void TCalculo_FolhaComplementar::Limpa() {
    calculado_ = {0, 0};
    verbas_.Clear();
    valores_ = TValoresMesCalc();
    // The bases of earlier payrolls are not reset here; OutrasFolhas does that when the next
    // calculation reaches it.
    mesesRra_ = 0;
    contabilizacao_.ClearContabilizacao();
}

void TCalculo_FolhaComplementar::FreeCalc() {
    Descarta();
    Limpa();
    verbasNao_.Clear();
    // Ends the read transaction that Le keeps open for the run. If it stayed open, the next run
    // would go on reading through it.
    if (leituraDaExecucao_) leituraDaExecucao_->Commit();
    leituraDaExecucao_.reset();
    // These rows were read within that transaction and are discarded with it, so that the next run
    // queries again.
    registrosDasEmpresas_.clear();
}

// Runs a query once per company and keeps the rows grouped by employee. The query text and its
// parameters form the key. The reference returned points into a vector that the next new query for
// the company may reallocate, so it must be used at once and not stored.
const TCalculo_FolhaComplementar::TRegistrosDaEmpresa& TCalculo_FolhaComplementar::RegistrosDaEmpresa(int empresa,
                                                                                                      std::string_view sql,
                                                                                                      const DbParams& valores) {
    std::vector<TRegistrosDaEmpresa>& daEmpresa = registrosDasEmpresas_[empresa];
    auto registros = std::find_if(daEmpresa.begin(), daEmpresa.end(),
                                  [&](const TRegistrosDaEmpresa& r) { return r.sql == sql && r.valores == valores; });
    if (registros != daEmpresa.end()) return *registros;
    // The text is copied into a string because the view received may refer to a temporary, as in
    // Grava.
    TRegistrosDaEmpresa lidos{std::string(sql), valores, {}};
    // May be called while another Le is running. The callers get here only with mantemLeituras_
    // on, so both use the same transaction.
    Le([&](Transaction& leitura) {
        // Column 0 must hold the employee's code in every query passed to this method.
        for (DbRow& r : leitura.Query(sql, valores).rows) lidos.porColaborador[r[0].AsInt32()].push_back(std::move(r));
    });
    return daEmpresa.emplace_back(std::move(lidos));
}

// True means only that there may be rows: it is the answer whenever the company was not read
// whole. False comes from the company-wide read and spares one query per employee. The callers use
// it to decide whether to query and still take the values from a query of their own.
bool TCalculo_FolhaComplementar::PodeTerRegistros(int empresa, int colaborador, std::string_view sql, const DbParams& valores) {
    if (!mantemLeituras_ || !empresasInteiras_.contains(empresa)) return true;
    return RegistrosDaEmpresa(empresa, sql, valores).porColaborador.contains(colaborador);
}

TLeLinhas TCalculo_FolhaComplementar::LinhasNaoGravadas(Transaction& leitura, int empresa, int colaborador) {
    if (!mantemLeituras_ || !empresasInteiras_.contains(empresa)) return LinhasDoColaborador(leitura, colaborador);
    // The returned function keeps this and the two codes, so it must not outlive the object. It
    // takes the same SQL as the single-employee variant, without an employee condition.
    return [this, empresa, colaborador](const std::string& sql, const DbParams& valores) {
        const auto& porColaborador = RegistrosDaEmpresa(empresa, sql, valores).porColaborador;
        const auto linhas = porColaborador.find(colaborador);
        // An employee without rows gets an empty vector, and the others a copy, which stays valid
        // if later queries reallocate the cache.
        return linhas == porColaborador.end() ? std::vector<DbRow>{} : linhas->second;
    };
}

// Gives a function from a month to the employee's paid verbas, with the code in column 1 and the
// value in column 2, as SomaPago reads them. Outside a run over whole companies it queries for the
// one employee.
TLeVerbasFolhaNormal TCalculo_FolhaComplementar::VerbasFolhaNormal(Transaction& leitura, int empresa, int colaborador) {
    if (!mantemLeituras_ || !empresasInteiras_.contains(empresa)) return VerbasFolhaNormalDoColaborador(leitura, empresa, colaborador);
    return [this, empresa, colaborador](int competencia) {
        // A verba is stored only under its payroll's header (foreign key): the month's headers lead,
        // by their index, to every verba of the month; a header without verbas gives a row of nulls.
        const auto& porColaborador =
            RegistrosDaEmpresa(empresa,
                               "select F.BDCODCOL, V.BDCODVER, V.BDVALVFN from KPXF_EMP_TFOLHANORMAL F left join KPXF_EMP_TVERBAFN V "
                               "on V.BDCODEMP = F.BDCODEMP and V.BDCODCOL = F.BDCODCOL and V.BDREFFN = F.BDREFFN where F.BDCODEMP = ? "
                               "and F.BDREFFN = ?",
                               {empresa, competencia})
                .porColaborador;
        std::vector<DbRow> verbas;
        // Rows without a verba code come from a header that has no verbas. They are filtered out
        // because converting their nulls would add a meaningless item.
        if (const auto linhas = porColaborador.find(colaborador); linhas != porColaborador.end())
            std::copy_if(linhas->second.begin(), linhas->second.end(), std::back_inserter(verbas),
                         [](const DbRow& r) { return !r[1].IsNull(); });
        return verbas;
    };
}

// Every read of this class that depends on the mode goes through here. Without mantemLeituras_
// each call has its own short transaction, committed at the end. With it, one transaction is
// opened on first use and left open, which also lets calls be nested.
void TCalculo_FolhaComplementar::Le(const std::function<void(Transaction&)>& le) {
    if (!mantemLeituras_) {
        Transaction leitura(db_.Connection(), DbContext::ReadOptions());
        le(leitura);
        leitura.Commit();
        return;
    }
    if (!leituraDaExecucao_) leituraDaExecucao_ = std::make_unique<Transaction>(db_.Connection(), DbContext::ReadOptions());
    // No commit here: the transaction belongs to the run and is closed by FreeCalc.
    le(*leituraDaExecucao_);
}

Currency TCalculo_FolhaComplementar::GetSalBaseDia() const {
    const TRHCOLAB_CONTR& c = GetContrato();
    return SalarioMensal(c.GetTipoColaborador(), c.GetSalarioBase(), c.GetHorasMensais());
}

bool TCalculo_FolhaComplementar::ProjecaoAvisoNoMes() const {
    // There is no contract to ask once the cursor is past the last employee.
    if (Eof()) return false;
    const TDateTime_VEK& projecao = GetContrato().GetProjecaoAviso();
    return !projecao.IsEmpty() && TReferencia_VEK::OfDate(projecao) == competencia_;
}

// This getter and the next two answer with a neutral value, zero or an empty date, when no
// employee is selected, so a screen can call them at any time.
int TCalculo_FolhaComplementar::GetGRRFPResc() const { return Eof() ? 0 : GetContrato().GetGRRFPResc(); }
Currency TCalculo_FolhaComplementar::GetPercMulta40() const { return Eof() ? Currency() : GetContrato().GetPercMulta40(); }
TDateTime_VEK TCalculo_FolhaComplementar::GetDataRescisao() const {
    return Eof() ? TDateTime_VEK() : GetContrato().GetDataRescisao();
}

TDateTime_VEK TCalculo_FolhaComplementar::RetornaDataVincFN(DbContext& db, int empresa, int colaborador, int refVincFN, int) {
    // Zero or a negative reference means no linked payroll, and the answer is an empty date.
    if (refVincFN <= 0) return {};
    Transaction leitura(db.Connection(), DbContext::ReadOptions());
    const DbRows r = leitura.Query("select BDDATAPGTOFN from KPXF_EMP_TFOLHANORMAL where BDCODEMP = ? and BDCODCOL = ? and "
                                   "BDREFFN = ?",
                                   {empresa, colaborador, refVincFN});
    leitura.Commit();
    if (!r.rows.empty() && !r.rows.front()[0].IsNull()) return r.rows.front()[0].AsDate();
    // Used when the payroll is not stored or has no payment date: the last day of its month, so
    // 202402 gives 29 February 2024. The last parameter is unnamed and has no influence.
    return TReferencia_VEK(refVincFN).GetUltDiaToDate();
}

// A complement calculated again keeps its header row (the eSocial statement recorded there
// outlives the new calculation); its verbas are written anew, each with the header's bases, as the
// screens read them back.
void TCalculo_FolhaComplementar::Grava(Transaction& t) {
    // Runs inside the transaction received and does not commit. For each pending complement the
    // order is header, removal of old verbas, detail lines, verbas and IR record.
    TGravadorFichaIRRF fichaIR;
    for (const TFolhaComplementarCalculada& c : pendentes_) {
        const TValoresMesCalc& m = c.resultado.valores;
        const TDadosFolhaComplementar& d = c.dados;
        // The payment date as an integer is part of the key, so one competence can have several
        // complements, one for each payment date.
        const int reffc = c.pagamento.ToInt();
        // An empty date is stored as null instead of being passed on as a date.
        const DbValue grrf = d.dataGRRF.IsEmpty() ? DbValue() : DbValue(d.dataGRRF);
        // Matched by company, employee, competence and payment date: calculating again for the
        // same date updates the row, while another date creates a new one.
        t.Execute("update or insert into KPXF_EMP_TFOLHACOMP (BDCODEMP, BDCODCOL, BDREFFN, BDREFFC, BDREFCOMP, BDREFFNINI, "
                  "BDREFFNFIM, BDCODTIPOFC, BDCODACCONV, BDREFVINCFN, BDDATAPAGFC, BDDATAGRRFFC, BDTIPOPROCESSO, BDNUMPROCESSO, "
                  "BDDESCRRA, BDTOTALDESPJDC, BDMESESRRA, BDLIQUIDO, BDSALBASEFC, BDBINSSFC, BDINSSFC, BDBINSS13FC, BDINSS13FC, "
                  "BDBFGTSFC, BDFGTSFC, BDBFGTS13FC, BDFGTS13FC, BDBIRRFFC, BDIRRFFC, BDBIRRF13FC, BDIRRF13FC, BDALIQIRRFFC, "
                  "BDSALFAMFC, BDBRAISFC, BDDEPFC, BDRENDIRFC, BDPENSAOFC, BDBASEMULTAFGTS, BDMULTAFGTS) values (?, ?, ?, ?, ?, "
                  "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                  "matching (BDCODEMP, BDCODCOL, BDREFFN, BDREFFC)",
                  {c.empresa, c.colaborador, c.competencia, reffc, c.pagamento.GetAnoMes(), c.refIni, c.refFim,
                   d.tipo, d.acordo, d.refVincFN, c.pagamento, grrf, d.tipoProcesso, d.numeroProcesso, d.descricaoRRA,
                   d.despesasJudiciais, c.mesesRra, m.liquido, m.salarioBase, m.baseInss, m.inss, m.baseInss13, m.inss13,
                   m.baseFgts, m.fgts, m.baseFgts13, m.fgts13, m.baseIr, m.ir, m.baseIr13, m.ir13, m.aliquotaIr,
                   m.salarioFamilia, m.baseRais, m.deducaoDependentes, m.rendimentoIr, m.pensaoAlimenticia, m.baseMultaFGTS,
                   m.multaFGTS});
        // the verbas stored before under the key give way to the new ones
        const DbParams chave{c.empresa, c.colaborador, c.competencia, reffc};
        // The same key without the employee, since the existence query covers the whole company
        // and is shared by all its employees.
        const DbParams daEmpresa{c.empresa, c.competencia, reffc};
        for (const char* tabela : {"KPXF_EMP_TVERBAFC_DET", "KPXF_EMP_TVERBAFC"})
            if (PodeTerRegistros(c.empresa, c.colaborador,
                                 std::string("select BDCODCOL from ") + tabela + " where BDCODEMP = ? and BDREFFN = ? and BDREFFC = ?",
                                 daEmpresa))
                t.Execute(std::string("delete from ") + tabela + " where BDCODEMP = ? and BDCODCOL = ? and BDREFFN = ? and BDREFFC = ?",
                          chave);
        // how each verba was reached, line by line, as the grid shows it when the complement is reopened
        int item = 0;
        // Lines are numbered from 1 within each complement, in the order the engine returned the
        // verbas. The detail text is cut to the column's size before it is stored.
        for (const TVerbaCalc& v : c.resultado.verbas)
            t.Execute("insert into KPXF_EMP_TVERBAFC_DET (BDCODEMP, BDCODCOL, BDREFFN, BDREFFC, BDITEMFCD, BDCODVER, BDREFVFCD, "
                      "BDREFAUXVFCD, BDVALVFCD, BDTIPODETFCD, BDORDEMDETALHE, BDDETALHEFCD) values (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, "
                      "1, ?)",
                      {c.empresa, c.colaborador, c.competencia, reffc, ++item, v.codigo, v.referencia, v.referenciaAuxiliar,
                       v.valor, std::string(Utf8Prefix(v.detalhe, kTamanhoDetalheComplementar))});
        // The bases and taxes are the complement's totals repeated on each row, not shares of the
        // verba, so they must not be summed across rows.
        for (const TVerbaCalc& v : c.resultado.verbas)
            t.Execute("insert into KPXF_EMP_TVERBAFC (BDCODEMP, BDCODCOL, BDREFFN, BDREFFC, BDCODVER, BDREFVFC, BDREFAUXVFC, "
                      "BDVALVFC, BDSALBASE, BDBINSS, BDINSS, BDBINSS13, BDINSS13, BDBFGTS, BDFGTS, BDBFGTS13, BDFGTS13, "
                      "BDBIRRF, BDIRRF, BDBIRRF13, BDIRRF13, BDBSALFAM, BDSALFAM, BDBRAIS, BDDEP, BDVERCALCRRA) values (?, ?, "
                      "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                      {c.empresa, c.colaborador, c.competencia, reffc, v.codigo, v.referencia, v.referenciaAuxiliar, v.valor,
                       m.salarioBase, m.baseInss, m.inss, m.baseInss13, m.inss13, m.baseFgts, m.fgts, m.baseFgts13, m.fgts13,
                       m.baseIr, m.ir, m.baseIr13, m.ir13, m.baseSalarioFamilia, m.salarioFamilia, m.baseRais,
                       m.deducaoDependentes, c.mesesRra});
        // its payment in the IR record sheet, in the month it is paid; a terminated employee's
        // complement as a termination's, its 13th salary taxed apart on a row of its own
        std::vector<TLinhaFichaIRRF> linhas =
            c.demitido ? LinhasFichaIRMes(m, c.competencia, c.pagamento, TFichaIRRFMGR::kFolhaComplementarRescisao,
                                          TFichaIRRFMGR::kFolhaComplementarRescisao13)
                       : LinhasFichaIRMes(m, c.competencia, c.pagamento, TFichaIRRFMGR::kFolhaComplementar, 0);
        // Only the first line carries the arrears flag, and this relies on LinhasFichaIRMes having
        // returned at least one line.
        linhas.front().mesesRra = c.mesesRra;
        // The key includes both payment date and competence, so complements of different months
        // paid on the same day keep separate records.
        fichaIR.Substitui(t, TFolhaComplementarMGR::ChaveFichaIR(c.empresa, c.colaborador, reffc, c.competencia), linhas);
    }
}

}  // namespace pm
