#include "platform/staff/managers/DataPagamentoFolha.h"

#include <algorithm>

#include "platform/core/Error.h"

namespace pm {
namespace {

constexpr int kDomingo = 1;
constexpr int kSabado = 7;

bool EhFeriado(const TDateTime_VEK& dia, const std::vector<TDateTime_VEK>& feriados) {
    return std::find(feriados.begin(), feriados.end(), dia) != feriados.end();
}

TDateTime_VEK DiaUtilAnterior(TDateTime_VEK dia, const std::vector<TDateTime_VEK>& feriados) {
    while (!EhDiaUtilPagamento(dia, feriados)) dia.DecDia();
    return dia;
}

TDateTime_VEK ForaDoSabado(TDateTime_VEK dia, const std::vector<TDateTime_VEK>& feriados) {
    if (dia.GetDiaDaSemana() == kSabado) dia = DiaUtilAnterior(dia.AddDays(-1), feriados);
    return dia;
}

}  // namespace

bool EhDiaUtilPagamento(const TDateTime_VEK& dia, const std::vector<TDateTime_VEK>& feriados) {
    return dia.GetDiaDaSemana() != kDomingo && !EhFeriado(dia, feriados);
}

TDateTime_VEK QuintoDiaUtil(const TReferencia_VEK& mes, const std::vector<TDateTime_VEK>& feriados) {
    if (mes.IsEmpty()) throw Error("mês não informado para o quinto dia útil");
    TDateTime_VEK dia = mes.GetPriDiaToDate();
    for (int contados = EhDiaUtilPagamento(dia, feriados) ? 1 : 0; contados < 5;)
        if (EhDiaUtilPagamento(dia.IncDia(), feriados)) ++contados;
    return dia;
}

TDateTime_VEK DataPagamentoFolha(int regra, const TReferencia_VEK& competencia,
                                 const std::vector<TDateTime_VEK>& feriados) {
    if (competencia.IsEmpty()) throw Error("competência não informada para a data de pagamento");
    if (regra == kPagamentoNoMes) return ForaDoSabado(DiaUtilAnterior(competencia.GetUltDiaToDate(), feriados), feriados);
    return ForaDoSabado(QuintoDiaUtil(competencia.AddMonths(1), feriados), feriados);
}

}  // namespace pm
