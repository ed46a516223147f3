/*
 * Works out the salary advance of the employee under the cursor and stores it as a header with its
 * pay item, keyed by company, employee and date. Execute and ExecuteCalc both go through Calcula,
 * which checks the dates, gathers salary, days worked and form, publishes the result in the
 * object's fields and queues a copy in pendentes_. Grava later writes that queue in the
 * transaction it is given, and the ExcluiCalc methods undo what is stored. For companies run in
 * batch, situations and configurations are read once per company and cached; Selecionou and
 * FreeCalc drop those caches, so a new selection reads the tables again.
 */
#include "platform/paycontrols/calculo/TCalculo_AdiantamentoSalario.h"

#include <algorithm>
#include <optional>

#include "platform/core/Texts.h"
#include "platform/db/DbColumn.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo/CalculaFolhaMes.h"
#include "platform/paycontrols/calculo/DiasAfastadoNoMes.h"
#include "platform/paycontrols/calculo/TCatalogoVerbas.h"
#include "platform/paycontrols/model/ConsultaDaEmpresa.h"
#include "platform/paycontrols/statutory/MonthDays.h"
#include "platform/staff/events/TSitColMGR.h"

namespace pm {
namespace {

// Used both to load the catalogue and to find the pay item in it. The first item of this class
// receives the whole advance.
constexpr std::string_view kClasseAdiantamento = "2.001.0.0";

// The placeholders are positional, so chave must hold company, employee and date in that order.
// The detail rows go before the header they belong to. With cabecalho false the KPXF_EMP_TADSAL
// row stays, which is what a rewrite of the verbas needs.
void ApagaAdiantamento(Transaction& t, const DbParams& chave, bool cabecalho) {
    const char* onde = " where BDCODEMP = ? and BDCODCOL = ? and BDDATAAD = ?";
    t.Execute(std::string("delete from KPXF_EMP_TADSALPENSAO_DEP") + onde, chave);
    t.Execute(std::string("delete from KPXF_EMP_TVERBAAD") + onde, chave);
    if (cabecalho) t.Execute(std::string("delete from KPXF_EMP_TADSAL") + onde, chave);
}

// The own configurations of the company's employees (or of one), by employee: the latest
// percentage and fixed amount at or before the competence, and the entry of the employees' date,
// else of the contributors'.
std::map<int, TConfiguracaoAdiantamento> LeConfiguracoes(DbContext& db, int empresa, int colaborador,
                                                         const TReferencia_VEK& competencia, const TDateTime_VEK& data,
                                                         const TDateTime_VEK& dataContr) {
    // Three reads fill the same map through operator[], so an employee found by just one of them
    // gets an entry whose other values keep their defaults.
    std::map<int, TConfiguracaoAdiantamento> configuracoes;
    // A null counts as a value, not as a gap: with 40 in 202401 and null in 202403, a run of
    // 202404 ends with zero, because the later row overwrites the earlier one.
    const auto valor = [](const DbValue& v) { return v.IsNull() ? Currency() : v.AsCurrency(); };
    Transaction leitura(db.Connection(), DbContext::ReadOptions());
    // in competence order: the last row of each employee is the one in force
    for (const DbRow& r :
         ConsultaDaEmpresa(leitura,
                           "select BDCODCOL, BDPERCADISAL from KPXF_EMP_TCOL_CALC where BDCODEMP = ?{} and "
                           "BDREFCOL <= ? order by BDCODCOL, BDREFCOL",
                           "BDCODCOL", empresa, colaborador, {competencia.GetAnoMesDB()})
             .rows)
        configuracoes[r[0].AsInt32()].percentual = valor(r[1]);
    // With 300 from 202401 and 500 from 202405, a run of 202403 takes 300: the query leaves out
    // the later row, and of those left the last assignment wins.
    for (const DbRow& r :
         ConsultaDaEmpresa(leitura,
                           "select BDCODCOL, BDVALORADSAL from KPXF_EMP_TADSAL_FIXO where BDCODEMP = ?{} and "
                           "BDREFADSAL <= ? order by BDCODCOL, BDREFADSAL",
                           "BDCODCOL", empresa, colaborador, {competencia.GetAnoMesDB()})
             .rows)
        configuracoes[r[0].AsInt32()].valorFixo = valor(r[1]);
    // One entry counts when there is one at each date: the one of the employees' date.
    std::set<int> lancados;
    // The case in the order by puts rows at data ahead of those at dataContr, and insert().second
    // is true for the first row of an employee alone, so later rows are ignored even when the
    // first holds null. Within one date the lowest BDCODVER wins. When dataContr is empty, data
    // fills its placeholder too and the condition shrinks to a single date.
    for (const DbRow& r :
         ConsultaDaEmpresa(leitura,
                           "select BDCODCOL, BDVALLANC from KPXF_EMP_TPLANLANC_ADSAL where BDCODEMP = ?{} and "
                           "(BDDATALANC = ? or BDDATALANC = ?) order by BDCODCOL, case when BDDATALANC = ? then "
                           "0 else 1 end, BDCODVER",
                           "BDCODCOL", empresa, colaborador, {data, dataContr.IsEmpty() ? data : dataContr, data})
             .rows)
        if (lancados.insert(r[0].AsInt32()).second) configuracoes[r[0].AsInt32()].valorLancado = valor(r[1]);
    leitura.Commit();
    return configuracoes;
}

using TSituacaoNoMes = TCalculo_AdiantamentoSalario::TSituacaoNoMes;

// The situations of the company's employees (or of one) that touch the competence, by employee.
std::multimap<int, TSituacaoNoMes> LeSituacoes(DbContext& db, int empresa, int colaborador, const TReferencia_VEK& competencia) {
    // A multimap, because one employee may have several situations in the same month.
    std::multimap<int, TSituacaoNoMes> situacoes;
    // Employee 0 stands for the whole company and becomes an empty list, so that no employee
    // filter is applied.
    auto lidas = TSitColMGR::CreateMgr(db, nullptr);
    lidas->SelectSitRef({empresa}, colaborador ? std::vector<int>{colaborador} : std::vector<int>{},
                        competencia.GetPriDiaToDate(), competencia.GetUltDiaToDate());
    for (lidas->First(); !lidas->Eof(); lidas->Next())
        situacoes.emplace(lidas->GetCODCOL(), TSituacaoNoMes{lidas->GetAfastamento(), lidas->GetGRUPOSIT()});
    return situacoes;
}

// The days of the month the contract covers less those of its situations on leave without salary:
// the employer's first days of a sick leave are salary (Lei 8.213/1991 art. 60 § 3), days of work.
int DiasTrabalhadosCom(const TRHCOLAB_CONTR& c, const TReferencia_VEK& competencia,
                       const std::multimap<int, TSituacaoNoMes>& situacoes) {
    // group 4 is a situation the advance runs take as worked
    constexpr int kGrupoSemAfastamento = 4;
    // Unpaid days add up over the employee's situations: leaves of 10 and 5 days without salary
    // give 15. An employee with none gets an empty range and stays at 0. The sum is capped at the
    // commercial month before it is handed over, since a leave through a month of 31 days could
    // otherwise exceed it.
    int afastado = 0;
    const auto [de, ate] = situacoes.equal_range(c.GetCodCol());
    for (auto s = de; s != ate; ++s)
        if (s->second.grupo != kGrupoSemAfastamento)
            afastado += DiasAfastadoNoMes(competencia, s->second.afastamento, c.GetDataRescisao()).semSalario;
    return PaidDaysInMonth(competencia, c.GetDataAdmissao(), c.GetDataRescisao(), std::min(afastado, kCommercialMonthDays));
}

}  // namespace

TCalculo_AdiantamentoSalario::TCalculo_AdiantamentoSalario(DbContext& db, TComponent* owner, std::string_view dataModule,
                                                           std::string_view dataSet, std::string_view tabela, int flag1,
                                                           int flag2)
    : TCalculo(db, owner, dataModule, dataSet, tabela, flag1, flag2) {}

// Defaulted here, where TCatalogoVerbas is a complete type, which a smart pointer such as the one
// in catalogo_ needs in order to delete it.
TCalculo_AdiantamentoSalario::~TCalculo_AdiantamentoSalario() = default;

// 1 is a fixed amount and 2 a percentage in proportion to the days worked; every other number, 0
// included, falls to the plain percentage and raises no error.
void TCalculo_AdiantamentoSalario::SetFormaAd(int forma) {
    forma_ = forma == 1 ? TFormaAdiantamento::Valor
             : forma == 2 ? TFormaAdiantamento::PercentualProporcional
                          : TFormaAdiantamento::Percentual;
}

// A contributor takes his own date when one was set, else the employees' date. One run can
// therefore store advances at two dates, and the date returned here becomes part of the key of the
// stored advance.
TDateTime_VEK TCalculo_AdiantamentoSalario::GetDataAdColaborador() const {
    return GetContrato().GetContribuinteClasse() && !dataAdContr_.IsEmpty() ? dataAdContr_ : dataAd_;
}

// Reads the tables on each call. An employee with no rows gets a default configuration, which
// leaves the run's own form and value in force.
TConfiguracaoAdiantamento TCalculo_AdiantamentoSalario::ConfiguracaoPropria(DbContext& db, int empresa, int colaborador,
                                                                            const TReferencia_VEK& competencia,
                                                                            const TDateTime_VEK& data,
                                                                            const TDateTime_VEK& dataContr) {
    const auto lidas = LeConfiguracoes(db, empresa, colaborador, competencia, data, dataContr);
    const auto c = lidas.find(colaborador);
    return c == lidas.end() ? TConfiguracaoAdiantamento() : c->second;
}

TConfiguracaoAdiantamento TCalculo_AdiantamentoSalario::ConfiguracaoDoColaborador(int empresa, int colaborador,
                                                                                  const TReferencia_VEK& competencia,
                                                                                  const TDateTime_VEK& data,
                                                                                  const TDateTime_VEK& dataContr) {
    // Outside a batch the read is fresh each time. In a batch the whole company is read at once,
    // with employee 0, and later employees are served from memory.
    if (!empresasEmLote_.contains(empresa)) return ConfiguracaoPropria(db_, empresa, colaborador, competencia, data, dataContr);
    // One company is cached at a time, and the entry holds for the exact company, competence and
    // pair of dates; a change in any of them replaces it. The pointer refers into the optional, so
    // it must not be kept past the next emplace or reset.
    TConfiguracoesDaEmpresa* lidas = configuracoesEmpresa_ ? &*configuracoesEmpresa_ : nullptr;
    if (!lidas || lidas->empresa != empresa || lidas->competencia != competencia.GetAnoMesDB() || lidas->data != data ||
        lidas->dataContr != dataContr)
        lidas = &configuracoesEmpresa_.emplace(TConfiguracoesDaEmpresa{
            empresa, competencia.GetAnoMesDB(), data, dataContr, LeConfiguracoes(db_, empresa, 0, competencia, data, dataContr)});
    const auto c = lidas->porColaborador.find(colaborador);
    return c == lidas->porColaborador.end() ? TConfiguracaoAdiantamento() : c->second;
}

void TCalculo_AdiantamentoSalario::Execute() { Calcula(nullptr); }

// Has to look at verbas_ before Calcula, which clears it. If the last run gave 500 and the grid
// still shows 500, nothing counts as edited and the percentage applies again; if the grid shows
// 650, that becomes a fixed amount. With no earlier result any value in the grid counts as typed.
// When Calcula stops at an inconsistency, verbas_ is empty and so the list is assigned empty too.
void TCalculo_AdiantamentoSalario::ExecuteCalc(TListaVerbasGrid& lista) {
    if (!catalogo_) catalogo_ = std::make_unique<TCatalogoVerbas>(TCatalogoVerbas::CarregaClasse(db_, kClasseAdiantamento));
    const TVerbaCadastro* verba = catalogo_->PrimeiraDaClasse(kClasseAdiantamento);
    const TVerbaCalc* anterior = verba ? verbas_.GetVerba(verba->codigo) : nullptr;
    std::optional<Currency> editado;
    for (const TVerbaGrid& l : lista.Itens())
        // a value the person typed over the last run's
        if (verba && l.codigo == verba->codigo && (!anterior || anterior->valor != l.valor)) editado = l.valor;
    Calcula(editado ? &*editado : nullptr);
    lista.Assign(verbas_);
}

void TCalculo_AdiantamentoSalario::Calcula(const Currency* valorEditado) {
    // Comes first so that an early return below does not leave the previous employee's result on
    // show.
    Limpa();
    // Loaded on first use and kept for the following employees.
    if (!catalogo_) catalogo_ = std::make_unique<TCatalogoVerbas>(TCatalogoVerbas::CarregaClasse(db_, kClasseAdiantamento));
    const TRHCOLAB_CONTR& c = GetContrato();
    const int empresa = c.GetCodEmp(), colaborador = c.GetCodCol();
    const TDateTime_VEK data = GetDataAdColaborador();
    // A second calculation replaces the queued one, which would otherwise be written twice under
    // one key. As this runs before the checks, a recalculation that fails also leaves nothing
    // queued for the employee.
    std::erase_if(pendentes_, [&](const Pendente& p) { return p.empresa == empresa && p.colaborador == colaborador; });
    const std::string quem = "Colaborador " + std::to_string(colaborador) + " - " + c.GetNomCol() + ": ";
    // Inconsistencies are recorded and the method returns without throwing, so a run can go on to
    // the next employee.
    if (data.IsEmpty()) {
        inconsistencias_->Add_Erro(empresa, colaborador, quem + "data do adiantamento não informada.");
        return;
    }
    // An advance on the very day of admission is accepted, as the comparison is strict.
    if (!c.GetDataAdmissao().IsEmpty() && data < c.GetDataAdmissao()) {
        inconsistencias_->Add_Erro(empresa, colaborador,
                                   quem + "a admissão (" + c.GetDataAdmissao().ToString() +
                                       ") é posterior à data do adiantamento (" + data.ToString() + ").");
        return;
    }
    // The termination day itself is still accepted.
    if (c.GetTemRescisao() && data > c.GetDataRescisao()) {
        inconsistencias_->Add_Erro(empresa, colaborador,
                                   quem + "a data do adiantamento (" + data.ToString() + ") é posterior à rescisão (" +
                                       c.GetDataRescisao().ToString() + ").");
        return;
    }

    TEntradaAdiantamento e;
    e.competencia = competencia_;
    e.salarioMensal = SalarioMensal(c.GetTipoColaborador(), c.GetSalarioBase(), c.GetHorasMensais());
    e.diasTrabalhados = DiasTrabalhadosDoColaborador(c, competencia_);
    e.forma = forma_;
    e.valor = valorAd_;
    // Order of precedence from here on: a value typed in the grid, then the employee's own amount,
    // then the run's percentage, and last the employee's own percentage.
    if (configuracaoPropria_) {
        // Both dates of the run are passed, not the employee's resolved one, so the cached read
        // serves employees and contributors alike.
        const TConfiguracaoAdiantamento propria =
            ConfiguracaoDoColaborador(empresa, colaborador, competencia_, dataAd_, dataAdContr_);
        if (propria.Valor() > Currency()) {
            // A positive amount of his own turns the advance into a fixed value, whatever form the
            // run asked for.
            e.forma = TFormaAdiantamento::Valor;
            e.valor = propria.Valor();
        } else if (e.valor.IsZero() && e.forma != TFormaAdiantamento::Valor) {
            // The employee's percentage fills in for a run that gives none: a run at 40 with 30 of
            // his own uses 40, a run at 0 uses 30. A run by fixed value never takes it, since a
            // percentage would be read as an amount.
            e.valor = propria.percentual;
        }
    }
    // Applied last so that it overrides both the run and the configuration; a typed zero counts as
    // well.
    if (valorEditado) {
        e.forma = TFormaAdiantamento::Valor;
        e.valor = *valorEditado;
    }
    TAdiantamentoCalculado r = CalculaAdiantamento(e);
    const TVerbaCadastro* verba = catalogo_->PrimeiraDaClasse(kClasseAdiantamento);
    // A missing pay item matters when there is something to store in it. An advance of zero
    // passes, and past this point a value other than zero implies that verba is not null.
    if (!verba && !r.valor.IsZero()) {
        inconsistencias_->Add_Erro(empresa, colaborador,
                                   quem + "nenhuma verba cadastrada na classificação " + std::string(kClasseAdiantamento) +
                                       " para o valor de " + r.valor.ToString() + ".");
        return;
    }
    std::vector<TVerbaCalc> verbas;
    // An advance of zero carries no verba but is still queued below, so its header is stored with
    // a net value of zero.
    if (!r.valor.IsZero()) {
        const bool percentual = e.forma != TFormaAdiantamento::Valor;
        const std::string detalhe =
            !percentual ? "Valor informado"
            : e.forma == TFormaAdiantamento::PercentualProporcional
                ? e.valor.ToString() + " % de " + e.salarioMensal.ToString() + " x " + std::to_string(r.diasTrabalhados) + "/30"
                : e.valor.ToString() + " % de " + e.salarioMensal.ToString();
        // The percentage goes into the reference; a fixed amount leaves the reference at zero. The
        // detail text shows the sum behind the value, for instance 40 % of 3000 x 15/30 in the
        // proportional form.
        verbas.push_back({verba->codigo, verba->descricao, verba->classificacao, verba->tipo, verba->ordem,
                          percentual ? e.valor : Currency(), Currency(), r.valor, detalhe});
    }
    // The fields are published here, once every check has passed.
    calculado_ = r;
    salarioMensal_ = e.salarioMensal;
    formaAplicada_ = e.forma;
    valorAplicado_ = e.valor;
    // Copies the vector, and must stay ahead of the std::move that hands it to the queue.
    verbas_ = TVerbasCalc(verbas);
    if (FBuscaContab) contabilizacao_.Contabiliza(verbas_);
    pendentes_.push_back({empresa, colaborador, data, e.forma, e.valor, e.salarioMensal, r, std::move(verbas)});
    // With grava_ set, each employee is committed as soon as he is calculated; otherwise the
    // result waits in pendentes_.
    if (grava_) CommitCalculo();
}

// Reads the situations of this one employee on each call, without the company cache.
int TCalculo_AdiantamentoSalario::DiasTrabalhados(DbContext& db, const TRHCOLAB_CONTR& c, const TReferencia_VEK& competencia) {
    return DiasTrabalhadosCom(c, competencia, LeSituacoes(db, c.GetCodEmp(), c.GetCodCol(), competencia));
}

int TCalculo_AdiantamentoSalario::DiasTrabalhadosDoColaborador(const TRHCOLAB_CONTR& c, const TReferencia_VEK& competencia) {
    const int empresa = c.GetCodEmp();
    if (!empresasEmLote_.contains(empresa)) return DiasTrabalhados(db_, c, competencia);
    // Same scheme as the configurations, but keyed by company and competence alone, because
    // situations do not depend on the date of the advance.
    TSituacoesDaEmpresa* lidas = situacoesEmpresa_ ? &*situacoesEmpresa_ : nullptr;
    if (!lidas || lidas->empresa != empresa || lidas->competencia != competencia.GetAnoMesDB())
        lidas = &situacoesEmpresa_.emplace(
            TSituacoesDaEmpresa{empresa, competencia.GetAnoMesDB(), LeSituacoes(db_, empresa, 0, competencia)});
    return DiasTrabalhadosCom(c, competencia, lidas->porColaborador);
}

// What was read for the former selection may no longer match the company, competence or stored
// advances of the new one.
void TCalculo_AdiantamentoSalario::Selecionou() {
    outrosNoMes_.clear();
    situacoesEmpresa_.reset();
    configuracoesEmpresa_.reset();
}

// Clears the result on show and leaves the queue alone, so results of earlier employees still wait
// to be written.
void TCalculo_AdiantamentoSalario::Limpa() {
    calculado_ = TAdiantamentoCalculado();
    salarioMensal_ = Currency();
    valorAplicado_ = Currency();
    verbas_.Clear();
}

void TCalculo_AdiantamentoSalario::RollbackColaborador(int empresa, int colaborador) {
    std::erase_if(pendentes_, [&](const Pendente& p) { return p.empresa == empresa && p.colaborador == colaborador; });
    // The result on show belongs to the employee under the cursor, so it is cleared just when he
    // is the one rolled back. Eof is tested first, as past the end there is no current employee to
    // compare.
    if (!Eof() && GetCodEmp() == empresa && GetCodCol() == colaborador) Limpa();
}

TBasesFolha TCalculo_AdiantamentoSalario::BasesFolha() const {
    TBasesFolha b;
    // With nothing queued the bases come back at their defaults, even if the fields still hold a
    // result.
    if (Pendentes() == 0) return b;
    b.FSalarioBase = GetSalBaseDiaFolha_HoristaEsp(1);
    b.FDebito = contabilizacao_.FValor_Debito;
    b.FCredito = contabilizacao_.FValor_Credito;
    return b;
}

void TCalculo_AdiantamentoSalario::FreeCalc() {
    Descarta();
    situacoesEmpresa_.reset();
    configuracoesEmpresa_.reset();
    Limpa();
    contabilizacao_.ClearContabilizacao();
}

// Runs in the caller's transaction and does not commit it, so headers and verbas of the whole
// queue stand or fall together.
void TCalculo_AdiantamentoSalario::Grava(Transaction& t) {
    // The header is kept (its eSocial statement with it); its verbas are written again. An
    // advance's verbas are written and deleted only with its header (GravaCabecalho).
    const TEscritaCabecalho cabecalho = PreparaCabecalho(
        t,
        "into KPXF_EMP_TADSAL (BDCODEMP, BDCODCOL, BDDATAAD, BDREFAD, BDLIQUIDO, BDSALBASEAD, BDTIPOAD, BDVALPERCAD, "
        "BDDIASTRABAD, BDBIRRFAD, BDVALORIRAD, BDDEPIRAD, BDBASEIRBRUTARED, BDVALORIRBRUTARED, BDVALORRED) values (?, ?, "
        "?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0, 0)",
        "BDCODEMP, BDCODCOL, BDDATAAD");
    // Prepared once for the whole queue. The INSS, FGTS and IRRF columns are written as zero.
    const auto verba = t.Prepared(
        "insert into KPXF_EMP_TVERBAAD (BDCODEMP, BDCODCOL, BDDATAAD, BDCODVER, BDREFVAD, BDREFAUXVAD, BDVALVAD, "
        "BDSALBASE, BDBINSS, BDINSS, BDBFGTS, BDFGTS, BDBIRRF, BDIRRF) "
        "values (?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0, 0)");
    for (const Pendente& p : pendentes_) {
        // Any advance of his in the month when his company was read may be the one at this date.
        const bool armazenado =
            DadosEmpresa(p.empresa).armazenados.contains(p.colaborador) || TemOutroNoMes(p.empresa, p.colaborador);
        // A true result means the old verbas must go before the new ones are inserted; passing
        // false keeps the header just written.
        if (GravaCabecalho(cabecalho, armazenado,
                           {p.empresa, p.colaborador, p.data, p.data.GetAnoMes(), p.calculado.valor, p.salarioBase,
                            static_cast<int>(p.forma), p.valorPercentual, p.calculado.diasTrabalhados}))
            ApagaAdiantamento(t, {p.empresa, p.colaborador, p.data}, false);
        // For an advance of zero this loop does nothing, so after a recalculation to zero the
        // header remains without verbas.
        for (const TVerbaCalc& v : p.verbas)
            verba->Run({p.empresa, p.colaborador, p.data, v.codigo, v.referencia, v.referenciaAuxiliar, v.valor,
                        p.salarioBase});
    }
}

// Takes the latest row at or before the competence: with 10 days from 202301 and 15 from 202406, a
// run of 202405 gets 10. No row, or a null, gives 0.
int TCalculo_AdiantamentoSalario::DiasMinimosEmpresa(DbContext& db, int empresa, const TReferencia_VEK& competencia) {
    Transaction leitura(db.Connection(), DbContext::ReadOptions());
    const DbRows minimo = leitura.Query(
        "select first 1 BDDIASTRABADI from KPXF_BASE_TEMPPROP where BDCODEMP = ? and BDREFEMP <= ? order by BDREFEMP desc",
        {empresa, competencia.GetAnoMesDB()});
    leitura.Commit();
    return minimo.rows.empty() || minimo.rows.front()[0].IsNull() ? 0 : minimo.rows.front()[0].AsInt32();
}

bool TCalculo_AdiantamentoSalario::TemPendente(int empresa, int colaborador) const {
    return std::any_of(pendentes_.begin(), pendentes_.end(),
                       [&](const Pendente& p) { return p.empresa == empresa && p.colaborador == colaborador; });
}

void TCalculo_AdiantamentoSalario::LeEmpresa(Transaction& leitura, int empresa, TDadosEmpresa& dados) {
    // Splits the advances stored in the month: those at the run's date go to armazenados, those at
    // another date, such as a contributor's, to outrosNoMes_. An employee with both appears in
    // both sets. Indexing creates the company's set even when there is nothing to put in it.
    std::set<int>& outros = outrosNoMes_[empresa];
    for (const DbRow& r : leitura.Query("select BDCODCOL, BDDATAAD from KPXF_EMP_TADSAL where BDCODEMP = ? and BDREFAD = ?",
                                        {empresa, competencia_.GetAnoMesDB()})
                              .rows)
        (r[1].AsDate() == dataAd_ ? dados.armazenados : outros).insert(r[0].AsInt32());
}

bool TCalculo_AdiantamentoSalario::TemOutroNoMes(int empresa, int colaborador) {
    // Called for its effect: reading the company's data is what fills outrosNoMes_ through
    // LeEmpresa, so it must come before the lookup.
    DadosEmpresa(empresa);
    return outrosNoMes_[empresa].count(colaborador) > 0;
}

std::vector<TCalculoExcluido> TCalculo_AdiantamentoSalario::ExcluiArmazenados(Transaction& t, int empresa,
                                                                              const std::vector<int>& colaboradores) {
    std::vector<TCalculoExcluido> excluidos;
    for (int colaborador : colaboradores) {
        // The statement's id is stored in the header, so it has to be read before ExcluiCalc
        // deletes that row.
        const DbRows linha = t.Query(
            "select BDIDDEMONSTRATIVO from KPXF_EMP_TADSAL where BDCODEMP = ? and BDCODCOL = ? and BDDATAAD = ?",
            {empresa, colaborador, dataAd_});
        if (linha.rows.empty()) continue;
        const DbValue& id = linha.rows.front()[0];
        // Advances with a null or blank id are deleted too but not reported, so the returned list
        // can be shorter than the number of deletions.
        if (!id.IsNull() && !Trim(id.AsString()).empty())
            excluidos.push_back({colaborador, std::string(Trim(id.AsString())), competencia_.GetAnoMesDB(), 0});
        ExcluiCalc(t, empresa, colaborador, dataAd_);
    }
    return excluidos;
}

// Looks at stored headers, so an advance of zero counts and one still in the queue does not. The
// count always returns one row, which is why front() needs no check.
bool TCalculo_AdiantamentoSalario::TemCalculo(DbContext& db, int empresa, int colaborador, const TDateTime_VEK& data) {
    Transaction leitura(db.Connection(), DbContext::ReadOptions());
    const DbRows linhas = leitura.Query(
        "select count(*) from KPXF_EMP_TADSAL where BDCODEMP = ? and BDCODCOL = ? and BDDATAAD = ?", {empresa, colaborador, data});
    leitura.Commit();
    return linhas.rows.front()[0].AsInt32() > 0;
}

// Deletes header, verbas and alimony detail; the commit is left to the caller.
void TCalculo_AdiantamentoSalario::ExcluiCalc(Transaction& t, int empresa, int colaborador, const TDateTime_VEK& data) {
    ApagaAdiantamento(t, {empresa, colaborador, data}, true);
}

void TCalculo_AdiantamentoSalario::ExcluiCalc(DbContext& db, int empresa, int colaborador, const TDateTime_VEK& data) {
    // The three deletions share one transaction, and an exception before Commit leaves them
    // uncommitted.
    Transaction t(db.Connection(), db.WriteOptions());
    ExcluiCalc(t, empresa, colaborador, data);
    t.Commit();
}

}  // namespace pm
