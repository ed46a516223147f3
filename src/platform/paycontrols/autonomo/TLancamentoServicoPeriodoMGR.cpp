/*
 * Turns a contributor's recurring services into dated service entries, one a month. The batch call
 * finds the company and contributor pairs with a recurrence in force in a month and runs the
 * single-contributor call for each. That call works in one write transaction: it holds the
 * recurrences, reads them, works out the months still due, inserts the missing entries and moves
 * the last generated month forward. The two date functions keep no state and take the service day,
 * then the payment day, from a sorted holiday list. A recurrence refused for its day or value is
 * reported while the others go on.
 */
#include "platform/paycontrols/autonomo/TLancamentoServicoPeriodoMGR.h"

#include <algorithm>
#include <optional>

#include "platform/core/Error.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/staff/events/TFeriadosMGR.h"

namespace pm {
namespace {

constexpr int kDomingoServico = 1;
constexpr int kSabado = 7;
// Generated entries carry no hour of their own: they come first among the services of their day.
constexpr const char* kHoraGerada = "00:00";

// The holidays are looked up by binary search, so `feriados` must be in ascending order; in an
// unsorted list a holiday could be missed.
bool EhDiaUtil(const TDateTime_VEK& dia, const std::vector<TDateTime_VEK>& feriados) {
    const int semana = dia.GetDiaDaSemana();
    return semana != kDomingoServico && semana != kSabado && !std::binary_search(feriados.begin(), feriados.end(), dia);
}

// The first working day from `dia` on in the direction `passo`, up to `limite` included.
std::optional<TDateTime_VEK> DiaUtil(TDateTime_VEK dia, int passo, const TDateTime_VEK& limite,
                                     const std::vector<TDateTime_VEK>& feriados) {
    // The day is tested before the limit, which makes `limite` itself a candidate. The end is
    // found by equality, so `limite` must be `dia` or lie on the side `passo` walks to.
    for (;; dia = dia.AddDays(passo)) {
        if (EhDiaUtil(dia, feriados)) return dia;
        if (dia == limite) return std::nullopt;
    }
}

struct Periodo {
    int sequencia = 0;
    int refIni = 0, refFim = 0, refUltGerada = 0;
    int dia = 0, diasPagamento = 0;
    bool apenasUteis = false, antecipa = false;
    DbValue valor, tipoCentro, centro, tipoServico, observacao;
};

}  // namespace

TDateTime_VEK DataServicoPeriodico(int competencia, int dia, bool apenasUteis, bool antecipa,
                                   const std::vector<TDateTime_VEK>& feriados) {
    const TReferencia_VEK mes(competencia);
    if (mes.IsEmpty() || dia < 1 || dia > 31) throw Error("dia " + std::to_string(dia) + " de serviço periódico inválido");
    const TDateTime_VEK primeiro = mes.GetPriDiaToDate(), ultimo = mes.GetUltDiaToDate();
    // Day 31 in a month of 28 days: min(31, 28) - 1 = 27 days after the 1st, which is the 28th.
    const TDateTime_VEK data = primeiro.AddDays(std::min(dia, ultimo.Day()) - 1);
    if (!apenasUteis) return data;
    // Both ways are searched within the month, and a working `data` comes back unchanged from
    // both. Holidays aside, with `antecipa` a Saturday the 1st has nothing before it and goes to
    // Monday the 3rd; without it, a Sunday the 30th that ends the month goes back to Friday the
    // 28th.
    const auto antes = DiaUtil(data, -1, primeiro, feriados);
    const auto depois = DiaUtil(data, 1, ultimo, feriados);
    if (antecipa && antes) return *antes;
    if (depois) return *depois;
    if (antes) return *antes;
    return data;  // a month without a working day: its day as it is
}

TDateTime_VEK DataPagamentoServicoPeriodico(const TDateTime_VEK& servico, int dias, bool apenasUteis, bool antecipa,
                                            const std::vector<TDateTime_VEK>& feriados) {
    // A negative `dias` counts as 0. Unlike the service, the payment may fall in a later month. A
    // service on Friday the 7th with 2 days lands on Sunday the 9th: paid on the 7th with
    // `antecipa`, on Monday the 10th without, if neither is a holiday.
    const TDateTime_VEK data = servico.AddDays(std::max(dias, 0));
    if (!apenasUteis) return data;
    if (antecipa)
        if (const auto antes = DiaUtil(data, -1, servico, feriados)) return *antes;
    // no run of days off lasts a month
    return DiaUtil(data, 1, data.AddDays(31), feriados).value_or(data);
}

TLancamentoServicoPeriodoMGR::Resultado TLancamentoServicoPeriodoMGR::LancaServicos(int empresa, int terceiro, int sequencia,
                                                                                   const TDateTime_VEK& inicio,
                                                                                   const TDateTime_VEK& fim) {
    Resultado resultado;
    if (empresa <= 0 || terceiro <= 0) return resultado;
    const int ate = fim.IsEmpty() ? competenciaAtual_ : fim.GetAnoMes();
    if (ate <= 0) return resultado;
    const int desde = inicio.IsEmpty() ? 0 : inicio.GetAnoMes();

    Transaction t(db_.Connection(), db_.WriteOptions());
    // the recurring rows are held from here to the commit: two workstations never generate one month twice
    t.Execute("update KPX_BASE_TSERV_PERIODO set BDREFULTGERADA = coalesce(BDREFULTGERADA, 0) "
              "where BDCODEMP = ? and BDCODTER = ? and (? = 0 or BDCODSEQ = ?)",
              {empresa, terceiro, sequencia, sequencia});
    // Read after the update, in the same transaction, so the last generated months come from rows
    // already held. `sequencia` is bound twice: 0 switches its filter off.
    const DbRows linhas = t.Query(
        "select BDCODSEQ, BDREFINI, coalesce(BDREFFIM, 0), coalesce(BDREFULTGERADA, 0), BDDIASERV, coalesce(BDDIASPAG, 0), "
        "BDAPENASUTEIS, BDANTECIPADOMSABFER, BDVALORSERV, BDCODTPCC, BDCODCENTRO, BDCODTIPOSERV, BDOBS "
        "from KPX_BASE_TSERV_PERIODO where BDCODEMP = ? and BDCODTER = ? and (? = 0 or BDCODSEQ = ?) order by BDCODSEQ",
        {empresa, terceiro, sequencia, sequencia});
    if (linhas.rows.empty()) {
        t.Commit();
        return resultado;
    }
    // Codes run on over all the contributor's entries at the company, and are counted in memory
    // from here: with 41 as the highest, this run inserts 42, 43 and so on across the recurrences.
    int proximoCodigo =
        t.Query("select coalesce(max(BDCODSERV), 0) + 1 from KPX_BASE_TSERVTERC where BDCODEMP = ? and BDCODTER = ?",
                {empresa, terceiro})
            .rows.front()[0]
            .AsInt32();
    auto feriadosMgr = TFeriadosMGR::CreateMgr(db_, nullptr);

    for (const DbRow& l : linhas.rows) {
        Periodo p;
        p.sequencia = l[0].AsInt32();
        p.refIni = l[1].AsInt32();
        p.refFim = l[2].AsInt32();
        p.refUltGerada = l[3].AsInt32();
        p.dia = l[4].AsInt32();
        p.diasPagamento = l[5].AsInt32();
        p.apenasUteis = !l[6].IsNull() && l[6].AsString() == "TRUE";
        p.antecipa = !l[7].IsNull() && l[7].AsString() == "TRUE";
        p.valor = l[8];
        p.tipoCentro = l[9];
        p.centro = l[10];
        p.tipoServico = l[11];
        p.observacao = l[12];
        const std::string nome = "Serviço periódico " + std::to_string(p.sequencia) + " do autônomo " + std::to_string(terceiro);
        // Refused here because DataServicoPeriodico throws on such a day, which would end the run
        // for the other recurrences too. The `continue` also skips the final update of
        // BDREFULTGERADA, so the months stay due once the row is corrected.
        if (p.dia < 1 || p.dia > 31) {
            resultado.recusados.push_back(nome + ": o dia do serviço " + std::to_string(p.dia) +
                                          " não é um dia do mês; nenhum serviço foi gerado por ele.");
            continue;
        }
        if (p.valor.IsNull() || p.valor.AsCurrency().Sign() <= 0) {
            resultado.recusados.push_back(nome + ": o valor do serviço não está informado; nenhum serviço foi gerado por ele.");
            continue;
        }
        // The first month is the latest of the recurrence's start, the month asked for and the one
        // after the last generated. With a start of 202301, no `inicio` and 202312 generated,
        // AddMonths gives 202401, where adding 1 to the number would give 202313.
        TReferencia_VEK primeiro(std::max({p.refIni, desde}));
        if (p.refUltGerada > 0 && TReferencia_VEK(p.refUltGerada).AddMonths(1).GetAnoMesDB() > primeiro.GetAnoMesDB())
            primeiro = TReferencia_VEK(p.refUltGerada).AddMonths(1);
        const TReferencia_VEK ultimo(p.refFim > 0 ? std::min(p.refFim, ate) : ate);
        if (primeiro.GetAnoMesDB() > ultimo.GetAnoMesDB()) continue;

        // the company's days off over the months generated and the payments that may follow them
        const std::vector<TDateTime_VEK> feriados = feriadosMgr->GetDiasDeFeriado(
            empresa, 0, primeiro.GetPriDiaToDate(), ultimo.GetUltDiaToDate().AddDays(std::max(p.diasPagamento, 0) + 31));
        for (TReferencia_VEK mes = primeiro; mes.GetAnoMesDB() <= ultimo.GetAnoMesDB(); mes.IncMes()) {
            const bool existe = !t.Query("select first 1 1 from KPX_BASE_TSERVTERC where BDCODEMP = ? and BDCODTER = ? "
                                         "and BDCODSEQ = ? and BDREFSERV = ?",
                                         {empresa, terceiro, p.sequencia, mes.GetAnoMesDB()})
                                     .rows.empty();
            if (existe) continue;
            const TDateTime_VEK data = DataServicoPeriodico(mes.GetAnoMesDB(), p.dia, p.apenasUteis, p.antecipa, feriados);
            // The payment starts at most `diasPagamento` days after the month's end and may be
            // searched 31 days further, which is the stretch the holidays were read for.
            const TDateTime_VEK pagamento =
                DataPagamentoServicoPeriodico(data, p.diasPagamento, p.apenasUteis, p.antecipa, feriados);
            t.Execute("insert into KPX_BASE_TSERVTERC (BDCODEMP, BDCODTER, BDCODSERV, BDDATASERV, BDHORASERV, BDDATAPAGSERV, "
                      "BDVALORSERV, BDCODTPCC, BDCODCENTRO, BDCODTIPOSERV, BDOBSSERV, BDCODSEQ) "
                      "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                      {empresa, terceiro, proximoCodigo++, data, kHoraGerada, pagamento, p.valor, p.tipoCentro, p.centro,
                       p.tipoServico, p.observacao, p.sequencia});
            ++resultado.gerados;
        }
        // One mark covers the whole stretch, months skipped above included, and is written in the
        // same transaction as the entries so that both commit together.
        t.Execute("update KPX_BASE_TSERV_PERIODO set BDREFULTGERADA = ? where BDCODEMP = ? and BDCODTER = ? and BDCODSEQ = ?",
                  {std::max(p.refUltGerada, ultimo.GetAnoMesDB()), empresa, terceiro, p.sequencia});
    }
    t.Commit();
    return resultado;
}

