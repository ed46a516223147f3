/*
 * Loads, checks, stores and deletes an employee's leave, together with what depends on it: the
 * earlier leaves it follows from, the suspension's pay item and the interruption of vacations. The
 * loaded row is kept in carregada_, and later checks and writes use its start to know which stored
 * leave is being edited, so loading comes first; without it the leave is treated as new. The form
 * handlers recalculate dates and days as fields change. Lookups open short read transactions,
 * while the writes run in the caller's transaction, which can then commit or undo them together.
 */
#include "platform/staff/events/TManutencaoSituacao.h"

#include <fmt/format.h>

#include "platform/core/Texts.h"
#include "platform/dao/TemBloqueioDeLancamentos.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/staff/events/TInterrompeFerias.h"
#include "platform/staff/events/TKPX_BASE_TPREPSIT_DIAMGR.h"
#include "platform/staff/events/TKPX_EMP_TINTERMITENTEMGR.h"
#include "platform/staff/events/TSitColMGR.h"

namespace pm {
namespace {

// The posting locks of the situations are those of the HR situation screen.
constexpr const char* kRecursoSituacao = "frLancamentoSituacaoColaborador";
// eSocial reason of a leave for a union office: the union must be told.
constexpr int kMotivoMandatoSindical = 24;

// The order is a contract: Le reads these 25 columns by position, and Grava binds its values in
// the same order after the company and the employee, 27 in total. A new column has to be added in
// the three places, with its question mark.
constexpr const char* kColunas =
    "BDCODSIT, BDDATAINISEFIP, BDDATAINISIT, BDDATAFIMSIT, BDDIASSIT, BDDIASDOCUMENTO, BDCODDOE, BDAFASTDECORRENTE, "
    "BDDATAINIATESTAUX, BDDATAFIMATESTAUX, BDDIASATESTAUX, BDCOVID19, BDDATAINIAFASTAUX, BDDATAFIMAFASTAUX, "
    "BDDIASAFASTAUX, BDDATAPERICIASIT, BDNBENEFICIOSIT, BDBENEFDEFERIDO, BDTIPOACID, BDOBSERVACAO, BDCODMED, "
    "BDCODSINTRAB, BDINFONUSREMUN, BDDATAPARTOSIT, BDDATAESTAB";
bool FlagSituacao(const DbValue& v) { return !v.IsNull() && Trim(v.AsString()) == "TRUE"; }
DbValue Nulo(int v) { return v == 0 ? DbValue() : DbValue(v); }
DbValue Nulo(const std::string& v) { return v.empty() ? DbValue() : DbValue(v); }
std::string FlagTexto(bool v) { return v ? "TRUE" : "FALSE"; }

TDadosSituacao Le(const DbRow& r) {
    TDadosSituacao d;
    d.codSit = r[0].AsInt32();
    d.dataIniSefip = r[1].AsDate();
    d.dataIniSit = r[2].AsDate();
    d.dataFimSit = r[3].AsDate();
    d.diasSit = r[4].AsInt32();
    d.diasDocumento = r[5].AsInt32();
    d.codDoe = r[6].AsInt32();
    d.afastDecorrente = FlagSituacao(r[7]);
    d.dataIniAtestado = r[8].AsDate();
    d.dataFimAtestado = r[9].AsDate();
    d.diasAtestado = r[10].AsInt32();
    d.covid19 = FlagSituacao(r[11]);
    d.dataIniAfast = r[12].AsDate();
    d.dataFimAfast = r[13].AsDate();
    d.diasAfast = r[14].AsInt32();
    d.dataPericia = r[15].AsDate();
    d.nBeneficio = std::string(Trim(r[16].AsString()));
    d.beneficioDeferido = FlagSituacao(r[17]);
    d.tipoAcid = r[18].AsInt32();
    d.observacao = std::string(Trim(r[19].AsString()));
    d.codMed = r[20].AsInt32();
    d.codSinTrab = r[21].AsInt32();
    d.infOnusRemun = r[22].AsInt32();
    d.dataParto = r[23].AsDate();
    d.dataEstab = r[24].AsDate();
    return d;
}

}  // namespace

TManutencaoSituacao::TManutencaoSituacao(DbContext& db, int empresa, int colaborador)
    : db_(db), empresa_(empresa), colaborador_(colaborador) {}

// The condition needs one placeholder per date, in the same order; company and employee are bound
// before them. If several leaves match, the one with the latest start is taken. When none does,
// dados and carregada_ keep their former contents.
bool TManutencaoSituacao::Carrega(const std::string& condicao, const std::vector<TDateTime_VEK>& datas,
                                  TDadosSituacao& dados) {
    DbParams params{empresa_, colaborador_};
    for (const TDateTime_VEK& d : datas) params.emplace_back(d);
    Transaction t(db_.Connection(), DbContext::ReadOptions());
    const DbRows r = t.Query(std::string("select first 1 ") + kColunas +
                                 " from KPX_EMP_TSITCOL where BDCODEMP = ? and BDCODCOL = ? and " + condicao +
                                 " order by BDDATAINISEFIP desc",
                             params);
    t.Commit();
    if (r.rows.empty()) return false;
    dados = Le(r.rows.front());
    carregada_ = dados;
    return true;
}

bool TManutencaoSituacao::CarregaSituacao(int competencia, TDadosSituacao& dados) {
    // For 202404 the limits are 1 and 30 April: a leave from 28 March to 3 April is found, and so
    // is an open one that started by the 30th.
    const TDateTime_VEK primeiro = TDateTime_VEK::FromYmd(competencia / 100, competencia % 100, 1);
    // Forgets the former leave first, so that a month without one leaves nothing loaded.
    carregada_.reset();
    return Carrega("BDDATAINISEFIP <= ? and (BDDATAFIMSIT is null or BDDATAFIMSIT >= ?)",
                   {primeiro.LastDayOfMonth(), primeiro}, dados);
}

bool TManutencaoSituacao::CarregaInicio(const TDateTime_VEK& iniSefip, TDadosSituacao& dados) {
    return Carrega("BDDATAINISEFIP = ?", {iniSefip}, dados);
}

std::optional<TManutencaoSituacao::TTipo> TManutencaoSituacao::Tipo(int codSit, const TDateTime_VEK& data) const {
    if (codSit <= 0) return std::nullopt;
    Transaction t(db_.Connection(), DbContext::ReadOptions());
    // RuleInForce puts its placeholder in the select list, so the date is bound before the code.
    // Without a date the rule of today applies.
    const DbRows r = t.Query("select P.BDDESCSIT, P.BDGRUPOSIT, P.BDSUSPMP, " +
                                 TKPX_BASE_TPREPSIT_DIAMGR::RuleInForce("BDCARENSIT") +
                                 " from KPX_BASE_TPREPSIT P where P.BDCODSIT = ?",
                             {data.IsEmpty() ? TDateTime_VEK::SystemDate() : data, codSit});
    t.Commit();
    if (r.rows.empty()) return std::nullopt;
    const DbRow& l = r.rows.front();
    return TTipo{.descricao = std::string(Trim(l[0].AsString())), .grupo = l[1].AsInt32(), .suspensao = FlagSituacao(l[2]),
                 .carencia = l[3].AsInt32()};
}

// Both ends count as days: 10 March with 5 days ends on the 14th, and from the 10th to the 14th
// gives 4 + 1 = 5. Zero days leave the end open, and an open end, or one before the start, gives
// zero days. Without a start nothing changes.
void TManutencaoSituacao::Periodo(const TDateTime_VEK& inicio, TDateTime_VEK& fim, int& dias, bool pelosDias) {
    if (inicio.IsEmpty()) return;
    if (pelosDias) {
        fim = dias > 0 ? inicio.AddDays(dias - 1) : TDateTime_VEK();
    } else {
        dias = fim.IsEmpty() || fim < inicio ? 0 : (fim - inicio) + 1;
    }
}

TDateTime_VEK TManutencaoSituacao::InicioDaSituacao(const TDadosSituacao& d) const {
    std::vector<TAfastamento> anteriores;
    // Earlier leaves weigh in only when the leave is marked as following from them.
    if (d.afastDecorrente)
        for (const TDecorrencia& anterior : Decorrencias(d)) anteriores.push_back(anterior.afastamento);
    // the waiting days the payroll will count for the leave as typed: its kind's, or none for a
    // domestic employee
    Transaction t(db_.Connection(), DbContext::ReadOptions());
    // The leave may not be stored yet, so its typed values are presented as a one-row table with
    // the alias and column names that the waiting days expression is given. The casts give the
    // parameters their types.
    const DbRows r = t.Query("select " + TKPX_BASE_TPREPSIT_DIAMGR::WaitingDaysAtLeaveStart("S") +
                                 " from (select cast(? as integer) BDCODEMP, cast(? as integer) BDCODCOL, cast(? as integer) "
                                 "BDCODSIT, cast(? as date) BDDATAINISEFIP from RDB$DATABASE) S",
                             {empresa_, colaborador_, d.codSit, d.dataIniSefip});
    t.Commit();
    const int carencia = r.rows.empty() || r.rows.front()[0].IsNull() ? 0 : r.rows.front()[0].AsInt32();
    return TPrimeirosDiasAfastamento::InicioDaSituacao(d.dataIniSefip, carencia, anteriores);
}

void TManutencaoSituacao::DataIniSefipExit(TDadosSituacao& d) const {
    if (d.dataIniSefip.IsEmpty()) return;
    d.dataIniSit = InicioDaSituacao(d);
    // A length already typed wins and the end moves: with 5 days, a start changed from 10 to 12
    // March brings the end to the 16th. Without a length, the days are counted from the end.
    if (d.diasSit > 0)
        DiasSitExit(d);
    else
        DataFimSitExit(d);
}

void TManutencaoSituacao::AfastDecorrenteChange(TDadosSituacao& d) const {
    if (!d.dataIniSefip.IsEmpty()) d.dataIniSit = InicioDaSituacao(d);
}

void TManutencaoSituacao::DiasSitExit(TDadosSituacao& d) const { Periodo(d.dataIniSefip, d.dataFimSit, d.diasSit, true); }

void TManutencaoSituacao::DataFimSitExit(TDadosSituacao& d) const {
    Periodo(d.dataIniSefip, d.dataFimSit, d.diasSit, false);
}

// Gathers the messages instead of stopping at the first; an empty list means that no check failed.
// A missing start does end the checks early, because the later ones compare with it.
std::vector<std::string> TManutencaoSituacao::EstaTudoOk(const TDadosSituacao& d, int codSusp) const {
    std::vector<std::string> erros;
    const auto tipo = Tipo(d.codSit, d.dataIniSefip);
    if (d.codSit <= 0)
        erros.emplace_back("Código de situação não informado.");
    else if (!tipo)
        erros.push_back(fmt::format("O código de situação {} não está cadastrado.", d.codSit));
    if (d.dataIniSefip.IsEmpty()) {
        erros.emplace_back("Data inicial não informada.");
        return erros;
    }
    if (!d.dataFimSit.IsEmpty() && d.dataFimSit < d.dataIniSefip)
        erros.emplace_back("A data final do afastamento não pode ser anterior à data inicial.");
    // A positive codSusp adds the suspension's rules. The minimum length is asked when ExisteSit()
    // is false and a length was given, so a suspension without a length passes.
    if (codSusp > 0) {
        if (d.dataIniSefip < InicioSuspensao()) erros.emplace_back(kSuspensaoAntesDoPrograma);
        if (!ExisteSit() && d.diasSit > 0 && d.diasSit < kDiasMinimosSuspensao) erros.emplace_back(kSuspensaoCurta);
    }
    TKPX_BASE_TPREPSIT_DIAMGR regras(db_, nullptr, false);
    if (tipo && regras.GetMotivoESocial(d.codSit, d.dataIniSefip) == kMotivoMandatoSindical && d.codSinTrab <= 0)
        erros.emplace_back("Sindicato não informado.");

    Transaction t(db_.Connection(), DbContext::ReadOptions());
    const DbRows adm = t.Query("select BDDATAADMCOL from KPX_EMP_TCOLCON where BDCODEMP = ? and BDCODCOL = ?",
                               {empresa_, colaborador_});
    if (adm.rows.empty()) {
        erros.push_back(fmt::format("O colaborador {} não está cadastrado na empresa {}.", colaborador_, empresa_));
    } else if (const TDateTime_VEK admissao = adm.rows.front()[0].AsDate();
               !admissao.IsEmpty() && d.dataIniSefip < admissao) {
        erros.push_back("A data inicial não pode ser anterior à data de admissão do colaborador (" + admissao.ToString() + ").");
    }
    // Another stored leave of the employee may not share a day with this one.
    std::string outra = "select first 1 BDDATAINISEFIP from KPX_EMP_TSITCOL where BDCODEMP = ? and BDCODCOL = ? and "
                        "(cast(? as date) is null or BDDATAINISEFIP <= ?) and (BDDATAFIMSIT is null or BDDATAFIMSIT >= ?)";
    // Two periods share a day when each starts by the other's end: a stored leave from 1 to 10
    // March blocks a start on the 10th but not on the 11th. A missing end on either side counts as
    // open, and this end is bound twice, for the null test and the comparison.
    DbParams params{empresa_, colaborador_, d.dataFimSit, d.dataFimSit, d.dataIniSefip};
    // The loaded leave is left out by its stored start, or an edit would collide with itself.
    if (carregada_) {
        outra += " and BDDATAINISEFIP <> ?";
        params.emplace_back(carregada_->dataIniSefip);
    }
    const DbRows sobreposta = t.Query(outra, params);
    t.Commit();
    if (!sobreposta.rows.empty())
        erros.push_back("Já existe situação lançada para o colaborador no período informado (início em " +
                        sobreposta.rows.front()[0].AsDate().ToString() + ").");
    return erros;
}

// Stores the leave and renews its vacation interruption; GravaDecorrencia and GravaVerbaSuspensao
// write the rest. carregada_ keeps the former start afterwards, and GravaVerbaSuspensao needs it
// to find the pay item under that date.
void TManutencaoSituacao::Grava(Transaction& t, const TDadosSituacao& d) {
    if (carregada_ && carregada_->dataIniSefip != d.dataIniSefip) {
        // the start is the key: the leave moves, and what hung on its former start with it
        t.Execute("update KPX_EMP_TSITCOL set BDDATAINISEFIP = ? where BDCODEMP = ? and BDCODCOL = ? and BDDATAINISEFIP = ?",
                  {d.dataIniSefip, empresa_, colaborador_, carregada_->dataIniSefip});
        TInterrompeFerias::DeletaSituacao(t, empresa_, colaborador_, carregada_->dataIniSefip);
    }
    // Matches on the key, so it updates the leave just moved or the one already there, and inserts
    // otherwise. Without the move above, a changed start would create a second leave and keep the
    // former one.
    t.Execute(std::string("update or insert into KPX_EMP_TSITCOL (BDCODEMP, BDCODCOL, ") + kColunas +
                  ") values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                  "matching (BDCODEMP, BDCODCOL, BDDATAINISEFIP)",
              {empresa_, colaborador_, d.codSit, d.dataIniSefip, d.dataIniSit, d.dataFimSit, Nulo(d.diasSit),
               Nulo(d.diasDocumento), Nulo(d.codDoe), FlagTexto(d.afastDecorrente), d.dataIniAtestado, d.dataFimAtestado,
               Nulo(d.diasAtestado), FlagTexto(d.covid19), d.dataIniAfast, d.dataFimAfast, Nulo(d.diasAfast), d.dataPericia,
               Nulo(d.nBeneficio), FlagTexto(d.beneficioDeferido), Nulo(d.tipoAcid), Nulo(d.observacao), Nulo(d.codMed),
               Nulo(d.codSinTrab), Nulo(d.infOnusRemun), d.dataParto, d.dataEstab});
    TInterrompeFerias::Interrompe(t, empresa_, colaborador_, d.dataIniSefip);
}

std::vector<TManutencaoSituacao::TDecorrencia> TManutencaoSituacao::Decorrencias(const TDadosSituacao& d) const {
    if (d.codDoe <= 0 || d.dataIniSefip.IsEmpty()) return {};
    Transaction t(db_.Connection(), DbContext::ReadOptions());
    std::vector<TDecorrencia> lista = LeDecorrencias(t, d);
    t.Commit();
    return lista;
}

void TManutencaoSituacao::GravaDecorrencia(Transaction& t, const TDadosSituacao& d) const {
    // The links are rebuilt from scratch, so unmarking the leave is enough to clear those of its
    // start, and saving twice does not repeat them.
    t.Execute("delete from KPX_EMP_TSITCOL_DECORRENTE where BDCODEMP = ? and BDCODCOL = ? and BDDATAINISEFIP = ?",
              {empresa_, colaborador_, d.dataIniSefip});
    if (!d.afastDecorrente || d.codDoe <= 0) return;
    for (const TDecorrencia& anterior : LeDecorrencias(t, d))
        t.Execute("insert into KPX_EMP_TSITCOL_DECORRENTE (BDCODEMP, BDCODCOL, BDDATAINISEFIP, BDDATAINISEFIPANT) "
                  "values (?, ?, ?, ?)",
                  {empresa_, colaborador_, d.dataIniSefip, anterior.dataIniSefip});
}

std::vector<TManutencaoSituacao::TDecorrencia> TManutencaoSituacao::LeDecorrencias(Transaction& t,
                                                                                   const TDadosSituacao& d) const {
    std::vector<TDecorrencia> lista;
    // Takes leaves with the same codDoe that began earlier and ended no more than kDiasDecorrencia
    // days before this start, newest first. A leave without an end is not found, since a
    // comparison with null does not hold.
    const DbRows r = t.Query(
        "select S.BDDATAINISEFIP, S.BDDATAINIATESTAUX, S.BDDIASATESTAUX, S.BDDATAFIMATESTAUX, S.BDCODSIT, P.BDDESCSIT, "
        "S.BDCODDOE, S.BDDATAINIAFASTAUX, S.BDDIASAFASTAUX, " +
            TSitColMGR::ColunasAfastamento("S") +
            " from KPX_EMP_TSITCOL S left join KPX_BASE_TPREPSIT P on P.BDCODSIT = S.BDCODSIT where S.BDCODEMP = ? and "
            "S.BDCODCOL = ? and S.BDCODDOE = ? and S.BDDATAINISEFIP < ? and S.BDDATAFIMSIT >= ? order by "
            "S.BDDATAINISEFIP desc",
        {empresa_, colaborador_, d.codDoe, d.dataIniSefip, d.dataIniSefip.AddDays(-kDiasDecorrencia)});
    // The nine columns named above take positions 0 to 8, so the ones TSitColMGR adds start at 9;
    // a new column before them shifts that number.
    for (const DbRow& l : r.rows)
        lista.push_back({.dataIniSefip = l[0].AsDate(), .dataIniAtestado = l[1].AsDate(), .diasAtestado = l[2].AsInt32(),
                         .dataFimAtestado = l[3].AsDate(), .codSit = l[4].AsInt32(), .descSit = std::string(Trim(l[5].AsString())),
                         .codDoe = l[6].AsInt32(), .dataIniAfast = l[7].AsDate(), .diasAfast = l[8].AsInt32(),
                         .afastamento = TSitColMGR::Afastamento(l, 9)});
    return lista;
}

bool TManutencaoSituacao::TemVerbaSuspensao() const {
    if (!carregada_) return false;
    const TDateTime_VEK& ini = carregada_->dataIniSefip;
    Transaction t(db_.Connection(), DbContext::ReadOptions());
    const DbRows r = t.Query(
        "select count(*) from KPXF_EMP_TVSCOL where BDCODVER = ? and BDCODEMP = ? and BDCODCOL = ? and "
        "BDANOINIVSCOL = ? and BDMESINIVSCOL = ? and BDDIAINIVSCOL = ?",
        {kVerbaSuspensao, empresa_, colaborador_, ini.Year(), ini.Month(), ini.Day()});
    t.Commit();
    return r.rows.front()[0].AsInt32() > 0;
}

void TManutencaoSituacao::GravaVerbaSuspensao(Transaction& t, const TDadosSituacao& d, bool habilita) {
    const TDateTime_VEK& ini = d.dataIniSefip;
    const TDateTime_VEK& fim = d.dataFimSit;
    // The end is stored as year, month and day, and an open leave leaves the three null.
    const DbValue anoFim = fim.IsEmpty() ? DbValue() : DbValue(fim.Year());
    const DbValue mesFim = fim.IsEmpty() ? DbValue() : DbValue(fim.Month());
    const DbValue diaFim = fim.IsEmpty() ? DbValue() : DbValue(fim.Day());
    // The stored suspension's pay item follows its period: moved, never enabled twice.
    if (TemVerbaSuspensao()) {
        const TDateTime_VEK& antes = carregada_->dataIniSefip;
        t.Execute(
            "update KPXF_EMP_TVSCOL set BDANOINIVSCOL = ?, BDMESINIVSCOL = ?, BDDIAINIVSCOL = ?, BDANOFIMVSCOL = ?, "
            "BDMESFIMVSCOL = ?, BDDIAFIMVSCOL = ? where BDCODVER = ? and BDCODEMP = ? and BDCODCOL = ? and "
            "BDANOINIVSCOL = ? and BDMESINIVSCOL = ? and BDDIAINIVSCOL = ?",
            {ini.Year(), ini.Month(), ini.Day(), anoFim, mesFim, diaFim, kVerbaSuspensao, empresa_, colaborador_,
             antes.Year(), antes.Month(), antes.Day()});
        return;
    }
    if (!habilita) return;
    // Matching on the start makes a repeated save update the item instead of adding another.
    t.Execute(
        "update or insert into KPXF_EMP_TVSCOL (BDCODVER, BDCODEMP, BDCODCOL, BDANOINIVSCOL, BDMESINIVSCOL, "
        "BDDIAINIVSCOL, BDANOFIMVSCOL, BDMESFIMVSCOL, BDDIAFIMVSCOL, BDFORMULAREFCOL, BDFORMULAVALCOL, "
        "BDFORMULAREFAUXCOL) values (?, ?, ?, ?, ?, ?, ?, ?, ?, '', '', '') "
        "matching (BDCODEMP, BDCODCOL, BDCODVER, BDDIAINIVSCOL, BDMESINIVSCOL, BDANOINIVSCOL)",
        {kVerbaSuspensao, empresa_, colaborador_, ini.Year(), ini.Month(), ini.Day(), anoFim, mesFim, diaFim});
}

std::string TManutencaoSituacao::ValidaBloqueio(int usuario) const {
    // The dates tested are the stored ones, not those being typed. The first locked date gives the
    // message, and an empty text means that no lock was found or nothing is loaded.
    if (!carregada_) return {};
    for (const TDateTime_VEK& data : {carregada_->dataIniSefip, carregada_->dataIniSit, carregada_->dataFimSit})
        if (!data.IsEmpty() && TemBloqueioDeLancamentos(db_, empresa_, data, kRecursoSituacao, usuario))
            return "A data " + data.ToString() + " da empresa " + std::to_string(empresa_) +
                   " está bloqueada para lançamentos de situação. Verifique o bloqueio de lançamentos.";
    return {};
}

// Works from its arguments and ignores the loaded leave. The generated calls removed are those
// that start between the leave's start and end, so the caller has to pass the end as stored.
void TManutencaoSituacao::Exclui(Transaction& t, int empresa, int colaborador, const TDateTime_VEK& iniSefip,
                                 const TDateTime_VEK& fim) {
    t.Execute("delete from KPX_EMP_TSITCOL where BDCODEMP = ? and BDCODCOL = ? and BDDATAINISEFIP = ?",
              {empresa, colaborador, iniSefip});
    TKPX_EMP_TINTERMITENTEMGR::ExcluiContratoFolhaSituacao(t, empresa, colaborador, iniSefip, fim);
    TInterrompeFerias::DeletaSituacao(t, empresa, colaborador, iniSefip);
    DbParams params{kVerbaSuspensao, empresa, colaborador, iniSefip.Year(), iniSefip.Month(), iniSefip.Day()};
    // The pay item goes only when its end equals the leave's too. An open end needs its own text,
    // because an equality with null matches no row.
    std::string fimVerba = " and BDANOFIMVSCOL is null";
    if (!fim.IsEmpty()) {
        fimVerba = " and BDANOFIMVSCOL = ? and BDMESFIMVSCOL = ? and BDDIAFIMVSCOL = ?";
        params.insert(params.end(), {fim.Year(), fim.Month(), fim.Day()});
    }
    t.Execute("delete from KPXF_EMP_TVSCOL where BDCODVER = ? and BDCODEMP = ? and BDCODCOL = ? and BDANOINIVSCOL = ? "
              "and BDMESINIVSCOL = ? and BDDIAINIVSCOL = ?" + fimVerba,
              params);
}

}  // namespace pm
