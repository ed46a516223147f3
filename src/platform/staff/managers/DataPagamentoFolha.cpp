/*
 * Works out payroll and advance payment dates by stepping day by day over weekends and holidays.
 * Two calendars are in play: Saturday counts toward the fifth working day, but the banks are
 * closed on it. The rule functions combine both over a holiday list from the caller, while those
 * taking a DbContext leave the holidays to other classes.
 */
#include "platform/staff/managers/DataPagamentoFolha.h"

#include <algorithm>

#include "platform/core/Error.h"
#include "platform/staff/events/TFeriadosMGR.h"
#include "platform/staff/managers/TDatasPagamentoFolha.h"

namespace pm {
namespace {

constexpr int kDomingo = 1;
constexpr int kSabado = 7;

bool EhFeriado(const TDateTime_VEK& dia, const std::vector<TDateTime_VEK>& feriados) {
    return std::find(feriados.begin(), feriados.end(), dia) != feriados.end();
}

}  // namespace

bool EhDiaUtilPagamento(const TDateTime_VEK& dia, const std::vector<TDateTime_VEK>& feriados) {
    return dia.GetDiaDaSemana() != kDomingo && !EhFeriado(dia, feriados);
}

// Saturday is tested apart because EhDiaUtilPagamento accepts it. A day that already qualifies is
// returned unchanged.
TDateTime_VEK UltimoDiaUtilBancario(TDateTime_VEK dia, const std::vector<TDateTime_VEK>& feriados) {
    while (dia.GetDiaDaSemana() == kSabado || !EhDiaUtilPagamento(dia, feriados)) dia.DecDia();
    return dia;
}

TDateTime_VEK QuintoDiaUtil(const TReferencia_VEK& mes, const std::vector<TDateTime_VEK>& feriados) {
    if (mes.IsEmpty()) throw Error("mês não informado para o quinto dia útil");
    TDateTime_VEK dia = mes.GetPriDiaToDate();
    // The first day counts if it is a working day. In a month that starts on a Wednesday without
    // holidays, days 1 to 4 count, Sunday the 5th does not, and the result is Monday the 6th.
    for (int contados = EhDiaUtilPagamento(dia, feriados) ? 1 : 0; contados < 5;)
        if (EhDiaUtilPagamento(dia.IncDia(), feriados)) ++contados;
    return dia;
}

TDateTime_VEK QuintoDiaUtilPagamento(const TReferencia_VEK& mes, const std::vector<TDateTime_VEK>& feriados) {
    const TDateTime_VEK quinto = QuintoDiaUtil(mes, feriados);
    // If the 1st is a Tuesday, the fifth working day is Saturday the 5th and payment moves back to
    // Friday the 4th, unless that is a holiday.
    return quinto.GetDiaDaSemana() == kSabado ? UltimoDiaUtilBancario(quinto, feriados) : quinto;
}

TDateTime_VEK DataPagamentoFolha(int regra, const TReferencia_VEK& competencia,
                                 const std::vector<TDateTime_VEK>& feriados) {
    if (competencia.IsEmpty()) throw Error("competência não informada para a data de pagamento");
    if (regra == kPagamentoNoMes) return UltimoDiaUtilBancario(competencia.GetUltDiaToDate(), feriados);
    return QuintoDiaUtilPagamento(competencia.AddMonths(1), feriados);
}

TDateTime_VEK DataAdiantamentoSalarial(DbContext& db, int empresa, int regra, const TReferencia_VEK& competencia) {
    if (competencia.IsEmpty()) throw Error("competência não informada para a data do adiantamento");
    constexpr int kDiaNoMes = 15, kDiaNoMesSeguinte = 20;
    // Days are added to the 1st, hence the minus one: 1 + 14 gives the 15th.
    const TDateTime_VEK dia =
        competencia.GetPriDiaToDate().AddDays((regra == kPagamentoNoMes ? kDiaNoMes : kDiaNoMesSeguinte) - 1);
    return TFeriadosMGR::CreateMgr(db, nullptr)->GetUltimoDiaUtilAte(empresa, 0, dia);
}

TDateTime_VEK DataPagamentoFolhaNormal(DbContext& db, int empresa, int colaborador, int competencia) {
    return TDatasPagamentoFolha(db, competencia).Data(empresa, colaborador);
}

}  // namespace pm
