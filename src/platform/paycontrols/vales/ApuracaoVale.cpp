/*
 * Works out an employee's vouchers without touching the database: days worked in the month, then
 * quantity and cost per item, then his share of the transport cost. The functions keep no state,
 * and the caller passes the result of one to the next.
 */
#include "platform/paycontrols/vales/ApuracaoVale.h"

#include <algorithm>

#include "platform/core/Error.h"
#include "platform/core/TReferencia_VEK.h"

namespace pm {

int DiasTrabalhadosVale(const TMesVale& mes) {
    const int ano = mes.competencia / 100, mesDoAno = mes.competencia % 100;
    if (ano < 1900 || mesDoAno < 1 || mesDoAno > 12) throw Error("competência inválida: " + std::to_string(mes.competencia));
    TDateTime_VEK dia = TDateTime_VEK::FromYmd(ano, mesDoAno, 1);
    const TDateTime_VEK ultimo = dia.LastDayOfMonth();
    // Sorted in a copy because binary_search needs order; a repeated day is still discounted once.
    std::vector<TDateTime_VEK> ausente = mes.diasAusente;
    std::sort(ausente.begin(), ausente.end());
    int dias = 0;
    for (; dia <= ultimo; dia.IncDia()) {
        if (!mes.admissao.IsEmpty() && dia < mes.admissao) continue;
        if (!mes.rescisao.IsEmpty() && dia > mes.rescisao) continue;
        // The weekday runs from 1 for Sunday, hence the subtraction.
        if (!mes.semana.at(static_cast<size_t>(dia.GetDiaDaSemana() - 1))) continue;
        if (std::binary_search(ausente.begin(), ausente.end(), dia)) continue;
        ++dias;
    }
    return dias;
}

std::vector<TQuantidadeVale> QuantidadesVale(int diasTrabalhados, const std::vector<TItemVale>& itens) {
    std::vector<TQuantidadeVale> quantidades;
    for (const TItemVale& item : itens) {
        TQuantidadeVale q;
        q.codigo = item.codigo;
        // Negative days or trips count as 0.
        q.quantidade = std::max(0, diasTrabalhados) * std::max(0, item.porDia);
        q.valor = (item.valorUnitario * q.quantidade).Round2();
        quantidades.push_back(q);
    }
    return quantidades;
}

Currency DescontoValeTransporte(Currency valorVales, Currency salarioBase) {
    if (salarioBase <= Currency::Zero() || valorVales <= Currency::Zero()) return Currency::Zero();
    // On a salary of 2000.00 this is 120.00; vouchers costing 100.00 limit the share to 100.00.
    const Currency seisPorCento = salarioBase.Percent(Currency::FromInteger(6), 2, RoundingRule::HalfUp);
    return std::min(seisPorCento, valorVales);
}

}  // namespace pm