TLancamentoServicoPeriodoMGR::Resultado TLancamentoServicoPeriodoMGR::LancaServicos(const std::vector<int64_t>& empresas,
                                                                                   const std::vector<int64_t>& terceiros,
                                                                                   int competencia) {
    Resultado total;
    const TReferencia_VEK mes(competencia);
    if (mes.IsEmpty()) return total;
    Transaction leitura(db_.Connection(), DbContext::ReadOptions());
    const DbRows pares = leitura.Query("select distinct BDCODEMP, BDCODTER from KPX_BASE_TSERV_PERIODO where BDREFINI <= ? "
                                       "and (coalesce(BDREFFIM, 0) = 0 or BDREFFIM >= ?) order by 1, 2",
                                       {competencia, competencia});
    leitura.Commit();
    auto escolhido = [](const std::vector<int64_t>& codigos, int64_t codigo) {
        return codigos.empty() || std::find(codigos.begin(), codigos.end(), codigo) != codigos.end();
    };
    for (const DbRow& l : pares.rows) {
        if (!escolhido(empresas, l[0].AsInt32()) || !escolhido(terceiros, l[1].AsInt32())) continue;
        // Each pair commits on its own: an error at one ends the batch, but the entries of the
        // pairs before it stay. The contributor's recurrences not in force in the month drop out
        // by their first and last months.
        Resultado r = LancaServicos(l[0].AsInt32(), l[1].AsInt32(), 0, mes.GetPriDiaToDate(), mes.GetUltDiaToDate());
        total.gerados += r.gerados;
        for (std::string& recusa : r.recusados) total.recusados.push_back(std::move(recusa));
    }
    return total;
}

}  // namespace pm
